import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../../server/alamat";
import { teksAtauKosong, objek } from "../../server/balasan";
import { ketik, kolom, simpan, simpanDitolak, tangkapKembali, tungguGalatBaca } from "../../testing/formulir";
import { GAGAL_API, bukaTampilan, muatanKe, teksNotifikasi, type BalasanUji, type PetaApi } from "../../testing/halaman";
import { BATAL, buatFormulirRekaman, periksaSesi, type Formulir, type PemilikRekaman } from "./formulirRekaman";
import { HalamanFormulir } from "./HalamanFormulir";
import { KolomIsian } from "../fields/KolomIsian";
import { bacaKunci } from "../host/penyimpanan";

// A small form on the kit: one record with a name and a note.
interface Catatan {
  nama: string;
  catatan: string;
}
const { satu: SATU, simpan: SIMPAN } = Alamat.manajemen.penyedia;
let formulir: Formulir<Catatan>;
let batal = false;
let pemilik: PemilikRekaman | undefined;
let hanyaBuat = false;

const bacaCatatan = (e: unknown) =>
  objek(e) ? { nama: teksAtauKosong(e.nama), catatan: teksAtauKosong(e.catatan) } : undefined;

function FormulirCatatan() {
  const f = buatFormulirRekaman<Catatan>({
    awal: { nama: "", catatan: "" },
    alamat: Alamat.manajemen.penyedia,
    ...(pemilik ? { pemilik } : {}),
    ...(hanyaBuat ? {} : { baca: bacaCatatan }),
    periksa: [periksaSesi, (r) => r.nama === "" && "Nama tidak boleh kosong", () => batal && BATAL, (r) => r.catatan === "" && "Catatan kosong"],
    muatan: (ni, niPemilik, r) => ({ ni, pemilik: niPemilik, ...r }),
  });
  formulir = f;
  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? "Tambah Catatan" : "Edit Catatan"}>
      <KolomIsian teks="Nama*" {...f.ikat("nama")} />
      <KolomIsian teks="Catatan" {...f.ikat("catatan")} />
    </HalamanFormulir>
  );
}

let kembali: ReturnType<typeof tangkapKembali>;
function buka(alamat: string, api: PetaApi, kunci: Record<string, string> = { Ni: "akun-1", NiTempatUsaha: "tu-1" }) {
  kembali = tangkapKembali();
  return bukaTampilan(FormulirCatatan, { alamat, api, kunci });
}

afterEach(() => {
  cleanup();
  batal = false;
  pemilik = undefined;
  hanyaBuat = false;
});

