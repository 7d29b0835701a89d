// The local test back end: HTTPS on loopback, the server paths the screens call, the picture
// server, the connectivity probe and the update manifest. Tests steer it in process (the methods
// below) or through the control server (control.ts).
import { createHash } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { IncomingMessage, ServerResponse } from "node:http";
import { createServer, type Server } from "node:https";
import type { AddressInfo } from "node:net";
import type { Pki } from "./pki.ts";
import { ensurePki } from "./pki.ts";
import type { Ctx, Reply, Route, Routes } from "./route.ts";
import { Refusal } from "./route.ts";
import { akunRoutes } from "./routes/akun.ts";
import { catalogueRoutes } from "./routes/catalogue.ts";
import { inventoryRoutes } from "./routes/inventory.ts";
import { modulRoutes } from "./routes/modul.ts";
import { placeRoutes } from "./routes/places.ts";
import { staffRoutes } from "./routes/staff.ts";
import { utamaRoutes } from "./routes/utama.ts";
import { EXPIRE_COOKIES, Sessions } from "./sessions.ts";
import { check } from "./shape.ts";
import { Store } from "./store.ts";
import type { UpdateRelease, UpdateVariant } from "./update.ts";
import { manifest, prepareRelease } from "./update.ts";

export const ROUTES: Routes = {
  ...akunRoutes, ...modulRoutes, ...placeRoutes, ...catalogueRoutes, ...inventoryRoutes, ...staffRoutes, ...utamaRoutes,
};

export const PICTURE_PATH = "/gambar/";
export const MANIFEST_PATH = "/pembaruan/latest.json";
export const DOWNLOAD_PATH = "/pembaruan/marvoki-installer.sh";
const MAX_BODY = 16 * 1024 * 1024;
const MAX_LOG = 5000;

export interface ReceivedRequest {
  method: string;
  path: string; // without the query
  url: string; // path and query
  headers: Record<string, string | string[] | undefined>;
  body: string;
  json?: unknown; // the body parsed, when it is JSON
  status?: number; // the status answered (undefined when the connection was dropped)
  rawSha256?: string; // the SHA-256 (hex) of a reply body sent as it is (an archive, a picture)
  time: number;
}

export type FaultKind = "500" | "drop" | "delay" | "cut";
export interface Fault {
  match: string | RegExp; // a path, "*" for every path, or a pattern over the path
  kind: FaultKind;
  ms?: number; // for "delay"
  times?: number; // how many requests it hits; unlimited when absent
}

export interface BackendOptions {
  pkiDir: string; // where the test CA is kept (and reused while valid)
  workDir?: string; // this back end's own files: server certificate, update keys, installer (a new temp folder when absent)
  port?: number; // 0 (any free port) when absent
  installer?: string; // the per-user installer to sign and offer as the release (a stand-in script when absent)
}

function matches(f: Fault, path: string): boolean {
  if (f.match === "*") return true;
  return typeof f.match === "string" ? f.match === path : f.match.test(path);
}

export class TestBackend {
  store = new Store();
  sessions = new Sessions();
  readonly log: ReceivedRequest[] = [];
  updateVariant: UpdateVariant = "older";
  private faults: Fault[] = [];
  private waiters: (() => void)[] = [];
  private cleanup = () => {};

  private constructor(
    private server: Server,
    readonly pki: Pki,
    readonly release: UpdateRelease,
    readonly port: number,
  ) {}

  static async start(opts: BackendOptions): Promise<TestBackend> {
    const ownWork = opts.workDir === undefined;
    const work = opts.workDir ?? mkdtempSync(join(tmpdir(), "marvoki-backend-"));
    const pki = ensurePki(opts.pkiDir, work);
    const release = prepareRelease(work, opts.installer);
    const server = createServer({ cert: readFileSync(pki.certFile), key: readFileSync(pki.keyFile) });
    await new Promise<void>((resolve, reject) => {
      server.once("error", reject);
      server.listen(opts.port ?? 0, "127.0.0.1", () => resolve());
    });
    const backend = new TestBackend(server, pki, release, (server.address() as AddressInfo).port);
    if (ownWork) backend.cleanup = () => rmSync(work, { recursive: true, force: true });
    server.on("request", (req, res) => backend.serve(req, res));
    server.on("tlsClientError", () => {}); // a client that gives up on the handshake is not our fault
    return backend;
  }

  get url(): string {
    return `https://127.0.0.1:${this.port}`;
  }

