// Suppliers, raw materials and stock transactions: ids made here, the item choices of a
// supplier, stock moved by each transaction type, and the overview that reflects it.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { stableId } from "../src/ids.ts";
import { samples } from "./samples.ts";
import { useBackend } from "./setup.ts";

const KOPI = stableId("penyedia:CV Kopi Nusantara");
const BIJI = stableId("bahan:Biji Kopi"); // 1000 Gram, from CV Kopi Nusantara
const SUSU = stableId("bahan:Susu"); // 5000 Mililiter, from PT Susu Segar
const KOPI_SUSU = stableId("produk:Kopi Susu"); // from CV Kopi Nusantara
const ROTI = stableId("produk:Roti Bakar"); // 12 Porsi

const t = await useBackend({ session: true });
const { backend, c, tempat } = t;

const line = (ni: string, satuan: Record<string, string>, jumlah: number, harga = 100) => ({ ni, harga, satuan, jumlah });
function transaksi(tipe: string, bahan: unknown[], produk: unknown[] = [], over: Record<string, unknown> = {}) {
  return {
    "ni-tempat-usaha": tempat, "ni-sesi": t.sesi, "ni-penyedia": "", "tipe-transaksi": tipe,
    diskon: { harga: 0, satuan: "Persen", jumlah: 0 }, "ni-pajak": [], produk, "bahan-baku": bahan, ...over,
  };
}
const stok = (ni: string) => (backend.store.bahanBaku.get(ni) ?? backend.store.produk.get(ni))!.stok;

describe("suppliers and raw materials", () => {
  it("the server makes the ids; a save with an id updates that record; a raw material lists its suppliers", async () => {
    const base = samples(backend.store, t.sesi);
    const a = await c.api("/marvoki/manajemen/unggah-penyedia", { ...(base["/marvoki/manajemen/unggah-penyedia"] as object), nama: "UD Baru" });
    assert.equal(a.status, 200);
    const [ni] = a.json as string[];
    assert.match(ni, /^[0-9a-f-]{36}$/);
    const again = await c.api("/marvoki/manajemen/unggah-penyedia", { ...(base["/marvoki/manajemen/unggah-penyedia"] as object), ni, nama: "UD Baru Jaya" });
    assert.deepEqual(again.json, [ni]);
    const one = await c.api("/marvoki/manajemen/unduh-satu-penyedia", { ni, "ni-tempat-usaha": tempat });
    assert.equal((one.json as { nama: string }[])[0].nama, "UD Baru Jaya");

    const bahan = { ...(base["/marvoki/manajemen/unggah-bahan-baku"] as object), "relasi-penyedia": [ni] };
    const b = await c.api("/marvoki/manajemen/unggah-bahan-baku", bahan);
    assert.equal(b.status, 200, JSON.stringify(b.json));
    const choices = await c.api("/marvoki/manajemen/unduh-satu-transaksi-stok", { "ni-tempat-usaha": tempat, "ni-penyedia": ni });
    assert.deepEqual(choices.json, [{ produk: null, "bahan-baku": [{ ni: (b.json as string[])[0], nama: "Tepung", stok: 500, satuan: { Berat: "Gram" } }] }]);
  });

  it("refuses a record of another place's id, an unknown unit, an unknown supplier and a unit its recipes cannot use", async () => {
    const bahan = samples(backend.store, t.sesi)["/marvoki/manajemen/unggah-bahan-baku"] as Record<string, unknown>;
    const cases: [Record<string, unknown>, string][] = [
      [{ ni: "bukan-id" }, "Bahan baku tidak ditemukan"],
      [{ satuan: { Berat: "Karung" } }, "Satuan bahan baku tidak valid"],
      [{ "relasi-penyedia": ["bukan-penyedia"] }, "Penyedia tidak ditemukan"],
      // Kopi Susu takes 15 Gram of it per cup: no whole number of Kilogram.
      [{ ni: BIJI, satuan: { Berat: "Kilogram" } }, "Jumlah bahan baku pada resep Kopi Susu harus berupa bilangan bulat dalam satuan Kilogram"],
    ];
    for (const [change, text] of cases) {
      const a = await c.api("/marvoki/manajemen/unggah-bahan-baku", { ...bahan, ...change });
      assert.deepEqual([a.status, a.json], [422, text]);
    }
  });
});

