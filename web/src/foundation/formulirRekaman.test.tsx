import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { TeksAtauKosong, objek } from "../server/balasan";
import { PanggilApi } from "../server/panggilApi";
import { GAGAL_API, bukaTampilan, muatanKe, teksNotifikasi, type JawabanUji, type PetaApi } from "../testing/halaman";
import { BATAL, buatFormulirRekaman, periksaSesi, permintaanSatu, type Formulir } from "./formulirRekaman";
import { HalamanFormulir } from "./HalamanFormulir";
import { KolomIsian } from "./KolomIsian";

// A small form on the kit: one record with a name and a note.
interface Catatan {
  nama: string;
  catatan: string;
}
const { satu: SATU, simpan: SIMPAN } = Alamat.manajemen.penyedia;
let formulir: Formulir<Catatan>;
let batal = false;

function FormulirCatatan() {
  const f = buatFormulirRekaman<Catatan>({
    awal: { nama: "", catatan: "" },
    baca: {
      permintaan: permintaanSatu(Alamat.manajemen.penyedia),
      rekaman: (e) => (objek(e) ? { nama: TeksAtauKosong(e.nama), catatan: TeksAtauKosong(e.catatan) } : undefined),
    },
    periksa: [periksaSesi, (r) => r.nama === "" && "Nama tidak boleh kosong", () => batal && BATAL, (r) => r.catatan === "" && "Catatan kosong"],
    kirim: (r, ni) => PanggilApi({ alamat: SIMPAN, muatan: { ni, ...r } }),
  });
  formulir = f;
  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? "Tambah Catatan" : "Edit Catatan"}>
      <KolomIsian teks="Nama*" nilai={f.rekaman.nama} atur-nilai={(v) => f.atur("nama", v)} />
      <KolomIsian teks="Catatan" nilai={f.rekaman.catatan} atur-nilai={(v) => f.atur("catatan", v)} />
    </HalamanFormulir>
  );
}

let kembali: ReturnType<typeof vi.spyOn>;
function buka(alamat: string, api: PetaApi, kunci: Record<string, string> = { Ni: "akun-1", NiTempatUsaha: "tu-1" }) {
  kembali = vi.spyOn(window.history, "back").mockImplementation(() => undefined);
  return bukaTampilan(FormulirCatatan, { alamat, api, kunci });
}
const kolom = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
function ketik(label: string, teks: string) {
  kolom(label).value = teks;
  fireEvent.input(kolom(label));
}
const simpan = () => fireEvent.click(screen.getByText("Simpan"));

afterEach(() => {
  cleanup();
  kembali.mockRestore();
  batal = false;
});

describe("buatFormulirRekaman", () => {
  it("a new record: nothing is read, it is sent with an empty id, then one step back", async () => {
    const { palsu } = buka("/manajemen/catatan/edit", { [SIMPAN]: () => [{ ni: "baru" }] });
    expect(screen.getByText("Tambah Catatan")).toBeTruthy();
    ketik("Nama *", "Budi");
    ketik("Catatan", "x");
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SATU)).toEqual([]);
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ni: "", nama: "Budi", catatan: "x" }]);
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
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ni: "c-1", nama: "Lama", catatan: "baru" }]);
  });

  it.each<[string, JawabanUji]>([
    ["no connection", GAGAL_API],
    ["a message", "Data tidak ditemukan"],
    ["null", null],
    ["an empty list", []],
    ["the wrong shape", { nama: "x" }],
  ])("a read that gives %s shows the error view, and the form cannot be saved", async (_, satu) => {
    const { palsu } = buka("/manajemen/catatan/edit?ni=c-1", { [SATU]: () => satu, [SIMPAN]: () => null });
    await vi.waitFor(() => expect(screen.getByText("Mulai Ulang")).toBeTruthy());
    expect(screen.getByText("Galat di /manajemen/catatan/edit")).toBeTruthy();
    expect(screen.queryByLabelText("Nama *")).toBeNull();
    expect(screen.queryByText("Simpan")).toBeNull();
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
    simpan();
    await vi.waitFor(() => expect(teksNotifikasi()).toBe(pesan));
    expect(muatanKe(palsu, SIMPAN)).toEqual([]);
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

  it.each<[string, JawabanUji, string]>([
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
