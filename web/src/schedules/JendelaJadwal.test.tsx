// Local times are those of a fixed zone seven hours east of UTC.
(globalThis as unknown as { process: { env: Record<string, string> } }).process.env.TZ = "Asia/Jakarta";

import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { ketik, kolom, pilihan, pilihDi, simpan, simpanDitolak, tungguGalatBaca } from "../testing/formulir";
import { GAGAL_API, bukaTampilan, harapkanTerkirim, muatanKe, teksNotifikasi, type BalasanUji } from "../testing/halaman";
import { HARI_KERJA, jadwalPagi } from "../testing/jadwal";
import { JendelaJadwal } from "./JendelaJadwal";

const { satu: SATU, simpan: SIMPAN } = Alamat.manajemen.jadwal;
const PEGAWAI = Alamat.manajemen.pegawai.daftar;
const WIB = 7 * 3600;
/** Unix seconds of a local (UTC+7) wall time in 2026. */
const lokal = (b: number, t: number, jam: number, menit = 0) => Date.UTC(2026, b, t, jam, menit) / 1000 - WIB;

interface Opsi {
  ni?: string;
  kunci?: Record<string, string>;
  satu?: BalasanUji;
  pegawai?: BalasanUji;
  simpan?: BalasanUji;
}

let muatUlang: ReturnType<typeof vi.fn<() => void>>;
let tutup: ReturnType<typeof vi.fn<() => void>>;

function buka(o: Opsi = {}) {
  muatUlang = vi.fn<() => void>();
  tutup = vi.fn<() => void>();
  return bukaTampilan(
    () => <JendelaJadwal ni={o.ni ?? ""} ni-tempat-usaha="tu-1" muat-ulang={muatUlang} tutup={tutup} />,
    {
      kunci: o.kunci,
      api: {
        [SATU]: () => o.satu ?? GAGAL_API,
        [PEGAWAI]: () => (o.pegawai === undefined ? [{ ni: "pg-1", "nama-pengguna": "Sari" }, { ni: "pg-2", "nama-pengguna": "Andi" }] : o.pegawai),
        [SIMPAN]: () => (o.simpan === undefined ? ["j-baru"] : o.simpan),
      },
    },
  );
}

const pilihTipe = () => pilihan("Pilih tipe jadwal *")!;
const tipe = (nilai: string) => pilihDi(pilihTipe(), nilai);
const centang = (hari: string, nilai: boolean) => {
  if (kolom(hari).checked !== nilai) fireEvent.click(kolom(hari));
};
const ringkasan = () => Array.from(document.querySelectorAll("[data-ringkasan] li")).map((l) => l.textContent);

function isiPagi() {
  ketik("Nama *", "Pagi");
  ketik("Jam mulai *", "08:00");
  ketik("Jam selesai *", "16:00");
  ketik("Tanggal mulai *", "2026-06-01");
}

afterEach(cleanup);

