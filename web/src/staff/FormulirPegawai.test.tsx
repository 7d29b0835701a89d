import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { harapkanTersimpan, ketik, kolom, pilih, pilihan, simpan, tangkapKembali } from "../testing/formulir";
import { GAGAL_API, bukaTampilan, muatanKe, teksNotifikasi, type BalasanUji } from "../testing/halaman";
import { FormulirPegawai } from "./FormulirPegawai";

const { satu: SATU, simpan: SIMPAN } = Alamat.manajemen.pegawai;
const POSISI = Alamat.modul.tipePengguna;
const FORMULIR = "/manajemen/pegawai/edit";

let kembali: ReturnType<typeof tangkapKembali>;

interface Opsi {
  alamat?: string;
  kunci?: Record<string, string>;
  posisi?: BalasanUji;
  satu?: BalasanUji;
  simpan?: BalasanUji;
}

function buka(o: Opsi = {}) {
  kembali = tangkapKembali();
  return bukaTampilan(FormulirPegawai, {
    alamat: o.alamat ?? FORMULIR,
    kunci: o.kunci,
    api: {
      [POSISI]: () => (o.posisi === undefined ? ["Kasir", "Supervisor"] : o.posisi),
      [SATU]: () => o.satu ?? GAGAL_API,
      [SIMPAN]: () => (o.simpan === undefined ? ["pg-baru"] : o.simpan),
    },
  });
}

const pilihPosisi = () => pilihan("Pilih posisi pegawai *");
// The dialog in front: a closed one stays inert on the page while it leaves.
const dialogPin = () => document.querySelector<HTMLElement>("#jendela [data-lapisan]:not([inert])");
const kotakPin = () => Array.from(dialogPin()?.querySelectorAll<HTMLInputElement>("#kssp") ?? []);
const tombolPin = (teks: string) =>
  Array.from(dialogPin()?.querySelectorAll("button") ?? []).find((b) => b.textContent === teks)!;

/** Types `pin` into the PIN dialog's boxes (fewer digits leave boxes empty) and presses "Lanjutkan". */
async function masukkanPin(pin: string) {
  await vi.waitFor(() => expect(kotakPin()).toHaveLength(6));
  kotakPin().forEach((k, i) => (k.value = pin[i] ?? ""));
  fireEvent.click(tombolPin("Lanjutkan"));
}

async function isi(tipe: string, nama: string, surel: string, telepon = "") {
  if (tipe) await pilih("Pilih posisi pegawai *", tipe);
  ketik("Nama *", nama);
  ketik("Alamat surel *", surel);
  ketik("Nomor telepon", telepon);
}

afterEach(cleanup);

