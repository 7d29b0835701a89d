import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { ketik, kolom, pilih, pilihan, simpan } from "../testing/formulir";
import { bukaTampilan, GAGAL_API, muatanKe, teksNotifikasi, temukan, tunggu, type PetaApi } from "../testing/halaman";
import { adaJendela, kolomDepan, ketikLabel, tekanDepan, tekanDi, tombolDi } from "../testing/pemilih";
import { FormulirProduk } from "./FormulirProduk";
import type { Produk } from "./produk";

const PNG = "iVBORw0KGgoAAAANSUhEUg";
vi.mock("../foundation/media/kodekanGambar", () => ({
  base64DariDataUrl: (d: string) => d.slice(d.indexOf(",") + 1),
  pngDariAlamat: () => Promise.resolve("data:image/png;base64,iVBORw0KGgoAAAANSUhEUg"),
  pngDariBerkas: () => Promise.resolve("data:image/png;base64,iVBORw0KGgoAAAANSUhEUg"),
}));

const M = Alamat.manajemen;
const S = Alamat.modul.satuan;
const KATEGORI = [{ ni: "k1", nama: "Minuman", sub: [{ ni: "k1a", nama: "Kopi" }, { ni: "k1b", nama: "Teh" }] }];
const VARIAN = [
  { ni: "v1", nama: "Ukuran", sub: [{ ni: "v1a", nama: "Kecil" }, { ni: "v1b", nama: "Besar" }] },
  { ni: "v2", nama: "Suhu", sub: [{ ni: "v2a", nama: "Panas" }, { ni: "v2b", nama: "Dingin" }] },
];
const PENYEDIA = [{ ni: "p1", nama: "CV Kopi Nusantara" }];
const BAHAN = [
  { ni: "b1", nama: "Biji Kopi", satuan: { Berat: "Gram" } },
  { ni: "b2", nama: "Susu", satuan: { Volume: "Mililiter" } },
  { ni: "b3", nama: "Gula", satuan: { Berat: "Gram" } },
];
const gram = (jumlah: number) => ({ satuan: { Berat: "Gram" }, jumlah });

/** A saved product with every relation and a value of its own in every field, as the single read gives it. */
const TERSIMPAN: Produk = {
  ni: "pr1",
  "ni-tempat-usaha": "tu-1",
  "relasi-kategori-produk": ["k1", "k1a"],
  "relasi-penyedia": ["p1"],
  "relasi-varian": [
    { ni: "v1", "ni-varian": null, konten: { harga: 0 } },
    { ni: "v1a", "ni-varian": "v1", konten: { harga: 0 } },
    { ni: "v1b", "ni-varian": "v1", konten: { harga: 5000 } },
  ],
  "relasi-bahan-baku": [
    { ni: "b1", konten: gram(15) },
    { ni: "b2", konten: { satuan: { Volume: "Mililiter" }, jumlah: 150 } },
  ],
  "relasi-varian-bahan-baku": [{ ni: "v1b", "relasi-bahan-baku": [{ ni: "b1", konten: gram(5) }, { ni: "b2", konten: { satuan: { Volume: "Mililiter" }, jumlah: 50 } }] }],
  sku: "KS-01",
  nama: "Kopi Susu",
  deskripsi: "Kopi dengan susu",
  "harga-modal": 8000,
  "harga-jual": 18000,
  satuan: { Jumlah: "Gelas" },
  "pembelian-minimum": 2,
  stok: 7,
  "stok-minimum": 5,
  lokasi: "Rak A",
  gambar: { sumber: "gambar-1", deskripsi: "kopi.png" },
  "kode-batang": "899",
  "kode-cepat-tanggap": "QR-1",
  "target-penjualan-harian": 30,
  tipe: "Aktif",
};

const API: PetaApi = {
  [Alamat.modul.statusUmum]: () => ["Aktif", "Nonaktif"],
  [S.dimensi]: () => [{ Jumlah: null }, { Berat: null }, { Volume: null }, { Panjang: null }],
  [S.jumlah]: () => ["Pcs", "Gelas"],
  [S.berat]: () => ["Gram", "Kilogram"],
  [S.volume]: () => ["Mililiter", "Liter"],
  [S.panjang]: () => ["Meter"],
  [M.kategoriProduk.daftar]: () => KATEGORI,
  [M.varian.daftar]: () => VARIAN,
  [M.penyedia.daftar]: () => PENYEDIA,
  [M.bahanBaku.daftar]: () => BAHAN,
  [M.produk.satu]: () => [TERSIMPAN],
  [M.produk.simpan]: () => ["pr1"],
};

