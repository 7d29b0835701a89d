import { cleanup, screen } from "@solidjs/testing-library";
import { Alamat } from "../../server/alamat";
import { enterDi, simpan } from "../../testing/formulir";
import { bukaTampilan, muatanKe, teksNotifikasi, tunggu } from "../../testing/halaman";
import { buatFormulirRekaman } from "../kit/formulirRekaman";
import { HalamanFormulir } from "../kit/HalamanFormulir";
import { KolomBilangan } from "./KolomBilangan";
import { KolomIsian } from "./KolomIsian";

// A form whose fields hold what a server may send: a fraction in a whole-number field, an end
// date before its earliest, a code that its pattern refuses.
interface Isian {
  stok: number;
  "tanggal-selesai": string;
  kode: string;
}
const ALAMAT = Alamat.manajemen.penyedia;
const terkirim = (palsu: ReturnType<typeof buka>["palsu"]) => muatanKe(palsu, ALAMAT.simpan);

function buka(isi: Partial<Isian>) {
  const Formulir = () => {
    const f = buatFormulirRekaman<Isian>({
      awal: { stok: 5, "tanggal-selesai": "2026-06-10", kode: "A1", ...isi },
      alamat: ALAMAT,
      periksa: [],
      muatan: (_, __, r) => r,
      selesai: () => undefined,
    });
    return (
      <HalamanFormulir formulir={f} judul="Uji">
        <KolomBilangan teks="Stok" nilai={f.rekaman.stok} atur-nilai={(n) => f.atur("stok", n)} />
        <KolomIsian
          teks="Tanggal selesai"
          tipe="date"
          min="2026-06-05"
          nilai={f.rekaman["tanggal-selesai"]}
          atur-nilai={(v) => f.atur("tanggal-selesai", v)}
        />
        <KolomIsian teks="Kode*" pola="[A-Z][0-9]" nilai={f.rekaman.kode} atur-nilai={(v) => f.atur("kode", v)} />
      </HalamanFormulir>
    );
  };
  return bukaTampilan(Formulir, { api: { [ALAMAT.simpan]: () => ["ok"] } });
}

afterEach(cleanup);

describe("a save that a field's own constraint blocks", () => {
  it.each<[string, Partial<Isian>, string]>([
    ["a fraction in a whole-number field", { stok: 12.5 }, "Stok harus berupa bilangan bulat"],
    ["a date before the field's earliest", { "tanggal-selesai": "2026-06-01" }, "Tanggal selesai tidak boleh sebelum 2026-06-05"],
    ["a text its pattern refuses", { kode: "1A" }, "Kode tidak valid"],
    ["two refused fields: the first is named", { stok: 0.5, kode: "1A" }, "Stok harus berupa bilangan bulat"],
  ])("%s: Simpan and Enter both name the field and say why, and nothing is sent", async (_, isi, pesan) => {
    const pertama = buka(isi);
    simpan();
    await tunggu(() => expect(teksNotifikasi()).toBe(pesan));
    expect(terkirim(pertama.palsu)).toEqual([]);
    cleanup();
    const { palsu } = buka(isi);
    enterDi("Kode *");
    await tunggu(() => expect(teksNotifikasi()).toBe(pesan));
    expect(terkirim(palsu)).toEqual([]);
    expect(screen.getByText("Simpan")).toBeTruthy();
  });

  it("fields that hold what they allow save", async () => {
    const { palsu } = buka({});
    simpan();
    await tunggu(() => expect(terkirim(palsu)).toHaveLength(1));
  });
});
