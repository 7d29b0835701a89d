import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import type { Component } from "solid-js";
import { Alamat } from "../server/alamat";
import { harapkanTersimpan } from "../testing/formulir";
import { bukaTampilan, GAGAL_API, muatanKe, teksNotifikasi, tunggu, type BalasanUji } from "../testing/halaman";
import { FormulirKategoriProduk } from "./FormulirKategoriProduk";
import { FormulirVarian } from "./FormulirVarian";
import { periksaKelompok } from "./FormulirKelompok";
import type { IsianKelompok } from "./kelompok";
import { SISI_KATEGORI, SISI_VARIAN, type SisiKelompok } from "./sisiKelompok";

const KATEGORI = Alamat.manajemen.kategoriProduk;
const VARIAN = Alamat.manajemen.varian;

const MINUMAN = {
  ni: "k1",
  nama: "Minuman",
  sub: [
    { ni: "s1", nama: "Kopi" },
    { ni: "s2", nama: "Teh" },
    { ni: "s3", nama: "Jus" },
  ],
};

let kembali: ReturnType<typeof vi.spyOn> | undefined;
function buka(
  halaman: Component,
  alamat: string,
  opsi: { satu?: BalasanUji; unggah?: BalasanUji; kunci?: Record<string, string> } = {},
) {
  const sisi = halaman === FormulirVarian ? VARIAN : KATEGORI;
  kembali = vi.spyOn(window.history, "back").mockImplementation(() => undefined);
  return bukaTampilan(halaman, {
    alamat,
    kunci: opsi.kunci,
    api: {
      [sisi.satu]: () => (opsi.satu === undefined ? [MINUMAN] : opsi.satu),
      [sisi.simpan]: () => (opsi.unggah === undefined ? ["k1"] : opsi.unggah),
    },
  });
}

const kolomSub = () => Array.from(document.querySelectorAll<HTMLInputElement>("[data-kolom-sub] input"));
function ketik(el: HTMLInputElement, teks: string) {
  el.value = teks;
  fireEvent.input(el);
}
const hapus = (i: number) => fireEvent.click(document.querySelectorAll("[data-kolom-sub] button")[i]!);
const simpan = () => fireEvent.click(screen.getByText("Simpan"));

afterEach(() => {
  cleanup();
  kembali?.mockRestore();
});

describe("the checks of a category and a variant group, in their order", () => {
  const dengan = (nama: string, ...sub: string[]): IsianKelompok => ({
    nama,
    sub: sub.map((n) => ({ ni: null, nama: n })),
    dihapus: [],
  });
  const pertama = (sisi: SisiKelompok, f: IsianKelompok) => {
    for (const periksa of periksaKelompok(sisi)) {
      const m = periksa(f);
      if (m) return m;
    }
    return undefined;
  };
  it.each<[string, SisiKelompok, IsianKelompok, string | undefined]>([
    ["a category without sub-categories saves", SISI_KATEGORI, dengan("Minuman"), undefined],
    ["an empty name comes first", SISI_KATEGORI, dengan("", ""), "Nama kategori tidak boleh kosong"],
    ["an empty sub-category name", SISI_KATEGORI, dengan("Minuman", "Kopi", ""), "Nama sub kategori tidak boleh kosong"],
    ["a name of blanks passes", SISI_KATEGORI, dengan("  ", " "), undefined],
    ["a variant group with one option", SISI_VARIAN, dengan("Ukuran", "Besar"), "Jumlah pilihan varian tidak boleh kurang dari 2"],
    ["an empty variant name before the options", SISI_VARIAN, dengan(""), "Nama varian tidak boleh kosong"],
    ["two empty options", SISI_VARIAN, dengan("Ukuran", "", ""), "Nama sub varian tidak boleh kosong"],
    ["two options save", SISI_VARIAN, dengan("Ukuran", "Kecil", "Besar"), undefined],
  ])("%s", (_, sisi, f, pesan) => expect(pertama(sisi, f)).toBe(pesan));
});

