// The behaviours the screens and the end-to-end specs rely on: login and its cookies, session
// expiry, a sale with its receipt and stock, the report archive, pictures, the probe, the
// update manifest and the switches.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { crc32 } from "node:zlib";
import { join } from "node:path";
import { describe, it } from "node:test";
import { ESCPOS } from "../src/receipt.ts";
import { MANIFEST_PATH, PICTURE_PATH } from "../src/server.ts";
import { SEED } from "../src/store.ts";
import { Client } from "./client.ts";
import { samples } from "./samples.ts";
import { openSession, useBackend } from "./setup.ts";

const t = await useBackend();
const { backend } = t;

const login = (who: string, sandi: string, kunci: string | null = null) => ({
  layanan: "Marvoki", "nama-akun-atau-alamat-surel": who, "kata-sandi": sandi, "kunci-masuk": kunci,
});

describe("login", () => {
  it("answers by name, e-mail and login key, and refuses the rest", async () => {
    const c = new Client(backend);
    const cases: [unknown, number][] = [
      [login(SEED.akun.nama, SEED.akun.sandi), 200],
      [login(SEED.akun.surel.toUpperCase(), SEED.akun.sandi), 200],
      [login("_", "_", SEED.akun.kunciMasuk), 200],
      [login(SEED.akun.nama, "salah"), 422],
      [login("tidak-ada", "x"), 204],
      [login("_", "_", ""), 422],
    ];
    for (const [payload, status] of cases) {
      const a = await c.api("/modul/akun/masuk-akun", payload);
      assert.equal(a.status, status, JSON.stringify(payload));
      if (status === 200) {
        assert.equal((a.json as { ni: string }[])[0].ni, backend.store.akunSeed().ni);
        const cookies = a.headers["set-cookie"] as string[];
        assert.deepEqual(cookies.map((x) => x.split("=")[0]), ["_koak", "_kots"]);
      }
    }
  });

  it("expires every session on the switch with 401 and _koak Max-Age=0", async () => {
    const { c, tempat } = t;
    assert.equal((await c.api("/marvoki/utama/unduh-etalase", tempat)).status, 200);
    backend.expireSessions();
    const a = await c.api("/marvoki/utama/unduh-etalase", tempat);
    assert.equal(a.status, 401);
    assert.ok((a.headers["set-cookie"] as string[]).some((x) => /^_koak=;/.test(x) && /max-age=0/i.test(x)));
    await c.login(); // a new login works again
    assert.equal((await c.api("/marvoki/utama/unduh-etalase", tempat)).status, 200);
  });
});