describe("stock transactions", () => {
  it("the item choices: a supplier's linked items, every item of the place for the empty text", async () => {
    const read = async (ni: string) =>
      (await c.api("/marvoki/manajemen/unduh-satu-transaksi-stok", { "ni-tempat-usaha": tempat, "ni-penyedia": ni })).json as
        { produk: { ni: string }[] | null; "bahan-baku": { ni: string }[] | null }[];
    const [kopi] = await read(KOPI);
    assert.deepEqual(kopi.produk?.map((p) => p.ni), [KOPI_SUSU]);
    assert.deepEqual(kopi["bahan-baku"]?.map((p) => p.ni), [BIJI]);
    const [semua] = await read("");
    assert.equal(semua.produk?.length, backend.store.produk.size);
    assert.equal(semua["bahan-baku"]?.length, backend.store.bahanBaku.size);
  });

  it("Beli adds (in the item's unit), every other type subtracts; the overview and the cashier's snapshot follow", async () => {
    const send = (body: unknown) => c.api("/marvoki/manajemen/unggah-transaksi-stok", body);
    let a = await send(transaksi("Beli", [line(BIJI, { Berat: "Kilogram" }, 2), line(SUSU, { Volume: "Liter" }, 1)], [line(ROTI, { Jumlah: "Porsi" }, 3)], { "ni-penyedia": KOPI }));
    assert.equal(a.status, 200, JSON.stringify(a.json));
    assert.deepEqual([stok(BIJI), stok(SUSU), stok(ROTI)], [3000, 6000, 15]);
    for (const tipe of ["Rusak", "Hilang", "Kedaluwarsa"]) {
      a = await send(transaksi(tipe, [line(BIJI, { Berat: "Gram" }, 100)]));
      assert.equal(a.status, 200, JSON.stringify(a.json));
    }
    assert.equal(stok(BIJI), 2700);
    assert.equal(backend.store.transaksiStok.length, 4);

    const [overview] = (await c.api("/marvoki/manajemen/unduh-transaksi-stok", tempat)).json as
      { "bahan-baku": { nama: string; stok: number }[]; penyedia: { nama: string }[] }[];
    assert.equal(overview["bahan-baku"].find((b) => b.nama === "Biji Kopi")?.stok, 2700);
    assert.ok(overview.penyedia.some((p) => p.nama === "CV Kopi Nusantara"));
    const [snapshot] = (await c.api("/marvoki/utama/unduh-stok-produk-dan-bahan-baku-etalase", tempat)).json as
      { "bahan-baku": { ni: string; stok: number }[] }[];
    assert.equal(snapshot["bahan-baku"].find((b) => b.ni === BIJI)?.stok, 2700);
  });

  it("refuses what the server cannot record, and changes no stock then", async () => {
    const cases: [unknown, string][] = [
      [transaksi("Beli", [line(BIJI, { Berat: "Gram" }, 1)], [], { "ni-sesi": "bukan-sesi" }), "Sesi tidak valid"],
      [transaksi("Dicuri", [line(BIJI, { Berat: "Gram" }, 1)]), "Tipe transaksi tidak valid"],
      [transaksi("Beli", []), "Belum ada transaksi"],
      [transaksi("Beli", [line(BIJI, { Berat: "Gram" }, 1, 0)]), "Harga tidak boleh kosong"],
      [transaksi("Beli", [line(BIJI, { Volume: "Liter" }, 1)]), "Satuan bahan baku tidak sesuai"],
      [transaksi("Beli", [line(BIJI, { Berat: "Karung" }, 1)]), "Satuan bahan baku tidak valid"],
      [transaksi("Beli", [line(BIJI, { Berat: "Gram" }, 1)], [], { diskon: { harga: 10, satuan: "Persen", jumlah: 0 } }), "Diskon tidak tersedia untuk transaksi stok"],
      [transaksi("Beli", [line(BIJI, { Berat: "Gram" }, 1)], [], { "ni-pajak": ["pajak"] }), "Pajak tidak ditemukan"],
      // The first line fits on its own; with the second the raw material would go below 0.
      [transaksi("Rusak", [line(SUSU, { Volume: "Liter" }, 1), line(BIJI, { Berat: "Gram" }, 600), line(BIJI, { Berat: "Gram" }, 600)]), "Stok Biji Kopi tidak mencukupi"],
      [transaksi("Beli", [line(BIJI, { Berat: "Gram" }, 1)], [], { "ni-penyedia": "bukan-penyedia" }), "Penyedia tidak ditemukan"],
    ];
    for (const [body, text] of cases) {
      const a = await c.api("/marvoki/manajemen/unggah-transaksi-stok", body);
      assert.deepEqual([a.status, a.json], [422, text]);
    }
    assert.deepEqual([stok(BIJI), stok(SUSU)], [1000, 5000]);
    assert.equal(backend.store.transaksiStok.length, 0);
  });

  it("a line counts only as a whole amount of the item's unit: a fraction is refused with a text", async () => {
    const base = samples(backend.store, t.sesi)["/marvoki/manajemen/unggah-bahan-baku"] as object;
    const pita = await c.api("/marvoki/manajemen/unggah-bahan-baku", { ...base, nama: "Pita", satuan: { Panjang: "Sentimeter" }, stok: 10 });
    const PITA = (pita.json as string[])[0]!;
    backend.store.produk.get(ROTI)!.satuan = { Jumlah: "Lusin" };
    const send = (bahan: unknown[], produk: unknown[] = []) => c.api("/marvoki/manajemen/unggah-transaksi-stok", transaksi("Beli", bahan, produk));
    const refused: [unknown[], unknown[], string][] = [
      [[line(BIJI, { Berat: "Miligram" }, 3)], [], "Jumlah Biji Kopi harus berupa bilangan bulat dalam satuan Gram"],
      [[line(PITA, { Panjang: "Milimeter" }, 3)], [], "Jumlah Pita harus berupa bilangan bulat dalam satuan Sentimeter"],
      [[], [line(ROTI, { Jumlah: "Pcs" }, 1)], "Jumlah Roti Bakar harus berupa bilangan bulat dalam satuan Lusin"],
    ];
    for (const [bahan, produk, text] of refused) {
      const a = await send(bahan, produk);
      assert.deepEqual([a.status, a.json], [422, text]);
    }
    assert.deepEqual([stok(BIJI), stok(PITA), stok(ROTI)], [1000, 10, 12]);
    const a = await send([line(BIJI, { Berat: "Miligram" }, 3000), line(PITA, { Panjang: "Milimeter" }, 30)], [line(ROTI, { Jumlah: "Pcs" }, 24)]);
    assert.equal(a.status, 200, JSON.stringify(a.json));
    assert.deepEqual([stok(BIJI), stok(PITA), stok(ROTI)], [1003, 13, 14]);
  });

  it("the overview is null for a place with nothing", async () => {
    const place = samples(backend.store, t.sesi)["/marvoki/manajemen/unggah-tempat-usaha"];
    const [ni] = (await c.api("/marvoki/manajemen/unggah-tempat-usaha", place)).json as string[];
    const a = await c.api("/marvoki/manajemen/unduh-transaksi-stok", ni);
    assert.equal(a.status, 204);
  });
});