describe("FormulirKategoriProduk and FormulirVarian", () => {
  it.each<[string, Component, string, string]>([
    ["category", FormulirKategoriProduk, "Tambah Kategori Produk", KATEGORI.simpan],
    ["variant group", FormulirVarian, "Tambah Varian", VARIAN.simpan],
  ])("a new %s: entries added by the plus button are sent with ni null, then one step back", async (_, halaman, judul, unggah) => {
    const { palsu } = buka(halaman, "/manajemen/x/edit");
    expect(screen.getByText(judul)).toBeTruthy();
    expect(kolomSub()).toHaveLength(0);
    ketik(screen.getByLabelText(/^Nama (kategori|varian) \*$/) as HTMLInputElement, "Ukuran");
    fireEvent.click(screen.getByRole("button", { name: /^Tambah sub/ }));
    fireEvent.click(screen.getByRole("button", { name: /^Tambah sub/ }));
    ketik(kolomSub()[0]!, "Kecil");
    ketik(kolomSub()[1]!, "Besar");
    simpan();
    await harapkanTersimpan(palsu, unggah, [
      {
        ni: "",
        "ni-tempat-usaha": "tu-1",
        nama: "Ukuran",
        sub: [
          { ni: null, nama: "Kecil" },
          { ni: null, nama: "Besar" },
        ],
        dihapus: [],
      },
    ]);
  });

  it.each<[string, (ni: string) => void, { sub: { ni: string | null; nama: string }[]; dihapus: string[] }]>([
    [
      "a never-saved entry removed gives the empty text",
      () => {
        fireEvent.click(screen.getByRole("button", { name: "Tambah sub kategori" }));
        ketik(kolomSub()[3]!, "Susu");
        hapus(3);
      },
      { sub: MINUMAN.sub, dihapus: [""] },
    ],
    [
      "two saved entries removed give their ids in removal order; the rest keep theirs",
      () => {
        hapus(2);
        hapus(0);
      },
      { sub: [{ ni: "s2", nama: "Teh" }], dihapus: ["s3", "s1"] },
    ],
    [
      "a renamed entry keeps its id",
      () => ketik(kolomSub()[1]!, "Teh Tarik"),
      { sub: [MINUMAN.sub[0]!, { ni: "s2", nama: "Teh Tarik" }, MINUMAN.sub[2]!], dihapus: [] },
    ],
  ])("editing: %s", async (_, ubah, harapan) => {
    const { palsu } = buka(FormulirKategoriProduk, "/manajemen/kategori-produk/edit?ni=k1");
    await tunggu(() => expect(kolomSub()).toHaveLength(3));
    expect(screen.getByText("Edit Kategori Produk")).toBeTruthy();
    expect(kolomSub().map((k) => k.value)).toEqual(["Kopi", "Teh", "Jus"]);
    expect(muatanKe(palsu, KATEGORI.satu)).toEqual([{ ni: "k1", "ni-tempat-usaha": "tu-1" }]);
    ubah("k1");
    simpan();
    await tunggu(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, KATEGORI.simpan)).toEqual([
      { ni: "k1", "ni-tempat-usaha": "tu-1", nama: "Minuman", ...harapan },
    ]);
  });

  it("a removed field gives its place to the next entry's name", async () => {
    buka(FormulirKategoriProduk, "/manajemen/kategori-produk/edit?ni=k1");
    await tunggu(() => expect(kolomSub()).toHaveLength(3));
    hapus(0);
    expect(kolomSub().map((k) => k.value)).toEqual(["Teh", "Jus"]);
  });

  it("with no account stored, Simpan answers Sesi tidak valid before any field is checked", async () => {
    const { palsu } = buka(FormulirVarian, "/manajemen/varian/edit", { kunci: { NiTempatUsaha: "tu-1" } });
    simpan();
    await tunggu(() => expect(teksNotifikasi()).toBe("Sesi tidak valid"));
    expect(muatanKe(palsu, VARIAN.simpan)).toEqual([]);
  });

  it.each<[string, BalasanUji, string]>([
    ["a message", "Varian sudah ada", "Varian sudah ada"],
    ["the failure marker", GAGAL_API, "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s in reply to the save shows in the red toast and the form keeps its content", async (_, jawaban, pesan) => {
    buka(FormulirVarian, "/manajemen/varian/edit?ni=k1", { unggah: jawaban });
    await tunggu(() => expect(kolomSub()).toHaveLength(3));
    ketik(kolomSub()[0]!, "Espresso");
    simpan();
    await tunggu(() => expect(teksNotifikasi()).toBe(pesan));
    expect(kembali).not.toHaveBeenCalled();
    expect(kolomSub().map((k) => k.value)).toEqual(["Espresso", "Teh", "Jus"]);
    expect(screen.getByText("Simpan")).toBeTruthy();
  });

  it.each<[string, BalasanUji]>([
    ["fails", GAGAL_API],
    ["gives a message", "Kategori produk tidak ditemukan"],
    ["gives nothing", null],
    ["gives a sub-entry without an id", [{ ...MINUMAN, sub: [{ nama: "Kopi" }] }]],
  ])("an edit whose read %s shows the error view in place of the fields; Kembali still leaves", async (_, satu) => {
    const { palsu } = buka(FormulirKategoriProduk, "/manajemen/kategori-produk/edit?ni=k1", { satu });
    await tunggu(() => expect(screen.getByText("Galat di /manajemen/kategori-produk/edit")).toBeTruthy());
    expect(screen.getByText("Mulai Ulang")).toBeTruthy();
    expect(screen.queryByText("Simpan")).toBeNull();
    expect(kolomSub()).toHaveLength(0);
    expect(muatanKe(palsu, KATEGORI.simpan)).toEqual([]);
    fireEvent.click(screen.getByText("Kembali"));
    expect(kembali).toHaveBeenCalledTimes(1);
  });
});
