import {
  bacaRekaman,
  bidangAngka,
  bidangBenar,
  bidangDaftar,
  bidangNi,
  bidangObjek,
  bidangTeks,
  teksNiDaftar,
} from "./balasan";

// One record with a field of every kind, as an edit form reads it.
const baca = (e: unknown) =>
  bacaRekaman(e, {
    nama: bidangTeks,
    stok: bidangAngka,
    aktif: bidangBenar(true),
    relasi: bidangDaftar(teksNiDaftar),
    baris: bidangDaftar((b) => bacaRekaman(b, { ni: bidangNi, jumlah: bidangAngka })),
    pola: bidangObjek({ kerja: bidangAngka }),
  });

const KOSONG = { nama: "", stok: 0, aktif: true, relasi: [], baris: [], pola: { kerja: 0 } };

describe("the field rule of a record a form saves back", () => {
  it.each<[string, unknown, unknown]>([
    ["every field missing takes its empty value", {}, KOSONG],
    ["every field null takes its empty value", { nama: null, stok: null, aktif: null, relasi: null, baris: null, pola: null }, KOSONG],
    [
      "values of the right kind are kept, a fraction too",
      { nama: "Gula", stok: 12.5, aktif: false, relasi: ["p1"], baris: [{ ni: "b1", jumlah: 0.3 }], pola: { kerja: 2 }, lain: 1 },
      { nama: "Gula", stok: 12.5, aktif: false, relasi: ["p1"], baris: [{ ni: "b1", jumlah: 0.3 }], pola: { kerja: 2 } },
    ],
    ["a text where a number belongs", { stok: "12" }, undefined],
    ["a number that is not finite", { stok: Infinity }, undefined],
    ["a number where a text belongs", { nama: 7 }, undefined],
    ["a text where true or false belongs", { aktif: "ya" }, undefined],
    ["a list with one id that is not a text", { relasi: ["p1", 2] }, undefined],
    ["an empty id", { relasi: [""] }, undefined],
    ["an entry without its id", { baris: [{ jumlah: 1 }] }, undefined],
    ["a wrong kind inside an object field", { pola: { kerja: "2" } }, undefined],
    ["a list where an object belongs", { pola: [2] }, undefined],
    ["a reply element that is no object", ["Gula"], undefined],
  ])("%s", (_, e, hasil) => expect(baca(e)).toEqual(hasil));

  it("an empty value is the record's own: reading one record never changes another's", () => {
    const a = baca({})!;
    a.relasi.push("p1");
    a.pola.kerja = 3;
    expect(baca({})).toEqual(KOSONG);
  });
});
