import { cleanup, fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu } from "../testing/penyimpananPalsu";
import { GAGAL_API, mentah, tanganiApi, tekanEscape } from "../testing/halaman";
import { BatangNavigasi } from "./BatangNavigasi";

const SESI_SELESAI = "/modul/marvoki/unggah-sesi-selesai";

let palsu: JembatanPalsu;

function buka(tipe: string, posisiAwal = "Kasir") {
  const [posisi, aturPosisi] = createSignal(posisiAwal);
  const atur = vi.fn(aturPosisi);
  const tutup = vi.fn();
  render(() => (
    <BatangNavigasi
      tipe-pengguna={tipe}
      nama-tempat-usaha="Kopi Senja"
      posisi-navigasi={posisi}
      atur-posisi-navigasi={atur}
      atur-ulang={tutup}
    />
  ));
  return { posisi, atur, tutup };
}

const tombol = (nama: string) => screen.getByRole("button", { name: nama });
const entriAtas = () =>
  [...document.querySelectorAll("nav > button")].map((b) => b.textContent);
const terbuka = () => [...document.querySelectorAll("nav > button[aria-expanded=true]")].map((b) => b.textContent);
const selesaiAnimasi = () => vi.advanceTimersByTimeAsync(1000);

describe("BatangNavigasi", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    document.body.innerHTML = '<div id="jendela"></div>';
    palsu = pasangJembatanPalsu();
    pasangPenyimpananPalsu(palsu, { NiSesi: "sesi-1", NiTempatUsaha: "tempat-1" });
    tanganiApi(palsu, { [SESI_SELESAI]: () => mentah(200, null) });
  });
  afterEach(async () => {
    cleanup();
    // Lets every running animation end under the fake clock that started it.
    await selesaiAnimasi();
    vi.useRealTimers();
  });

  it.each([
    ["Admin", ["Kasir", "Transaksi", "Produk", "Persediaan", "Pegawai", "Pengaturan", "Informasi", "Keluar"]],
    ["Kasir", ["Kasir", "Transaksi", "Pengaturan", "Informasi", "Akhiri Sesi"]],
    ["Tamu", []],
  ])("%s sees the entries %j under the place's name", (tipe, entri) => {
    buka(tipe);
    expect(screen.getByText("Kopi Senja")).toBeTruthy();
    expect(entriAtas()).toEqual(entri);
  });

  it("opens on the current position: its group open, its item on white", () => {
    buka("Admin", "Produk|Varian");
    expect(terbuka()).toEqual(["Produk"]);
    const item = tombol("Varian");
    expect(item.className).toContain("bg-white");
    expect(tombol("Kategori").className).toContain("bg-terang-biru");
    expect(tombol("Kategori").className).toContain("rounded-tl-xl");
    expect(tombol("Daftar Produk").className).toContain("rounded-bl-xl");
    expect(tombol("Pegawai").querySelector("span")?.className).toContain("rotate-90");
    expect(tombol("Produk").querySelector("span")?.className).not.toContain("rotate-90");
  });

  it("a group tap opens it and closes the other, a second tap closes it; the position stays", () => {
    const { atur, tutup } = buka("Admin", "Produk|Varian");
    fireEvent.click(tombol("Pegawai"));
    expect(terbuka()).toEqual(["Pegawai"]);
    expect(screen.queryByRole("button", { name: "Varian" })).toBeNull();
    // The marker's item part is "_", so nothing in the newly opened group is highlighted.
    expect(tombol("Jadwal").className).not.toContain("bg-white");
    fireEvent.click(tombol("Pegawai"));
    expect(terbuka()).toEqual([]);
    expect(atur).not.toHaveBeenCalled();
    expect(tutup).not.toHaveBeenCalled();
  });

  it.each([
    ["Admin", ["Produk", "Daftar Produk"], "Produk|Daftar Produk"],
    ["Admin", ["Informasi"], "Informasi"],
    ["Kasir", ["Pengaturan", "Perangkat"], "Pengaturan|Perangkat"],
    ["Kasir", ["Kasir"], "Kasir"],
  ])("%s choosing %j sets %s and closes the menu at once", (tipe, taps, posisi) => {
    const { atur, tutup } = buka(tipe);
    for (const t of taps) fireEvent.click(tombol(t));
    expect(atur.mock.calls).toEqual([[posisi]]);
    expect(tutup).toHaveBeenCalledTimes(1);
    expect(palsu.argumen("api")).toEqual([]);
  });

  it.each([
    ["Kasir", ["Akhiri Sesi"], "Akhiri Sesi", "1200", 1200],
    ["Admin", ["Keluar", "Akhiri Sesi"], "Keluar|Akhiri Sesi", "-5,9", -5],
    ["Admin", ["Keluar", "Keluarkan Akun"], "Keluar|Keluarkan Akun", "", 0],
  ])("%s choosing %j asks for the cash, reports the end, then sets %s", async (tipe, taps, posisi, ketik, uang) => {
    vi.setSystemTime(new Date("2026-03-01T10:00:00.999Z"));
    const { atur, tutup } = buka(tipe);
    for (const t of taps) fireEvent.click(tombol(t));
    expect(atur).not.toHaveBeenCalled();
    expect(tutup).not.toHaveBeenCalled();
    await selesaiAnimasi();
    const kolom = screen.getByLabelText("Jumlah uang tunai");
    expect(document.getElementById("jendela")!.contains(kolom)).toBe(true);
    fireEvent.input(kolom, { target: { value: ketik } });
    vi.setSystemTime(new Date("2026-03-01T10:00:05.999Z"));
    fireEvent.click(tombol("Lanjutkan"));
    await vi.advanceTimersByTimeAsync(0);
    expect(palsu.argumen("api").map((a) => [a.alamat, JSON.stringify(a.muatan)])).toEqual([
      [
        SESI_SELESAI,
        JSON.stringify({
          ni: "sesi-1",
          "ni-tempat-usaha": "tempat-1",
          selesai: Date.UTC(2026, 2, 1, 10, 0, 5) / 1000,
          "uang-tunai": uang,
          catatan: null,
        }),
      ],
    ]);
    expect(atur.mock.calls).toEqual([[posisi]]);
    expect(tutup).toHaveBeenCalledTimes(1);
    await selesaiAnimasi();
    expect(screen.queryByLabelText("Jumlah uang tunai")).toBeNull();
  });

  it("a failed report does not stop the choice", async () => {
    tanganiApi(palsu, { [SESI_SELESAI]: () => GAGAL_API });
    const { atur } = buka("Kasir");
    fireEvent.click(tombol("Akhiri Sesi"));
    await selesaiAnimasi();
    fireEvent.click(tombol("Lanjutkan"));
    await vi.advanceTimersByTimeAsync(0);
    expect(atur.mock.calls).toEqual([["Akhiri Sesi"]]);
  });

  it("going back from the cash dialog keeps the menu open and ends nothing", async () => {
    const { atur, tutup } = buka("Kasir");
    fireEvent.click(tombol("Akhiri Sesi"));
    await selesaiAnimasi();
    fireEvent.click(tombol("Kembali"));
    await selesaiAnimasi();
    expect(screen.queryByLabelText("Jumlah uang tunai")).toBeNull();
    expect(tombol("Akhiri Sesi")).toBeTruthy();
    expect(atur).not.toHaveBeenCalled();
    expect(tutup).not.toHaveBeenCalled();
    expect(palsu.argumen("api")).toEqual([]);
  });

  it("Escape closes the menu, also while the cash dialog is shown, and ends nothing", async () => {
    const { atur, tutup } = buka("Admin");
    tekanEscape();
    expect(tutup).toHaveBeenCalledTimes(1);
    fireEvent.click(tombol("Keluar"));
    fireEvent.click(tombol("Keluarkan Akun"));
    await selesaiAnimasi();
    expect(document.activeElement).toBe(screen.getByLabelText("Jumlah uang tunai"));
    fireEvent.keyUp(document.activeElement!, { key: "Escape" });
    expect(tutup).toHaveBeenCalledTimes(2);
    expect(atur).not.toHaveBeenCalled();
    expect(palsu.argumen("api")).toEqual([]);
    fireEvent.keyUp(document, { key: "Enter" });
    expect(tutup).toHaveBeenCalledTimes(2);
  });
});
