import { cleanup, fireEvent, render, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { GAGAL_API, bukaTampilan, muatanKe, type BalasanUji } from "../testing/halaman";
import { KartuStok } from "./KartuStok";
import { TampilanTransaksiStok } from "./TampilanTransaksiStok";

const RINGKASAN = Alamat.manajemen.transaksiStok.daftar;
const stok = (nama: string, harga = 15000) => ({ sku: "S-1", nama, harga, satuan: { Jumlah: "Pcs" }, stok: 3 });
const tujuan = () => document.querySelector("[data-tujuan]")?.getAttribute("data-tujuan");
const bagian = () => Array.from(document.querySelectorAll("[data-bagian]")).map((b) => b.getAttribute("data-bagian"));

function buka(jawaban: BalasanUji) {
  return bukaTampilan(() => <TampilanTransaksiStok ni-tempat-usaha="tu-1" />, { api: { [RINGKASAN]: () => jawaban } });
}

afterEach(cleanup);

describe("TampilanTransaksiStok", () => {
  it.each<[string, Record<string, unknown>, string[]]>([
    ["all three lists", { penyedia: [{ nama: "CV A", "alamat-surel": "a@b.id", "nomor-telepon": "022" }], produk: [stok("Roti")], "bahan-baku": [stok("Gula")] }, ["Penyedia", "Produk", "Bahan Baku"]],
    ["suppliers only", { penyedia: [{ nama: "CV A", "alamat-surel": "", "nomor-telepon": "" }], produk: [], "bahan-baku": [] }, ["Penyedia"]],
    ["three empty lists", { penyedia: [], produk: [], "bahan-baku": [] }, []],
    ["raw materials only, the other lists missing", { "bahan-baku": [stok("Gula")] }, ["Bahan Baku"]],
  ])("with %s shows the sections that have entries, in order, and the add button", async (_, r, judul) => {
    const { palsu } = buka([r]);
    await vi.waitFor(() => expect(screen.getByText("Tambah Transaksi Stok")).toBeTruthy());
    expect(bagian()).toEqual(judul);
    expect(muatanKe(palsu, RINGKASAN)).toEqual(["tu-1"]);
  });

  it("cards come in the server's order, five to a row; a supplier card shows its e-mail and telephone", async () => {
    buka([{ penyedia: [{ nama: "CV A", "alamat-surel": "a@b.id", "nomor-telepon": "022-1" }], produk: ["P1", "P2", "P3", "P4", "P5", "P6"].map((n) => stok(n)) }]);
    await vi.waitFor(() => expect(bagian()).toEqual(["Penyedia", "Produk"]));
    const grid = document.querySelector('[data-bagian="Produk"] .grid')!;
    expect(grid.className).toContain("grid-cols-5");
    expect(Array.from(grid.children).map((c) => c.lastElementChild?.textContent)).toEqual(["P1", "P2", "P3", "P4", "P5", "P6"]);
    expect(document.querySelector('[data-bagian="Penyedia"] [data-kartu-stok]')!.textContent).toBe("Surel: a@b.idNo. Telp: 022-1CV A");
  });

  it("a stock card shows the stock without binary noise", async () => {
    buka([{ "bahan-baku": [{ ...stok("Pita"), satuan: { Panjang: "Sentimeter" }, stok: 0.1 + 0.2 }] }]);
    await vi.waitFor(() => expect(document.querySelector('[data-kartu-stok="Pita"]')?.textContent).toBe(
      "Harga: Rp15.000Satuan: Panjang (Sentimeter)Stok: 0.3Pita",
    ));
  });

  it("the add button opens the stock transaction form as a new entry", async () => {
    const { entriBaru } = buka([{ penyedia: [], produk: [stok("Roti")], "bahan-baku": [] }]);
    await vi.waitFor(() => expect(screen.getByText("Tambah Transaksi Stok")).toBeTruthy());
    fireEvent.click(screen.getByText("Tambah Transaksi Stok"));
    await vi.waitFor(() => expect(tujuan()).toBe("/manajemen/transaksi-stok/edit"));
    expect(entriBaru()).toBe(1);
  });

  it("null shows its own empty screen without the add button; a tap on it changes nothing", async () => {
    buka(null);
    await vi.waitFor(() => expect(screen.getByText("Belum ada produk dan bahan baku yang tersedia")).toBeTruthy());
    expect(screen.getByText("Kamu bisa buat produk atau bahan baku terlebih dahulu")).toBeTruthy();
    expect(screen.queryByText("Tambah Transaksi Stok")).toBeNull();
    fireEvent.click(screen.getByText("Belum ada produk dan bahan baku yang tersedia"));
    await new Promise((r) => setTimeout(r, 20));
    expect(tujuan()).toBeUndefined();
    expect(window.location.pathname).toBe("/utama");
  });

  it("a failed read shows the error view with Mulai Ulang", async () => {
    buka(GAGAL_API);
    await vi.waitFor(() => expect(screen.getByText("Galat di /utama")).toBeTruthy());
    expect(screen.getByText("Mulai Ulang")).toBeTruthy();
  });
});

describe("KartuStok", () => {
  it.each<[number, Record<string, string>, number, string]>([
    [15000, { Berat: "Kilogram" }, 12, "Harga: Rp15.000Satuan: Berat (Kilogram)Stok: 12Gula"],
    [15000.5, { Jumlah: "Pcs" }, 0, "Harga: Rp15.000,50Satuan: Jumlah (Pcs)Stok: 0Gula"],
    [1250000, { Volume: "Liter" }, 2.5, "Harga: Rp1.250.000Satuan: Volume (Liter)Stok: 2.5Gula"],
  ])("price %d, unit %j and stock %d read %j; the SKU is not shown", (harga, satuan, s, teks) => {
    const { container } = render(() => <KartuStok sku="SKU-RAHASIA" nama="Gula" harga={harga} satuan={satuan} stok={s} />);
    expect(container.textContent).toBe(teks);
  });
});