  /** The settings the end-to-end build reads from its environment. */
  env(): Record<string, string> {
    return {
      MARVOKI_TEST_BACKEND_URL: this.url,
      MARVOKI_TEST_PICTURE_URL: this.url + PICTURE_PATH,
      MARVOKI_TEST_WEB_URL: this.url,
      MARVOKI_TEST_UPDATE_URL: this.url + MANIFEST_PATH,
      MARVOKI_TEST_UPDATE_PUBKEY: this.release.pubkeyBase64,
      MARVOKI_TEST_CA_FILE: this.pki.caFile,
      // The server's own certificate, for a web view that can only be told to allow a
      // certificate for a host (its requests do not go through the host's HTTP client).
      MARVOKI_TEST_SERVER_CERT_FILE: this.pki.certFile,
    };
  }

  requests(path?: string): ReceivedRequest[] {
    return path === undefined ? [...this.log] : this.log.filter((r) => r.path === path);
  }

  clearRequests(): void {
    this.log.length = 0;
  }

  /** Waits until a request to `path` has been answered (or dropped); gives the last one. */
  async waitForRequest(path: string, timeoutMs = 10_000, since = 0): Promise<ReceivedRequest> {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const hit = this.log.filter((r) => r.path === path && r.time >= since && "status" in r).at(-1);
      if (hit) return hit;
      const left = deadline - Date.now();
      if (left <= 0) throw new Error(`no request to ${path} within ${timeoutMs} ms`);
      await new Promise<void>((resolve) => {
        const t = setTimeout(resolve, Math.min(left, 200));
        this.waiters.push(() => { clearTimeout(t); resolve(); });
      });
    }
  }

  /** Back to the seeded data: new store, no sessions, no faults, an empty log, the older release. */
  reset(): void {
    this.store = new Store();
    this.sessions = new Sessions();
    this.clearRequests();
    this.clearFaults();
    this.updateVariant = "older";
    rmSync(this.release.markerFile, { force: true });
  }

  addFault(f: Fault): void {
    this.faults.push({ ...f });
  }

  clearFaults(): void {
    this.faults = [];
  }

  expireSessions(): void {
    this.sessions.expireAll();
  }

  installerRan(): string | null {
    try {
      return readFileSync(this.release.markerFile, "utf8");
    } catch {
      return null;
    }
  }

  async stop(): Promise<void> {
    this.server.closeAllConnections();
    await new Promise<void>((resolve) => this.server.close(() => resolve()));
    this.cleanup();
  }

  private takeFaults(path: string): Fault[] {
    const hit = this.faults.filter((f) => matches(f, path));
    for (const f of hit) if (f.times !== undefined) f.times -= 1;
    this.faults = this.faults.filter((f) => f.times === undefined || f.times > 0);
    return hit;
  }

  private serve(req: IncomingMessage, res: ServerResponse): void {
    const chunks: Buffer[] = [];
    let size = 0;
    req.on("data", (c: Buffer) => {
      size += c.length;
      if (size > MAX_BODY) req.destroy();
      else chunks.push(c);
    });
    req.on("error", () => {});
    res.on("error", () => {});
    req.on("end", () => {
      this.answer(req, res, Buffer.concat(chunks)).catch(() => {
        if (!res.headersSent) res.writeHead(500).end();
        else res.destroy();
      });
    });
  }

  private async answer(req: IncomingMessage, res: ServerResponse, body: Buffer): Promise<void> {
    const url = new URL(req.url ?? "/", "https://127.0.0.1");
    const entry: ReceivedRequest = {
      method: req.method ?? "", path: url.pathname, url: url.pathname + url.search,
      headers: { ...req.headers }, body: body.toString("utf8"), time: Date.now(),
    };
    try {
      entry.json = body.length ? JSON.parse(entry.body) : undefined;
    } catch {
      /* not JSON */
    }
    this.log.push(entry);
    if (this.log.length > MAX_LOG) this.log.shift();

    const done = (reply: Reply | null) => {
      if (reply) {
        entry.status = reply.status;
        if (reply.raw && reply.status !== 204) entry.rawSha256 = createHash("sha256").update(reply.raw).digest("hex");
        this.write(res, reply, cut);
      } else {
        entry.status = undefined;
        res.socket?.destroy();
      }
      for (const w of this.waiters.splice(0)) w();
    };
    const faults = this.takeFaults(url.pathname);
    const cut = faults.some((f) => f.kind === "cut");
    for (const f of faults.filter((x) => x.kind === "delay")) await new Promise((r) => setTimeout(r, f.ms ?? 1000));
    if (faults.some((f) => f.kind === "drop")) return done(null);
    if (faults.some((f) => f.kind === "500")) return done({ status: 500, json: "Kesalahan internal (uji)" });

    if (req.method === "OPTIONS") return done({ status: 204 });
    if (req.method === "GET" || req.method === "HEAD") return done(this.get(url));
    if (req.method !== "POST") return done({ status: 405 });
    const route = ROUTES[url.pathname];
    if (!route) return done({ status: 404, json: "Jalur tidak ditemukan" });
    done(this.post(route, req, body, entry));
  }

  private post(route: Route, req: IncomingMessage, body: Buffer, entry: ReceivedRequest): Reply {
    const who = this.sessions.lookup(req.headers.cookie);
    const akun = typeof who === "string" && who !== "expired" ? this.store.akun.get(who) : undefined;
    if (!route.open && !akun) return { status: 401, cookies: EXPIRE_COOKIES };
    let payload: unknown;
    if (body.length) {
      if (entry.json === undefined) return { status: 422, json: "Muatan bukan JSON" };
      payload = entry.json;
    }
    if (route.payload === "none") {
      if (payload !== undefined) return { status: 422, json: "Jalur ini tidak menerima muatan" };
    } else {
      if (payload === undefined) return { status: 422, json: "Muatan tidak boleh kosong" };
      const wrong = check(route.payload, payload);
      if (wrong) return { status: 422, json: wrong };
    }
    const ctx: Ctx = {
      store: this.store, payload, sessions: this.sessions, now: new Date(),
      akun: akun ?? { ni: "", nama: "", surel: "", sandi: "", kunciMasuk: [], admin: null },
    };
    try {
      return route.handle(ctx);
    } catch (e) {
      if (e instanceof Refusal) return { status: 422, json: e.message };
      return { status: 500, json: `Kesalahan internal: ${(e as Error).message}` };
    }
  }

  private get(url: URL): Reply {
    if (url.pathname === "/") return { status: 200, raw: Buffer.from("ok\n"), contentType: "text/plain" };
    if (url.pathname === PICTURE_PATH) {
      const png = this.store.gambar.get(url.searchParams.get("s") ?? "");
      if (!png) return { status: 404, json: "Gambar tidak ditemukan" };
      return { status: 200, raw: png, contentType: "image/png" };
    }
    if (url.pathname === MANIFEST_PATH) {
      const m = manifest(this.updateVariant, this.release, this.url + DOWNLOAD_PATH);
      return m ? { status: 200, json: m } : { status: 204 };
    }
    if (url.pathname === DOWNLOAD_PATH) {
      const bytes = this.updateVariant === "tampered" ? this.release.tamperedInstaller : this.release.installer;
      return { status: 200, raw: bytes, contentType: "application/octet-stream" };
    }
    if (url.pathname === "/daftar" || url.pathname === "/lupa-kata-sandi" || url.pathname.startsWith("/pendaftaran") ||
        url.pathname === "/atur-ulang-kata-sandi") {
      return { status: 200, raw: Buffer.from("<!doctype html><title>Marvoki (uji)</title><p>Halaman uji.</p>"), contentType: "text/html; charset=utf-8" };
    }
    return { status: 404, json: "Tidak ditemukan" };
  }

  /** Writes the reply; `cut`: with the length of its whole body but only the first half of it,
   *  and then the connection is closed. */
  private write(res: ServerResponse, reply: Reply, cut = false): void {
    const headers: Record<string, string | string[]> = {
      // The page reads the probe and the pictures from its own origin.
      "Access-Control-Allow-Origin": "*",
      "Access-Control-Allow-Methods": "GET, POST, OPTIONS",
      "Access-Control-Allow-Headers": "Content-Type, Cookie",
      "Cache-Control": "no-store",
    };
    if (reply.cookies?.length) headers["Set-Cookie"] = reply.cookies;
    let body: Buffer = Buffer.alloc(0);
    if (reply.stream && reply.status !== 204) {
      headers["Content-Type"] = reply.contentType ?? "application/octet-stream";
      if (reply.length !== undefined) headers["Content-Length"] = String(reply.length);
      res.writeHead(reply.status, headers);
      reply.stream(res);
      return;
    }
    if (reply.status !== 204) {
      if (reply.raw) {
        body = reply.raw;
        headers["Content-Type"] = reply.contentType ?? "application/octet-stream";
      } else if (reply.json !== undefined) {
        body = Buffer.from(JSON.stringify(reply.json));
        headers["Content-Type"] = "application/json";
      }
    }
    // A body held whole goes with its length, as servers send what they hold.
    if (reply.status !== 204) headers["Content-Length"] = String(body.length);
    res.writeHead(reply.status, headers);
    if (cut) res.write(body.subarray(0, body.length >> 1), () => res.socket?.destroy());
    else res.end(body);
  }
}

