// Categories, variant groups and products as the catalogue screens save them: the server owns
// the ids, `dihapus` removes sub-entries, lists keep their order, and a saved product reaches
// the cashier's catalogue with its prices and recipe.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { samples } from "./samples.ts";
import { useBackend } from "./setup.ts";

const { backend, c, tempat } = await useBackend();

const KATEGORI = "/marvoki/manajemen/unggah-kategori-produk";
const VARIAN = "/marvoki/manajemen/unggah-varian";
type Group = { ni: string; nama: string; sub: { ni: string; nama: string }[] };

async function save(path: string, body: Record<string, unknown>): Promise<string> {
  const a = await c.api(path, { ni: "", "ni-tempat-usaha": tempat, dihapus: [], ...body });
  assert.equal(a.status, 200, JSON.stringify(a.json));
  return (a.json as string[])[0]!;
}
async function readOne(kind: "kategori-produk" | "varian", ni: string): Promise<Group> {
  const a = await c.api(`/marvoki/manajemen/unduh-satu-${kind}`, { ni, "ni-tempat-usaha": tempat });
  assert.equal(a.status, 200, JSON.stringify(a.json));
  return (a.json as Group[])[0]!;
}

describe("categories and variant groups", () => {
  it("gives a new record and its new sub-entries ids, and lists it last, in a stable order", async () => {
    const before = (await c.api("/marvoki/manajemen/unduh-kategori-produk", tempat)).json as Group[];
    const ni = await save(KATEGORI, { nama: "Camilan", sub: [{ ni: null, nama: "Keripik" }, { ni: null, nama: "Kacang" }] });
    const g = await readOne("kategori-produk", ni);
    assert.equal(g.nama, "Camilan");
    assert.deepEqual(g.sub.map((s) => s.nama), ["Keripik", "Kacang"]);
    assert.ok(g.sub.every((s) => /^[0-9a-f-]{36}$/.test(s.ni)) && g.sub[0]!.ni !== g.sub[1]!.ni);
    const list = (await c.api("/marvoki/manajemen/unduh-kategori-produk", tempat)).json as Group[];
    assert.deepEqual(list.map((x) => x.ni), [...before.map((x) => x.ni), ni]);
  });

  it("removes what dihapus names, keeps a renamed entry's id, and refuses an entry neither sent nor removed", async () => {
    const ni = await save(VARIAN, { nama: "Gula", sub: ["Normal", "Sedikit", "Tanpa"].map((nama) => ({ ni: null, nama })) });
    const [normal, sedikit, tanpa] = (await readOne("varian", ni)).sub;
    const cases: [string, unknown, unknown[], number][] = [
      ["an entry left out without dihapus", [normal, sedikit], [], 422],
      ["a removed entry still sent", [normal, sedikit, tanpa], [tanpa!.ni], 422],
      ["an unknown id", [normal, sedikit, { ni: "tidak-ada", nama: "X" }], [tanpa!.ni], 422],
    ];
    for (const [what, sub, dihapus, status] of cases) {
      const a = await c.api(VARIAN, { ni, "ni-tempat-usaha": tempat, nama: "Gula", sub, dihapus });
      assert.equal(a.status, status, what);
      assert.equal(typeof a.json, "string", what);
    }
    await save(VARIAN, { ni, nama: "Gula", sub: [{ ...sedikit, nama: "Sedikit Saja" }, { ni: null, nama: "Banyak" }], dihapus: [tanpa!.ni, normal!.ni, ""] });
    const g = await readOne("varian", ni);
    assert.deepEqual(g.sub.map((s) => s.nama), ["Sedikit Saja", "Banyak"]);
    assert.equal(g.sub[0]!.ni, sedikit!.ni);
  });

  it("a variant group needs two options", async () => {
    const a = await c.api(VARIAN, { ni: "", "ni-tempat-usaha": tempat, nama: "Satu", sub: [{ ni: null, nama: "A" }], dihapus: [] });
    assert.equal(a.status, 422);
    assert.equal(a.json, "Jumlah pilihan varian tidak boleh kurang dari 2");
  });

  it("answers nothing for a place with no records yet", async () => {
    const place = await c.api("/marvoki/manajemen/unggah-tempat-usaha",
                              samples(backend.store, "")["/marvoki/manajemen/unggah-tempat-usaha"]);
    const baru = (place.json as string[])[0]!;
    for (const path of ["unduh-kategori-produk", "unduh-varian", "unduh-produk"]) {
      assert.equal((await c.api(`/marvoki/manajemen/${path}`, baru)).status, 204, path);
    }
  });
});

