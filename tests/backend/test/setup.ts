// The one set-up of the back end's own tests: a back end for the test file, its data fresh before
// every test, and a client signed in with the seeded account before every test (with a
// cash-register session open when the file asks for one).
//   const t = await useBackend({ session: true });   // t.backend, t.c, t.tempat, t.sesi
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, beforeEach } from "node:test";
import { TestBackend } from "../src/server.ts";
import type { Store } from "../src/store.ts";
import { Client } from "./client.ts";
import { samples } from "./samples.ts";

const SESI_MULAI = "/modul/marvoki/unggah-sesi-mulai";

export interface Bench {
  backend: TestBackend;
  /** Signed in afresh before every test. */
  c: Client;
  /** The seeded place. */
  tempat: string;
  /** The session opened before every test; "" unless the file asked for one. */
  sesi: string;
}

/** Starts the file's back end (stopped after its last test) and sets each test up as above. */
export async function useBackend({ session = false } = {}): Promise<Bench> {
  // Keys and certificates for this file alone, removed when it ends.
  const pki = mkdtempSync(join(tmpdir(), "marvoki-backend-test-"));
  process.on("exit", () => rmSync(pki, { recursive: true, force: true }));
  const backend = await TestBackend.start({ pkiDir: pki });
  after(() => backend.stop());
  const bench: Bench = { backend, c: new Client(backend), tempat: backend.store.tempatSeed().ni, sesi: "" };
  beforeEach(async () => {
    backend.reset();
    bench.c.cookie = "";
    await bench.c.login();
    bench.sesi = session ? await openSession(bench.c, backend.store) : "";
  });
  return bench;
}

/** Opens a cash-register session for the seeded admin with `c`; gives its id. */
export async function openSession(c: Client, store: Store): Promise<string> {
  const a = await c.api(SESI_MULAI, samples(store, "")[SESI_MULAI]);
  assert.equal(a.status, 200, JSON.stringify(a.json));
  return (a.json as string[])[0]!;
}
