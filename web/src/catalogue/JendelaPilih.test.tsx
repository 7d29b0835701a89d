// The product form's four pickers, each driven by its record as the form gives it.
import { cleanup, fireEvent, render } from "@solidjs/testing-library";
import { adaJendela, kolomDepan, ketikLabel, tekanDepan, tekanDi, tombolDi } from "../testing/pemilih";
import type { DaftarUnitDimuat } from "../foundation/kit/Satuan";
import { JendelaPilihBahanBaku } from "./JendelaPilihBahanBaku";
import { JendelaPilihBahanBakuVarian } from "./JendelaPilihBahanBakuVarian";
import { JendelaPilihKategori } from "./JendelaPilihKategori";
import { JendelaPilihVarianHarga } from "./JendelaPilihVarianHarga";
import type { Kelompok } from "./kelompok";
import type { EntriBahanBaku } from "../inventory/bahanBaku";
import type { RelasiBahanBaku, RelasiVarian, RelasiVarianBahanBaku } from "./produk";
import { tekanEscape } from "../testing/halaman";

const MINUMAN: Kelompok = { ni: "m", nama: "Minuman", sub: [{ ni: "m1", nama: "Kopi" }, { ni: "m2", nama: "Teh" }] };
const LAINNYA: Kelompok = { ni: "l", nama: "Lainnya", sub: null };
const UKURAN: Kelompok = { ni: "u", nama: "Ukuran", sub: [{ ni: "u1", nama: "Kecil" }, { ni: "u2", nama: "Besar" }] };
const SUHU: Kelompok = { ni: "s", nama: "Suhu", sub: [{ ni: "s1", nama: "Panas" }, { ni: "s2", nama: "Dingin" }] };
const BIJI: EntriBahanBaku = { ni: "biji", nama: "Biji Kopi", satuan: { Berat: "Gram" } };
const SUSU: EntriBahanBaku = { ni: "susu", nama: "Susu", satuan: { Volume: "Mililiter" } };
const SATUAN: DaftarUnitDimuat = {
  "daftar-satuan-jumlah": () => ["Pcs"],
  "daftar-satuan-berat": () => ["Miligram", "Gram", "Kilogram"],
  "daftar-satuan-volume": () => ["Mililiter", "Liter"],
  "daftar-satuan-panjang": () => ["Meter"],
};

function rekaman<E, P>(judul: string, pilihan: E, dipilih: P) {
  const aturForm = vi.fn<(d: P) => void>();
  const aturUlang = vi.fn();
  return { data: { judul, pilihan, dipilih, "atur-form": aturForm, "atur-ulang": aturUlang }, aturForm, aturUlang };
}

/** The picker closed and handed the form nothing. */
function ditutupTanpaHasil(r: { aturForm: ReturnType<typeof vi.fn>; aturUlang: ReturnType<typeof vi.fn> }) {
  expect(r.aturForm).not.toHaveBeenCalled();
  expect(r.aturUlang).toHaveBeenCalledTimes(1);
}

const lanjutkan = () => tekanDepan("Lanjutkan");
const kembali = () => tekanDepan("Kembali");

afterEach(cleanup);

describe("JendelaPilihKategori", () => {
  it("chooses a sub-category without its category; the category then shows as plain text under Dipilih", () => {
    const r = rekaman("Pilih Kategori Produk", [MINUMAN, LAINNYA], [] as string[]);
    render(() => <JendelaPilihKategori jendela-pilih-pilihan={() => r.data} />);
    expect(tombolDi("Pilihan")).toEqual(["Minuman", "Kopi", "Teh", "Lainnya"]);
    tekanDi("Teh", "Pilihan");
    expect(tombolDi("Dipilih")).toEqual(["Teh"]);
    expect(document.querySelector('[data-kolom="Dipilih"] [data-kategori="Minuman"]')?.textContent).toBe("MinumanTeh");
    expect(tombolDi("Pilihan")).toEqual(["Minuman", "Kopi", "Lainnya"]);
    lanjutkan();
    expect(r.aturForm).toHaveBeenCalledWith(["m2"]);
    expect(r.aturUlang).toHaveBeenCalledTimes(1);
  });

  it("keeps the order of the copy: the chosen first, then the taps; a removal keeps the rest in order", () => {
    const r = rekaman("Pilih Kategori Produk", [MINUMAN, LAINNYA], ["l", "m1"]);
    render(() => <JendelaPilihKategori jendela-pilih-pilihan={() => r.data} />);
    tekanDi("Minuman", "Pilihan");
    tekanDi("Lainnya", "Dipilih");
    tekanDi("Teh", "Pilihan");
    lanjutkan();
    expect(r.aturForm).toHaveBeenCalledWith(["m1", "m", "m2"]);
  });
});

