import type { Kelompok } from "./kelompok";
import type { RelasiBahanBaku, RelasiVarian, RelasiVarianBahanBaku } from "./produk";
import { grupBerpilihan, hapusGrup, jumlahGrupDipilih, lengkapiGrup, rapikanVarianBahanBaku } from "./relasi";

const UKURAN: Kelompok = { ni: "u", nama: "Ukuran", sub: [{ ni: "u1", nama: "Kecil" }, { ni: "u2", nama: "Besar" }] };
const SUHU: Kelompok = { ni: "s", nama: "Suhu", sub: [{ ni: "s1", nama: "Panas" }, { ni: "s2", nama: "Dingin" }] };
const KOSONG: Kelompok = { ni: "k", nama: "Kosong", sub: null };

const grup = (g: Kelompok, ...harga: number[]): RelasiVarian[] => [
  { ni: g.ni, "ni-varian": null, konten: { harga: 0 } },
  ...(g.sub ?? []).map((o, i) => ({ ni: o.ni, "ni-varian": g.ni, konten: { harga: harga[i] ?? 0 } })),
];
const bahan = (ni: string, jumlah = 5): RelasiBahanBaku => ({ ni, konten: { satuan: { Berat: "Gram" }, jumlah } });

describe("variant entries", () => {
  it("a group tap appends the group's own entry, then its options' in the group's order, all at 0", () => {
    expect(lengkapiGrup(grup(SUHU, 1000), UKURAN)).toEqual([...grup(SUHU, 1000), ...grup(UKURAN)]);
  });

  it("never appends an entry that exists: an option gained since the save is added alone, at 0", () => {
    const tersimpan = grup(UKURAN, 0, 5000).slice(0, 2); // the group and "Kecil" only
    expect(lengkapiGrup(tersimpan, UKURAN)).toEqual(grup(UKURAN, 0, 0));
    expect(lengkapiGrup(grup(UKURAN, 0, 5000), UKURAN)).toEqual(grup(UKURAN, 0, 5000));
  });

  it("removing a group removes its own entry and all its options', and nothing of another group", () => {
    expect(hapusGrup([...grup(UKURAN, 0, 5000), ...grup(SUHU, 0, 2000)], UKURAN)).toEqual(grup(SUHU, 0, 2000));
  });

  it.each<[string, Kelompok[] | undefined, RelasiVarian[], number]>([
    ["groups not read yet", undefined, grup(UKURAN), 0],
    ["one group of two chosen", [UKURAN, SUHU, KOSONG], grup(UKURAN), 1],
    ["a group's own entry without options does not count", [UKURAN, SUHU], grup(UKURAN).slice(0, 1), 0],
    ["a group without options never counts", [KOSONG], [{ ni: "k", "ni-varian": null, konten: { harga: 0 } }], 0],
    ["both", [UKURAN, SUHU], [...grup(SUHU), ...grup(UKURAN)], 2],
  ])("the Varian count: %s", (_, g, r, n) => expect(jumlahGrupDipilih(g, r)).toBe(n));

  it("the per-option picker offers the chosen groups with their chosen options only", () => {
    const r = [...grup(UKURAN).slice(0, 2)];
    expect(grupBerpilihan([UKURAN, SUHU], r)).toEqual([{ ...UKURAN, sub: [{ ni: "u1", nama: "Kecil" }] }]);
  });
});

describe("per-option recipes when variants or raw materials are chosen again", () => {
  const resep: RelasiVarianBahanBaku[] = [
    { ni: "u2", "relasi-bahan-baku": [bahan("biji"), bahan("susu")] },
    { ni: "s2", "relasi-bahan-baku": [bahan("es")] },
  ];
  it.each<[string, RelasiVarian[], RelasiBahanBaku[], RelasiVarianBahanBaku[]]>([
    ["nothing changed keeps every entry", [...grup(UKURAN), ...grup(SUHU)], [bahan("biji"), bahan("susu"), bahan("es")], resep],
    [
      "a group removed drops its options' entries",
      grup(UKURAN),
      [bahan("biji"), bahan("susu"), bahan("es")],
      resep.slice(0, 1),
    ],
    [
      "a raw material no longer chosen leaves the entries that used it",
      [...grup(UKURAN), ...grup(SUHU)],
      [bahan("biji"), bahan("es")],
      [{ ni: "u2", "relasi-bahan-baku": [bahan("biji")] }, resep[1]!],
    ],
    [
      "an entry left empty is dropped",
      [...grup(UKURAN), ...grup(SUHU)],
      [bahan("biji"), bahan("susu")],
      resep.slice(0, 1),
    ],
    ["a group's own entry is no option", grup(SUHU).slice(0, 1), [bahan("es")], []],
  ])("%s", (_, varian, bahanBaku, hasil) => expect(rapikanVarianBahanBaku(resep, varian, bahanBaku)).toEqual(hasil));
});
