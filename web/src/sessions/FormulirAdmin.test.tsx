import { fireEvent, screen } from "@solidjs/testing-library";
import type { Component } from "solid-js";
import { Alamat } from "../server/alamat";
import { ketik, kolom } from "../testing/formulir";
import {
  GAGAL_API,
  akhiriUji,
  bukaTampilan,
  muatanKe,
  sampai,
  setelahAnimasi,
  teksNotifikasi,
  type BalasanUji,
  type PetaApi,
} from "../testing/halaman";
import { kotakPin, masukkanPin, tombol } from "../testing/jendelaSesi";
import { FormulirAdmin } from "./FormulirAdmin";
import { HalamanPembuatanAdmin } from "./HalamanPembuatanAdmin";

let halaman: ReturnType<typeof bukaTampilan>;

function buka(halamanUji: Component, alamat: string, kunci: Record<string, string>, api: PetaApi) {
  halaman = bukaTampilan(halamanUji, { alamat, kunci, api });
}

// The dialogs' animations run on the timers.
beforeEach(() => vi.useFakeTimers());
afterEach(akhiriUji);

describe("HalamanPembuatanAdmin", () => {
  it.each<[string, BalasanUji]>([
    ["a list", [{ ni: "admin-1" }]],
    ["the failure marker", GAGAL_API],
    ["a server message", "Akun dibekukan"],
  ])("%s leads on to the place chooser without the prompt", async (_, cek) => {
    buka(HalamanPembuatanAdmin, "/pembuatan-admin", { Ni: "akun-1" }, { "/modul/akun/cek-admin-produk": () => cek });
    await sampai(() => expect(halaman.jalur()).toBe("/pemilihan-tempat-usaha"));
    expect(halaman.entriBaru()).toBe(0);
    expect(muatanKe(halaman.palsu, "/modul/akun/cek-admin-produk")).toEqual([{ ni: "akun-1", "admin-produk": "Marvoki" }]);
  });

  it.each<[string, BalasanUji]>([
    ["null", null],
    ["an empty list", []],
  ])("%s shows the prompt, whose tap opens the form as a new entry", async (_, cek) => {
    buka(HalamanPembuatanAdmin, "/pembuatan-admin", { Ni: "akun-1" }, { "/modul/akun/cek-admin-produk": () => cek });
    await sampai(() => screen.getByText("Langkah Pertama Menuju Bisnis Sukses!"));
    fireEvent.click(screen.getByText("Langkah Pertama Menuju Bisnis Sukses!"));
    await sampai(() => expect(halaman.jalur()).toBe("/manajemen/admin/edit"));
    expect(halaman.entriBaru()).toBe(1);
  });
});

describe("FormulirAdmin", () => {
  const bukaFormulir = (kunci: Record<string, string>, unggah: BalasanUji = null) =>
    buka(FormulirAdmin, "/manajemen/admin/edit", kunci, { [Alamat.akun.unggahAdmin]: () => unggah });
  const NAMA = "Nama pengguna *";

  it.each<[string, Record<string, string>, string, string, BalasanUji, string]>([
    ["no account", {}, "admin", "123456", null, "Sesi tidak valid"],
    ["an empty name, asked only after the PIN", { Ni: "akun-1" }, "", "123456", null, "Nama pengguna tidak boleh kosong"],
    ["an empty PIN", { Ni: "akun-1" }, "admin", "", null, "Pin tidak boleh kosong"],
    ["a server message", { Ni: "akun-1" }, "admin", "123456", "Nama sudah dipakai", "Nama sudah dipakai"],
    ["no connection", { Ni: "akun-1" }, "admin", "123456", GAGAL_API, "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s: red toast, the form keeps its values", async (_, kunci, nama, pin, unggah, pesan) => {
    bukaFormulir(kunci, unggah);
    ketik(NAMA, nama);
    fireEvent.click(screen.getByText("Simpan"));
    expect(kotakPin()).toHaveLength(6);
    expect(document.querySelector("[data-memuat-tombol]")).not.toBeNull();
    await masukkanPin(pin);
    await sampai(() => expect(teksNotifikasi()).toBe(pesan));
    await sampai(() => expect(kotakPin()).toHaveLength(0));
    expect(screen.getByText("Simpan")).toBeTruthy();
    expect(kolom(NAMA).value).toBe(nama);
    expect(halaman.toko.entri.has("NiPengguna")).toBe(false);
  });

  // An empty stored account id is still an account id: only a missing one is refused.
  it.each(["akun-1", ""])("with the stored account %j: sends a short PIN as it is and stores the account as Admin with no session", async (ni) => {
    bukaFormulir({ Ni: ni }, null);
    ketik(NAMA, "pemilik");
    fireEvent.submit(kolom(NAMA).form!);
    await masukkanPin("123");
    await sampai(() => expect(halaman.jalur()).toBe("/pemilihan-tempat-usaha"));
    expect(halaman.entriBaru()).toBe(0);
    expect(JSON.stringify(muatanKe(halaman.palsu, Alamat.akun.unggahAdmin))).toBe(
      `[{"ni":"${ni}","admin-produk":"Marvoki","nama-pengguna":"pemilik","pin":"123"}]`,
    );
    expect(halaman.toko.entri.get("NiPengguna")?.value).toEqual({ value: ni });
    expect(halaman.toko.entri.get("TipePengguna")?.value).toEqual({ value: "Admin" });
    expect(halaman.toko.entri.has("NiSesi")).toBe(false);
  });

  it("Kembali in the PIN dialog ends the busy state and sends nothing", async () => {
    bukaFormulir({ Ni: "akun-1" });
    fireEvent.click(screen.getByText("Simpan"));
    await setelahAnimasi();
    fireEvent.click(tombol("Kembali"));
    await sampai(() => expect(kotakPin()).toHaveLength(0));
    expect(screen.getByText("Simpan")).toBeTruthy();
    expect(halaman.palsu.argumen("api")).toEqual([]);
  });
});