describe("JendelaPilihVarianHarga", () => {
  // Ukuran's relations: the group's own entry, Kecil at no extra price, Besar at 5000.
  const UKURAN_SENDIRI: RelasiVarian = { ni: "u", "ni-varian": null, konten: { harga: 0 } };
  const KECIL: RelasiVarian = { ni: "u1", "ni-varian": "u", konten: { harga: 0 } };
  const BESAR_5000: RelasiVarian = { ni: "u2", "ni-varian": "u", konten: { harga: 5000 } };
  const buka = (dipilih: RelasiVarian[], grup: Kelompok[] = [UKURAN, SUHU]) => {
    const r = rekaman("Pilih Varian dan Tambahan Harga", grup, dipilih);
    render(() => <JendelaPilihVarianHarga jendela-pilih-pilihan={() => r.data} />);
    return r;
  };
  const harga = () => Array.from(document.querySelectorAll<HTMLInputElement>('[data-kolom="Dipilih"] input')).map((i) => i.value);

  it("a group tap adds it with one empty price field per option; a typed price reaches only that option", () => {
    const r = buka([]);
    expect(tombolDi("Pilihan")).toEqual(["Ukuran", "Suhu"]);
    tekanDi("Ukuran", "Pilihan");
    expect(tombolDi("Pilihan")).toEqual(["Suhu"]);
    expect(harga()).toEqual(["", ""]);
    ketikLabel("Besar", "5000");
    lanjutkan();
    expect(r.aturForm).toHaveBeenCalledWith([UKURAN_SENDIRI, KECIL, BESAR_5000]);
  });

  it("removing a group removes its own entry and all its options' at once", () => {
    const r = buka([UKURAN_SENDIRI, KECIL, BESAR_5000]);
    expect(harga()).toEqual(["", "5000"]);
    tekanDi("Ukuran", "Dipilih");
    expect(tombolDi("Pilihan")).toEqual(["Ukuran", "Suhu"]);
    lanjutkan();
    expect(r.aturForm).toHaveBeenCalledWith([]);
  });

  it("a group that gained an option shows it with an empty price and is not offered again", () => {
    const r = buka([UKURAN_SENDIRI, BESAR_5000]);
    expect(harga()).toEqual(["", "5000"]);
    expect(tombolDi("Pilihan")).toEqual(["Suhu"]);
    lanjutkan();
    expect(r.aturForm).toHaveBeenCalledWith([UKURAN_SENDIRI, BESAR_5000, KECIL]);
  });

  it("Kembali hands back nothing after several changes", () => {
    const r = buka([]);
    tekanDi("Suhu", "Pilihan");
    ketikLabel("Dingin", "2000");
    kembali();
    ditutupTanpaHasil(r);
  });
});

