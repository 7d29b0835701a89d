import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import type { Component } from "solid-js";
import { Alamat } from "../server/alamat";
import { bukaTampilan, muatanKe, type BalasanUji } from "../testing/halaman";
import { TampilanBahanBaku } from "./TampilanBahanBaku";
import { TampilanPenyedia } from "./TampilanPenyedia";

interface Kasus {
  nama: string;
  tampilan: Component<{ "ni-tempat-usaha": string }>;
  daftar: string;
  formulir: string;
  tambah: string;
  kosong: string;
}

const KASUS: Kasus[] = [
  {
    nama: "suppliers",
    tampilan: TampilanPenyedia,
    daftar: Alamat.manajemen.penyedia.daftar,
    formulir: "/manajemen/penyedia/edit",
    tambah: "Tambah Penyedia",
    kosong: "Belum ada penyedia yang tersedia",
  },
  {
    nama: "raw materials",
    tampilan: TampilanBahanBaku,
    daftar: Alamat.manajemen.bahanBaku.daftar,
    formulir: "/manajemen/bahan-baku/edit",
    tambah: "Tambah Bahan baku",
    kosong: "Belum ada bahan baku yang tersedia",
  },
];

const tujuan = () => document.querySelector("[data-tujuan]")?.getAttribute("data-tujuan");
function buka(k: Kasus, jawaban: BalasanUji) {
  const V = k.tampilan;
  return bukaTampilan(() => <V ni-tempat-usaha="tu-9" />, { api: { [k.daftar]: () => jawaban } });
}

afterEach(cleanup);

describe.each(KASUS)("the list of $nama", (k) => {
  it("reads the place's list and shows one button per record in the server's order; a button opens its form", async () => {
    const { palsu } = buka(k, [{ ni: "x2", nama: "Zebra" }, { ni: "x1", nama: "Apel" }, { nama: "tanpa id" }]);
    await vi.waitFor(() => expect(screen.getByText("Zebra")).toBeTruthy());
    const nama = Array.from(document.querySelectorAll("button.tombol-terang-biru")).map((b) => b.textContent);
    expect(nama).toEqual(["Zebra", "Apel", k.tambah]);
    expect(muatanKe(palsu, k.daftar)).toEqual(["tu-9"]);
    fireEvent.click(screen.getByText("Apel"));
    await vi.waitFor(() => expect(tujuan()).toBe(`${k.formulir}?ni=x1`));
  });

  it("null shows the empty state without the add button; a tap opens the form of a new record", async () => {
    buka(k, null);
    await vi.waitFor(() => expect(screen.getByText(k.kosong)).toBeTruthy());
    expect(screen.queryByText(k.tambah)).toBeNull();
    fireEvent.click(screen.getByText(k.kosong));
    await vi.waitFor(() => expect(tujuan()).toBe(k.formulir));
  });

  it("an empty list shows only the add button, which opens the form of a new record", async () => {
    buka(k, []);
    await vi.waitFor(() => expect(screen.getByText(k.tambah)).toBeTruthy());
    fireEvent.click(screen.getByText(k.tambah));
    await vi.waitFor(() => expect(tujuan()).toBe(k.formulir));
  });
});
