#!/usr/bin/env python3
"""Start-up benchmark: from process start to the page's first host call and to the first paint of
the login page, and peak memory (PSS of the process and its web processes, sampled until shortly
after that paint, while all show the same page), for the program opened on the login page against
two peers in the same run:
  - the floor (bench_startup_floor, built here): one window, one web view, the same app scheme
    answering from the same embedded table, and a one-line bridge that reports the first call;
  - WebKitGTK's MiniBrowser showing the same built page from a loopback HTTP server.
The peers' bridges never answer, so their page goes no further than the login page's first look.
Prints the ratios against the floor (target: 1.10 or less) and against MiniBrowser (1.15).
With --idle instead: the CPU that the web process of the program and of the floor spends while
each shows the login page and the guide, idle, and how much of it in Mesa's llvmpipe threads.

usage: bench/startup/run.py [--runs N] [--idle] [--build-dir DIR]   (default build/default; its
                                                                    e2e/marvoki, built when needed)
"""
import argparse
import http.server
import os
import re
import shutil
import socketserver
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
SETTLE_S = 1.0  # memory is sampled until this long after the first paint, while all show the same page
TIMEOUT_S = 60.0
LOGIN = "/masuk"
IDLE_PAGES = (LOGIN, "/panduan")
IDLE_SETTLE_S = 5.0  # from the start to the first sample
IDLE_S = 10.0


def paint_script():
    """The page probe that the program's end-to-end build and the floor inject (one source)."""
    with open(os.path.join(ROOT, "shell", "src", "gtk", "bench_seams.h")) as f:
        text = f.read()
    return re.search(r'kFirstPaintScript = R"JS\((.*?)\)JS"', text, re.S).group(1)


# Stands in for the host's bridge in MiniBrowser: the first call and the first paint are
# reported to the server.
SHIM = """<script>
window.__marvokiBench = { postMessage: () => fetch("/first-paint", {method: "POST"}) };
window.__MARVOKI__ = {
  invoke(cmd) {
    if (!window.__dilaporkan) { window.__dilaporkan = true; fetch("/first-call", {method: "POST"}); }
    return new Promise(() => {});
  },
  listen: async () => () => {},
  convertFileSrc: (p) => p,
  os: {platform: "linux", arch: "x86_64", family: "unix", type: "linux", version: "", locale: null, exe_extension: ""},
  settings: {alamatServer: "", alamatGambar: "", alamatSitus: "", versi: "0.4.3"},
};
</script>"""


def build(build_dir, program, floor):
    if os.path.exists(program) and os.path.exists(floor):
        return
    if build_dir == os.path.join(ROOT, "build", "default"):
        subprocess.run(["cmake", "--preset", "e2e"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "marvoki_e2e", "bench_startup_floor"],
                   cwd=ROOT, check=True)


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x800x24",
                             "-nolisten", "tcp"], pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    text = b""
    while not text.endswith(b"\n"):
        chunk = os.read(r, 64)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        text += chunk
    os.close(r)
    return xvfb, ":" + text.decode().strip()


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
            ppid = int(stat[stat.rindex(")") + 2:].split()[1])
            children.setdefault(ppid, []).append(int(entry))
        except (OSError, ValueError):
            continue
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def pss_kib(pids):
    total = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def end(proc):
    """Ends proc and every process below it."""
    for p in reversed(descendants(proc.pid)):
        try:
            os.kill(p, 15)
        except OSError:
            pass
    proc.wait(timeout=10)


def measure(argv, env, wait_for):
    """Starts argv, waits for the first call and the first paint (wait_for(start) gives their
    seconds from the start), samples memory until SETTLE_S after the later; returns
    (call s, paint s, peak KiB)."""
    start = time.time_ns()
    log = open(os.path.join(env["HOME"], "output.log"), "w")
    proc = subprocess.Popen(argv, env=env, stdout=log, stderr=log)
    try:
        peak = 0
        deadline = time.time() + TIMEOUT_S
        times = None
        while times is None:
            peak = max(peak, pss_kib(descendants(proc.pid)))
            times = wait_for(start)
            if time.time() > deadline:
                with open(os.path.join(env["HOME"], "output.log")) as f:
                    raise RuntimeError(f"{argv[0]}: no first call and paint within the time-out: " + f.read()[-2000:])
            time.sleep(0.02)
        until = time.time() + SETTLE_S
        while time.time() < until:
            peak = max(peak, pss_kib(descendants(proc.pid)))
            time.sleep(0.1)
        return times[0], times[1], peak
    finally:
        end(proc)


def marker_times(home):
    """A wait_for that reads the two time files of a program started with bench_env(home)."""
    def read(name):
        try:
            with open(os.path.join(home, name)) as f:
                text = f.read().strip()
            return int(text) if text else None
        except (OSError, ValueError):
            return None

    def wait_for(start):
        call, paint = read("first-call"), read("first-paint")
        return None if call is None or paint is None else ((call - start) / 1e9, (paint - start) / 1e9)
    return wait_for


def bench_env(env, home):
    env.update(MARVOKI_BENCH_FIRST_CALL=os.path.join(home, "first-call"),
               MARVOKI_BENCH_FIRST_PAINT=os.path.join(home, "first-paint"),
               MARVOKI_BENCH_START_PATH=LOGIN)
    return env


def run_env(display, home):
    env = dict(os.environ)
    env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=home, XDG_DATA_HOME=home + "/data",
               XDG_CONFIG_HOME=home + "/config", XDG_CACHE_HOME=home + "/cache",
               DBUS_SESSION_BUS_ADDRESS="disabled:", NO_AT_BRIDGE="1")
    return env


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return ""