describe("JendelaPilihBahanBaku", () => {
  const buka = (dipilih: RelasiBahanBaku[]) => {
    const r = rekaman("Pilih Bahan Baku", [BIJI, SUSU], dipilih);
    render(() => <JendelaPilihBahanBaku daftar-satuan={SATUAN} jendela-pilih-pilihan={() => r.data} />);
    return r;
  };

  it("a tap adds the raw material with its own unit, shown chosen, and the amount 0; unit and amount can change", () => {
    const r = buka([]);
    tekanDi("Biji Kopi", "Pilihan");
    const pilih = document.querySelector<HTMLSelectElement>('[data-bahan="Biji Kopi"] select')!;
    expect(Array.from(pilih.options).map((o) => [o.text, o.value])).toEqual([
      ["mg", "Miligram"],
      ["g", "Gram"],
      ["kg", "Kilogram"],
    ]);
    expect(pilih.value).toBe("Gram");
    expect(document.querySelector<HTMLInputElement>('[data-bahan="Biji Kopi"] input')!.value).toBe("");
    tekanDi("Susu", "Pilihan");
    ketikLabel("Jumlah", "2", document.querySelector('[data-bahan="Biji Kopi"]')!);
    pilih.value = "Kilogram";
    fireEvent.change(pilih);
    lanjutkan();
    expect(r.aturForm).toHaveBeenCalledWith([
      { ni: "biji", konten: { satuan: { Berat: "Kilogram" }, jumlah: 2 } },
      { ni: "susu", konten: { satuan: { Volume: "Mililiter" }, jumlah: 0 } },
    ]);
  });

  it("a chosen raw material shows its saved amount and unit; a tap on its name removes it", () => {
    const r = buka([{ ni: "susu", konten: { satuan: { Volume: "Liter" }, jumlah: 3 } }]);
    expect(document.querySelector<HTMLSelectElement>('[data-bahan="Susu"] select')!.value).toBe("Liter");
    expect(document.querySelector<HTMLInputElement>('[data-bahan="Susu"] input')!.value).toBe("3");
    tekanDi("Susu", "Dipilih");
    expect(tombolDi("Pilihan")).toEqual(["Biji Kopi", "Susu"]);
    lanjutkan();
    expect(r.aturForm).toHaveBeenCalledWith([]);
  });
});

describe("JendelaPilihBahanBakuVarian", () => {
  const buka = (dipilih: RelasiVarianBahanBaku[]) => {
    document.body.innerHTML = '<div id="apl"></div><div id="jendela"></div>';
    const r = rekaman("Pilih Tambahan Bahan Baku per Varian", { varian: [UKURAN], "bahan-baku": [BIJI] }, dipilih);
    render(() => <JendelaPilihBahanBakuVarian daftar-satuan={SATUAN} jendela-pilih-pilihan={() => r.data} />, {
      container: document.getElementById("apl")!,
    });
    return r;
  };
  const jumlahBahan = (opsi: string) => document.querySelector(`[data-opsi="${opsi}"] [data-jumlah]`)?.textContent;
  const bukaBahan = (opsi: string) =>
    fireEvent.click(document.querySelector(`[data-opsi="${opsi}"] button.tombol-terang-biru`)!);
  const bersarang = () => adaJendela("Pilih Bahan Baku");

  it("an option's Bahan baku offers only the product's raw materials; amounts of 0 are dropped there", () => {
    const r = buka([]);
    tekanDi("Besar", "Pilihan");
    expect(jumlahBahan("Besar")).toBe("0");
    bukaBahan("Besar");
    expect(bersarang()).toBe(true);
    expect(tombolDi("Pilihan")).toEqual(["Biji Kopi"]);
    tekanDi("Biji Kopi", "Pilihan");
    lanjutkan();
    expect(jumlahBahan("Besar")).toBe("0");
    bukaBahan("Besar");
    tekanDi("Biji Kopi", "Pilihan");
    ketikLabel("Jumlah", "5", kolomDepan("Dipilih"));
    lanjutkan();
    expect(jumlahBahan("Besar")).toBe("1");
    expect(r.aturForm).not.toHaveBeenCalled();
    lanjutkan();
    expect(r.aturForm).toHaveBeenCalledWith([
      { ni: "u2", "relasi-bahan-baku": [{ ni: "biji", konten: { satuan: { Berat: "Gram" }, jumlah: 5 } }] },
    ]);
  });

  it("Kembali in the nested picker leaves the option's list; Kembali outside discards everything", () => {
    const r = buka([{ ni: "u2", "relasi-bahan-baku": [{ ni: "biji", konten: { satuan: { Berat: "Gram" }, jumlah: 5 } }] }]);
    bukaBahan("Besar");
    tekanDi("Biji Kopi", "Dipilih");
    kembali();
    expect(jumlahBahan("Besar")).toBe("1");
    tekanDi("Besar", "Dipilih");
    tekanDi("Kecil", "Pilihan");
    kembali();
    ditutupTanpaHasil(r);
  });

  it("one Escape with no field focused closes the nested picker and this one, changing nothing", () => {
    const r = buka([]);
    tekanDi("Kecil", "Pilihan");
    bukaBahan("Kecil");
    tekanDi("Biji Kopi", "Pilihan");
    expect(bersarang()).toBe(true);
    tekanEscape();
    expect(bersarang()).toBe(false);
    ditutupTanpaHasil(r);
  });
});
