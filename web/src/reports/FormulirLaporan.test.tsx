import { fireEvent, screen, waitFor } from "@solidjs/testing-library";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Argumen } from "../foundation/host/jembatan";
import { Alamat } from "../server/alamat";
import { GAGAL_API, bukaTampilan, muatanKe, teksNotifikasi, type BalasanUji } from "../testing/halaman";
import { FormulirLaporan } from "./FormulirLaporan";

// The host hands a body that is not JSON to the page as a Uint8Array.
const ARSIP = Uint8Array.of(0x50, 0x4b, 0x05, 0x06, 0, 0, 255, 7);
const SIMPAN = "plugin:dialog|save";
const TULIS = "plugin:fs|write_file";
const BERITAHU = "plugin:notification|notify";

interface Opsi {
  laporan?: (muatan: unknown) => BalasanUji | Promise<BalasanUji>;
  kunci?: Record<string, string>;
  simpan?: (a: Argumen) => unknown;
  tulis?: (a: Argumen) => unknown;
  izin?: unknown;
}

function buka(o: Opsi = {}) {
  const h = bukaTampilan(() => <FormulirLaporan />, {
    api: { [Alamat.utama.laporan]: o.laporan ?? (() => ARSIP) },
    kunci: o.kunci,
  });
  h.palsu
    .tangani(SIMPAN, o.simpan ?? (() => "/home/budi/Unduhan/laporan.zip"))
    .tangani(TULIS, o.tulis ?? (() => null))
    .tangani("plugin:notification|is_permission_granted", () => o.izin ?? true)
    .tangani(BERITAHU, () => null);
  return h;
}

const kolom = (teks: string) => screen.getByLabelText(teks) as HTMLInputElement;
const isi = (teks: string, nilai: string) => fireEvent.input(kolom(teks), { target: { value: nilai } });
const unduh = () => fireEvent.click(screen.getByRole("button", { name: "Unduh Laporan" }));
const toast = () => document.querySelector<HTMLElement>("#notifikasi [role=status]");

async function toastMerah(teks: string) {
  await waitFor(() => expect(teksNotifikasi()).toBe(teks));
  expect(toast()?.classList.contains("bg-red-400")).toBe(true);
}

/** Lets pending replies and the page's reactions run. */
const tenang = () => new Promise((r) => setTimeout(r, 30));

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("FormulirLaporan: the range", () => {
  it("opens on today's UTC date: both fields, the end field's bounds, the payload and the proposed name", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-01-31T23:30:00Z"));
    const { palsu } = buka();
    expect(kolom("Dari tanggal").value).toBe("2025-01-31");
    expect(kolom("Sampai tanggal").value).toBe("2025-01-31");
    expect(kolom("Sampai tanggal").min).toBe("2025-01-31");
    expect(kolom("Sampai tanggal").max).toBe("2025-03-03");
    expect(kolom("Dari tanggal").type).toBe("date");

    unduh();
    await waitFor(() => expect(palsu.argumen(SIMPAN)).toHaveLength(1));
    const [muatan] = muatanKe(palsu, Alamat.utama.laporan);
    expect(Object.entries(muatan as object)).toEqual([
      ["ni-tempat-usaha", "tu-1"],
      ["dari", "2025-01-31"],
      ["sampai", "2025-01-31"],
    ]);
    expect(palsu.argumen(SIMPAN)[0]).toEqual({
      options: { defaultPath: "laporan-2025-01-31.zip", filters: [{ name: "Arsip", extensions: ["zip"] }] },
    });
  });

  it("moving the start pulls a later end back to the new bound, shown and sent", async () => {
    const { palsu } = buka();
    isi("Dari tanggal", "2025-01-10");
    isi("Sampai tanggal", "2025-02-10");
    expect(kolom("Sampai tanggal").max).toBe("2025-02-10");
    isi("Dari tanggal", "2025-01-05");
    expect(kolom("Sampai tanggal").value).toBe("2025-02-05");
    expect(kolom("Sampai tanggal").max).toBe("2025-02-05");
    unduh();
    await waitFor(() => expect(muatanKe(palsu, Alamat.utama.laporan)).toHaveLength(1));
    expect(muatanKe(palsu, Alamat.utama.laporan)[0]).toMatchObject({ dari: "2025-01-05", sampai: "2025-02-05" });
  });

  it("an emptied start takes the end field's bounds away", () => {
    buka();
    isi("Dari tanggal", "");
    expect(kolom("Sampai tanggal").hasAttribute("min")).toBe(false);
    expect(kolom("Sampai tanggal").hasAttribute("max")).toBe(false);
  });

  it.each([
    ["an end before the start", "2025-03-10", "2025-03-09"],
    ["an end past one month", "2025-03-10", "2025-04-11"],
  ])("%s is held back by the field's own check: nothing is sent, no toast", async (_, dari, sampai) => {
    const { palsu } = buka();
    isi("Dari tanggal", dari);
    isi("Sampai tanggal", sampai);
    unduh();
    await tenang();
    expect(muatanKe(palsu, Alamat.utama.laporan)).toEqual([]);
    expect(teksNotifikasi()).toBeNull();
    // Corrected, the same range goes out.
    isi("Sampai tanggal", dari);
    unduh();
    await waitFor(() => expect(muatanKe(palsu, Alamat.utama.laporan)).toHaveLength(1));
  });
});

