import { cleanup, fireEvent, screen, waitFor } from "@solidjs/testing-library";
import { ketik, kolom, pilihDi } from "../testing/formulir";
import { bukaTampilan, mentah, muatanKe, tekanEscape, type PetaApi } from "../testing/halaman";
import type { JembatanPalsu } from "../testing/jembatanPalsu";
import type { PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { TampilanKasir } from "./TampilanKasir";
import { produk } from "./contohEtalase";

const ETALASE = "/marvoki/utama/unduh-etalase";
const STOK = "/marvoki/utama/unduh-stok-produk-dan-bahan-baku-etalase";
const NOMOR = "/modul/marvoki/unduh-nomor-transaksi-harian";
const SATUAN = "/modul/marvoki/unduh-satuan-harga";
const UNGGAH = "/marvoki/utama/unggah-transaksi-produk";

const etalase = () => ({
  "kategori-produk": [
    { ni: "k1", nama: "Minuman", sub: [{ ni: "s2", nama: "Dingin" }, { ni: "s1", nama: "Panas" }] },
    { ni: "k2", nama: "Makanan", sub: [] },
    { ni: "k3", nama: "Kosong", sub: [] },
  ],
  produk: [
    produk("roti", { nama: "Roti", harga: 8000, "relasi-kategori-produk": [{ ni: "k2" }] }),
    produk("kopi", { nama: "Kopi", harga: 15000,
      "relasi-kategori-produk": [{ ni: "k1" }, { ni: "s1" }],
      "relasi-varian": [{ ni: "g1", harga: 0 }, { ni: "besar", harga: 2000 }, { ni: "kecil", harga: 0 }],
      "relasi-bahan-baku": [{ ni: "biji", jumlah: 10 }],
    }),
    produk("teh", { nama: "Teh", harga: 5000, "relasi-kategori-produk": [{ ni: "k1" }], "pembelian-minimum": 2, satuan: { Volume: "Gelas" } }),
    produk("air", { nama: "Air", harga: 3000 }),
  ],
  varian: [
    { ni: "g1", nama: "Ukuran", sub: [{ ni: "besar", nama: "Besar" }, { ni: "kecil", nama: "Kecil" }, { ni: "jumbo", nama: "Jumbo" }] },
    { ni: "g2", nama: "Lain", sub: [{ ni: "x", nama: "X" }] },
  ],
});

const stok = (biji = 100) => ({
  produk: [
    { ni: "roti", stok: 0 },
    { ni: "kopi", stok: 999 },
    { ni: "teh", stok: 1 },
    { ni: "air", stok: 5 },
  ],
  "bahan-baku": [{ ni: "biji", stok: biji }],
});

let palsu: JembatanPalsu;
let simpan: PenyimpananPalsu;
/** The server's answers by path; a test changes them before it opens the view. */
let api: PetaApi;

const KUNCI = { Ni: "akun-1", NiSesi: "sesi-1", MesinCetak: "/dev/pts/9" };

function bukaKasir(kunci: Record<string, string> = KUNCI) {
  ({ palsu, toko: simpan } = bukaTampilan(() => <TampilanKasir ni-tempat-usaha="tempat-1" />, { api, kunci }));
  palsu.tangani("plugin:portiva|kirim", () => null);
}

async function buka(kunci?: Record<string, string>) {
  bukaKasir(kunci);
  await screen.findByText("Detail Pesanan");
}

const kartu = () => Array.from(document.querySelectorAll<HTMLElement>("[data-produk]"));
const urutan = () => kartu().map((k) => k.dataset.produk);
const kartuProduk = (ni: string) => document.querySelector<HTMLElement>(`[data-produk="${ni}"]`)!;
const sisa = (ni: string) => kartuProduk(ni).querySelector("[data-sisa]")!.textContent;
const baris = () =>
  Array.from(document.querySelectorAll<HTMLElement>("[data-baris]")).map((b) => ({
    teks: b.querySelector("p")!.textContent + "|" + b.querySelectorAll("p")[1]!.textContent,
    jumlah: Number(b.querySelector("[data-jumlah]")!.textContent),
    tambah: b.querySelector('[aria-label="Tambah"]')!.tagName === "BUTTON",
  }));
const rincian = () =>
  Object.fromEntries(
    Array.from(document.querySelectorAll<HTMLElement>("[data-rincian]")).map((r) => [r.dataset.rincian, r.lastElementChild!.textContent]),
  );
const chip = (teks: string) => screen.getByText(teks, { selector: "button" });
/** Opens the variant dialog of `ni`, picks `opsi` when given, and adds the choice. */
async function tambahVarian(ni: string, opsi?: string) {
  fireEvent.click(kartuProduk(ni));
  await animasi();
  if (opsi) fireEvent.click(screen.getByText(opsi));
  fireEvent.click(screen.getByText("Tambah"));
  await animasi();
}
const pesanToast = () => Array.from(document.querySelectorAll('[role="status"]')).map((e) => e.textContent);

// Dialogs leave after their out animation: let the (fake) clock run past it.
const animasi = () => vi.advanceTimersByTimeAsync(500);

/** Opens the view, taps the card of `ni` (one without variants) and opens the cash dialog. */
async function bukaTunai(ni = "air", kunci?: Record<string, string>) {
  await buka(kunci);
  await waitFor(() => expect(kartu().length).toBe(4));
  fireEvent.click(kartuProduk(ni));
  fireEvent.click(screen.getByText("Tunai"));
  await animasi();
}

/** Sells one `ni` for Rp10.000 and holds the stock read that follows the sale; gives its release. */
async function bayarStokTertahan(ni: string): Promise<(v: unknown) => void> {
  await bukaTunai(ni);
  let lepas: ((v: unknown) => void) | undefined;
  api[STOK] = () => new Promise((r) => (lepas = r));
  fireEvent.click(screen.getByText("Rp10.000"));
  fireEvent.click(screen.getByText("Bayar"));
  await screen.findByText("Kembalian");
  await waitFor(() => expect(lepas).toBeDefined());
  return lepas!;
}

// One fake clock for the whole file: the animation library keeps the frame timer it first saw.
beforeAll(() => vi.useFakeTimers({ shouldAdvanceTime: true }));
afterAll(() => vi.useRealTimers());
beforeEach(() => {
  api = {
    [ETALASE]: () => [etalase()],
    [STOK]: () => [stok()],
    [NOMOR]: () => [7],
    [SATUAN]: () => ["Persen", "Rupiah"],
    [UNGGAH]: () => [{ kembalian: 4321, struk: [27, 64, 72, 105, 10] }],
  };
});
afterEach(() => cleanup());

describe("TampilanKasir: grid", () => {
  it("lists chips, filters by category and used sub-category, and sorts by stock with the catalogue's order kept", async () => {
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    expect(urutan()).toEqual(["kopi", "teh", "air", "roti"]);
    expect(Array.from(document.querySelectorAll("[data-kategori] button")).map((b) => b.textContent)).toEqual([
      "Semua",
      "Minuman",
      "Makanan",
      "Kosong",
    ]);
    expect(chip("Semua").className).toBe("tombol-non-aktif");
    expect(kartuProduk("kopi").textContent).toContain("2 Varian");
    expect(kartuProduk("kopi").querySelector("[data-harga]")!.textContent).toBe("15.000");
    expect(kartuProduk("air").textContent).not.toContain("Varian");

    fireEvent.click(chip("Minuman"));
    // Dingin is not used by any product; Panas is the first used one and is chosen at once.
    expect(Array.from(document.querySelectorAll("[data-sub-kategori] button")).map((b) => b.textContent)).toEqual(["Panas"]);
    expect(chip("Panas").className).toBe("tombol-non-aktif");
    expect(chip("Minuman").className).toBe("tombol-non-aktif");
    expect(chip("Semua").className).toBe("tombol-terang-biru");
    expect(urutan()).toEqual(["kopi"]); // teh is filed only under the category itself

    fireEvent.click(chip("Makanan"));
    expect(document.querySelector("[data-sub-kategori]")).toBeNull();
    expect(urutan()).toEqual(["roti"]);
    expect(kartuProduk("roti").querySelector("[role=img], [data-memuat]")).toBeTruthy();

    fireEvent.click(chip("Semua"));
    expect(urutan()).toEqual(["kopi", "teh", "air", "roti"]);
  });

  it("a category without products gives way to the empty state, whose tap opens the product form", async () => {
    await buka();
    fireEvent.click(chip("Kosong"));
    expect(screen.getByText("Belum ada produk yang tersedia")).toBeTruthy();
    expect(screen.queryByText("Detail Pesanan")).toBeNull();
    fireEvent.click(screen.getByText("Tambahkan produk untuk mulai berjualan."));
    await waitFor(() => expect(document.querySelector('[data-tujuan="/manajemen/produk/edit"]')).toBeTruthy());
  });

  it("cards add at any stock; the figure follows the order but the grid keeps its places", async () => {
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    for (let i = 0; i < 3; i++) fireEvent.click(kartuProduk("teh"));
    expect(baris()).toEqual([{ teks: "Teh|", jumlah: 4, tambah: false }]);
    expect(sisa("teh")).toBe("-3");
    expect(kartuProduk("teh").querySelector("div.text-gray-400")).toBeTruthy();
    expect(urutan()).toEqual(["kopi", "teh", "air", "roti"]);
    await waitFor(() => expect(document.querySelector("[data-nomor-harian]")!.textContent).toBe("#00007"));
  });

  it("the variant dialog offers every option of the group, preselects the first each time and adds the choice", async () => {
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(kartuProduk("kopi"));
    await animasi();
    expect(screen.getByText("Pilih Varian")).toBeTruthy();
    expect(screen.getByText("Kopi Rp15.000")).toBeTruthy();
    const opsi = () => Array.from(document.querySelectorAll<HTMLElement>('[data-grup="Ukuran"] button'));
    expect(opsi().map((b) => b.textContent)).toEqual(["Besar+ Rp2.000", "Kecil", "Jumbo"]);
    expect(opsi().map((b) => b.className)).toEqual(["tombol-non-aktif", "tombol-terang-biru", "tombol-terang-biru"]);
    expect(document.querySelector('[data-grup="Lain"]')).toBeNull();
    fireEvent.click(opsi()[1]!);
    expect(opsi().map((b) => b.className)).toEqual(["tombol-terang-biru", "tombol-non-aktif", "tombol-terang-biru"]);
    tekanEscape();
    await animasi();
    expect(screen.queryByText("Pilih Varian")).toBeNull();
    expect(baris()).toEqual([]);

    fireEvent.click(kartuProduk("kopi"));
    await animasi();
    expect(opsi()[0]!.className).toBe("tombol-non-aktif");
    fireEvent.click(opsi()[2]!);
    fireEvent.click(screen.getByText("Tambah"));
    await animasi();
    expect(screen.queryByText("Pilih Varian")).toBeNull();
    await tambahVarian("kopi");
    await tambahVarian("kopi");
    expect(baris().map((b) => [b.teks, b.jumlah])).toEqual([
      ["Kopi|Jumbo", 1],
      ["Kopi|Besar", 2],
    ]);
    expect(sisa("kopi")).toBe("7");
  });

  it("a card's remaining stock shows without binary noise, before and after a line takes from it", async () => {
    api[STOK] = () => [{ ...stok(), produk: [...stok().produk.filter((p) => p.ni !== "air"), { ni: "air", stok: 0.1 + 0.2 }] }];
    await buka();
    await waitFor(() => expect(sisa("air")).toBe("0.3"));
    fireEvent.click(kartuProduk("air"));
    await waitFor(() => expect(sisa("air")).toBe("-0.7"));
  });

  it("the plus of every line of a product goes inactive once that product's stock reaches 0", async () => {
    api[STOK] = () => [stok(30)]; // three coffees
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    await tambahVarian("kopi");
    await tambahVarian("kopi", "Kecil");
    expect(baris().map((b) => b.tambah)).toEqual([true, true]);
    fireEvent.click(document.querySelector('[data-baris="0"] button[aria-label="Tambah"]')!);
    expect(baris().map((b) => [b.jumlah, b.tambah])).toEqual([
      [2, false],
      [1, false],
    ]);
    expect(sisa("kopi")).toBe("0");
    fireEvent.click(document.querySelector('[data-baris="1"] [aria-label="Tambah"]')!);
    expect(baris()[1]!.jumlah).toBe(1);
    fireEvent.click(document.querySelector('[data-baris="1"] button[aria-label="Kurangi"]')!);
    expect(baris().map((b) => [b.teks, b.jumlah, b.tambah])).toEqual([["Kopi|Besar", 2, true]]);
  });

  it("a line moves the figure of every card whose recipe shares its raw material, and its removal moves them back", async () => {
    const e = etalase();
    e.produk.push(produk("es", { nama: "Es Kopi", "relasi-bahan-baku": [{ ni: "biji", jumlah: 20 }] }));
    api[ETALASE] = () => [e];
    await buka();
    await waitFor(() => expect(kartu().length).toBe(5));
    const figures = () => ["kopi", "es", "air"].map(sisa);
    expect(figures()).toEqual(["10", "5", "5"]);
    fireEvent.click(kartuProduk("es"));
    expect(figures()).toEqual(["8", "4", "5"]);
    fireEvent.click(kartuProduk("air"));
    expect(figures()).toEqual(["8", "4", "4"]);
    fireEvent.click(document.querySelector('[data-baris="0"] button[aria-label="Kurangi"]')!);
    expect(baris().map((b) => b.teks)).toEqual(["Air|"]);
    expect(figures()).toEqual(["10", "5", "4"]);
  });

  it("without a snapshot the grid shows the failure, while chips and panel stay and no plus is active", async () => {
    api[STOK] = () => "G";
    await buka();
    expect(await screen.findByText("Mulai Ulang")).toBeTruthy();
    expect(chip("Minuman")).toBeTruthy();
    expect(kartu()).toEqual([]);
  });

  it("a catalogue of the wrong shape shows the failure state in place of the view", async () => {
    api[ETALASE] = () => [{ produk: [{ ni: 1 }] }];
    bukaKasir();
    expect(await screen.findByText("Galat di /utama")).toBeTruthy();
    expect(screen.queryByText("Detail Pesanan")).toBeNull();
  });
});

describe("DetailPesanan: totals and the sale", () => {
  it("shows unrounded totals, reads the discount as a whole number and checks before paying", async () => {
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(screen.getByText("Tunai"));
    expect(pesanToast()).toEqual(["Belum ada yang dipesan"]);

    fireEvent.click(kartuProduk("air"));
    await waitFor(() => expect(rincian()).toEqual({ Subtotal: "Rp3.000,00", Total: "Rp3.000,00" }));
    ketik("Diskon", "10.7");
    expect(kolom("Diskon").value).toBe("10");
    expect(rincian()).toEqual({ Subtotal: "Rp3.000,00", Diskon: "Rp300,00", Total: "Rp2.700,00" });
    ketik("Diskon", "0");
    expect(kolom("Diskon").value).toBe("");
    expect(rincian()).toEqual({ Subtotal: "Rp3.000,00", Total: "Rp3.000,00" });

    pilihDi(document.querySelector<HTMLSelectElement>("[data-detail-pesanan] select")!, "Rupiah");
    ketik("Diskon", "5000");
    fireEvent.click(screen.getByText("Tunai"));
    await waitFor(() => expect(pesanToast()).toEqual(["Total tidak boleh < 0"]));
    expect(screen.queryByText("Pembayaran Tunai")).toBeNull();
  });

  it("pays with the keypad, sends the exact sale, shows the server's change, prints and refreshes", async () => {
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(kartuProduk("teh"));
    await tambahVarian("kopi", "Kecil");
    ketik("Nama pemesan", "Budi");
    await screen.findByLabelText("Diskon");
    ketik("Diskon", "10");
    expect(rincian()).toEqual({ Subtotal: "Rp25.000,00", Diskon: "Rp2.500,00", Total: "Rp22.500,00" });

    fireEvent.click(screen.getByText("Tunai"));
    await animasi();
    expect(screen.getByText("Pembayaran Tunai")).toBeTruthy();
    expect(document.querySelector("[data-sibuk]")).toBeTruthy();
    const tekan = (t: string) => fireEvent.click(screen.getByText(t, { selector: "button" }));
    tekan("Rp20.000");
    tekan("Bayar");
    expect(pesanToast()).toContain("Uang yang diterima kurang");
    expect(document.querySelector("[data-jumlah-tunai]")!.textContent).toBe("Rp20.000");
    tekan("AC");
    tekan("2");
    tekan("5");
    tekan("00");
    tekan("0");
    expect(document.querySelector("[data-jumlah-tunai]")!.textContent).toBe("Rp25.000");
    const stokSebelum = muatanKe(palsu, STOK).length;
    tekan("Bayar");

    await screen.findByText("Kembalian");
    await animasi();
    expect(document.querySelector("[data-kembalian]")!.textContent).toBe("Rp4.321");
    const terkirim = muatanKe(palsu, UNGGAH);
    expect(terkirim).toHaveLength(1);
    expect(JSON.stringify(terkirim[0])).toBe(
      JSON.stringify({
        "ni-tempat-usaha": "tempat-1",
        "ni-sesi": "sesi-1",
        "tipe-pesanan": null,
        "nama-pemesan": "Budi",
        "metode-pembayaran": { tipe: "tunai", bank: "tunai" },
        "pertukaran-tunai": { diterima: 25000, kembalian: 2500 },
        "ni-kupon": "",
        diskon: { harga: 10, satuan: "Persen", jumlah: 0 },
        layanan: { harga: 0, satuan: "Persen", jumlah: 0 },
        "ni-pajak": [],
        "detail-transaksi": [
          { ni: "teh", varian: [], satuan: { Volume: "Gelas" }, jumlah: 2 },
          { ni: "kopi", varian: ["kecil"], satuan: { Jumlah: "Pcs" }, jumlah: 1 },
        ],
      }),
    );
    await waitFor(() => expect(palsu.argumen("plugin:portiva|kirim")).toHaveLength(1));
    expect(palsu.argumen("plugin:portiva|kirim")[0]).toEqual({ muatan: { alamat: "/dev/pts/9", data: [27, 64, 72, 105, 10] } });
    expect(pesanToast()).toContain("Transaksi berhasil");
    expect(kolom("Nama pemesan").value).toBe("");
    expect(kolom("Diskon").value).toBe("");
    await waitFor(() => expect(baris()).toEqual([]));
    expect(muatanKe(palsu, STOK).length).toBe(stokSebelum + 1);
    expect(document.querySelector("[data-sibuk]")).toBeNull();

    // The change dialog stays on Escape; "Cetak Struk" reads the printer anew and sends again.
    tekanEscape();
    expect(screen.getByText("Kembalian")).toBeTruthy();
    simpan.entri.set("MesinCetak", { value: { value: "/dev/pts/3" } });
    fireEvent.click(screen.getByText("Cetak Struk"));
    await waitFor(() => expect(palsu.argumen("plugin:portiva|kirim")).toHaveLength(2));
    expect(palsu.argumen("plugin:portiva|kirim")[1]).toEqual({ muatan: { alamat: "/dev/pts/3", data: [27, 64, 72, 105, 10] } });
    fireEvent.click(screen.getByText("Selesai"));
    await animasi();
    expect(screen.queryByText("Kembalian")).toBeNull();
  });

  it("after a sale the grid keeps its snapshot until the new one is in, whose sort counts no sold line", async () => {
    const lepas = await bayarStokTertahan("teh"); // 2 of the 1 in stock
    expect(urutan()).toEqual(["kopi", "teh", "air", "roti"]);
    expect(sisa("teh")).toBe("-1");
    expect(baris().map((b) => b.jumlah)).toEqual([2]);

    // The new snapshot has the sale taken off already: Teh keeps 2, and the emptied order takes none.
    const produk = [{ ni: "roti", stok: 0 }, { ni: "kopi", stok: 999 }, { ni: "teh", stok: 2 }, { ni: "air", stok: 0 }];
    lepas([{ ...stok(), produk }]);
    await waitFor(() => expect(baris()).toEqual([]));
    expect(urutan()).toEqual(["kopi", "teh", "roti", "air"]);
    expect(sisa("teh")).toBe("2");
  });

  it("until the stock read after a sale lands, the sold lines cannot be paid again (Tunai, Enter)", async () => {
    const lepas = await bayarStokTertahan("air");
    fireEvent.click(screen.getByText("Selesai"));
    await animasi();
    fireEvent.click(kartuProduk("air"));
    expect(baris().map((b) => b.jumlah)).toEqual([2]);
    expect(screen.queryByText("Tunai")).toBeNull();
    fireEvent.submit(document.querySelector("[data-detail-pesanan]")!);
    await animasi();
    expect(screen.queryByText("Pembayaran Tunai")).toBeNull();

    lepas([stok()]);
    await waitFor(() => expect(baris()).toEqual([]));
    await waitFor(() => expect(screen.getByText("Tunai")).toBeTruthy());
    expect(muatanKe(palsu, UNGGAH)).toHaveLength(1);
  });

  it("a stock read that fails after a sale leaves the grid without a snapshot and empties the order all the same", async () => {
    await bukaTunai("air");
    api[STOK] = () => "G";
    fireEvent.click(screen.getByText("Rp10.000"));
    fireEvent.click(screen.getByText("Bayar"));
    await screen.findByText("Kembalian");
    await waitFor(() => expect(baris()).toEqual([]));
    expect(kartu()).toEqual([]);
    expect(screen.getByText("Mulai Ulang")).toBeTruthy();
  });

  it.each<[string, unknown, string]>([
    ["a failed call", mentah(500, null), "Kesalahan server, silakan coba beberapa saat lagi"],
    ["a null reply", null, "Kesalahan server, silakan coba beberapa saat lagi"],
    ["a text reply", "Sesi tidak valid", "Sesi tidak valid"],
  ])("%s shows its message and keeps the order", async (_n, balasan, pesan) => {
    api[UNGGAH] = () => balasan;
    await bukaTunai();
    fireEvent.click(screen.getByText("Rp10.000"));
    fireEvent.click(screen.getByText("Bayar"));
    await waitFor(() => expect(pesanToast()).toContain(pesan));
    expect(baris().map((b) => b.jumlah)).toEqual([1]);
    expect(screen.queryByText("Kembalian")).toBeNull();
    expect(document.querySelector("[data-sibuk]")).toBeNull();
    expect(palsu.argumen("plugin:portiva|kirim")).toEqual([]);
  });

  it("pressed again while the cash dialog fades and the sale is sent (a click, Enter): one sale", async () => {
    let balas!: (v: unknown) => void;
    api[UNGGAH] = () => new Promise((r) => (balas = r));
    await bukaTunai();
    fireEvent.click(screen.getByText("Rp10.000"));
    const bayar = screen.getByText("Bayar");
    bayar.focus();
    fireEvent.click(bayar);
    fireEvent.keyDown(bayar, { key: "Enter" });
    fireEvent.click(bayar);
    await waitFor(() => expect(balas).toBeDefined());
    fireEvent.click(bayar);
    balas([{ kembalian: 0, struk: null }]);
    await screen.findByText("Kembalian");
    expect(muatanKe(palsu, UNGGAH)).toHaveLength(1);
  });

  it("checks the session before sending, and a total of 0 stops at the cash check", async () => {
    await bukaTunai("air", { Ni: "akun-1" });
    fireEvent.click(screen.getByText("Rp5.000"));
    fireEvent.click(screen.getByText("Bayar"));
    await waitFor(() => expect(pesanToast()).toContain("Sesi tidak valid"));
    await animasi();
    expect(screen.queryByText("Pembayaran Tunai")).toBeNull();

    simpan.entri.set("NiSesi", { value: { value: "sesi-1" } });
    await screen.findByLabelText("Diskon");
    ketik("Diskon", "100");
    fireEvent.click(screen.getByText("Tunai"));
    await animasi();
    expect((await screen.findByText("Pembayaran Tunai")) && document.querySelector("[data-jumlah-tunai]")!.textContent).toBe("Rp0");
    fireEvent.click(screen.getByText("Bayar"));
    await waitFor(() => expect(pesanToast()).toContain("Metode pembayaran tunai tidak valid"));
    expect(muatanKe(palsu, UNGGAH)).toEqual([]);
  });

  it("the backdrop dismisses the cash dialog and frees the pay area", async () => {
    await bukaTunai();
    fireEvent.click(screen.getByLabelText("Tutup"));
    await animasi();
    expect(screen.queryByText("Pembayaran Tunai")).toBeNull();
    expect(screen.getByText("Tunai")).toBeTruthy();
    expect(baris()).toHaveLength(1);
  });
});