describe("a sale", () => {
  it("answers kembalian and an ESC/POS receipt, takes stock and counts the day", async () => {
    const { c, tempat } = t;
    const sesi = await openSession(c, backend.store);
    const s = samples(backend.store, sesi);
    const before = (await c.api("/modul/marvoki/unduh-nomor-transaksi-harian", tempat)).json as number[];
    const roti = [...backend.store.produk.values()].find((p) => p.nama === "Roti Bakar")!;
    const biji = [...backend.store.bahanBaku.values()].find((b) => b.nama === "Biji Kopi")!;
    const stokRoti = roti.stok;
    const stokBiji = biji.stok;

    const a = await c.api("/marvoki/utama/unggah-transaksi-produk", s["/marvoki/utama/unggah-transaksi-produk"]);
    assert.equal(a.status, 200, JSON.stringify(a.json));
    const [reply] = a.json as { kembalian: number; struk: number[] }[];
    // Kopi Susu 18.000 + Besar 5.000 + Dingin 2.000, and two Roti Bakar of 15.000: 55.000 of 100.000.
    assert.equal(reply.kembalian, 45000);
    const struk = Buffer.from(reply.struk);
    assert.deepEqual([...struk.subarray(0, 2)], ESCPOS.init);
    assert.deepEqual([...struk.subarray(-4)], ESCPOS.cut);
    const text = struk.toString("latin1");
    for (const part of ["Kopi Senja", "Kopi Susu (Besar, Dingin)", "Rp55.000", "Rp100.000", "Rp45.000"]) assert.ok(text.includes(part), part);
    assert.equal(roti.stok, stokRoti - 2);
    assert.equal(biji.stok, stokBiji - 20); // 15 g per cup and 5 g more for Besar
    const next = (await c.api("/modul/marvoki/unduh-nomor-transaksi-harian", tempat)).json as number[];
    assert.equal(next[0], before[0] + 1);

    const history = (await c.api("/marvoki/utama/unduh-riwayat-transaksi", s["/marvoki/utama/unduh-riwayat-transaksi"])).json as { total: number }[];
    assert.equal(history[0].total, 5_500_000); // hundredths
    const [summary] = (await c.api("/marvoki/utama/unduh-ringkasan", tempat)).json as { "jumlah-transaksi": number }[];
    assert.ok(summary["jumlah-transaksi"] >= 1);
  });

  it("refuses too little cash, a closed session and a discount over 100 %", async () => {
    const { c } = t;
    const sesi = await openSession(c, backend.store);
    const sale = samples(backend.store, sesi)["/marvoki/utama/unggah-transaksi-produk"] as Record<string, unknown>;
    const cases: [Record<string, unknown>, string][] = [
      [{ "pertukaran-tunai": { diterima: 1000, kembalian: 0 } }, "Uang yang diterima kurang"],
      [{ diskon: { harga: 150, satuan: "Persen", jumlah: 0 } }, "Diskon tidak boleh lebih dari 100%"],
      [{ "detail-transaksi": [] }, "Belum ada yang dipesan"],
      [{ "ni-sesi": "bukan-sesi" }, "Sesi tidak valid"],
    ];
    for (const [change, text] of cases) {
      const a = await c.api("/marvoki/utama/unggah-transaksi-produk", { ...sale, ...change });
      assert.equal(a.status, 422);
      assert.equal(a.json, text);
    }
    const end = samples(backend.store, sesi)["/modul/marvoki/unggah-sesi-selesai"];
    assert.equal((await c.api("/modul/marvoki/unggah-sesi-selesai", end)).status, 204);
    assert.equal((await c.api("/marvoki/utama/unggah-transaksi-produk", sale)).json, "Sesi tidak valid");
  });
});

/** The names of a zip's entries, after checking each stored entry's CRC against its bytes. */
function zipEntries(zip: Buffer): string[] {
  const end = zip.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  assert.ok(end >= 0, "no end of central directory");
  const count = zip.readUInt16LE(end + 10);
  let at = zip.readUInt32LE(end + 16);
  const names: string[] = [];
  for (let i = 0; i < count; i++) {
    assert.equal(zip.readUInt32LE(at), 0x02014b50);
    const crc = zip.readUInt32LE(at + 16);
    const size = zip.readUInt32LE(at + 20);
    const nameLen = zip.readUInt16LE(at + 28);
    const local = zip.readUInt32LE(at + 42);
    const name = zip.subarray(at + 46, at + 46 + nameLen).toString();
    const dataAt = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
    assert.equal(crc32(zip.subarray(dataAt, dataAt + size)) >>> 0, crc, name);
    names.push(name);
    at += 46 + nameLen + zip.readUInt16LE(at + 30) + zip.readUInt16LE(at + 32);
  }
  return names;
}

/** The text of one entry of a zip. */
function zipEntry(zip: Buffer, name: string): string {
  const at = zip.indexOf(Buffer.from(name)) - 30;
  assert.equal(zip.readUInt32LE(at), 0x04034b50, name);
  const size = zip.readUInt32LE(at + 18);
  const dataAt = at + 30 + zip.readUInt16LE(at + 26) + zip.readUInt16LE(at + 28);
  return zip.subarray(dataAt, dataAt + size).toString("utf8");
}

