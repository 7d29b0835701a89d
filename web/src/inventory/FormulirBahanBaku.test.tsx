import { cleanup, fireEvent, screen, within } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { ketik, kolom, pilih, pilihan, simpan } from "../testing/formulir";
import { GAGAL_API, bukaTampilan, muatanKe, teksNotifikasi, type PetaApi } from "../testing/halaman";
import { FormulirBahanBaku } from "./FormulirBahanBaku";

const { satu: SATU, simpan: SIMPAN } = Alamat.manajemen.bahanBaku;
const S = Alamat.modul.satuan;
const PENYEDIA = [
  { ni: "p1", nama: "CV Kopi Nusantara" },
  { ni: "p2", nama: "PT Susu Segar" },
];
let kembali: ReturnType<typeof vi.spyOn>;

function buka(alamat = "/manajemen/bahan-baku/edit", ubah: PetaApi = {}, kunci: Record<string, string> = { Ni: "akun-1", NiTempatUsaha: "tu-1" }) {
  kembali = vi.spyOn(window.history, "back").mockImplementation(() => undefined);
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

afterEach(() => {
  cleanup();
  kembali.mockRestore();
});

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
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)).toEqual([{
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
    simpan();
    await vi.waitFor(() => expect(teksNotifikasi()).toBe(pesan));
    expect(muatanKe(palsu, SIMPAN)).toEqual([]);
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

  it("editing: Edit Bahan Baku, filled from the read, sent back with its id and status", async () => {
    const { palsu } = buka("/manajemen/bahan-baku/edit?ni=b-1", {
      [SATU]: () => [{
        ni: "b-1", "relasi-penyedia": ["p1"], nama: "Susu", harga: 20, satuan: { Berat: "Gram" }, stok: 5000,
        "stok-minimum": 100, tipe: "Aktif", sku: null,
      }],
    });
    await vi.waitFor(() => expect(kolom("Nama *").value).toBe("Susu"));
    expect(screen.getByText("Edit Bahan Baku")).toBeTruthy();
    expect(tombolPenyedia().textContent).toBe("Penyedia1");
    await vi.waitFor(() => expect(pilihan("Pilih satuan *")?.value).toBe("Gram"));
    ketik("Stok", "4500");
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)[0]).toMatchObject({
      ni: "b-1", "relasi-penyedia": ["p1"], sku: "", harga: 20, satuan: { Berat: "Gram" }, stok: 4500, "stok-minimum": 100, tipe: "Aktif",
    });
  });

  it("a single read that fails shows the error view in place of the form", async () => {
    buka("/manajemen/bahan-baku/edit?ni=b-1", { [SATU]: () => "Bahan baku tidak ditemukan" });
    await vi.waitFor(() => expect(screen.getByText("Mulai Ulang")).toBeTruthy());
    expect(screen.queryByText("Simpan")).toBeNull();
  });
});
