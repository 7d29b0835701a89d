import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { Alamat } from "../server/alamat";
import { bukaTampilan, muatanKe, type BalasanUji } from "../testing/halaman";
import { TampilanDaftarPegawai } from "./TampilanDaftarPegawai";

const DAFTAR = Alamat.manajemen.pegawai.daftar;
const tujuan = () => document.querySelector("[data-tujuan]")?.getAttribute("data-tujuan");

afterEach(cleanup);

describe("TampilanDaftarPegawai", () => {
  it("reads the place it was given once; cards in the server's order open the form with the employee's id", async () => {
    const [tempat, aturTempat] = createSignal("tu-1");
    const { palsu } = bukaTampilan(() => <TampilanDaftarPegawai ni-tempat-usaha={tempat()} />, {
      api: { [DAFTAR]: () => [{ ni: "pg-2", "nama-pengguna": "Sari" }, { ni: "pg-1", "nama-pengguna": "Andi" }] },
    });
    await vi.waitFor(() => expect(screen.getByText("Sari")).toBeTruthy());
    expect(Array.from(document.querySelectorAll("button.tombol-terang-biru")).map((b) => b.textContent)).toEqual([
      "Sari",
      "Andi",
      "Tambah Pegawai",
    ]);
    aturTempat("tu-2");
    await new Promise((r) => setTimeout(r, 10));
    expect(muatanKe(palsu, DAFTAR)).toEqual(["tu-1"]);
    fireEvent.click(screen.getByText("Andi"));
    await vi.waitFor(() => expect(tujuan()).toBe("/manajemen/pegawai/edit?ni=pg-1"));
  });

  it.each<[string, BalasanUji, boolean]>([
    ["null shows the empty state without the add button", null, true],
    ["an empty list shows only the add button", [], false],
  ])("%s", async (_, jawaban, kosong) => {
    bukaTampilan(() => <TampilanDaftarPegawai ni-tempat-usaha="tu-1" />, { api: { [DAFTAR]: () => jawaban } });
    await vi.waitFor(() => expect(document.querySelector("[data-memuat]")).toBeNull());
    expect(!!screen.queryByText("Wah, belum ada pegawai nih!")).toBe(kosong);
    expect(!!screen.queryByText("Tambah Pegawai")).toBe(!kosong);
    fireEvent.click(kosong ? screen.getByText("Wah, belum ada pegawai nih!") : screen.getByText("Tambah Pegawai"));
    await vi.waitFor(() => expect(tujuan()).toBe("/manajemen/pegawai/edit"));
  });
});
