import { cleanup, fireEvent, render, screen, waitFor } from "@solidjs/testing-library";
import { Route, Router } from "@solidjs/router";
import type { Argumen } from "../foundation/jembatan";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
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

type Jawaban = unknown | ((a: Argumen) => unknown);

let palsu: JembatanPalsu;
let simpan: PenyimpananPalsu;
let jawaban: Record<string, Jawaban>;
const ok = (body: unknown) => ({ status: 200, header: [], body });

function siapkan(tersimpan: Record<string, string> = { Ni: "akun-1", NiSesi: "sesi-1", MesinCetak: "/dev/pts/9" }) {
  palsu = pasangJembatanPalsu();
  simpan = pasangPenyimpananPalsu(palsu, tersimpan);
  jawaban = {
    [ETALASE]: ok([etalase()]),
    [STOK]: ok([stok()]),
    [NOMOR]: ok([7]),
    [SATUAN]: ok(["Persen", "Rupiah"]),
    [UNGGAH]: ok([{ kembalian: 4321, struk: [27, 64, 72, 105, 10] }]),
  };
  palsu.tangani("api", (a) => {
    const j = jawaban[String(a.alamat)];
    if (j === undefined) throw new Error(`no reply for ${String(a.alamat)}`);
    return typeof j === "function" ? (j as (a: Argumen) => unknown)(a) : j;
  });
  palsu.tangani("plugin:portiva|kirim", () => null);
}