describe("FormulirPegawai", () => {
  it("a new employee: the position list, the PIN dialog, then the record in field order and one step back", async () => {
    const { palsu } = buka();
    expect(screen.getByText("Tambah Pegawai")).toBeTruthy();
    await vi.waitFor(() => expect(muatanKe(palsu, POSISI)).toEqual([undefined]));
    await isi("Supervisor", "Dewi", "dewi@contoh.id", "0812");
    simpan();
    await vi.waitFor(() => expect(screen.getByText(
      "Untuk melanjutkan, silakan masukkan PIN pegawai. PIN ini menjaga keamanan akun pegawai ketika lapor masuk (check-in).",
    )).toBeTruthy());
    expect(screen.getByText("Masukkan PIN keamanan")).toBeTruthy();
    expect(document.querySelector("[data-memuat-tombol]")).toBeTruthy();
    await masukkanPin("654321");
    await harapkanTersimpan(palsu, SIMPAN, [
      {
        ni: "",
        "ni-tempat-usaha": "tu-1",
        "nama-pengguna": "Dewi",
        "alamat-surel": "dewi@contoh.id",
        "nomor-telepon": "0812",
        pin: "654321",
        tipe: "Supervisor",
      },
    ]);
  });

  it.each<[string, [string, string, string], string | null]>([
    ["no position before anything else", ["", "", ""], "Posisi pegawai belum ditentukan"],
    ["then the name", ["Kasir", "", ""], "Nama tidak boleh kosong"],
    ["then the e-mail", ["Kasir", "Dewi", ""], "Alamat surel tidak boleh kosong"],
    ["a single blank is an e-mail: the PIN is asked for", ["Kasir", "Dewi", " "], null],
  ])("save checks: %s", async (_, [tipe, nama, surel], pesan) => {
    const { palsu } = buka();
    await isi(tipe, nama, surel);
    simpan();
    if (pesan === null) {
      await vi.waitFor(() => expect(kotakPin()).toHaveLength(6));
      expect(teksNotifikasi()).toBeNull();
    } else {
      await vi.waitFor(() => expect(teksNotifikasi()).toBe(pesan));
      expect(kotakPin()).toHaveLength(0);
      expect(screen.getByText("Simpan")).toBeTruthy();
      expect(kolom("Nama *").value).toBe(nama);
    }
    expect(muatanKe(palsu, SIMPAN)).toEqual([]);
  });

  it.each<[string, Record<string, string>, string, string | null]>([
    ["a full PIN is sent", { Ni: "akun-1", NiTempatUsaha: "tu-1" }, "123456", null],
    ["a shorter text is sent unchanged", { Ni: "akun-1", NiTempatUsaha: "tu-1" }, "12", null],
    ["an empty PIN is refused", { Ni: "akun-1", NiTempatUsaha: "tu-1" }, "", "Pin tidak boleh kosong"],
    ["no account id, after the dialog", { NiTempatUsaha: "tu-1" }, "123456", "Sesi tidak valid"],
    ["no account id comes before the empty PIN", { NiTempatUsaha: "tu-1" }, "", "Sesi tidak valid"],
    ["no stored place is sent as the empty text", { Ni: "akun-1" }, "9", null],
  ])("the PIN: %s", async (_, kunci, pin, pesan) => {
    const { palsu } = buka({ kunci });
    await isi("Kasir", "Dewi", "d@x.id");
    simpan();
    await masukkanPin(pin);
    if (pesan === null) {
      await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
      const [sent] = muatanKe(palsu, SIMPAN) as Record<string, unknown>[];
      expect(sent).toMatchObject({ pin, "ni-tempat-usaha": kunci.NiTempatUsaha ?? "" });
    } else {
      await vi.waitFor(() => expect(teksNotifikasi()).toBe(pesan));
      expect(muatanKe(palsu, SIMPAN)).toEqual([]);
      expect(screen.getByText("Simpan")).toBeTruthy();
    }
  });

  it("closing the PIN dialog sends nothing and gives the buttons back; the next save asks again", async () => {
    const { palsu } = buka();
    await isi("Kasir", "Dewi", "d@x.id");
    simpan();
    await vi.waitFor(() => expect(kotakPin()).toHaveLength(6));
    fireEvent.click(tombolPin("Kembali"));
    await vi.waitFor(() => expect(screen.getByText("Simpan")).toBeTruthy());
    expect(teksNotifikasi()).toBeNull();
    expect(muatanKe(palsu, SIMPAN)).toEqual([]);
    simpan();
    await masukkanPin("111111");
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
  });

  it("an existing employee: filled from the read (no telephone, no PIN), saved again only with a new PIN", async () => {
    const { palsu } = buka({
      alamat: `${FORMULIR}?ni=pg-1`,
      satu: [{ ni: "pg-1", "nama-pengguna": "Sari", "alamat-surel": "sari@x.id", "nomor-telepon": null, pin: "999999", tipe: "Supervisor" }],
      simpan: null,
    });
    await vi.waitFor(() => expect(kolom("Nama *").value).toBe("Sari"));
    expect(screen.getByText("Edit Pegawai")).toBeTruthy();
    expect(muatanKe(palsu, SATU)).toEqual([{ ni: "pg-1", "ni-tempat-usaha": "tu-1" }]);
    expect(kolom("Nomor telepon").value).toBe("");
    await vi.waitFor(() => expect(pilihPosisi()?.value).toBe("Supervisor"));
    expect(document.body.innerHTML).not.toContain("999999");
    simpan();
    await masukkanPin("");
    await vi.waitFor(() => expect(teksNotifikasi()).toBe("Pin tidak boleh kosong"));
    simpan();
    await masukkanPin("4321");
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)).toEqual([
      {
        ni: "pg-1",
        "ni-tempat-usaha": "tu-1",
        "nama-pengguna": "Sari",
        "alamat-surel": "sari@x.id",
        "nomor-telepon": "",
        pin: "4321",
        tipe: "Supervisor",
      },
    ]);
  });

  it.each<[string, BalasanUji, string]>([
    ["a server text", "Alamat surel sudah dipakai", "Alamat surel sudah dipakai"],
    ["the failure marker", GAGAL_API, "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s on save: red toast, the values stay, no step back", async (_, jawaban, pesan) => {
    buka({ simpan: jawaban });
    await isi("Kasir", "Dewi", "d@x.id");
    simpan();
    await masukkanPin("123456");
    await vi.waitFor(() => expect(teksNotifikasi()).toBe(pesan));
    expect(kolom("Nama *").value).toBe("Dewi");
    expect(kembali).not.toHaveBeenCalled();
  });

  it.each<[string, BalasanUji, string]>([
    ["failed", GAGAL_API, "Mulai Ulang"],
    ["null", null, "Tidak ada data"],
  ])("a position list that %s stands in place of the select, and no position can be chosen", async (_, posisi, teks) => {
    buka({ posisi });
    await vi.waitFor(() => expect(screen.getByText(teks)).toBeTruthy());
    expect(pilihPosisi()).toBeUndefined();
    await isi("", "Dewi", "d@x.id");
    simpan();
    await vi.waitFor(() => expect(teksNotifikasi()).toBe("Posisi pegawai belum ditentukan"));
  });
});
