import { screen, waitFor, within } from "@solidjs/testing-library";
import { describe, expect, it } from "vitest";
import { Alamat } from "../server/alamat";
import { GAGAL_API, bukaTampilan, muatanKe, type PetaApi } from "../testing/halaman";
import { TampilanRingkasan } from "./TampilanRingkasan";

const RINGKASAN = {
  "penjualan-kotor": { "hari-ini": 1_500_000, kemarin: 1_000_000 },
  "penjualan-bersih": { "hari-ini": 500_000, kemarin: 1_000_000 },
  "laba-kotor": { "hari-ini": 300_000, kemarin: 0 },
  "laba-bersih": { "hari-ini": -20_000, kemarin: 40_000 },
  diskon: 250_050,
  "jumlah-transaksi": 12,
  "jumlah-produk-terjual": { jumlah: 7, berat: 2.5, volume: 0, panjang: 120 },
};

const SALE_A = {
  nomor: 12,
  "tipe-pesanan": "Bungkus",
  "nama-pemesan": null,
  waktu: "2025-06-02 09:15",
  "metode-pembayaran": { tipe: "tunai" },
  total: 4_500_000,
  diskon: 0,
  subtotal: 4_500_000,
  produk: [
    { jumlah: "2 Kilogram", nama: "Kopi Bubuk", varian: [], harga: 3_000_000 },
    { jumlah: "2 Pcs", nama: "Roti", varian: [{ nama: "Besar" }, { nama: "Pedas" }], harga: 1_500_050 },
  ],
};
const SALE_B = { ...SALE_A, nomor: 11, "nama-pemesan": "Rina", "tipe-pesanan": null, diskon: 50_000, produk: [] };

function buka(api: PetaApi, nama = "Admin") {
  return bukaTampilan(() => <TampilanRingkasan ni-tempat-usaha="tu-9" nama-pengguna={nama} />, { api });
}

const bagian = () => document.querySelector<HTMLElement>("[data-bagian=penjualan]");
const kartuRiwayat = () => [...document.querySelectorAll<HTMLElement>("[data-riwayat]")];