describe("buatFormulirRekaman", () => {
  it.each<[string, string, boolean]>([
    ["a route without ?ni", "/manajemen/catatan/edit", false],
    ["a form without a reader, which only creates, even on a route with ?ni", "/manajemen/catatan/edit?ni=c-1", true],
  ])("a new record (%s): nothing is read, it is sent with an empty id and the stored place, then one step back", async (_, alamat, tanpaPembaca) => {
    hanyaBuat = tanpaPembaca;
    const { palsu } = buka(alamat, { [SIMPAN]: () => [{ ni: "baru" }] });
    expect(screen.getByText("Tambah Catatan")).toBeTruthy();
    ketik("Nama *", "Budi");
    ketik("Catatan", "x");
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SATU)).toEqual([]);
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ni: "", pemilik: "tu-1", nama: "Budi", catatan: "x" }]);
  });

  it("an existing record: read behind the logo with the stored place, filled, sent back with its id", async () => {
    let jawab!: (v: unknown) => void;
    const { palsu } = buka("/manajemen/catatan/edit?ni=c-1", {
      [SATU]: () => new Promise((r) => (jawab = r)),
      [SIMPAN]: () => null,
    });
    await vi.waitFor(() => expect(jawab).toBeDefined());
    expect(document.querySelector("[data-memuat=logo]")).toBeTruthy();
    expect(screen.queryByLabelText("Nama *")).toBeNull();
    jawab([{ nama: "Lama", catatan: null }]);
    await vi.waitFor(() => expect(kolom("Nama *").value).toBe("Lama"));
    expect(screen.getByText("Edit Catatan")).toBeTruthy();
    expect(muatanKe(palsu, SATU)).toEqual([{ ni: "c-1", "ni-tempat-usaha": "tu-1" }]);
    ketik("Catatan", "baru");
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ni: "c-1", pemilik: "tu-1", nama: "Lama", catatan: "baru" }]);
  });

  it("a record of another owner is read under that owner's field and written with its id", async () => {
    pemilik = { bidang: "ni-akun", ni: () => bacaKunci({ kunci: "Ni" }) };
    const { palsu } = buka("/manajemen/catatan/edit?ni=c-1", { [SATU]: () => [{ nama: "Lama", catatan: "x" }], [SIMPAN]: () => null });
    await vi.waitFor(() => expect(kolom("Nama *").value).toBe("Lama"));
    expect(muatanKe(palsu, SATU)).toEqual([{ ni: "c-1", "ni-akun": "akun-1" }]);
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ni: "c-1", pemilik: "akun-1", nama: "Lama", catatan: "x" }]);
  });

  it.each<[string, BalasanUji]>([
    ["no connection", GAGAL_API],
    ["a message", "Data tidak ditemukan"],
    ["null", null],
    ["an empty list", []],
    ["the wrong shape", { nama: "x" }],
  ])("a read that gives %s shows the error view, and the form cannot be saved", async (_, satu) => {
    const { palsu } = buka("/manajemen/catatan/edit?ni=c-1", { [SATU]: () => satu, [SIMPAN]: () => null });
    await tungguGalatBaca("Nama *");
    expect(screen.getByText("Galat di /manajemen/catatan/edit")).toBeTruthy();
    formulir.simpan();
    await new Promise((r) => setTimeout(r, 10));
    expect(muatanKe(palsu, SIMPAN)).toEqual([]);
    expect(kembali).not.toHaveBeenCalled();
  });

  it.each<[string, Record<string, string>, string, string, string]>([
    ["no account: the session check comes first", {}, "", "", "Sesi tidak valid"],
    ["the name before the note", { Ni: "akun-1" }, "", "", "Nama tidak boleh kosong"],
    ["then the note", { Ni: "akun-1" }, "Budi", "", "Catatan kosong"],
  ])("a failing check (%s): red toast, nothing sent, the values and the buttons stay", async (_, kunci, nama, catatan, pesan) => {
    const { palsu } = buka("/manajemen/catatan/edit", { [SIMPAN]: () => null }, kunci);
    ketik("Nama *", nama);
    ketik("Catatan", catatan);
    await simpanDitolak(palsu, SIMPAN, pesan);
    expect(kolom("Nama *").value).toBe(nama);
    expect(screen.getByText("Simpan")).toBeTruthy();
    expect(kembali).not.toHaveBeenCalled();
  });

  it("a check that answers BATAL stops without a toast and gives the buttons back", async () => {
    batal = true;
    const { palsu } = buka("/manajemen/catatan/edit", { [SIMPAN]: () => null });
    ketik("Nama *", "Budi");
    simpan();
    await vi.waitFor(() => expect(screen.getByText("Simpan")).toBeTruthy());
    expect(teksNotifikasi()).toBeNull();
    expect(muatanKe(palsu, SIMPAN)).toEqual([]);
  });

  it.each<[string, BalasanUji, string]>([
    ["a server message", "Nama sudah dipakai", "Nama sudah dipakai"],
    ["the failure marker", GAGAL_API, "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s on save: red toast, the form stays filled, no step back", async (_, jawaban, pesan) => {
    buka("/manajemen/catatan/edit", { [SIMPAN]: () => jawaban });
    ketik("Nama *", "Budi");
    ketik("Catatan", "x");
    simpan();
    await vi.waitFor(() => expect(teksNotifikasi()).toBe(pesan));
    expect(kolom("Nama *").value).toBe("Budi");
    expect(screen.getByText("Simpan")).toBeTruthy();
    expect(kembali).not.toHaveBeenCalled();
  });

  it("pressed again (Enter, a click) while it is sent: one call, one step back; the spinner stands in for the buttons", async () => {
    let jawab!: (v: unknown) => void;
    const { palsu } = buka("/manajemen/catatan/edit", { [SIMPAN]: () => new Promise((r) => (jawab = r)) });
    ketik("Nama *", "Budi");
    ketik("Catatan", "x");
    const form = document.querySelector("form")!;
    fireEvent.submit(form);
    await vi.waitFor(() => expect(jawab).toBeDefined());
    expect(document.querySelector("[data-memuat-tombol]")).toBeTruthy();
    fireEvent.submit(form);
    formulir.simpan();
    jawab([{}]);
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)).toHaveLength(1);
  });
});
