// A loopback HTTP control server for a back end that runs in another process: lists the
// requests received and sets the switches.
//   GET  /permintaan[?path=/x]      the requests received (JSON)
//   DELETE /permintaan              forget them
//   POST /gangguan {match, kind, ms?, times?}   kind "500" | "drop" | "delay" | "cut"; match "re:<pattern>" for a pattern
//   DELETE /gangguan                clear the faults
//   POST /sesi-kedaluwarsa          expire every session
//   POST /pembaruan {varian}        "older" | "newer" | "tampered" | "foreign-key" | "none"
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import type { FaultKind, TestBackend } from "./server.ts";
import { UPDATE_VARIANTS, type UpdateVariant } from "./update.ts";

const KINDS: FaultKind[] = ["500", "drop", "delay", "cut"];

export async function startControl(backend: TestBackend, port = 0): Promise<{ url: string; server: Server }> {
  const server = createServer((req, res) => {
    const chunks: Buffer[] = [];
    req.on("data", (c: Buffer) => chunks.push(c));
    req.on("end", () => {
      const url = new URL(req.url ?? "/", "http://127.0.0.1");
      const reply = (status: number, body?: unknown) => {
        res.writeHead(status, { "Content-Type": "application/json" });
        res.end(body === undefined ? "" : JSON.stringify(body));
      };
      let body: Record<string, unknown> = {};
      try {
        body = chunks.length ? JSON.parse(Buffer.concat(chunks).toString("utf8")) : {};
      } catch {
        return reply(400, "bukan JSON");
      }
      const route = `${req.method} ${url.pathname}`;
      if (route === "GET /permintaan") return reply(200, backend.requests(url.searchParams.get("path") ?? undefined));
      if (route === "DELETE /permintaan") return reply(200, backend.clearRequests());
      if (route === "POST /gangguan") {
        const { match, kind, ms, times } = body;
        if (typeof match !== "string" || !KINDS.includes(kind as FaultKind)) return reply(400, "match dan kind diperlukan");
        backend.addFault({
          match: match.startsWith("re:") ? new RegExp(match.slice(3)) : match,
          kind: kind as FaultKind,
          ms: typeof ms === "number" ? ms : undefined,
          times: typeof times === "number" ? times : undefined,
        });
        return reply(200, true);
      }
      if (route === "DELETE /gangguan") return reply(200, backend.clearFaults());
      if (route === "POST /sesi-kedaluwarsa") return reply(200, backend.expireSessions());
      if (route === "POST /pembaruan") {
        if (!UPDATE_VARIANTS.includes(body.varian as UpdateVariant)) return reply(400, UPDATE_VARIANTS);
        backend.updateVariant = body.varian as UpdateVariant;
        return reply(200, true);
      }
      reply(404, "tidak ada");
    });
  });
  await new Promise<void>((resolve) => server.listen(port, "127.0.0.1", () => resolve()));
  return { url: `http://127.0.0.1:${(server.address() as AddressInfo).port}`, server };
}