describe("TampilanRingkasan", () => {
  it("starts both reads at once with their payloads, and makes them only once", async () => {
    const tertahan: ((v: unknown) => void)[] = [];
    const tahan = () => new Promise((r) => tertahan.push(r));
    const { palsu } = buka({ [Alamat.utama.ringkasan]: tahan, [Alamat.utama.riwayatTransaksi]: tahan });
    await waitFor(() => expect(tertahan).toHaveLength(2));
    expect(muatanKe(palsu, Alamat.utama.ringkasan)).toEqual(["tu-9"]);
    const [kueri] = muatanKe(palsu, Alamat.utama.riwayatTransaksi);
    expect(Object.entries(kueri as object)).toEqual([
      ["ni-tempat-usaha", "tu-9"],
      ["tipe", "Jual"],
      ["limit", 15],
      ["offset", 0],
    ]);
    expect(document.querySelectorAll("[data-memuat=lingkaran]").length).toBe(2);
    tertahan[0]?.([RINGKASAN]);
    tertahan[1]?.([SALE_A]);
    await screen.findByText("Penjualan Kotor");
    await new Promise((r) => setTimeout(r, 50));
    expect(palsu.argumen("api")).toHaveLength(2);
  });

  it("greets by the name it is given, next to the report form", () => {
    buka({}, "Sari");
    expect(screen.getByRole("heading", { name: "Halo, Sari!" })).toBeTruthy();
    expect(screen.getByText("Berikut ringkasan bisnismu hari ini.")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Unduh Laporan" })).toBeTruthy();
  });

  it("shows today's figures, each against yesterday where both are above 0", async () => {
    buka({ [Alamat.utama.ringkasan]: () => [RINGKASAN], [Alamat.utama.riwayatTransaksi]: () => [] });
    await screen.findByText("Penjualan Kotor");
    const b = bagian()!;
    const kartu = (judul: string) => within(b).getByText(judul).parentElement!;
    expect(kartu("Penjualan Kotor").textContent).toBe("Penjualan KotorRp15.000,00+Rp5.000 (150.00 %)");
    expect(kartu("Penjualan Bersih").textContent).toBe("Penjualan BersihRp5.000,00Rp5.000 (50.00 %)");
    expect(kartu("Laba Kotor").textContent).toBe("Laba KotorRp3.000,00");
    expect(kartu("Laba Bersih").textContent).toBe("Laba Bersih-Rp200,00");
    expect(kartu("Diskon").textContent).toBe("DiskonRp2.500,50");
    expect(kartu("Jumlah Transaksi").textContent).toBe("Jumlah Transaksi12");
    const terjual = b.querySelector("[data-produk-terjual]")!;
    expect([...terjual.querySelectorAll("span")].map((s) => s.textContent)).toEqual(["7", "2.5", "0", "120"]);
    expect(within(b).getByText("Penjualan").tagName).toBe("H2");
  });

  it("shows the latest sales in the reply's order, one card each", async () => {
    buka({ [Alamat.utama.ringkasan]: () => [RINGKASAN], [Alamat.utama.riwayatTransaksi]: () => [SALE_A, SALE_B] });
    await waitFor(() => expect(kartuRiwayat()).toHaveLength(2));
    const [a, b] = kartuRiwayat() as [HTMLElement, HTMLElement];
    expect(within(a).getByText("#12")).toBeTruthy();
    expect(within(a).getByText("Bungkus")).toBeTruthy();
    expect(within(a).getByText("- • 2025-06-02 09:15")).toBeTruthy();
    expect(within(a).getByText("TUNAI")).toBeTruthy();
    expect(within(a).getByText("TUNAI").nextElementSibling?.textContent).toBe("Rp45.000,00");
    const baris = [...a.querySelectorAll("[data-baris-riwayat]")].map((r) => r.textContent);
    expect(baris).toEqual(["2 kg Kopi BubukRp30.000,00", "2 Pcs RotiBesar | PedasRp15.000,50"]);
    expect(a.querySelector("[data-diskon]")).toBeNull();
    expect(within(a).getByText("Subtotal").nextElementSibling?.textContent).toBe("Rp45.000,00");

    expect(within(b).getByText("#11")).toBeTruthy();
    expect(within(b).getByText("Rina • 2025-06-02 09:15")).toBeTruthy();
    expect(b.querySelector("[data-diskon]")?.textContent).toBe("DiskonRp500,00");
  });

  it.each<[string, PetaApi, string | null, string | null]>([
    ["the summary fails", { [Alamat.utama.riwayatTransaksi]: () => [SALE_A] }, "galat", null],
    ["the history fails", { [Alamat.utama.ringkasan]: () => [RINGKASAN] }, null, "galat"],
    ["the summary is a server message", { [Alamat.utama.ringkasan]: () => "Tempat usaha tidak ditemukan", [Alamat.utama.riwayatTransaksi]: () => [SALE_A] }, "galat", null],
    ["the summary has nothing", { [Alamat.utama.ringkasan]: () => null, [Alamat.utama.riwayatTransaksi]: () => [SALE_A] }, "kosong", null],
    ["the summary is an empty list", { [Alamat.utama.ringkasan]: () => [], [Alamat.utama.riwayatTransaksi]: () => [SALE_A] }, "kosong", null],
    ["the history has nothing", { [Alamat.utama.ringkasan]: () => [RINGKASAN], [Alamat.utama.riwayatTransaksi]: () => null }, null, "kosong"],
    ["both fail", { [Alamat.utama.ringkasan]: () => GAGAL_API }, "galat", "galat"],
  ])("%s: that section alone shows it, the rest is unaffected", async (_, api, ringkasan, riwayat) => {
    buka(api);
    const galat = ringkasan === "galat" ? 1 : 0;
    const kosong = (ringkasan === "kosong" ? 1 : 0) + (riwayat === "kosong" ? 1 : 0);
    await waitFor(() => expect(document.querySelectorAll("[data-memuat]").length).toBe(0));
    expect(screen.queryAllByText("Galat di /utama")).toHaveLength(galat + (riwayat === "galat" ? 1 : 0));
    expect(screen.queryAllByText("Tidak ada data")).toHaveLength(kosong);
    expect(!!bagian()).toBe(ringkasan === null);
    expect(kartuRiwayat().length).toBe(riwayat === null ? 1 : 0);
    // The history's heading and the report form stay.
    expect(screen.getByRole("heading", { name: "Riwayat Transaksi" })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Unduh Laporan" })).toBeTruthy();
  });

  it("an empty history list shows an empty grid", async () => {
    buka({ [Alamat.utama.ringkasan]: () => [RINGKASAN], [Alamat.utama.riwayatTransaksi]: () => [] });
    await waitFor(() => expect(document.querySelector("[data-riwayat-transaksi]")).not.toBeNull());
    expect(kartuRiwayat()).toHaveLength(0);
    expect(screen.queryByText("Tidak ada data")).toBeNull();
  });
});
