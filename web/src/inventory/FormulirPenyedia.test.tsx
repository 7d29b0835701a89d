import { cleanup, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { enterDi, harapkanTersimpan, ketik, kolom, pilih, pilihan, simpan, simpanDitolak, tangkapKembali, tungguGalatBaca } from "../testing/formulir";
import { GAGAL_API, bukaTampilan, muatanKe, type BalasanUji, type PetaApi } from "../testing/halaman";
import { FormulirPenyedia } from "./FormulirPenyedia";

const { satu: SATU, simpan: SIMPAN } = Alamat.manajemen.penyedia;
let kembali: ReturnType<typeof tangkapKembali>;

function buka(alamat: string, ubah: PetaApi = {}, kunci: Record<string, string> = { Ni: "akun-1", NiTempatUsaha: "tu-1" }) {
  kembali = tangkapKembali();
  return bukaTampilan(FormulirPenyedia, {
    alamat,
    kunci,
    api: { [Alamat.modul.statusUmum]: () => ["Aktif", "Nonaktif"], [SIMPAN]: () => ["p-baru"], ...ubah },
  });
}

afterEach(cleanup);

describe("FormulirPenyedia", () => {
  it("a new supplier with only a one-letter name saves (Enter), status sent empty, then one step back", async () => {
    const { palsu } = buka("/manajemen/penyedia/edit");
    expect(screen.getByText("Tambah Penyedia")).toBeTruthy();
    await vi.waitFor(() => expect(pilihan("Pilih status penyedia *")).toBeTruthy());
    ketik("Nama *", "A");
    enterDi("Nama *");
    // In the record's field order.
    await harapkanTersimpan(palsu, SIMPAN, [{
      ni: "",
      "ni-tempat-usaha": "tu-1",
      nama: "A",
      deskripsi: "",
      "alamat-surel": "",
      "nomor-telepon": "",
      "detail-alamat": "",
      tipe: "",
    }]);
  });

  it.each<[string, Record<string, string>, string]>([
    ["no account, before the empty name", { NiTempatUsaha: "tu-1" }, "Sesi tidak valid"],
    ["an empty name", { Ni: "akun-1", NiTempatUsaha: "tu-1" }, "Nama tidak boleh kosong"],
  ])("%s: the red toast, nothing sent", async (_, kunci, pesan) => {
    const { palsu } = buka("/manajemen/penyedia/edit", {}, kunci);
    ketik("Deskripsi", "pemasok susu");
    await simpanDitolak(palsu, SIMPAN, pesan);
    expect(kolom("Deskripsi").value).toBe("pemasok susu");
  });

  it("editing keeps the title, fills every field from the read and sends the whole record back with its id", async () => {
    const tersimpan = {
      nama: "PT Susu Segar",
      deskripsi: "Pemasok susu",
      "alamat-surel": "order@susu.id",
      "nomor-telepon": "0227654321",
      "detail-alamat": "Jl. Dago 1",
      tipe: "Aktif",
    };
    const { palsu } = buka("/manajemen/penyedia/edit?ni=p-1", { [SATU]: () => [{ ni: "p-1", ...tersimpan }] });
    await vi.waitFor(() => expect(kolom("Nama *").value).toBe("PT Susu Segar"));
    expect(["Deskripsi", "Alamat surel", "Nomor telepon", "Detail alamat"].map((l) => kolom(l).value)).toEqual(
      ["Pemasok susu", "order@susu.id", "0227654321", "Jl. Dago 1"],
    );
    expect(screen.getByText("Tambah Penyedia")).toBeTruthy();
    expect(muatanKe(palsu, SATU)).toEqual([{ ni: "p-1", "ni-tempat-usaha": "tu-1" }]);
    await vi.waitFor(() => expect(pilihan("Pilih status penyedia *")?.value).toBe("Aktif"));
    await pilih("Pilih status penyedia *", "Nonaktif");
    simpan();
    await vi.waitFor(() => expect(kembali).toHaveBeenCalledTimes(1));
    expect(muatanKe(palsu, SIMPAN)).toEqual([{ ni: "p-1", "ni-tempat-usaha": "tu-1", ...tersimpan, tipe: "Nonaktif" }]);
  });

  it.each<[string, BalasanUji]>([
    ["the failure marker", GAGAL_API],
    ["a message", "Penyedia tidak ditemukan"],
    ["null", null],
  ])("a single read that gives %s shows the error view with Mulai Ulang in place of the form", async (_, jawaban) => {
    buka("/manajemen/penyedia/edit?ni=p-1", { [SATU]: () => jawaban });
    await tungguGalatBaca("Nama *");
  });
});