let kembali: ReturnType<typeof vi.spyOn> | undefined;
function buka(alamat = "/manajemen/produk/edit", api: PetaApi = {}, kunci?: Record<string, string>) {
  kembali = vi.spyOn(window.history, "back").mockImplementation(() => undefined);
  return bukaTampilan(FormulirProduk, { alamat, api: { ...API, ...api }, kunci });
}
afterEach(() => {
  cleanup();
  kembali?.mockRestore();
});

/** The count on each picker button, by its label. */
const jumlah = () =>
  Object.fromEntries(
    Array.from(document.querySelectorAll("button")).flatMap((b) => {
      const n = b.querySelector("[data-jumlah]");
      return n && !b.closest("#jendela") ? [[b.firstElementChild?.textContent, n.textContent]] : [];
    }),
  );
const tekan = (teks: string) => fireEvent.click(screen.getByText(teks, { selector: "button > span:first-child" }));
const terkirim = (palsu: Parameters<typeof muatanKe>[0]) => muatanKe(palsu, M.produk.simpan) as Produk[];
/** Lets the answers the fake server has given be read: they settle within one turn of the event loop. */
const jeda = () => new Promise((r) => setTimeout(r, 0));
/** Waits until the four choice lists have been asked for and their answers (if any) read. */
async function siap(palsu: Parameters<typeof muatanKe>[0]) {
  const daftar = [M.kategoriProduk.daftar, M.varian.daftar, M.penyedia.daftar, M.bahanBaku.daftar];
  await tunggu(() => expect(daftar.map((a) => muatanKe(palsu, a).length)).toEqual([1, 1, 1, 1]));
  await jeda();
}