def cpu_seconds(pid):
    """CPU seconds of process pid so far: in all, and in its threads named llvmpipe-N."""
    tick = os.sysconf("SC_CLK_TCK")

    def times(path):
        with open(path) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / tick

    pipe = 0.0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            if comm(f"{pid}/task/{task}").startswith("llvmpipe"):
                pipe += times(f"/proc/{pid}/task/{task}/stat")
        except OSError:
            pass
    return times(f"/proc/{pid}/stat"), pipe


def idle_cores(argv, env):
    """Starts argv, waits IDLE_SETTLE_S, and gives the cores that its web process spent over the
    next IDLE_S seconds (in all, in llvmpipe threads)."""
    log = open(os.path.join(env["HOME"], "output.log"), "w")
    proc = subprocess.Popen(argv, env=env, stdout=log, stderr=log)
    try:
        time.sleep(IDLE_SETTLE_S)
        web = [p for p in descendants(proc.pid) if comm(p).startswith("WebKitWebProces")]
        if not web:
            raise RuntimeError(f"{argv[0]}: no web process")
        before = cpu_seconds(web[0])
        time.sleep(IDLE_S)
        after = cpu_seconds(web[0])
        return tuple((a - b) / IDLE_S for a, b in zip(after, before))
    finally:
        end(proc)


def idle(program, floor, runs):
    xvfb, display = start_xvfb()
    results = {}
    try:
        for _ in range(runs):
            for page in IDLE_PAGES:
                for name, argv in (("marvoki", [program]), ("floor", [floor, page])):
                    with tempfile.TemporaryDirectory() as home:
                        os.chmod(home, 0o700)
                        env = run_env(display, home)
                        env["MARVOKI_BENCH_START_PATH"] = page
                        results.setdefault((name, page), []).append(idle_cores(argv, env))
    finally:
        xvfb.terminate()
        xvfb.wait()
    print(f"{runs} runs each, medians: cores of the web process while idle ({IDLE_S:.0f} s, "
          f"{IDLE_SETTLE_S:.0f} s after the start), of which in llvmpipe threads")
    for (name, page), r in results.items():
        print(f"{name:8s} {page:10s} {statistics.median(x[0] for x in r):5.2f} cores   "
              f"llvmpipe {statistics.median(x[1] for x in r):5.2f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", action="store_true")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "default"))
    args = parser.parse_args()
    build_dir = os.path.abspath(args.build_dir)
    program = os.path.join(build_dir, "e2e", "marvoki")
    floor = os.path.join(build_dir, "bench", "startup", "bench_startup_floor")
    build(build_dir, program, floor)
    if args.idle:
        return idle(program, floor, args.runs)

    page = tempfile.mkdtemp(prefix="bench-startup-page-")
    shutil.copytree(os.path.join(build_dir, "web", "dist"), page, dirs_exist_ok=True)
    index = os.path.join(page, "index.html")
    with open(index) as f:
        html = f.read()
    with open(index, "w") as f:
        # MiniBrowser has no message handler of ours: the probe reports through the shim.
        probe = paint_script().replace(
            "window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.marvokiBench",
            "window.__marvokiBench")
        f.write(html.replace("<head>", "<head>" + SHIM + "<script>" + probe + "</script>", 1))

    arrivals = {}

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=page, **kw)

        def translate_path(self, path):
            # Like the app scheme: a route that is not a file is the page.
            found = super().translate_path(path)
            return found if os.path.isfile(found) else index

        def do_POST(self):
            arrivals.setdefault(self.path, time.time_ns())
            self.send_response(204)
            self.end_headers()

        def log_message(self, *a):
            pass

    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}{LOGIN}"

    def browser_times(start):
        call, paint = arrivals.get("/first-call"), arrivals.get("/first-paint")
        return None if call is None or paint is None else ((call - start) / 1e9, (paint - start) / 1e9)

    xvfb, display = start_xvfb()
    names = ("marvoki", "floor", "MiniBrowser")
    results = {name: [] for name in names}
    try:
        for _ in range(args.runs):
            for name in names:
                with tempfile.TemporaryDirectory() as home:
                    os.chmod(home, 0o700)
                    env = run_env(display, home)
                    if name == "MiniBrowser":
                        arrivals.clear()
                        results[name].append(measure([MINIBROWSER, url], env, browser_times))
                    else:
                        argv = [program] if name == "marvoki" else [floor, LOGIN]
                        results[name].append(measure(argv, bench_env(env, home), marker_times(home)))
    finally:
        server.shutdown()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(page, ignore_errors=True)

    def med(name, i):
        return statistics.median(r[i] for r in results[name])

    print(f"{args.runs} runs each, medians; the login page ({LOGIN}) in every program")
    for name in names:
        print(f"{name:12s} first call {med(name, 0) * 1000:6.0f} ms   first paint {med(name, 1) * 1000:6.0f} ms"
              f"   peak PSS {med(name, 2) / 1024:6.1f} MiB")
    for peer, target in (("floor", 1.10), ("MiniBrowser", 1.15)):
        ratios = [med("marvoki", i) / med(peer, i) for i in range(3)]
        print(f"against {peer:11s} first call {ratios[0]:.2f}   first paint {ratios[1]:.2f}   peak PSS {ratios[2]:.2f}"
              f"   (target <= {target:.2f})")


if __name__ == "__main__":
    sys.exit(main())
