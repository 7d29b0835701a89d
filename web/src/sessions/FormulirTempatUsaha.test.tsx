import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { pasangJembatan } from "../foundation/host/jembatan";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu } from "../testing/penyimpananPalsu";
import { masalahPertama } from "../foundation/kit/formulirRekaman";
import { FormulirTempatUsaha, PERIKSA_TEMPAT_USAHA } from "./FormulirTempatUsaha";
import { Alamat } from "../server/alamat";
import { NI_WILAYAH_AKAR, type IsianTempatUsaha } from "./tempatUsaha";
import { harapkanTersimpan, ketik, pilih, pilihan, simpan, simpanDitolak, tangkapKembali, tungguGalatBaca } from "../testing/formulir";
import { GAGAL_API, bukaHalaman, muatanKe, tanganiApi, teksNotifikasi, type BalasanUji } from "../testing/halaman";

const ALAMAT_UNGGAH_TEMPAT_USAHA = Alamat.manajemen.tempatUsaha.simpan;

const PNG = "iVBORw0KGgoAAAANSUhEUg";
vi.mock("../foundation/media/kodekanGambar", () => ({
  base64DariDataUrl: (d: string) => d.slice(d.indexOf(",") + 1),
  pngDariAlamat: () => Promise.reject(new Error("no picture server in tests")),
  pngDariBerkas: () => Promise.resolve("data:image/png;base64,iVBORw0KGgoAAAANSUhEUg"),
}));

const WILAYAH: Record<string, { ni: string; nama: string }[]> = {
  [NI_WILAYAH_AKAR]: [
    { ni: "p1", nama: "Jawa Barat" },
    { ni: "p2", nama: "Bali" },
  ],
  p1: [{ ni: "k1", nama: "Bandung" }],
  p2: [{ ni: "k2", nama: "Denpasar" }],
  k1: [{ ni: "c1", nama: "Coblong" }],
  k2: [{ ni: "c2", nama: "Sanur" }],
  c1: [{ ni: "d1", nama: "Dago" }],
  c2: [{ ni: "d2", nama: "Sanur Kaja" }],
};

let palsu: JembatanPalsu;
let kembali: ReturnType<typeof tangkapKembali>;

function buka(alamat: string, opsi: { kunci?: Record<string, string>; unggah?: BalasanUji; satu?: BalasanUji } = {}) {
  palsu = pasangJembatanPalsu();
  pasangPenyimpananPalsu(palsu, opsi.kunci ?? { Ni: "akun-1" });
  tanganiApi(palsu, {
    "/marvoki/manajemen/unduh-wilayah": (m) => WILAYAH[String(m)] ?? null,
    "/modul/marvoki/unduh-status-umum": () => ["Aktif", "Tutup"],
    "/marvoki/manajemen/unduh-satu-tempat-usaha": () => opsi.satu ?? GAGAL_API,
    [ALAMAT_UNGGAH_TEMPAT_USAHA]: () => (opsi.unggah === undefined ? null : opsi.unggah),
  });
  kembali = tangkapKembali();
  return bukaHalaman(FormulirTempatUsaha, alamat);
}

const pengganti = () => Array.from(document.querySelectorAll("[data-pengganti]")).map((e) => e.textContent);

async function isiAlamat() {
  await pilih("Pilih Provinsi *", "p1");
  await pilih("Pilih Kabupaten atau Kota *", "k1");
  await pilih("Pilih Kecamatan *", "c1");
  await pilih("Pilih Kelurahan atau Desa *", "d1");
}


describe("PERIKSA_TEMPAT_USAHA", () => {
  afterEach(() => pasangJembatan(undefined));
  const baik: IsianTempatUsaha = {
    "ni-wilayah": "d1",
    nama: "Tok",
    deskripsi: "",
    "alamat-surel": "a@b.c",
    "nomor-telepon": "",
    "detail-alamat": "",
    gambar: null,
    tipe: "",
  };
  it.each<[string, string | undefined, Partial<IsianTempatUsaha>, string | undefined]>([
    ["all pass with three characters", "akun", {}, undefined],
    ["no account first, before everything else", undefined, { nama: "", "alamat-surel": "", "ni-wilayah": "" }, "Sesi tidak valid"],
    ["a two-character name", "akun", { nama: "To", "alamat-surel": "", "ni-wilayah": "" }, "Nama tempat usaha minimum 3 karakter"],
    ["blanks count as characters", "akun", { nama: "   " }, undefined],
    ["UTF-16 code units: one emoji is two", "akun", { nama: "A😀" }, undefined],
    ["no e-mail before no village", "akun", { "alamat-surel": "", "ni-wilayah": "" }, "Alamat surel tidak boleh kosong"],
    ["the e-mail's form is not checked", "akun", { "alamat-surel": "x" }, undefined],
    ["no village", "akun", { "ni-wilayah": "" }, "Alamat belum lengkap (Provinsi sampai ke Kelurahan atau Desa)"],
    ["a picture still holding the server's id", "akun", { gambar: { sumber: "id-gambar", deskripsi: "" } }, "Gambar belum siap, silakan pilih ulang gambar"],
    ["a PNG picture", "akun", { gambar: { sumber: PNG, deskripsi: "x.png" } }, undefined],
  ])("%s", async (_, akun, ubah, pesan) => {
    pasangPenyimpananPalsu(pasangJembatanPalsu(), akun === undefined ? {} : { Ni: akun });
    expect(await masalahPertama(PERIKSA_TEMPAT_USAHA, { ...baik, ...ubah })).toBe(pesan);
  });
});