describe("report", () => {
  it("is a real zip archive for a range with sales, and nothing (204) without", async () => {
    const { c, tempat } = t;
    const today = new Date().toISOString().slice(0, 10);
    // Makes sure there is a sale today.
    const sesi = await openSession(c, backend.store);
    await c.api("/marvoki/utama/unggah-transaksi-produk", samples(backend.store, sesi)["/marvoki/utama/unggah-transaksi-produk"]);
    const a = await c.api("/marvoki/utama/unduh-laporan", { "ni-tempat-usaha": tempat, dari: today, sampai: today });
    assert.equal(a.status, 200);
    assert.equal(a.headers["content-type"], "application/zip");
    assert.deepEqual(zipEntries(a.body), ["ringkasan.txt", "penjualan.csv", "detail-penjualan.csv"]);
    const empty = await c.api("/marvoki/utama/unduh-laporan", { "ni-tempat-usaha": tempat, dari: "2020-01-01", sampai: "2020-01-31" });
    assert.equal(empty.status, 204);
    const tooLong = await c.api("/marvoki/utama/unduh-laporan", { "ni-tempat-usaha": tempat, dari: "2025-01-31", sampai: "2025-03-04" });
    assert.equal(tooLong.json, "Rentang waktu laporan maksimal satu bulan");
  });

  it("holds the range's sales of the place only, both ends included", async () => {
    const { c, tempat } = t;
    for (const [iso, place] of [["2025-02-28T23:59:00Z", tempat], ["2025-03-01T00:00:00Z", tempat], ["2025-03-31T23:59:59Z", tempat],
                                ["2025-04-01T00:00:00Z", tempat], ["2025-03-10T10:00:00Z", "tempat-lain"]] as const) {
      addSale(place, Date.parse(iso), 10_000);
    }
    const a = await c.api("/marvoki/utama/unduh-laporan", { "ni-tempat-usaha": tempat, dari: "2025-03-01", sampai: "2025-03-31" });
    assert.equal(a.status, 200);
    const csv = zipEntry(a.body, "penjualan.csv").trim().split("\n");
    assert.equal(csv.length, 1 + 2);
    const oneDay = await c.api("/marvoki/utama/unduh-laporan", { "ni-tempat-usaha": tempat, dari: "2025-04-01", sampai: "2025-04-01" });
    assert.equal(zipEntry(oneDay.body, "penjualan.csv").trim().split("\n").length, 1 + 1);
  });

  it("is padded to the length a benchmark asks for, still a valid archive", async () => {
    const { c, tempat } = t;
    addSale(tempat, Date.parse("2025-05-05T10:00:00Z"), 10_000);
    for (const size of [1_000_000, 3_000_001]) {
      backend.store.ukuranLaporan = size;
      const a = await c.api("/marvoki/utama/unduh-laporan", { "ni-tempat-usaha": tempat, dari: "2025-05-05", sampai: "2025-05-05" });
      assert.equal(a.body.length, size);
      assert.deepEqual(zipEntries(a.body), ["ringkasan.txt", "penjualan.csv", "detail-penjualan.csv", "lampiran.bin"]);
    }
    backend.store.ukuranLaporan = 0;
  });
});

/** A sale recorded directly, at `waktu`, of one line of `harga` Rupiah with a tenth of it as cost. */
function addSale(place: string, waktu: number, harga: number, pemesan = ""): void {
  const s = backend.store;
  s.penjualan.push({
    ni: `jual-${s.penjualan.length}`, nomor: s.penjualan.length + 1, "ni-tempat-usaha": place, "ni-sesi": "sesi-uji", waktu,
    "tipe-pesanan": null, "nama-pemesan": pemesan, metode: { tipe: "tunai", bank: "tunai" }, diterima: harga, kembalian: 0,
    subtotal: harga, diskon: 0, total: harga,
    baris: [{ ni: "produk-uji", nama: "Kopi", varian: [], satuan: { Jumlah: "Gelas" }, jumlah: 1, harga, modal: harga / 10 }],
  });
}