describe("FormulirProduk", { timeout: 30_000 }, () => {
  it("a new product with every field and every picker is sent whole, status None, then one step back", async () => {
    const { palsu } = buka();
    expect(screen.getByText("Tambah Produk")).toBeTruthy();
    ketik("SKU", "KS-02");
    ketik("Nama *", "Kopi Gula Aren");
    ketik("Deskripsi", "Manis");
    ketik("Harga modal *", "9000");
    ketik("Harga jual *", "20000");
    await pilih("Pilih satuan *", "Gelas");
    ketik("Pembelian minimum *", "2");
    ketik("Stok", "0");
    ketik("Stok minimum", "3");
    ketik("Target penjualan harian", "40");
    ketik("Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)", "Rak B");
    ketik("Kode batang (Bar Code)", "123");
    ketik("Kode cepat tanggap (QR Code)", "QR-2");
    await siap(palsu);

    tekan("Kategori produk");
    tekanDi("Kopi", "Pilihan");
    tekanDepan("Lanjutkan");
    tekan("Varian");
    tekanDi("Ukuran", "Pilihan");
    ketikLabel("Besar", "5000", kolomDepan("Dipilih"));
    tekanDepan("Lanjutkan");
    tekan("Penyedia");
    tekanDi("CV Kopi Nusantara", "Pilihan");
    tekanDepan("Lanjutkan");
    tekan("Bahan baku");
    await tunggu(() => expect(adaJendela("Pilih Bahan Baku")).toBe(true));
    tekanDi("Biji Kopi", "Pilihan");
    tekanDi("Susu", "Pilihan"); // left at 0: dropped
    ketikLabel("Jumlah", "15", kolomDepan("Dipilih").querySelector('[data-bahan="Biji Kopi"]')!);
    tekanDepan("Lanjutkan");
    tekan("Bahan baku per varian");
    tekanDi("Besar", "Pilihan");
    fireEvent.click(kolomDepan("Dipilih").querySelector('[data-opsi="Besar"] .tombol-terang-biru')!);
    tekanDi("Biji Kopi", "Pilihan");
    ketikLabel("Jumlah", "5", kolomDepan("Dipilih"));
    tekanDepan("Lanjutkan");
    tekanDi("Kecil", "Pilihan"); // an option without raw materials: dropped
    tekanDepan("Lanjutkan");
    expect(jumlah()).toEqual({
      "Kategori produk": "1",
      Varian: "1",
      Penyedia: "1",
      "Bahan baku": "1",
      "Bahan baku per varian": "1",
    });

    simpan();
    await tunggu(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(JSON.stringify(terkirim(palsu))).toBe(
      JSON.stringify([
        {
          ni: "",
          "ni-tempat-usaha": "tu-1",
          "relasi-kategori-produk": ["k1a"],
          "relasi-penyedia": ["p1"],
          "relasi-varian": [
            { ni: "v1", "ni-varian": null, konten: { harga: 0 } },
            { ni: "v1a", "ni-varian": "v1", konten: { harga: 0 } },
            { ni: "v1b", "ni-varian": "v1", konten: { harga: 5000 } },
          ],
          "relasi-bahan-baku": [{ ni: "b1", konten: gram(15) }],
          "relasi-varian-bahan-baku": [{ ni: "v1b", "relasi-bahan-baku": [{ ni: "b1", konten: gram(5) }] }],
          sku: "KS-02",
          nama: "Kopi Gula Aren",
          deskripsi: "Manis",
          "harga-modal": 9000,
          "harga-jual": 20000,
          satuan: { Jumlah: "Gelas" },
          "pembelian-minimum": 2,
          stok: 0,
          "stok-minimum": 3,
          lokasi: "Rak B",
          gambar: null,
          "kode-batang": "123",
          "kode-cepat-tanggap": "QR-2",
          "target-penjualan-harian": 40,
          tipe: "None",
        },
      ]),
    );
  });

  it("editing shows every field and relation as saved, and saving sends them back with the picture's bytes", async () => {
    const { palsu } = buka("/manajemen/produk/edit?ni=pr1");
    await temukan("Edit Produk");
    await tunggu(() => expect(kolom("Nama *").value).toBe("Kopi Susu"));
    expect(muatanKe(palsu, M.produk.satu)).toEqual([{ ni: "pr1", "ni-tempat-usaha": "tu-1" }]);
    expect(
      ["SKU", "Deskripsi", "Harga modal *", "Harga jual *", "Pembelian minimum *", "Stok", "Stok minimum", "Target penjualan harian"].map(
        (l) => kolom(l).value,
      ),
    ).toEqual(["KS-01", "Kopi dengan susu", "8000", "18000", "2", "7", "5", "30"]);
    expect(["Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)", "Kode batang (Bar Code)", "Kode cepat tanggap (QR Code)"].map((l) => kolom(l).value)).toEqual(
      ["Rak A", "899", "QR-1"],
    );
    await tunggu(() => expect(pilihan("Pilih satuan *")?.value).toBe("Gelas"));
    await tunggu(() => expect(pilihan("Pilih status produk *")?.value).toBe("Aktif"));
    await siap(palsu);
    await tunggu(() =>
      expect(jumlah()).toEqual({
        "Kategori produk": "2",
        Varian: "1",
        Penyedia: "1",
        "Bahan baku": "2",
        "Bahan baku per varian": "1",
      }),
    );
    tekan("Varian");
    expect(Array.from(kolomDepan("Dipilih").querySelectorAll("input")).map((i) => i.value)).toEqual(["", "5000"]);
    tekanDepan("Kembali");

    simpan();
    await tunggu(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(terkirim(palsu)).toEqual([{ ...TERSIMPAN, gambar: { sumber: PNG, deskripsi: "kopi.png" } }]);
  });

  // Susu is off the product's raw materials and so off the per-option recipe, which keeps Biji Kopi.
  const tanpaSusu = (p: Produk): Partial<Produk> => ({
    "relasi-bahan-baku": p["relasi-bahan-baku"].slice(0, 1),
    "relasi-varian-bahan-baku": [{ ni: "v1b", "relasi-bahan-baku": [{ ni: "b1", konten: gram(5) }] }],
  });
  it.each<[string, () => void, Partial<Record<string, string>>, (p: Produk) => Partial<Produk>]>([
    [
      "confirming the variant picker unchanged keeps the per-option recipes",
      () => {
        tekan("Varian");
        tekanDepan("Lanjutkan");
      },
      { "Bahan baku per varian": "1" },
      () => ({}),
    ],
    [
      "removing the group drops its per-option recipes",
      () => {
        tekan("Varian");
        tekanDi("Ukuran", "Dipilih");
        tekanDepan("Lanjutkan");
      },
      { Varian: "0", "Bahan baku per varian": "0" },
      () => ({ "relasi-varian": [], "relasi-varian-bahan-baku": [] }),
    ],
    [
      "a raw material removed leaves the per-option recipes that used it",
      () => {
        tekan("Bahan baku");
        tekanDi("Susu", "Dipilih");
        tekanDepan("Lanjutkan");
      },
      { "Bahan baku": "1", "Bahan baku per varian": "1" },
      tanpaSusu,
    ],
    [
      "a raw material confirmed with amount 0 is left out",
      () => {
        tekan("Bahan baku");
        ketikLabel("Jumlah", "0", kolomDepan("Dipilih").querySelector('[data-bahan="Susu"]')!);
        tekanDepan("Lanjutkan");
      },
      { "Bahan baku": "1" },
      tanpaSusu,
    ],
    [
      "Kembali in a picker changes nothing",
      () => {
        tekan("Kategori produk");
        tekanDi("Teh", "Pilihan");
        tekanDepan("Kembali");
      },
      { "Kategori produk": "2" },
      () => ({}),
    ],
  ])("%s", async (_, ubah, hitungan, harapan) => {
    const { palsu } = buka("/manajemen/produk/edit?ni=pr1");
    await tunggu(() => expect(kolom("Nama *").value).toBe("Kopi Susu"));
    await siap(palsu);
    await tunggu(() => expect(jumlah().Varian).toBe("1"));
    ubah();
    await tunggu(() => expect(jumlah()).toMatchObject(hitungan));
    simpan();
    await tunggu(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(terkirim(palsu)).toEqual([{ ...TERSIMPAN, gambar: { sumber: PNG, deskripsi: "kopi.png" }, ...harapan(TERSIMPAN) }]);
  });

  describe("a picker button whose list is not there answers with its message and opens nothing", () => {
    const tombol = ["Kategori produk", "Varian", "Penyedia", "Bahan baku", "Bahan baku per varian"];
    const pesan = [
      "Tidak ada kategori produk yang tersedia",
      "Tidak ada varian yang tersedia",
      "Tidak ada penyedia yang tersedia",
      "Tidak ada bahan baku yang tersedia",
      "Tidak ada varian atau bahan baku yang tersedia",
    ];
    const daftar = [M.kategoriProduk.daftar, M.varian.daftar, M.penyedia.daftar, M.bahanBaku.daftar];
    it.each<[string, () => unknown]>([
      ["still being read", () => new Promise(() => undefined)],
      ["given as null", () => null],
      ["failed", () => GAGAL_API],
      ["answered with a message", () => "Tempat usaha tidak ditemukan"],
    ])("lists %s", async (_, jawab) => {
      const { palsu } = buka("/manajemen/produk/edit", Object.fromEntries(daftar.map((a) => [a, jawab])));
      await siap(palsu);
      for (const [i, t] of tombol.entries()) {
        tekan(t);
        await tunggu(() => expect(teksNotifikasi()).toBe(pesan[i]));
        expect(document.querySelector("[data-kolom]")).toBeNull();
      }
    });
  });

  it.each<[string, PetaApi, () => void, string]>([
    ["no variant list", { [M.varian.daftar]: () => null }, () => undefined, "Tidak ada varian atau bahan baku yang tersedia"],
    ["no raw-material list", { [M.bahanBaku.daftar]: () => null }, () => undefined, "Tidak ada varian atau bahan baku yang tersedia"],
    ["no variant chosen", {}, () => undefined, "Tidak ada varian yang dipilih"],
    [
      "a variant chosen but no raw material",
      {},
      () => {
        tekan("Varian");
        tekanDi("Suhu", "Pilihan");
        tekanDepan("Lanjutkan");
      },
      "Tidak ada bahan baku yang dipilih",
    ],
  ])("Bahan baku per varian with %s answers its message", async (_, api, sebelum, pesan) => {
    const { palsu } = buka("/manajemen/produk/edit", api);
    await siap(palsu);
    sebelum();
    tekan("Bahan baku per varian");
    await tunggu(() => expect(teksNotifikasi()).toBe(pesan));
  });

  it("the per-variant picker offers only the product's chosen raw materials for an option", async () => {
    const { palsu } = buka("/manajemen/produk/edit?ni=pr1");
    await tunggu(() => expect(kolom("Nama *").value).toBe("Kopi Susu"));
    await siap(palsu);
    await tunggu(() => expect(jumlah()["Bahan baku"]).toBe("2"));
    tekan("Bahan baku per varian");
    await tunggu(() => expect(adaJendela("Pilih Tambahan Bahan Baku per Varian")).toBe(true));
    tekanDi("Kecil", "Pilihan");
    fireEvent.click(kolomDepan("Dipilih").querySelector('[data-opsi="Kecil"] .tombol-terang-biru')!);
    await tunggu(() => expect(adaJendela("Pilih Bahan Baku")).toBe(true));
    expect([tombolDi("Dipilih"), tombolDi("Pilihan")]).toEqual([[], ["Biji Kopi", "Susu"]]);
  });

  /** A new product whose weight units arrive only on `lepas()`, once the choice lists are there. */
  async function bukaSatuanTertahan() {
    let lepas!: () => void;
    const tertahan = new Promise<void>((r) => (lepas = r));
    const { palsu } = buka("/manajemen/produk/edit", {
      [S.berat]: async () => {
        await tertahan;
        return ["Gram", "Kilogram"];
      },
    });
    await siap(palsu);
    return { palsu, lepas };
  }

  it("the raw-material picker opens only once the unit lists have arrived", async () => {
    const { lepas } = await bukaSatuanTertahan();
    tekan("Bahan baku");
    await jeda();
    expect(adaJendela("Pilih Bahan Baku")).toBe(false);
    lepas();
    await tunggu(() => expect(adaJendela("Pilih Bahan Baku")).toBe(true));
  });

  it("one picker is open at a time: a picker pressed while the raw-material one waits for the units takes its place", async () => {
    const { palsu, lepas } = await bukaSatuanTertahan();
    tekan("Bahan baku");
    tekan("Kategori produk");
    await tunggu(() => expect(adaJendela("Pilih Kategori Produk")).toBe(true));
    lepas();
    await tunggu(() => expect(muatanKe(palsu, S.berat)).toHaveLength(1));
    await jeda();
    expect(adaJendela("Pilih Bahan Baku")).toBe(false);
    tekanDepan("Kembali");
    await tunggu(() => expect(adaJendela("Pilih Kategori Produk")).toBe(false));
    expect(adaJendela("Pilih Bahan Baku")).toBe(false);
  });

  it.each<[string, string, number | string]>([
    ["12", "12", 12],
    ["abc", "", 0],
    ["-12abc", "", "Stok tidak boleh kurang dari 0"],
  ])("the stock typed as %j shows %j and saves %j", async (teks, tampil, hasil) => {
    const { palsu } = buka("/manajemen/produk/edit?ni=pr1");
    await tunggu(() => expect(kolom("Stok")).toBeTruthy());
    const stok = kolom("Stok");
    stok.type = "text"; // jsdom empties a number input that holds letters
    ketik("Stok", teks);
    expect(stok.value).toBe(tampil);
    simpan();
    if (typeof hasil === "string") {
      await tunggu(() => expect(teksNotifikasi()).toBe(hasil));
      expect(terkirim(palsu)).toEqual([]);
    } else {
      await tunggu(() => expect(terkirim(palsu)).toHaveLength(1));
      expect(terkirim(palsu)[0]!.stok).toBe(hasil);
    }
  });

  it("a product whose stock the server gives as 12.5 opens; Simpan says which field blocks the save and why", async () => {
    const { palsu } = buka("/manajemen/produk/edit?ni=pr1", { [M.produk.satu]: () => [{ ...TERSIMPAN, stok: 12.5 }] });
    await tunggu(() => expect(kolom("Stok").value).toBe("12.5"));
    expect(kolom("Nama *").value).toBe("Kopi Susu");
    simpan();
    await tunggu(() => expect(teksNotifikasi()).toBe("Stok harus berupa bilangan bulat"));
    expect(terkirim(palsu)).toEqual([]);
    ketik("Stok", "12");
    simpan();
    await tunggu(() => expect(terkirim(palsu)).toHaveLength(1));
    expect(terkirim(palsu)[0]!.stok).toBe(12);
  });

  it.each<[string, string, Record<string, string> | string]>([
    ["a unit of another dimension replaces it whole", "Gram", { Berat: "Gram" }],
    ["the first choice again leaves no unit", "", "Satuan tidak boleh kosong"],
  ])("editing a product sold by the Gelas, %s", async (_, unit, hasil) => {
    const { palsu } = buka("/manajemen/produk/edit?ni=pr1");
    await tunggu(() => expect(pilihan("Pilih satuan *")?.value).toBe("Gelas"));
    await pilih("Pilih satuan *", unit);
    simpan();
    if (typeof hasil === "string") {
      await tunggu(() => expect(teksNotifikasi()).toBe(hasil));
      expect(terkirim(palsu)).toEqual([]);
    } else {
      await tunggu(() => expect(kembali).toHaveBeenCalledTimes(1));
      expect(terkirim(palsu)[0]!.satuan).toEqual(hasil);
    }
  });

  it("with no account stored, Simpan answers Sesi tidak valid before the name is checked", async () => {
    const { palsu } = buka("/manajemen/produk/edit", {}, { NiTempatUsaha: "tu-1" });
    simpan();
    await tunggu(() => expect(teksNotifikasi()).toBe("Sesi tidak valid"));
    expect(terkirim(palsu)).toEqual([]);
  });
});