describe("FormulirTempatUsaha", () => {
  afterEach(() => {
    cleanup();
    pasangJembatan(undefined);
  });

  it("creates a place: ni and telephone empty, status None, keys in order, then one step back", async () => {
    buka("/manajemen/tempat-usaha/edit");
    expect(screen.getByText("Tambah Tempat Usaha")).toBeTruthy();
    ketik("Nama *", "Toko");
    ketik("Alamat surel *", "toko@contoh.id");
    await isiAlamat();
    simpan();
    await harapkanTersimpan(palsu, ALAMAT_UNGGAH_TEMPAT_USAHA, [
      {
        ni: "",
        "ni-akun": "akun-1",
        "ni-wilayah": "d1",
        nama: "Toko",
        deskripsi: "",
        "alamat-surel": "toko@contoh.id",
        "nomor-telepon": "",
        "detail-alamat": "",
        gambar: null,
        tipe: "None",
      },
    ]);
  });

  it("empties the lower levels when a higher one changes, and turns them back into placeholders", async () => {
    buka("/manajemen/tempat-usaha/edit");
    expect(pengganti()).toEqual(["Pilih Kabupaten atau Kota*", "Pilih Kecamatan*", "Pilih Kelurahan atau Desa*"]);
    await isiAlamat();
    expect(pengganti()).toEqual([]);

    await pilih("Pilih Provinsi *", "p2");
    await vi.waitFor(() => expect(pilihan("Pilih Kabupaten atau Kota *")?.querySelector('option[value="k2"]')).toBeTruthy());
    expect(pilihan("Pilih Kabupaten atau Kota *")?.value).toBe("");
    expect(pengganti()).toEqual(["Pilih Kecamatan*", "Pilih Kelurahan atau Desa*"]);

    await pilih("Pilih Kabupaten atau Kota *", "k2");
    await pilih("Pilih Kecamatan *", "c2");
    await pilih("Pilih Kelurahan atau Desa *", "d2");
    await pilih("Pilih Kecamatan *", ""); // the empty first option empties the village too
    expect(pengganti()).toEqual(["Pilih Kelurahan atau Desa*"]);

    ketik("Nama *", "Toko");
    ketik("Alamat surel *", "toko@contoh.id");
    await simpanDitolak(palsu, ALAMAT_UNGGAH_TEMPAT_USAHA, "Alamat belum lengkap (Provinsi sampai ke Kelurahan atau Desa)");

    await pilih("Pilih Provinsi *", "");
    expect(pengganti()).toEqual(["Pilih Kabupaten atau Kota*", "Pilih Kecamatan*", "Pilih Kelurahan atau Desa*"]);
  });

  it.each<[string, string]>([
    ["an unlisted status", "Dibekukan"],
    ["no status (None, the select's first choice)", "None"],
  ])("edits a place with %s: fills every field and the levels, loads their lists, sends the whole place back", async (_, tipe) => {
    const tersimpan = {
      "ni-wilayah": "d1",
      nama: "Toko Lama",
      deskripsi: "Toko di pojok",
      "alamat-surel": "lama@contoh.id",
      "nomor-telepon": "0812",
      "detail-alamat": "Jl. Dago 1",
      gambar: null,
      tipe,
    };
    buka("/manajemen/tempat-usaha/edit?ni=tu-1", {
      satu: [{ ...tersimpan, "ni-provinsi": "p1", "ni-kabupaten-atau-kota": "k1", "ni-kecamatan": "c1" }],
    });
    await vi.waitFor(() => expect(pilihan("Pilih Kelurahan atau Desa *")?.value).toBe("d1"));
    expect(screen.getByText("Tambah Tempat Usaha")).toBeTruthy();
    expect(["Nama *", "Deskripsi", "Alamat surel *", "Detail alamat"].map((l) => (screen.getByLabelText(l) as HTMLInputElement).value)).toEqual(
      ["Toko Lama", "Toko di pojok", "lama@contoh.id", "Jl. Dago 1"],
    );
    await vi.waitFor(() => expect(pilihan("Pilih status tempat usaha *")?.options.length).toBe(3));
    if (tipe === "None") expect(pilihan("Pilih status tempat usaha *")?.selectedIndex).toBe(0);
    expect(muatanKe(palsu, "/marvoki/manajemen/unduh-satu-tempat-usaha")).toEqual([{ ni: "tu-1", "ni-akun": "akun-1" }]);
    expect(muatanKe(palsu, "/marvoki/manajemen/unduh-wilayah")).toEqual([NI_WILAYAH_AKAR, "p1", "k1", "c1"]);
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalled());
    expect(muatanKe(palsu, ALAMAT_UNGGAH_TEMPAT_USAHA)).toEqual([{ ni: "tu-1", "ni-akun": "akun-1", ...tersimpan }]);
  });

  it("refuses a stored picture the picker could not re-encode; a chosen file is sent as PNG", async () => {
    buka("/manajemen/tempat-usaha/edit?ni=tu-1", {
      satu: [
        {
          "ni-wilayah": "d1",
          nama: "Toko",
          "alamat-surel": "a@b.c",
          gambar: { sumber: "gbr-1", deskripsi: "lama.png" },
          "ni-provinsi": "p1",
          "ni-kabupaten-atau-kota": "k1",
          "ni-kecamatan": "c1",
        },
      ],
    });
    await vi.waitFor(() => expect(pilihan("Pilih Kelurahan atau Desa *")?.value).toBe("d1"));
    await simpanDitolak(palsu, ALAMAT_UNGGAH_TEMPAT_USAHA, "Gambar belum siap, silakan pilih ulang gambar");

    const berkas = document.querySelector<HTMLInputElement>("input[type=file]")!;
    Object.defineProperty(berkas, "files", { value: [new File(["x"], "baru.png", { type: "image/png" })] });
    fireEvent.change(berkas);
    await vi.waitFor(() => expect(document.querySelector("img[alt='baru.png']")).toBeTruthy());
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalled());
    expect(muatanKe(palsu, ALAMAT_UNGGAH_TEMPAT_USAHA)[0]).toMatchObject({ gambar: { sumber: PNG, deskripsi: "baru.png" } });
  });

  it.each<[string, BalasanUji, string]>([
    ["a server message", "Nama sudah dipakai", "Nama sudah dipakai"],
    ["no connection", GAGAL_API, "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s on save: red toast, the values stay, no step back", async (_, unggah, pesan) => {
    buka("/manajemen/tempat-usaha/edit", { unggah });
    ketik("Nama *", "Toko");
    ketik("Alamat surel *", "toko@contoh.id");
    await isiAlamat();
    simpan();
    await vi.waitFor(() => expect(teksNotifikasi()).toBe(pesan));
    expect((screen.getByLabelText("Nama *") as HTMLInputElement).value).toBe("Toko");
    expect(screen.getByText("Simpan")).toBeTruthy();
    expect(kembali).not.toHaveBeenCalled();
  });

  it("without a stored account answers Sesi tidak valid and sends nothing", async () => {
    buka("/manajemen/tempat-usaha/edit", { kunci: {} });
    await simpanDitolak(palsu, ALAMAT_UNGGAH_TEMPAT_USAHA, "Sesi tidak valid");
  });

  it.each<[string, BalasanUji]>([
    ["no connection", GAGAL_API],
    ["a server message", "Tempat usaha tidak ditemukan"],
    ["nothing (204)", null],
    ["an empty list", []],
    ["a list of the wrong shape", ["x"]],
  ])("a read of the place to edit that gives %s shows the error view, and nothing can be saved", async (_, satu) => {
    buka("/manajemen/tempat-usaha/edit?ni=tu-1", { satu });
    await tungguGalatBaca("Nama *");
    expect(screen.getByText("Galat di /manajemen/tempat-usaha/edit")).toBeTruthy();
    fireEvent.keyDown(document.body, { key: "Enter" });
    await Promise.resolve();
    expect(muatanKe(palsu, ALAMAT_UNGGAH_TEMPAT_USAHA)).toEqual([]);
  });

  it("shows the logo while the place to edit is read", async () => {
    let jawab!: (v: unknown) => void;
    palsu = pasangJembatanPalsu();
    pasangPenyimpananPalsu(palsu, { Ni: "akun-1" });
    tanganiApi(palsu, {
      "/marvoki/manajemen/unduh-satu-tempat-usaha": () => new Promise((r) => (jawab = r)),
      "/marvoki/manajemen/unduh-wilayah": () => [],
      "/modul/marvoki/unduh-status-umum": () => [],
    });
    kembali = tangkapKembali();
    bukaHalaman(FormulirTempatUsaha, "/manajemen/tempat-usaha/edit?ni=tu-1");
    await vi.waitFor(() => expect(jawab).toBeDefined());
    expect(document.querySelector("[data-memuat=logo]")).toBeTruthy();
    expect(screen.queryByLabelText("Nama *")).toBeNull();
    jawab([{ nama: "Toko", "alamat-surel": "a@b.c" }]);
    await vi.waitFor(() => expect((screen.getByLabelText("Nama *") as HTMLInputElement).value).toBe("Toko"));
    expect(document.querySelector("[data-memuat=logo]")).toBeNull();
  });
});