describe("FormulirLaporan: sending", () => {
  it.each<[string, Opsi, () => void, string, boolean]>([
    ["no signed-in account", { kunci: { NiTempatUsaha: "tu-1" } }, () => undefined, "Sesi tidak valid", false],
    ["an emptied field", {}, () => isi("Sampai tanggal", ""), "Rentang waktu laporan belum ditentukan", false],
    ["an unreachable server", { laporan: () => GAGAL_API }, () => undefined, "Kesalahan server, silakan coba beberapa saat lagi", true],
    ["a range without sales", { laporan: () => null }, () => undefined, "Belum ada transaksi di rentang yang ditentukan", true],
    ["a server message", { laporan: () => "Tempat usaha tidak ditemukan" }, () => undefined, "Tempat usaha tidak ditemukan", true],
    ["a reply that is no archive", { laporan: () => [1, 2, 300] }, () => undefined, "Kesalahan server, silakan coba beberapa saat lagi", true],
  ])("%s: the red toast, no save dialog", async (_, opsi, siapkan, pesan, dikirim) => {
    const { palsu } = buka(opsi);
    siapkan();
    unduh();
    await toastMerah(pesan);
    expect(muatanKe(palsu, Alamat.utama.laporan)).toHaveLength(dikirim ? 1 : 0);
    expect(palsu.perintah()).not.toContain(SIMPAN);
    expect(screen.getByRole("button", { name: "Unduh Laporan" })).toBeTruthy();
  });

  it("saves the archive unchanged where the user chose, notifies with the proposed name and shows the green toast", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-06-02T08:00:00Z"));
    // The user typed another name than the proposed one.
    const { palsu } = buka({ simpan: () => "/tmp/lain.zip" });
    unduh();
    await waitFor(() => expect(teksNotifikasi()).toBe("Pengunduhan laporan berhasil"));
    expect(toast()?.classList.contains("bg-green-500")).toBe(true);
    expect(palsu.argumen(TULIS)).toEqual([{ path: "/tmp/lain.zip", data: new Uint8Array(ARSIP), options: {} }]);
    expect(palsu.argumen(TULIS)[0]!.data).toBeInstanceOf(Uint8Array);
    expect(palsu.argumen(BERITAHU)).toEqual([{ options: { title: "Pengunduhan laporan-2025-06-02.zip berhasil" } }]);
    // The notification comes before the toast.
    const urutan = palsu.perintah();
    expect(urutan.indexOf(BERITAHU)).toBeGreaterThan(urutan.indexOf(TULIS));
  });

  it.each<[string, unknown, string | undefined, boolean]>([
    ["the plugin refuses", false, undefined, false],
    ["the plugin's query fails", new Error("no service"), undefined, false],
    ["the page's permission is denied", true, "denied", false],
    ["the page's permission is granted", false, "granted", true],
  ])("%s: the file and the toast, a notification only when permitted", async (_, izin, halaman, diberitahu) => {
    if (halaman) vi.stubGlobal("Notification", { permission: halaman });
    const { palsu } = buka({
      izin: izin instanceof Error ? undefined : izin,
    });
    if (izin instanceof Error) {
      palsu.tangani("plugin:notification|is_permission_granted", () => {
        throw izin;
      });
    }
    unduh();
    await waitFor(() => expect(teksNotifikasi()).toBe("Pengunduhan laporan berhasil"));
    expect(palsu.argumen(TULIS)).toHaveLength(1);
    expect(palsu.argumen(BERITAHU)).toHaveLength(diberitahu ? 1 : 0);
  });

  it("a cancelled save dialog writes nothing and shows nothing", async () => {
    const { palsu } = buka({ simpan: () => null });
    unduh();
    await waitFor(() => expect(palsu.argumen(SIMPAN)).toHaveLength(1));
    await tenang();
    expect(palsu.perintah()).not.toContain(TULIS);
    expect(palsu.perintah()).not.toContain(BERITAHU);
    expect(teksNotifikasi()).toBeNull();
  });

  it.each<[string, Opsi, string]>([
    [
      "the file cannot be written",
      { tulis: () => { throw new Error("cannot open `/tmp/arsip`: Is a directory"); } },
      "Laporan gagal disimpan: cannot open `/tmp/arsip`: Is a directory",
    ],
    [
      "the save dialog cannot be shown",
      { simpan: () => { throw new Error("dialog: there is no display"); } },
      "Laporan gagal disimpan: dialog: there is no display",
    ],
  ])("%s: the red toast with the reason, no notification, no green toast", async (_, opsi, pesan) => {
    const { palsu } = buka(opsi);
    unduh();
    await toastMerah(pesan);
    await tenang();
    expect(palsu.perintah()).not.toContain(BERITAHU);
    expect(teksNotifikasi()).toBe(pesan);
  });

  it("while the request runs the spinner stands in for the button, a second press sends nothing, and the busy state ends before the dialog", async () => {
    let jawab: (v: unknown) => void = () => undefined;
    let tombolSaatDialog: boolean | undefined;
    const { palsu, container } = buka({
      laporan: () => new Promise((r) => (jawab = r)),
      simpan: () => {
        tombolSaatDialog = !!screen.queryByRole("button", { name: "Unduh Laporan" });
        return null;
      },
    });
    unduh();
    await waitFor(() => expect(muatanKe(palsu, Alamat.utama.laporan)).toHaveLength(1));
    expect(screen.queryByRole("button", { name: "Unduh Laporan" })).toBeNull();
    expect(container.querySelector("[data-memuat-tombol]")).not.toBeNull();
    expect(document.querySelector("#memuat [data-memuat-laporan]")).not.toBeNull();
    fireEvent.submit(container.querySelector("form")!);
    await tenang();
    expect(muatanKe(palsu, Alamat.utama.laporan)).toHaveLength(1);

    jawab(ARSIP);
    await waitFor(() => expect(palsu.argumen(SIMPAN)).toHaveLength(1));
    expect(tombolSaatDialog).toBe(true);
    expect(document.querySelector("#memuat [data-memuat-laporan]")).toBeNull();
  });
});
