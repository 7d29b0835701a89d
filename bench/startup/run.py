#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the page's first host call, and peak memory
(PSS of the host and its web processes, sampled until shortly after that call, while both show the
same page) against WebKitGTK's MiniBrowser showing the same built page in the same run. In
MiniBrowser a stand-in bridge reports the first call and never answers, so the page goes no
further there. Prints both ratios (target: 1.15 or less each).

usage: bench/startup/run.py [--runs N]     (builds the end-to-end preset when needed)
"""
import argparse
import http.server
import os
import shutil
import socketserver
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PROGRAM = os.path.join(ROOT, "build", "default", "e2e", "marvoki")
DIST = os.path.join(ROOT, "build", "default", "web", "dist")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
SETTLE_S = 1.0  # memory is sampled until this long after the first call, while both show the same page
TIMEOUT_S = 60.0

# Stands in for the host's bridge in MiniBrowser: the first call is reported to the server.
SHIM = """<script>
window.__MARVOKI__ = {
  invoke(cmd) {
    if (!window.__dilaporkan) { window.__dilaporkan = true; fetch("/first-call", {method: "POST"}); }
    return new Promise(() => {});
  },
  listen: async () => () => {},
  convertFileSrc: (p) => p,
  os: {platform: "linux", arch: "x86_64", family: "unix", type: "linux", version: "", locale: null, exe_extension: ""},
  settings: {alamatServer: "", alamatGambar: "", halamanDaftar: "", halamanLupaSandi: "", versi: "0.4.3"},
};
</script>"""


def build():
    if not os.path.exists(PROGRAM):
        subprocess.run(["cmake", "--preset", "e2e"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "e2e"], cwd=ROOT, check=True)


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


def measure(argv, env, wait_ready):
    """Starts argv, waits for the first call, then samples memory; returns (seconds, peak KiB)."""
    start = time.time_ns()
    log = open(os.path.join(env["HOME"], "output.log"), "w")
    proc = subprocess.Popen(argv, env=env, stdout=log, stderr=log)
    try:
        ready = wait_ready(start)
        peak = 0
        until = time.time() + SETTLE_S
        while time.time() < until:
            peak = max(peak, pss_kib(descendants(proc.pid)))
            time.sleep(0.1)
        return ready, peak
    finally:
        for p in reversed(descendants(proc.pid)):
            try:
                os.kill(p, 15)
            except OSError:
                pass
        proc.wait(timeout=10)


def run_env(display, home):
    env = dict(os.environ)
    env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=home, XDG_DATA_HOME=home + "/data",
               XDG_CONFIG_HOME=home + "/config", XDG_CACHE_HOME=home + "/cache",
               DBUS_SESSION_BUS_ADDRESS="disabled:", NO_AT_BRIDGE="1")
    return env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build()

    page = tempfile.mkdtemp(prefix="bench-startup-page-")
    shutil.copytree(DIST, page, dirs_exist_ok=True)
    index = os.path.join(page, "index.html")
    with open(index) as f:
        html = f.read()
    with open(index, "w") as f:
        f.write(html.replace("<head>", "<head>" + SHIM, 1))

    arrivals = []

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=page, **kw)

        def do_POST(self):
            arrivals.append(time.time_ns())
            self.send_response(204)
            self.end_headers()

        def log_message(self, *a):
            pass

    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"

    xvfb, display = start_xvfb()
    results = {"marvoki": [], "MiniBrowser": []}
    try:
        for _ in range(args.runs):
            with tempfile.TemporaryDirectory() as home:
                os.chmod(home, 0o700)
                env = run_env(display, home)
                marker = os.path.join(home, "first-call")
                env["MARVOKI_BENCH_FIRST_CALL"] = marker

                def app_ready(start):
                    deadline = time.time() + TIMEOUT_S
                    while time.time() < deadline:
                        try:
                            with open(marker) as f:
                                text = f.read().strip()
                            if text:
                                return (int(text) - start) / 1e9
                        except OSError:
                            pass
                        time.sleep(0.005)
                    with open(os.path.join(home, "output.log")) as f:
                        raise RuntimeError("the program made no call within the time-out: " + f.read()[-2000:])

                results["marvoki"].append(measure([PROGRAM], env, app_ready))

            with tempfile.TemporaryDirectory() as home:
                os.chmod(home, 0o700)
                env = run_env(display, home)
                arrivals.clear()

                def browser_ready(start):
                    deadline = time.time() + TIMEOUT_S
                    while time.time() < deadline:
                        if arrivals:
                            return (arrivals[0] - start) / 1e9
                        time.sleep(0.005)
                    raise RuntimeError("MiniBrowser made no call within the time-out")

                results["MiniBrowser"].append(measure([MINIBROWSER, url], env, browser_ready))
    finally:
        server.shutdown()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(page, ignore_errors=True)

    def med(name, i):
        return statistics.median(r[i] for r in results[name])

    for name in results:
        print(f"{name:12s} first call {med(name, 0) * 1000:7.0f} ms   peak PSS {med(name, 1) / 1024:7.1f} MiB")
    print(f"ratio first call: {med('marvoki', 0) / med('MiniBrowser', 0):.2f} (target <= 1.15)")
    print(f"ratio peak PSS:   {med('marvoki', 1) / med('MiniBrowser', 1):.2f} (target <= 1.15)")


if __name__ == "__main__":
    sys.exit(main())