describe("summary and history", () => {
  it("sets the place's figures of today against yesterday's, in hundredths", async () => {
    const { c, tempat } = t;
    backend.store.penjualan.length = 0;
    const now = new Date();
    const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1, 12).getTime();
    addSale(tempat, yesterday, 20_000);
    addSale(tempat, now.getTime(), 30_000);
    addSale(tempat, now.getTime(), 15_000);
    addSale("tempat-lain", now.getTime(), 99_000);
    const [r] = (await c.api("/marvoki/utama/unduh-ringkasan", tempat)).json as Record<string, unknown>[];
    assert.deepEqual(r["penjualan-kotor"], { "hari-ini": 4_500_000, kemarin: 2_000_000 });
    assert.deepEqual(r["laba-bersih"], { "hari-ini": 4_050_000, kemarin: 1_800_000 });
    assert.equal(r["jumlah-transaksi"], 2);
    assert.deepEqual(r["jumlah-produk-terjual"], { jumlah: 2, berat: 0, volume: 0, panjang: 0 });
  });

  it("gives the latest sales newest first, at most the limit, and nothing for a place without sales", async () => {
    const { c, tempat } = t;
    backend.store.penjualan.length = 0;
    for (let i = 0; i < 20; i++) addSale(tempat, Date.now() - (20 - i) * 60_000, 1000 + i, i === 19 ? "Rina" : "");
    const a = await c.api("/marvoki/utama/unduh-riwayat-transaksi", { "ni-tempat-usaha": tempat, tipe: "Jual", limit: 15, offset: 0 });
    const list = a.json as { nomor: number; "nama-pemesan": string | null; total: number }[];
    assert.equal(list.length, 15);
    assert.deepEqual(list.slice(0, 2).map((x) => [x.nomor, x["nama-pemesan"], x.total]), [[20, "Rina", 101_900], [19, null, 101_800]]);
    backend.store.penjualan.length = 0;
    assert.equal((await c.api("/marvoki/utama/unduh-riwayat-transaksi", { "ni-tempat-usaha": tempat, tipe: "Jual", limit: 15, offset: 0 })).status, 204);
  });
});

describe("pictures, probe and updates", () => {
  it("serves pictures as PNG, the probe, and CORS for the page", async () => {
    const c = new Client(backend);
    const id = backend.store.tempatSeed().gambar!.sumber;
    for (const q of [`?s=${id}`, `?s=${id}&l=256`]) {
      const a = await c.send("GET", PICTURE_PATH + q);
      assert.equal(a.status, 200);
      assert.equal(a.headers["content-type"], "image/png");
      assert.equal(a.body.subarray(1, 4).toString(), "PNG");
      assert.equal(a.headers["access-control-allow-origin"], "*");
    }
    assert.equal((await c.send("GET", `${PICTURE_PATH}?s=tidak-ada`)).status, 404);
    assert.equal((await c.send("GET", "/")).status, 200);
  });

  it("stores a picture that a form sends and serves it back", async () => {
    const { c } = t;
    const s = samples(backend.store, "");
    const a = await c.api("/marvoki/manajemen/unggah-tempat-usaha", s["/marvoki/manajemen/unggah-tempat-usaha"]);
    const ni = (a.json as string[])[0];
    const place = backend.store.tempatUsaha.get(ni)!;
    const pic = await c.send("GET", `${PICTURE_PATH}?s=${place.gambar!.sumber}`);
    assert.equal(pic.body.toString("base64"), (s["/marvoki/manajemen/unggah-tempat-usaha"] as { gambar: { sumber: string } }).gambar.sumber);
    const bad = await c.api("/marvoki/manajemen/unggah-tempat-usaha",
      { ...(s["/marvoki/manajemen/unggah-tempat-usaha"] as object), gambar: { sumber: "bm90IGEgcG5n", deskripsi: "x" } });
    assert.equal(bad.json, "Gambar harus berupa PNG (base64)");
  });

  it("offers the manifest variants, signed so that only the right ones verify", async () => {
    const c = new Client(backend);
    const dir = mkdtempSync(join(tmpdir(), "pembaruan-"));
    const pub = Buffer.from(backend.release.pubkeyBase64, "base64").toString().split("\n")[1];
    const verifies = async (variant: typeof backend.updateVariant) => {
      backend.updateVariant = variant;
      const m = (await c.send("GET", MANIFEST_PATH)).json as { version: string; platforms: Record<string, { signature: string; url: string }> };
      const entry = m.platforms["linux-x86_64"];
      const file = (await c.send("GET", new URL(entry.url).pathname)).body;
      writeFileSync(join(dir, "f"), file);
      writeFileSync(join(dir, "f.minisig"), Buffer.from(entry.signature, "base64"));
      try {
        execFileSync("minisign", ["-V", "-q", "-P", pub, "-m", join(dir, "f")], { stdio: "ignore" });
        return `${m.version} ok`;
      } catch {
        return `${m.version} bad`;
      }
    };
    assert.equal(await verifies("newer"), "0.5.0 ok");
    assert.equal(await verifies("older"), "0.4.2 ok");
    assert.equal(await verifies("tampered"), "0.5.0 bad");
    assert.equal(await verifies("foreign-key"), "0.5.0 bad");
    backend.updateVariant = "none";
    assert.equal((await c.send("GET", MANIFEST_PATH)).status, 204);
    backend.updateVariant = "older";
    rmSync(dir, { recursive: true, force: true });
  });
});