describe("a product", () => {
  it("saved with variant prices and recipes shows in the cashier's catalogue; removing its option unlinks it", async () => {
    const s = backend.store;
    const kategori = await save(KATEGORI, { nama: "Kue", sub: [{ ni: null, nama: "Bolu" }] });
    const bolu = (await readOne("kategori-produk", kategori)).sub[0]!;
    const varian = await save(VARIAN, { nama: "Porsi", sub: [{ ni: null, nama: "Kecil" }, { ni: null, nama: "Besar" }] });
    const [kecil, besar] = (await readOne("varian", varian)).sub;
    const gula = [...s.bahanBaku.values()].find((b) => b.nama === "Gula")!;
    const produk = {
      ...(samples(s, "")["/marvoki/manajemen/unggah-produk"] as Record<string, unknown>),
      nama: "Bolu Gula",
      "relasi-kategori-produk": [bolu.ni],
      "relasi-penyedia": [],
      "relasi-varian": [
        { ni: varian, "ni-varian": null, konten: { harga: 0 } },
        { ni: kecil!.ni, "ni-varian": varian, konten: { harga: 0 } },
        { ni: besar!.ni, "ni-varian": varian, konten: { harga: 4000 } },
      ],
      "relasi-bahan-baku": [{ ni: gula.ni, konten: { satuan: { Berat: "Ons" }, jumlah: 1 } }],
      "relasi-varian-bahan-baku": [{ ni: besar!.ni, "relasi-bahan-baku": [{ ni: gula.ni, konten: { satuan: { Berat: "Gram" }, jumlah: 50 } }] }],
    };
    const wrong: [string, Record<string, unknown>][] = [
      ["a group's own entry with a price", { "relasi-varian": [{ ni: varian, "ni-varian": null, konten: { harga: 10 } }] }],
      ["an option entry twice", { "relasi-varian": [produk["relasi-varian"][1], produk["relasi-varian"][1]] }],
      ["a recipe for an option not chosen", { "relasi-varian": [] }],
      ["an extra key", { warna: "merah" }],
    ];
    for (const [what, change] of wrong) {
      const a = await c.api("/marvoki/manajemen/unggah-produk", { ...produk, ...change });
      assert.equal(a.status, 422, what);
    }
    const fraction = await c.api("/marvoki/manajemen/unggah-produk", {
      ...produk, "relasi-bahan-baku": [{ ni: gula.ni, konten: { satuan: { Berat: "Miligram" }, jumlah: 500 } }],
    });
    assert.deepEqual([fraction.status, fraction.json], [422, "Jumlah bahan baku Gula harus berupa bilangan bulat dalam satuan Gram"]);
    const saved0 = await c.api("/marvoki/manajemen/unggah-produk", produk);
    assert.equal(saved0.status, 200, JSON.stringify(saved0.json));
    const ni = (saved0.json as string[])[0]!;

    const etalase = ((await c.api("/marvoki/utama/unduh-etalase", tempat)).json as Record<string, unknown>[])[0]!;
    const p = (etalase.produk as Record<string, unknown>[]).find((x) => x.ni === ni)!;
    assert.deepEqual(p["relasi-kategori-produk"], [{ ni: bolu.ni }]);
    assert.deepEqual(p["relasi-varian"], [{ ni: varian, harga: 0 }, { ni: kecil!.ni, harga: 0 }, { ni: besar!.ni, harga: 4000 }]);
    assert.deepEqual(p["relasi-bahan-baku"], [{ ni: gula.ni, jumlah: 100 }]); // 1 Ons in the stock's Gram
    assert.deepEqual(p["relasi-varian-bahan-baku"], [{ "ni-varian": besar!.ni, "ni-bahan-baku": gula.ni, jumlah: 50 }]);

    await save(VARIAN, { ni: varian, nama: "Porsi", sub: [kecil, { ni: null, nama: "Sedang" }], dihapus: [besar!.ni] });
    const saved = s.produk.get(ni)!;
    assert.deepEqual(saved["relasi-varian"].map((r) => r.ni), [varian, kecil!.ni]);
    assert.deepEqual(saved["relasi-varian-bahan-baku"], []);
    await save(KATEGORI, { ni: kategori, nama: "Kue", sub: [], dihapus: [bolu.ni] });
    assert.deepEqual(s.produk.get(ni)!["relasi-kategori-produk"], []);
  });
});
