// Report download on the real window, for archives of 1, 10 and 50 MB from the local test back
// end: from pressing "Unduh Laporan" until the file is written (the green toast, which follows
// the write), with the peak memory of the host and of its web process over that time; against
// curl asking the back end for the same archive and writing it to a file, in the same run.
// Each saved file and each curl file is checked against the back end's digest of what it sent.
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { TestBackend } from "../../tests/backend/src/server.ts";
import { Client } from "../../tests/backend/test/client.ts";
import { openAdminSession, signIn, tap, waitForText } from "../../tests/e2e/lib/helpers.ts";
import { programProcesses, sleep } from "../../tests/e2e/lib/processes.ts";
import { diJendela, median } from "../lib/window.ts";
import { once } from "../../tests/e2e/lib/page-script.ts";

const RUNS = Number(process.env.BENCH_RUNS ?? 3);
const MB = 1024 * 1024;
const SIZES = (process.env.BENCH_SIZES ?? "1,10,50").split(",").map((n) => Number(n) * MB);
const LAPORAN = "/marvoki/utama/unduh-laporan";

type Browser = WebdriverIO.Browser;

const sha256 = (b: Buffer) => createHash("sha256").update(b).digest("hex");

/** VmRSS and VmHWM of a process, in bytes. */
function memory(pid: number): { rss: number; hwm: number } {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  const kib = (key: string) => Number(new RegExp(`^${key}:\\s+(\\d+) kB`, "m").exec(status)?.[1] ?? NaN) * 1024;
  return { rss: kib("VmRSS"), hwm: kib("VmHWM") };
}

/** Resets the peak resident size of a process to its present size. */
function resetPeak(pid: number): void {
  writeFileSync(`/proc/${pid}/clear_refs`, "5");
}

/** curl writing the archive to `out`: wall time and curl's peak resident size. (Not waited for
 *  synchronously: the back end answers from this process.) */
async function curlOnce(backend: TestBackend, cookie: string, payload: string, out: string): Promise<{ ms: number; peak: number }> {
  const script = [
    "import resource, subprocess, sys, time",
    "t = time.perf_counter()",
    "r = subprocess.run(sys.argv[1:])",
    "ms = (time.perf_counter() - t) * 1000",
    "print(r.returncode, ms, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)",
  ].join("\n");
  const r = await promisify(execFile)("python3", ["-c", script, "curl", "-sS", "--fail", "--cacert", backend.pki.caFile, "-X", "POST",
                                  "-H", "Content-Type: application/json", "-H", `Cookie: ${cookie}`, "--data-binary", payload,
                                  "-o", out, backend.url + LAPORAN], { encoding: "utf8" });
  const [code, ms, maxrss] = r.stdout.trim().split(" ").map(Number);
  if (code !== 0) throw new Error(`curl failed: ${r.stdout}${r.stderr}`);
  return { ms: ms!, peak: maxrss! * 1024 };
}

/** Notes, in the page, when the calls of each command the download makes begin and end. */
async function timeCalls(browser: Browser): Promise<void> {
  await browser.execute(() => {
    type Rentang = { awal: number; akhir: number };
    const w = window as unknown as {
      __MARVOKI__: { invoke(c: string, a?: unknown, o?: unknown): Promise<unknown> };
      __bangku?: Record<string, Rentang>;
    };
    if (w.__bangku) return;
    const b: Record<string, Rentang> = (w.__bangku = {});
    const asli = w.__MARVOKI__.invoke.bind(w.__MARVOKI__);
    w.__MARVOKI__.invoke = (cmd, args, opsi) => {
      const t0 = performance.now();
      const done = () => {
        const r = b[cmd];
        b[cmd] = { awal: Math.min(r?.awal ?? t0, t0), akhir: Math.max(r?.akhir ?? 0, performance.now()) };
      };
      const p = opsi === undefined ? asli(cmd, args) : asli(cmd, args, opsi);
      p.then(done, done);
      return p;
    };
  });
}

/** For each command since the last call, the time from its first call's start to its last
 *  call's end (calls of the file write may overlap, so their durations are not summed); and
 *  forget them. */
const callTimes = (browser: Browser) => browser.execute(() => {
  const w = window as unknown as { __bangku: Record<string, { awal: number; akhir: number }> };
  const out: Record<string, number> = {};
  for (const [k, r] of Object.entries(w.__bangku)) out[k] = r.akhir - r.awal;
  for (const k of Object.keys(w.__bangku)) delete w.__bangku[k];
  return out;
});

/**
 * Presses "Unduh Laporan" and waits for the green toast, which the page shows once the file is
 * written; the page's own clock gives the time. Polled in short steps, so that no single
 * WebDriver request lasts as long as a large download.
 */
async function download(browser: Browser): Promise<number> {
  await browser.execute(once(() => {
    const w = window as unknown as { __unduh?: { ms?: number; galat?: string } };
    const hasil: { ms?: number; galat?: string } = (w.__unduh = {});
    const button = Array.from(document.querySelectorAll("button")).find((b) => b.textContent?.trim() === "Unduh Laporan");
    if (!button) return void (hasil.galat = "no button");
    const t0 = performance.now();
    const check = () => {
      const toast = document.querySelector("#notifikasi [role=status]")?.textContent ?? "";
      if (toast === "Pengunduhan laporan berhasil") return void (hasil.ms = performance.now() - t0);
      if (toast !== "") return void (hasil.galat = `toast: ${toast}`);
      setTimeout(check, 5);
    };
    button.click();
    check();
  }));
  let r: { ms?: number; galat?: string } = {};
  await browser.waitUntil(async () => {
    r = await browser.execute(() => ({ ...(window as unknown as { __unduh: { ms?: number; galat?: string } }).__unduh }));
    return r.ms !== undefined || r.galat !== undefined;
  }, { timeout: 1_800_000, interval: 200, timeoutMsg: "the download did not end" });
  if (r.galat !== undefined) throw new Error(r.galat);
  return r.ms!;
}

