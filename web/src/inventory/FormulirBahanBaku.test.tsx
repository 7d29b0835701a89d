import { cleanup, fireEvent, screen, within } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { enterDi, harapkanTersimpan, ketik, kolom, pilih, pilihan, simpan, simpanDitolak, tangkapKembali } from "../testing/formulir";
import { GAGAL_API, bukaTampilan, muatanKe, teksNotifikasi, type PetaApi } from "../testing/halaman";
import { FormulirBahanBaku } from "./FormulirBahanBaku";

const { satu: SATU, simpan: SIMPAN } = Alamat.manajemen.bahanBaku;
const S = Alamat.modul.satuan;
const PENYEDIA = [
  { ni: "p1", nama: "CV Kopi Nusantara" },
  { ni: "p2", nama: "PT Susu Segar" },
];
let kembali: ReturnType<typeof tangkapKembali>;

function buka(alamat = "/manajemen/bahan-baku/edit", ubah: PetaApi = {}, kunci: Record<string, string> = { Ni: "akun-1", NiTempatUsaha: "tu-1" }) {
  kembali = tangkapKembali();
  return bukaTampilan(FormulirBahanBaku, {
    alamat,
    kunci,
    api: {
      [Alamat.modul.statusUmum]: () => ["Aktif", "Nonaktif"],
      [S.dimensi]: () => [{ Jumlah: "Jumlah" }, { Berat: "Berat" }],
      [S.jumlah]: () => ["Pcs"],
      [S.berat]: () => ["Gram", "Kilogram"],
      [S.volume]: () => ["Liter"],
      [S.panjang]: () => ["Meter"],
      [Alamat.manajemen.penyedia.daftar]: () => PENYEDIA,
      [SIMPAN]: () => ["b-baru"],
      ...ubah,
    },
  });
}

const tombolPenyedia = () => document.querySelector<HTMLButtonElement>('[data-tombol-pilih="Penyedia"]')!;
const jendela = () => within(document.getElementById("jendela")!);

afterEach(cleanup);