describe("JendelaJadwal", () => {
  it("a new schedule: the defaults, the record in field order, then the list is fetched again and the dialog closes", async () => {
    const { palsu } = buka();
    expect(screen.getByText("Edit Jadwal")).toBeTruthy();
    expect(pilihTipe().value).toBe("Harian");
    expect(screen.queryByLabelText("Senin")).toBeNull();
    await vi.waitFor(() => expect(muatanKe(palsu, PEGAWAI)).toEqual(["tu-1"]));
    expect(muatanKe(palsu, SATU)).toEqual([]);
    isiPagi();
    expect(ringkasan()).toEqual(["Setiap hari", "Jam 08:00 - 16:00", "Dari 2026-06-01"]);
    simpan();
    await vi.waitFor(() => expect(tutup).toHaveBeenCalledTimes(1));
    expect(muatUlang).toHaveBeenCalledTimes(1);
    expect(teksNotifikasi()).toBeNull();
    harapkanTerkirim(palsu, SIMPAN, [jadwalPagi(lokal(5, 1, 8))]);
  });

  it.each<[string, Record<string, string>, () => void, string]>([
    ["no account id comes first", { NiTempatUsaha: "tu-1" }, () => undefined, "Sesi tidak valid"],
    ["an empty dialog stops at the name", { Ni: "akun-1" }, () => undefined, "Nama jadwal tidak boleh kosong"],
    [
      "Reset, then Simpan without a new start date",
      { Ni: "akun-1" },
      () => {
        isiPagi();
        fireEvent.click(screen.getByText("Reset"));
      },
      "Tanggal mulai tidak boleh kosong",
    ],
    [
      "weekly with every box cleared",
      { Ni: "akun-1" },
      () => {
        isiPagi();
        tipe("Mingguan");
        for (const h of ["Senin", "Selasa", "Rabu", "Kamis", "Jumat"]) centang(h, false);
      },
      "Harap pilih minimum satu hari",
    ],
    [
      "a pattern with a text for a number",
      { Ni: "akun-1" },
      () => {
        isiPagi();
        tipe("Pola");
        ketik("Jumlah hari kerja *", "2");
        ketik("Jumlah hari libur *", "-1");
      },
      "Hari kerja dan libur tidak valid",
    ],
  ])("a failing check (%s): red toast, nothing sent, the dialog stays", async (_, kunci, langkah, pesan) => {
    const { palsu } = buka({ kunci });
    langkah();
    await simpanDitolak(palsu, SIMPAN, pesan);
    expect(tutup).not.toHaveBeenCalled();
    expect(screen.getByText("Simpan")).toBeTruthy();
  });

  it("boxes cleared under Mingguan and then Harian: saved with all seven days false", async () => {
    const { palsu } = buka();
    isiPagi();
    tipe("Mingguan");
    for (const h of ["Senin", "Selasa", "Rabu", "Kamis", "Jumat"]) centang(h, false);
    centang("Minggu", true);
    expect(ringkasan()[0]).toBe("Setiap hari Minggu");
    centang("Minggu", false);
    tipe("Harian");
    simpan();
    await vi.waitFor(() => expect(tutup).toHaveBeenCalled());
    const [j] = muatanKe(palsu, SIMPAN) as { mingguan: Record<string, boolean>; tipe: string }[];
    expect(j!.tipe).toBe("Harian");
    expect(Object.values(j!.mingguan)).toEqual([false, false, false, false, false, false, false]);
  });

  it("the empty first type can be chosen: no day fields, sent with an empty tipe", async () => {
    const { palsu } = buka();
    isiPagi();
    tipe("Pola");
    expect(kolom("Jumlah hari kerja *")).toBeTruthy();
    tipe("");
    expect(screen.queryByLabelText("Jumlah hari kerja *")).toBeNull();
    expect(screen.queryByLabelText("Senin")).toBeNull();
    simpan();
    await vi.waitFor(() => expect(tutup).toHaveBeenCalled());
    expect(muatanKe(palsu, SIMPAN)).toMatchObject([{ tipe: "" }]);
  });

  it("an existing pattern shift over midnight: read back as 22:00 and 06:00, saved unchanged with the same times", async () => {
    const tersimpan = {
      ni: "j-1",
      "ni-tempat-usaha": "tu-1",
      "relasi-pegawai": ["pg-2"],
      nama: "Malam",
      mulai: lokal(5, 1, 22),
      durasi: -57600,
      tipe: "Pola",
      mingguan: null,
      pola: { kerja: 2, libur: 1 },
      kadaluwarsa: lokal(5, 30, 6),
    };
    const { palsu } = buka({ ni: "j-1", satu: [tersimpan], simpan: null });
    await vi.waitFor(() => expect(kolom("Nama *").value).toBe("Malam"));
    expect(muatanKe(palsu, SATU)).toEqual([{ ni: "j-1", "ni-tempat-usaha": "tu-1" }]);
    expect([kolom("Jam mulai *").value, kolom("Jam selesai *").value]).toEqual(["22:00", "06:00"]);
    expect([kolom("Tanggal mulai *").value, kolom("Tanggal selesai").value]).toEqual(["2026-06-01", "2026-06-30"]);
    expect([kolom("Jumlah hari kerja *").value, kolom("Jumlah hari libur *").value]).toEqual(["2", "1"]);
    expect(document.querySelector("[data-jumlah-pegawai]")?.textContent).toBe("1");
    expect(ringkasan()).toEqual(["Kerja 2 hari dan libur 1 hari", "Jam 22:00 - 06:00", "Dari 2026-06-01 sampai 2026-06-30"]);
    simpan();
    await vi.waitFor(() => expect(tutup).toHaveBeenCalled());
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ...tersimpan, mingguan: HARI_KERJA }]);
  });

  it("a stored end date before the start date: Simpan says why the save is blocked, and nothing is sent", async () => {
    const { palsu } = buka({
      ni: "j-1",
      satu: [{ nama: "Pagi", mulai: lokal(5, 10, 8), durasi: 28800, tipe: "Harian", kadaluwarsa: lokal(5, 1, 16) }],
    });
    await vi.waitFor(() => expect(kolom("Tanggal selesai").value).toBe("2026-06-01"));
    await simpanDitolak(palsu, SIMPAN, "Tanggal selesai tidak boleh sebelum 2026-06-10");
  });

  it.each<[string, BalasanUji]>([
    ["the failure marker", GAGAL_API],
    ["a message", "Jadwal tidak ditemukan"],
    ["null", null],
  ])("a read that gives %s shows the error view in place of the fields; Kembali closes", async (_, satu) => {
    buka({ ni: "j-1", satu });
    await tungguGalatBaca("Nama *");
    fireEvent.click(screen.getByText("Kembali"));
    expect(tutup).toHaveBeenCalledTimes(1);
  });

  it("dates: a later start date empties an earlier end date, an equal one stays", () => {
    buka();
    isiPagi();
    ketik("Tanggal selesai", "2026-06-10");
    expect(kolom("Tanggal selesai").min).toBe("2026-06-01");
    ketik("Tanggal mulai *", "2026-06-10");
    expect(kolom("Tanggal selesai").value).toBe("2026-06-10");
    ketik("Tanggal mulai *", "2026-06-11");
    expect(kolom("Tanggal selesai").value).toBe("");
  });

  it("Reset empties both dates and keeps the name, the times, the type, the day boxes and the employees", async () => {
    const tersimpan = {
      ni: "j-1",
      "ni-tempat-usaha": "tu-1",
      "relasi-pegawai": ["pg-2", "pg-1"],
      nama: "Malam",
      mulai: lokal(5, 1, 22),
      durasi: -57600,
      tipe: "Mingguan",
      mingguan: { senin: false, selasa: true, rabu: false, kamis: true, jumat: false, sabtu: true, minggu: true },
      pola: { kerja: 3, libur: 2 },
      kadaluwarsa: lokal(5, 30, 6),
    };
    const { palsu } = buka({ ni: "j-1", satu: [tersimpan], simpan: null });
    await vi.waitFor(() => expect(kolom("Nama *").value).toBe("Malam"));
    fireEvent.click(screen.getByText("Reset"));
    expect([kolom("Tanggal mulai *").value, kolom("Tanggal selesai").value]).toEqual(["", ""]);
    expect([kolom("Nama *").value, kolom("Jam mulai *").value, kolom("Jam selesai *").value]).toEqual(["Malam", "22:00", "06:00"]);
    expect(pilihTipe().value).toBe("Mingguan");
    expect(["Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"].map((h) => kolom(h).checked)).toEqual(
      [false, true, false, true, false, true, true],
    );
    expect(document.querySelector("[data-jumlah-pegawai]")?.textContent).toBe("2");
    simpan();
    await vi.waitFor(() => expect(teksNotifikasi()).toBe("Tanggal mulai tidak boleh kosong"));
    ketik("Tanggal mulai *", "2026-07-01");
    simpan();
    await vi.waitFor(() => expect(tutup).toHaveBeenCalled());
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ...tersimpan, mulai: lokal(6, 1, 22), kadaluwarsa: 0 }]);
  });

  it.each<[string, BalasanUji]>([
    ["has not arrived", new Promise(() => undefined)],
    ["is null", null],
    ["failed", GAGAL_API],
  ])("Pegawai when the employee list %s: a red toast, no picker", async (_, pegawai) => {
    buka({ pegawai });
    await new Promise((r) => setTimeout(r, 10));
    fireEvent.click(screen.getByText("Pegawai"));
    await vi.waitFor(() => expect(teksNotifikasi()).toBe("Tidak ada pegawai yang tersedia"));
    expect(screen.queryByText("Pilih Pegawai")).toBeNull();
  });

  it("an empty employee list opens the picker with no choices", async () => {
    buka({ pegawai: [] });
    await new Promise((r) => setTimeout(r, 10));
    fireEvent.click(screen.getByText("Pegawai"));
    await vi.waitFor(() => expect(screen.getByText("Pilih Pegawai")).toBeTruthy());
    expect(document.querySelector("[data-kolom=Pilihan]")?.children).toHaveLength(0);
  });

  it("the picker: the chosen ids in the order chosen replace relasi-pegawai", async () => {
    const { palsu } = buka({ pegawai: [{ ni: "pg-1", "nama-pengguna": "Sari" }, { ni: "pg-2", "nama-pengguna": "Andi" }, { ni: "pg-3", "nama-pengguna": "Dewi" }] });
    await new Promise((r) => setTimeout(r, 10));
    fireEvent.click(screen.getByText("Pegawai"));
    await vi.waitFor(() => expect(screen.getByText("Pilih Pegawai")).toBeTruthy());
    fireEvent.click(screen.getByText("Dewi"));
    fireEvent.click(screen.getByText("Sari"));
    fireEvent.click(screen.getByText("Lanjutkan"));
    await vi.waitFor(() => expect(document.querySelector("[data-jumlah-pegawai]")?.textContent).toBe("2"));
    isiPagi();
    simpan();
    await vi.waitFor(() => expect(tutup).toHaveBeenCalled());
    expect(muatanKe(palsu, SIMPAN)).toMatchObject([{ "relasi-pegawai": ["pg-3", "pg-1"] }]);
  });

  it.each<[string, BalasanUji, string]>([
    ["a server text", "Pegawai tidak ditemukan", "Pegawai tidak ditemukan"],
    ["the failure marker", GAGAL_API, "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s on save: red toast, every field kept, the dialog stays open", async (_, jawaban, pesan) => {
    buka({ simpan: jawaban });
    isiPagi();
    simpan();
    await vi.waitFor(() => expect(teksNotifikasi()).toBe(pesan));
    expect(kolom("Jam selesai *").value).toBe("16:00");
    expect(screen.getByText("Simpan")).toBeTruthy();
    expect(tutup).not.toHaveBeenCalled();
    expect(muatUlang).not.toHaveBeenCalled();
  });

  it("Kembali closes without sending", () => {
    const { palsu } = buka();
    isiPagi();
    fireEvent.click(screen.getByText("Kembali"));
    expect(tutup).toHaveBeenCalledTimes(1);
    expect(muatanKe(palsu, SIMPAN)).toEqual([]);
  });
});
