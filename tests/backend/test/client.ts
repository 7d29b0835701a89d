// A small HTTPS client for the back end's own tests: POSTs like the host's `api` does and keeps
// the login cookies.
import { request } from "node:https";
import { readFileSync } from "node:fs";
import type { TestBackend } from "../src/server.ts";
import { SEED } from "../src/store.ts";

export interface Answer {
  status: number;
  headers: Record<string, string | string[] | undefined>;
  body: Buffer;
  json?: unknown;
}

export class Client {
  cookie = "";
  constructor(private backend: TestBackend) {}

  send(method: string, path: string, body?: string | Buffer, headers: Record<string, string> = {}): Promise<Answer> {
    const ca = readFileSync(this.backend.pki.caFile);
    return new Promise((resolve, reject) => {
      const req = request(this.backend.url + path, { method, ca, headers: { Cookie: this.cookie, ...headers } }, (res) => {
        const chunks: Buffer[] = [];
        res.on("data", (c: Buffer) => chunks.push(c));
        res.on("end", () => {
          const b = Buffer.concat(chunks);
          let json: unknown;
          try {
            json = b.length ? JSON.parse(b.toString("utf8")) : undefined;
          } catch {
            /* not JSON */
          }
          resolve({ status: res.statusCode ?? 0, headers: res.headers, body: b, json });
        });
      });
      req.on("error", reject);
      req.end(body);
    });
  }

  /** Like the host's `api`: POST, the Cookie header always, a JSON body only with a payload. */
  api(path: string, muatan?: unknown): Promise<Answer> {
    return muatan === undefined
      ? this.send("POST", path)
      : this.send("POST", path, JSON.stringify(muatan), { "Content-Type": "application/json" });
  }

  async login(): Promise<void> {
    const a = await this.api("/modul/akun/masuk-akun", {
      layanan: "Marvoki", "nama-akun-atau-alamat-surel": SEED.akun.nama, "kata-sandi": SEED.akun.sandi, "kunci-masuk": null,
    });
    if (a.status !== 200) throw new Error(`login failed: ${a.status}`);
    this.cookie = ([] as string[]).concat(a.headers["set-cookie"] ?? []).map((c) => c.split(";")[0]).join(";");
  }
}
