import { fireEvent, render, screen, waitFor } from "@solidjs/testing-library";
import { describe, expect, it } from "vitest";
import type { InfoOs } from "../foundation/host/jembatan";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { kirimStruk } from "./kirimStruk";
import type { Perangkat } from "./perintahPerangkat";
import { TampilanPerangkat } from "./TampilanPerangkat";

const IZIN = ["plugin:portiva|check_permissions", "plugin:portiva|request_permissions"];

function buka(daftar: Perangkat[], awal: Record<string, string> = {}, os: Partial<InfoOs> = {}) {
  const palsu = pasangJembatanPalsu({ os });
  const toko = pasangPenyimpananPalsu(palsu, awal);
  palsu.tangani("plugin:portiva|daftar_perangkat", () => ({ data: daftar }));
  const tampilan = render(() => <TampilanPerangkat />);
  return { palsu, toko, tampilan };
}

function tersimpan(toko: PenyimpananPalsu): unknown {
  return toko.entri.get("MesinCetak")?.value;
}

/** The device buttons in the row, by their text. */
function tombolBaris(): string[] {
  const baris = document.querySelector("[data-baris-perangkat]");
  return [...(baris?.querySelectorAll("button") ?? [])].map((b) => b.textContent ?? "");
}

async function dibandingkan(palsu: JembatanPalsu): Promise<void> {
  await waitFor(() => expect(palsu.argumen("plugin:store|get").length).toBeGreaterThan(0));
  await new Promise((r) => setTimeout(r, 0));
}

const COM3 = { nama: "COM3", alamat: "COM3" };