async function buka() {
  window.history.replaceState(null, "", "/utama");
  render(() => (
    <Router>
      <Route path="/utama" component={() => <TampilanKasir ni-tempat-usaha="tempat-1" />} />
      <Route path="/manajemen/produk/edit" component={() => <p data-halaman="produk-edit" />} />
    </Router>
  ));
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

// One fake clock for the whole file: the animation library keeps the frame timer it first saw.
beforeAll(() => vi.useFakeTimers({ shouldAdvanceTime: true }));
afterAll(() => vi.useRealTimers());
beforeEach(() => {
  document.body.innerHTML = '<div id="jendela"></div><div id="memuat"></div><div id="notifikasi"></div>';
  siapkan();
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
    await waitFor(() => expect(document.querySelector('[data-halaman="produk-edit"]')).toBeTruthy());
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
    fireEvent.keyUp(document, { key: "Escape" });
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
    jawaban[STOK] = ok([{ ...stok(), produk: [...stok().produk.filter((p) => p.ni !== "air"), { ni: "air", stok: 0.1 + 0.2 }] }]);
    await buka();
    await waitFor(() => expect(sisa("air")).toBe("0.3"));
    fireEvent.click(kartuProduk("air"));
    await waitFor(() => expect(sisa("air")).toBe("-0.7"));
  });

  it("the plus of every line of a product goes inactive once that product's stock reaches 0", async () => {
    jawaban[STOK] = ok([stok(30)]); // three coffees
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

  it("without a snapshot the grid shows the failure, while chips and panel stay and no plus is active", async () => {
    jawaban[STOK] = ok("G");
    await buka();
    expect(await screen.findByText("Mulai Ulang")).toBeTruthy();
    expect(chip("Minuman")).toBeTruthy();
    expect(kartu()).toEqual([]);
  });

  it("a catalogue of the wrong shape shows the failure state in place of the view", async () => {
    jawaban[ETALASE] = ok([{ produk: [{ ni: 1 }] }]);
    window.history.replaceState(null, "", "/utama");
    render(() => (
      <Router>
        <Route path="/utama" component={() => <TampilanKasir ni-tempat-usaha="tempat-1" />} />
      </Router>
    ));
    expect(await screen.findByText("Galat di /utama")).toBeTruthy();
    expect(screen.queryByText("Detail Pesanan")).toBeNull();
  });
});

describe("DetailPesanan: totals and the sale", () => {
  async function isiDiskon(teks: string) {
    const input = screen.getByLabelText("Diskon") as HTMLInputElement;
    input.value = teks;
    fireEvent.input(input);
    return input;
  }

  it("shows unrounded totals, reads the discount as a whole number and checks before paying", async () => {
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(screen.getByText("Tunai"));
    expect(pesanToast()).toEqual(["Belum ada yang dipesan"]);

    fireEvent.click(kartuProduk("air"));
    await waitFor(() => expect(rincian()).toEqual({ Subtotal: "Rp3.000,00", Total: "Rp3.000,00" }));
    const input = await isiDiskon("10.7");
    expect(input.value).toBe("10");
    expect(rincian()).toEqual({ Subtotal: "Rp3.000,00", Diskon: "Rp300,00", Total: "Rp2.700,00" });
    await isiDiskon("0");
    expect(input.value).toBe("");
    expect(rincian()).toEqual({ Subtotal: "Rp3.000,00", Total: "Rp3.000,00" });

    const pilih = document.querySelector<HTMLSelectElement>("[data-detail-pesanan] select")!;
    pilih.value = "Rupiah";
    fireEvent.change(pilih);
    await isiDiskon("5000");
    fireEvent.click(screen.getByText("Tunai"));
    await waitFor(() => expect(pesanToast()).toEqual(["Total tidak boleh < 0"]));
    expect(screen.queryByText("Pembayaran Tunai")).toBeNull();
  });

  it("pays with the keypad, sends the exact sale, shows the server's change, prints and refreshes", async () => {
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(kartuProduk("teh"));
    await tambahVarian("kopi", "Kecil");
    const nama = screen.getByLabelText("Nama pemesan") as HTMLInputElement;
    nama.value = "Budi";
    fireEvent.input(nama);
    await screen.findByLabelText("Diskon");
    await isiDiskon("10");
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
    const stokSebelum = palsu.argumen("api").filter((a) => a.alamat === STOK).length;
    tekan("Bayar");

    await screen.findByText("Kembalian");
    await animasi();
    expect(document.querySelector("[data-kembalian]")!.textContent).toBe("Rp4.321");
    const terkirim = palsu.argumen("api").filter((a) => a.alamat === UNGGAH);
    expect(terkirim).toHaveLength(1);
    expect(JSON.stringify(terkirim[0]!.muatan)).toBe(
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
    expect(nama.value).toBe("");
    expect((screen.getByLabelText("Diskon") as HTMLInputElement).value).toBe("");
    await waitFor(() => expect(baris()).toEqual([]));
    expect(palsu.argumen("api").filter((a) => a.alamat === STOK).length).toBe(stokSebelum + 1);
    expect(document.querySelector("[data-sibuk]")).toBeNull();

    // The change dialog stays on Escape; "Cetak Struk" reads the printer anew and sends again.
    fireEvent.keyUp(document, { key: "Escape" });
    expect(screen.getByText("Kembalian")).toBeTruthy();
    simpan.entri.set("MesinCetak", { value: { value: "/dev/pts/3" } });
    fireEvent.click(screen.getByText("Cetak Struk"));
    await waitFor(() => expect(palsu.argumen("plugin:portiva|kirim")).toHaveLength(2));
    expect(palsu.argumen("plugin:portiva|kirim")[1]).toEqual({ muatan: { alamat: "/dev/pts/3", data: [27, 64, 72, 105, 10] } });
    fireEvent.click(screen.getByText("Selesai"));
    await animasi();
    expect(screen.queryByText("Kembalian")).toBeNull();
  });

  it.each<[string, unknown, string]>([
    ["a failed call", { status: 500, header: [], body: null }, "Kesalahan server, silakan coba beberapa saat lagi"],
    ["a null reply", { status: 204, header: [], body: null }, "Kesalahan server, silakan coba beberapa saat lagi"],
    ["a text reply", ok("Sesi tidak valid"), "Sesi tidak valid"],
  ])("%s shows its message and keeps the order", async (_n, j, pesan) => {
    jawaban[UNGGAH] = j;
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(kartuProduk("air"));
    fireEvent.click(screen.getByText("Tunai"));
    await animasi();
    fireEvent.click(screen.getByText("Rp10.000"));
    fireEvent.click(screen.getByText("Bayar"));
    await waitFor(() => expect(pesanToast()).toContain(pesan));
    expect(baris().map((b) => b.jumlah)).toEqual([1]);
    expect(screen.queryByText("Kembalian")).toBeNull();
    expect(document.querySelector("[data-sibuk]")).toBeNull();
    expect(palsu.argumen("plugin:portiva|kirim")).toEqual([]);
  });

  it("pressed again while the cash dialog fades and the sale is sent (a click, Enter): one sale", async () => {
    let jawab!: (v: unknown) => void;
    jawaban[UNGGAH] = () => new Promise((r) => (jawab = r));
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(kartuProduk("air"));
    fireEvent.click(screen.getByText("Tunai"));
    await animasi();
    fireEvent.click(screen.getByText("Rp10.000"));
    const bayar = screen.getByText("Bayar");
    bayar.focus();
    fireEvent.click(bayar);
    fireEvent.keyDown(bayar, { key: "Enter" });
    fireEvent.click(bayar);
    await waitFor(() => expect(jawab).toBeDefined());
    fireEvent.click(bayar);
    jawab(ok([{ kembalian: 0, struk: null }]));
    await screen.findByText("Kembalian");
    expect(palsu.argumen("api").filter((a) => a.alamat === UNGGAH)).toHaveLength(1);
  });

  it("checks the session before sending, and a total of 0 stops at the cash check", async () => {
    siapkan({ Ni: "akun-1" });
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(kartuProduk("air"));
    fireEvent.click(screen.getByText("Tunai"));
    await animasi();
    fireEvent.click(screen.getByText("Rp5.000"));
    fireEvent.click(screen.getByText("Bayar"));
    await waitFor(() => expect(pesanToast()).toContain("Sesi tidak valid"));
    await animasi();
    expect(screen.queryByText("Pembayaran Tunai")).toBeNull();

    simpan.entri.set("NiSesi", { value: { value: "sesi-1" } });
    await screen.findByLabelText("Diskon");
    await isiDiskon("100");
    fireEvent.click(screen.getByText("Tunai"));
    await animasi();
    expect((await screen.findByText("Pembayaran Tunai")) && document.querySelector("[data-jumlah-tunai]")!.textContent).toBe("Rp0");
    fireEvent.click(screen.getByText("Bayar"));
    await waitFor(() => expect(pesanToast()).toContain("Metode pembayaran tunai tidak valid"));
    expect(palsu.argumen("api").filter((a) => a.alamat === UNGGAH)).toEqual([]);
  });

  it("the backdrop dismisses the cash dialog and frees the pay area", async () => {
    await buka();
    await waitFor(() => expect(kartu().length).toBe(4));
    fireEvent.click(kartuProduk("air"));
    fireEvent.click(screen.getByText("Tunai"));
    await animasi();
    fireEvent.click(screen.getByLabelText("Tutup"));
    await animasi();
    expect(screen.queryByText("Pembayaran Tunai")).toBeNull();
    expect(screen.getByText("Tunai")).toBeTruthy();
    expect(baris()).toHaveLength(1);
  });
});