async function toastGone(browser: Browser): Promise<void> {
  await browser.waitUntil(async () => !(await browser.execute(() => !!document.querySelector("#notifikasi [role=status]"))),
                          { timeout: 10_000, interval: 100 });
}

const saved = (work: string) => join(work, "arsip", "laporan.zip");

async function main(): Promise<void> {
  const opsi = { program: process.argv[2], env: (work: string) => ({ MARVOKI_TEST_SAVE_PATH: saved(work) }) };
  await diJendela(opsi, async ({ t, work }) => {
    const { browser, backend } = t;
    mkdirSync(join(work, "arsip"));
    await signIn(t);
    await openAdminSession(t);
    await waitForText(browser, "Detail Pesanan", 30_000);
    // One sale today, so that today's report has content.
    const place = backend.store.tempatSeed().ni;
    backend.store.penjualan.push({
      ni: "jual-bangku", nomor: 1, "ni-tempat-usaha": place, "ni-sesi": "sesi-bangku", waktu: Date.now(),
      "tipe-pesanan": null, "nama-pemesan": "", metode: { tipe: "tunai", bank: "tunai" }, diterima: 15000, kembalian: 0,
      subtotal: 15000, diskon: 0, total: 15000,
      baris: [{ ni: "produk-bangku", nama: "Roti Bakar", varian: [], satuan: { Jumlah: "Porsi" }, jumlah: 1, harga: 15000, modal: 0 }],
    });
    await (await browser.$("//button[.//*[@data-pengguna]]")).click();
    await tap(browser, "Transaksi");
    await tap(browser, "Ringkasan");
    await waitForText(browser, "Unduh Laporan", 30_000);
    await sleep(1_000);

    await timeCalls(browser);
    const { host, web, names } = programProcesses(t.driverPid);
    if (!host || !web) throw new Error(`host ${host} or web process ${web} not found among ${names}`);

    const client = new Client(backend);
    await client.login();
    const today = new Date().toISOString().slice(0, 10);
    const payload = JSON.stringify({ "ni-tempat-usaha": place, dari: today, sampai: today });
    const curlOut = join(work, "curl.zip");

    console.log(`report download, ${RUNS} runs per size (medians; memory: peak resident size during the download)`);
    console.log("size   | app ms  | curl ms | time x | host peak MB (growth, x size) | web peak MB (growth) | curl peak MB | host/curl | web/curl | api / write ms");
    for (const size of SIZES) {
      backend.store.ukuranLaporan = size;
      const app: number[] = [];
      const apiMs: number[] = [];
      const writeMs: number[] = [];
      const curl: number[] = [];
      const hostPeak: number[] = [];
      const hostGrowth: number[] = [];
      const webPeak: number[] = [];
      const webGrowth: number[] = [];
      const curlPeak: number[] = [];
      for (let i = 0; i < RUNS; i++) {
        rmSync(saved(work), { force: true });
        await sleep(500);
        resetPeak(host);
        resetPeak(web);
        const before = { host: memory(host).rss, web: memory(web).rss };
        await callTimes(browser);
        app.push(await download(browser));
        const calls = await callTimes(browser);
        apiMs.push(calls["api"] ?? 0);
        writeMs.push(calls["plugin:fs|write_file"] ?? 0);
        const h = memory(host).hwm;
        const w = memory(web).hwm;
        hostPeak.push(h);
        hostGrowth.push(h - before.host);
        webPeak.push(w);
        webGrowth.push(w - before.web);
        const sent = backend.requests(LAPORAN).at(-1)?.rawSha256;
        const file = readFileSync(saved(work));
        if (file.length !== size || sha256(file) !== sent) throw new Error(`the saved file (${file.length} bytes) is not what the back end sent`);
        await toastGone(browser);

        const c = await curlOnce(backend, client.cookie, payload, curlOut);
        curl.push(c.ms);
        curlPeak.push(c.peak);
        const got = readFileSync(curlOut);
        if (got.length !== size || sha256(got) !== backend.requests(LAPORAN).at(-1)?.rawSha256) throw new Error("curl's file is not what the back end sent");
      }
      const mb = (n: number) => (n / MB).toFixed(1);
      const a = median(app);
      const c = median(curl);
      const cp = median(curlPeak);
      console.log([
        `${size / MB} MB`.padEnd(6),
        a.toFixed(0).padStart(7),
        c.toFixed(0).padStart(7),
        (a / c).toFixed(1).padStart(6),
        `${mb(median(hostPeak))} (${mb(median(hostGrowth))}, ${(median(hostGrowth) / size).toFixed(2)})`.padStart(29),
        `${mb(median(webPeak))} (${mb(median(webGrowth))})`.padStart(20),
        mb(cp).padStart(12),
        (median(hostPeak) / cp).toFixed(1).padStart(9),
        (median(webPeak) / cp).toFixed(1).padStart(8),
        `${median(apiMs).toFixed(0)} / ${median(writeMs).toFixed(0)}`.padStart(12),
      ].join(" | "));
    }
  });
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