describe("switches and the request log", () => {
  it("answers 500, drops the connection and delays, as often as asked", async () => {
    const c = new Client(backend);
    backend.addFault({ match: "/", kind: "500", times: 1 });
    assert.equal((await c.send("GET", "/")).status, 500);
    assert.equal((await c.send("GET", "/")).status, 200);
    backend.addFault({ match: "*", kind: "drop", times: 1 });
    await assert.rejects(c.send("GET", "/"));
    backend.addFault({ match: /^\/$/, kind: "delay", ms: 300, times: 1 });
    const t0 = Date.now();
    assert.equal((await c.send("GET", "/")).status, 200);
    assert.ok(Date.now() - t0 >= 290);
    backend.clearFaults();
  });

  it("lists what it received: path, headers and body", async () => {
    const { c, tempat } = t;
    const since = Date.now();
    const pending = backend.waitForRequest("/marvoki/utama/unduh-etalase", 5000, since);
    await c.api("/marvoki/utama/unduh-etalase", tempat);
    const r = await pending;
    assert.equal(r.method, "POST");
    assert.equal(r.json, tempat);
    assert.equal(r.headers["content-type"], "application/json");
    assert.match(String(r.headers.cookie), /^_koak=.*;_kots=/);
    assert.equal(r.status, 200);
  });
});

describe("control server", () => {
  it("lists requests and sets the switches over loopback HTTP", async () => {
    const { startControl } = await import("../src/control.ts");
    const control = await startControl(backend);
    try {
      const c = new Client(backend);
      const post = (path: string, body: unknown) =>
        fetch(control.url + path, { method: "POST", body: JSON.stringify(body) }).then((r) => r.status);
      assert.equal(await post("/gangguan", { match: "re:^/$", kind: "500", times: 1 }), 200);
      assert.equal((await c.send("GET", "/")).status, 500);
      assert.equal(await post("/gangguan", { match: "/", kind: "meledak" }), 400);
      assert.equal(await post("/pembaruan", { varian: "newer" }), 200);
      assert.equal(backend.updateVariant, "newer");
      backend.updateVariant = "older";
      const listed = (await (await fetch(`${control.url}/permintaan?path=/`)).json()) as { method: string; status: number }[];
      assert.equal(listed.at(-1)?.status, 500);
      assert.equal(await post("/sesi-kedaluwarsa", {}), 200);
    } finally {
      control.server.close();
    }
  });
});