describe("TampilanPerangkat", () => {
  it("nothing stored, one port: picking it shows it in the header, stores it and empties the row", async () => {
    const { palsu, toko } = buka([COM3]);
    await screen.findByText("Mesin Cetak Struk");
    expect(screen.getByText("Mesin cetak struk transaksi")).toBeTruthy();
    await waitFor(() => expect(tombolBaris()).toEqual(["COM3"]));
    expect(screen.getByText("Belum Diatur")).toBeTruthy();
    await waitFor(() => expect(palsu.argumen("plugin:store|delete")).toEqual([{ rid: 7, key: "MesinCetak" }]));

    fireEvent.click(screen.getByRole("button", { name: "COM3" }));
    expect(screen.queryByText("Belum Diatur")).toBeNull();
    expect(screen.getByText("COM3")).toBeTruthy();
    expect(tombolBaris()).toEqual([]);
    expect(screen.queryByText("Tidak ada mesin cetak yang terdaftar")).toBeNull();
    await waitFor(() => expect(tersimpan(toko)).toEqual({ value: "COM3" }));
    expect(JSON.parse(toko.berkas())).toEqual({ MesinCetak: { value: "COM3" } });
    expect(palsu.perintah().filter((c) => IZIN.includes(c))).toEqual([]);
  });

  it("shows a stored address by its device's name and keeps it", async () => {
    const dapur = { nama: "Printer Dapur", alamat: "/dev/ttyUSB0" };
    const { palsu, toko } = buka([dapur, COM3], { MesinCetak: "/dev/ttyUSB0" });
    await screen.findByText("Printer Dapur");
    await waitFor(() => expect(tombolBaris()).toEqual(["COM3"]));
    await dibandingkan(palsu);
    expect(palsu.argumen("plugin:store|delete")).toEqual([]);
    expect(tersimpan(toko)).toEqual({ value: "/dev/ttyUSB0" });
  });

  it("the only listed device being the choice leaves an empty row, not the no-printer text", async () => {
    buka([COM3], { MesinCetak: "COM3" });
    await screen.findByRole("button", { name: "Hapus mesin cetak" });
    expect(screen.getByText("COM3")).toBeTruthy();
    expect(document.querySelector("[data-baris-perangkat]")).not.toBeNull();
    expect(tombolBaris()).toEqual([]);
    expect(screen.queryByText("Tidak ada mesin cetak yang terdaftar")).toBeNull();
  });

  it.each([
    ["a stored printer that is not listed", [COM3], "COM9"],
    ["no serial port at all", [], "COM3"],
  ])("%s: the key is deleted and the card shows no choice", async (_, daftar, simpanan) => {
    const { palsu, toko } = buka(daftar, { MesinCetak: simpanan });
    await screen.findByText("Mesin Cetak Struk");
    await waitFor(() => expect(palsu.argumen("plugin:store|delete")).toEqual([{ rid: 7, key: "MesinCetak" }]));
    expect(toko.entri.has("MesinCetak")).toBe(false);
    expect(screen.getByText("Belum Diatur")).toBeTruthy();
    if (daftar.length === 0) expect(screen.getByText("Tidak ada mesin cetak yang terdaftar")).toBeTruthy();
  });

  it("the bin removes the choice; after leaving the view the next receipt goes nowhere", async () => {
    const { palsu, toko, tampilan } = buka([COM3], { MesinCetak: "COM3" });
    fireEvent.click(await screen.findByRole("button", { name: "Hapus mesin cetak" }));
    expect(screen.getByText("Belum Diatur")).toBeTruthy();
    expect(tombolBaris()).toEqual(["COM3"]);
    await waitFor(() => expect(toko.entri.has("MesinCetak")).toBe(false));
    tampilan.unmount();
    palsu.tangani("plugin:portiva|kirim", () => null);
    await kirimStruk([27, 64]);
    expect(palsu.argumen("plugin:portiva|kirim")).toEqual([]);
  });

  it("a pick made before the stored value was read is not undone by the comparison", async () => {
    const palsu = pasangJembatanPalsu();
    const toko = pasangPenyimpananPalsu(palsu);
    palsu.tangani("plugin:portiva|daftar_perangkat", () => ({ data: [COM3] }));
    let lepas: () => void = () => undefined;
    const tahan = new Promise<void>((r) => (lepas = r));
    let pertama = true;
    palsu.tangani("plugin:store|get", async () => {
      if (pertama) {
        pertama = false;
        await tahan;
      }
      return [null, false];
    });
    render(() => <TampilanPerangkat />);
    fireEvent.click(await screen.findByRole("button", { name: "COM3" }));
    await waitFor(() => expect(tersimpan(toko)).toEqual({ value: "COM3" }));
    lepas();
    await new Promise((r) => setTimeout(r, 0));
    expect(palsu.argumen("plugin:store|delete")).toEqual([]);
    expect(screen.getByText("COM3")).toBeTruthy();
  });

  it("a listing that fails or answers another shape shows the failure view", async () => {
    for (const jawab of [() => Promise.reject(new Error("boom")), () => ({ data: [{ nama: 1 }] })]) {
      const palsu = pasangJembatanPalsu();
      pasangPenyimpananPalsu(palsu);
      palsu.tangani("plugin:portiva|daftar_perangkat", jawab);
      const t = render(() => <TampilanPerangkat />);
      await screen.findByText(/^Galat di /);
      t.unmount();
    }
  });

  it.each([
    ["granted at once", ["granted"], true],
    ["granted after asking", ["denied", "granted"], true],
    ["refused", ["denied", "denied"], false],
  ])("mobile, permission %s", async (_, jawaban, tampil) => {
    const palsu = pasangJembatanPalsu({ os: { platform: "android" } });
    pasangPenyimpananPalsu(palsu);
    palsu.tangani("plugin:portiva|daftar_perangkat", () => ({ data: [COM3] }));
    const sisa = [...jawaban];
    palsu.tangani("plugin:portiva|check_permissions", () => ({ bluetooth: sisa.shift() }));
    palsu.tangani("plugin:portiva|request_permissions", () => ({ bluetooth: "prompt" }));
    render(() => <TampilanPerangkat />);
    expect(screen.getByText("Izin bluetooth belum diberikan")).toBeTruthy();
    const urutan = jawaban.length === 1 ? [IZIN[0]] : [IZIN[0], IZIN[1], IZIN[0]];
    await waitFor(() => expect(palsu.perintah().filter((c) => IZIN.includes(c))).toEqual(urutan));
    await new Promise((r) => setTimeout(r, 0));
    if (tampil) expect(await screen.findByRole("button", { name: "COM3" })).toBeTruthy();
    else expect(screen.getByText("Izin bluetooth belum diberikan")).toBeTruthy();
  });
});