describe("FormulirBahanBaku", () => {
  it("a new raw material: unit, price, stock 0 and suppliers from the picker; sent with the status None", async () => {
    const { palsu } = buka();
    expect(screen.getByText("Tambah Bahan Baku")).toBeTruthy();
    ketik("Nama *", "Biji Kopi");
    ketik("Harga *", "300");
    await pilih("Pilih satuan *", "Kilogram");
    await vi.waitFor(() => expect(muatanKe(palsu, Alamat.manajemen.penyedia.daftar)).toEqual(["tu-1"]));
    await vi.waitFor(() => {
      fireEvent.click(tombolPenyedia());
      expect(jendela().getByText("Pilih Penyedia")).toBeTruthy();
    });
    fireEvent.click(jendela().getByText("PT Susu Segar"));
    fireEvent.click(jendela().getByText("CV Kopi Nusantara"));
    fireEvent.click(jendela().getByText("Lanjutkan"));
    await vi.waitFor(() => expect(tombolPenyedia().textContent).toBe("Penyedia2"));
    simpan();
    // In the record's field order.
    await harapkanTersimpan(palsu, SIMPAN, [{
      ni: "",
      "ni-tempat-usaha": "tu-1",
      "relasi-penyedia": ["p2", "p1"],
      sku: "",
      nama: "Biji Kopi",
      deskripsi: "",
      harga: 300,
      satuan: { Berat: "Kilogram" },
      stok: 0,
      "stok-minimum": 0,
      lokasi: "",
      "kode-batang": "",
      "kode-cepat-tanggap": "",
      tipe: "None",
    }]);
  });

  it.each<[string, Record<string, string>, [string, string][], string | null, string]>([
    ["no account comes first", {}, [["Nama *", "ab"]], null, "Sesi tidak valid"],
    ["a two-letter name, every other field empty", { Ni: "a" }, [["Nama *", "ab"]], null, "Nama tidak boleh kurang dari 3 karakter"],
    ["no price, before the missing unit", { Ni: "a" }, [["Nama *", "Gula"]], null, "Harga tidak boleh kosong"],
    ["a price but no unit", { Ni: "a" }, [["Nama *", "Gula"], ["Harga *", "15"]], null, "Satuan tidak boleh kosong"],
    ["a negative stock", { Ni: "a" }, [["Nama *", "Gula"], ["Harga *", "15"], ["Stok", "-5"]], "Gram", "Stok tidak boleh kurang dari 0"],
  ])("Simpan with %s: the red toast, nothing sent", async (_, kunci, isian, satuan, pesan) => {
    const { palsu } = buka("/manajemen/bahan-baku/edit", {}, { NiTempatUsaha: "tu-1", ...(kunci.Ni ? { Ni: kunci.Ni } : {}) });
    for (const [label, teks] of isian) ketik(label, teks);
    if (satuan) await pilih("Pilih satuan *", satuan);
    await simpanDitolak(palsu, SIMPAN, pesan);
    expect(kolom("Stok").value).toBe("");
  });

  it.each<[string, PetaApi]>([
    ["still being read", { [Alamat.manajemen.penyedia.daftar]: () => new Promise(() => undefined) }],
    ["null (none)", { [Alamat.manajemen.penyedia.daftar]: () => null }],
    ["a failed read", { [Alamat.manajemen.penyedia.daftar]: () => GAGAL_API }],
  ])("Penyedia with the supplier list %s: Tidak ada penyedia yang tersedia, no picker", async (_, ubah) => {
    buka("/manajemen/bahan-baku/edit", ubah);
    await new Promise((r) => setTimeout(r, 20));
    fireEvent.click(tombolPenyedia());
    await vi.waitFor(() => expect(teksNotifikasi()).toBe("Tidak ada penyedia yang tersedia"));
    expect(document.querySelector("#jendela [data-kolom]")).toBeNull();
  });

  it("editing: Edit Bahan Baku, every field filled from the read and the whole record sent back with its id", async () => {
    const tersimpan = {
      "relasi-penyedia": ["p1"], sku: "BK-01", nama: "Susu", deskripsi: "Susu segar", harga: 20, satuan: { Berat: "Gram" },
      stok: 5000, "stok-minimum": 100, lokasi: "Kulkas", "kode-batang": "899", "kode-cepat-tanggap": "QR-9", tipe: "Aktif",
    };
    const { palsu } = buka("/manajemen/bahan-baku/edit?ni=b-1", { [SATU]: () => [{ ni: "b-1", ...tersimpan }] });
    await vi.waitFor(() => expect(kolom("Nama *").value).toBe("Susu"));
    expect(screen.getByText("Edit Bahan Baku")).toBeTruthy();
    expect(
      ["SKU", "Deskripsi", "Harga *", "Stok", "Stok minimum", "Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)", "Kode batang (Bar Code)", "Kode cepat tanggap (QR Code)"].map(
        (l) => kolom(l).value,
      ),
    ).toEqual(["BK-01", "Susu segar", "20", "5000", "100", "Kulkas", "899", "QR-9"]);
    expect(tombolPenyedia().textContent).toBe("Penyedia1");
    await vi.waitFor(() => expect(pilihan("Pilih satuan *")?.value).toBe("Gram"));
    await vi.waitFor(() => expect(pilihan("Pilih status bahan baku *")?.value).toBe("Aktif"));
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ni: "b-1", "ni-tempat-usaha": "tu-1", ...tersimpan }]);
  });

  it.each<[string, string, Record<string, string> | string]>([
    ["a unit of another dimension replaces it whole", "Pcs", { Jumlah: "Pcs" }],
    ["the first choice again leaves no unit", "", "Satuan tidak boleh kosong"],
  ])("editing a raw material priced in Gram, %s", async (_, unit, hasil) => {
    const { palsu } = buka("/manajemen/bahan-baku/edit?ni=b-1", {
      [SATU]: () => [{ nama: "Susu", harga: 20, satuan: { Berat: "Gram" } }],
    });
    await vi.waitFor(() => expect(pilihan("Pilih satuan *")?.value).toBe("Gram"));
    await pilih("Pilih satuan *", unit);
    simpan();
    if (typeof hasil === "string") {
      await vi.waitFor(() => expect(teksNotifikasi()).toBe(hasil));
      expect(muatanKe(palsu, SIMPAN)).toEqual([]);
    } else {
      await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
      expect((muatanKe(palsu, SIMPAN)[0] as { satuan: unknown }).satuan).toEqual(hasil);
    }
  });

  it("a raw material saved without a status opens with the select's first choice and is sent back with None", async () => {
    const { palsu } = buka("/manajemen/bahan-baku/edit?ni=b-1", {
      [SATU]: () => [{ nama: "Susu", harga: 20, satuan: { Berat: "Gram" }, tipe: "None" }],
    });
    await vi.waitFor(() => expect(pilihan("Pilih status bahan baku *")?.selectedOptions[0]?.text).toBe("Pilih status bahan baku *"));
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)[0]).toMatchObject({ tipe: "None" });
  });

  it("a raw material whose stock the server gives as 1000.003 opens; Enter in a field says which field blocks the save and why", async () => {
    const { palsu } = buka("/manajemen/bahan-baku/edit?ni=b-1", {
      [SATU]: () => [{ nama: "Biji Kopi", harga: 300, satuan: { Berat: "Gram" }, stok: 1000.003 }],
    });
    await vi.waitFor(() => expect(kolom("Stok").value).toBe("1000.003"));
    enterDi("Nama *");
    await vi.waitFor(() => expect(teksNotifikasi()).toBe("Stok harus berupa bilangan bulat"));
    expect(muatanKe(palsu, SIMPAN)).toEqual([]);
  });

  it("a single read that fails shows the error view in place of the form", async () => {
    buka("/manajemen/bahan-baku/edit?ni=b-1", { [SATU]: () => "Bahan baku tidak ditemukan" });
    await vi.waitFor(() => expect(screen.getByText("Mulai Ulang")).toBeTruthy());
    expect(screen.queryByText("Simpan")).toBeNull();
  });
});
