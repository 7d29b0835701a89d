import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../../server/alamat";
import { teksAtauKosong, teksNi, bacaDaftar, objek } from "../../server/balasan";
import { GAGAL_API, bukaTampilan, type BalasanUji } from "../../testing/halaman";
import { muatSumber } from "./sumber";
import { TampilanDaftar } from "./TampilanDaftar";

const DAFTAR = Alamat.manajemen.penyedia.daftar;
const FORMULIR = "/manajemen/penyedia/edit";
const baca = bacaDaftar((e) => (objek(e) ? { ni: teksNi(e.ni), nama: teksAtauKosong(e.nama) } : undefined));

function TampilanUji() {
  const daftar = muatSumber(() => ({ alamat: DAFTAR, muatan: "tu-1" }), baca);
  return (
    <TampilanDaftar
      sumber={daftar}
      formulir={FORMULIR}
      kosong={{ judul: "Belum ada penyedia", deskripsi: "Tambah penyedia" }}
      tambah="Tambah Penyedia"
    >
      {(p, i, buka) => (
        <button type="button" class="tombol-terang-biru" onClick={() => buka(p.ni)}>
          {`${i() + 1}. ${p.nama}`}
        </button>
      )}
    </TampilanDaftar>
  );
}

const tujuan = () => document.querySelector("[data-tujuan]")?.getAttribute("data-tujuan");
function buka(jawaban: BalasanUji) {
  const h = bukaTampilan(TampilanUji, { api: { [DAFTAR]: () => jawaban } });
  return h;
}

afterEach(cleanup);

describe("TampilanDaftar", () => {
  it("shows one card per entry in the server's order, and the fixed add button; a card opens its form", async () => {
    const { entriBaru } = buka([{ ni: "p/1", nama: "Sumber Jaya" }, { ni: "p2", nama: "Makmur" }]);
    await vi.waitFor(() => expect(screen.getByText("1. Sumber Jaya")).toBeTruthy());
    expect(screen.getByText("2. Makmur")).toBeTruthy();
    expect(screen.getByText("Tambah Penyedia").className).toContain("fixed right-16 bottom-16");
    fireEvent.click(screen.getByText("1. Sumber Jaya"));
    await vi.waitFor(() => expect(tujuan()).toBe(`${FORMULIR}?ni=p%2F1`));
    expect(entriBaru()).toBe(1);
  });

  // Each shows one way to a new record: what it shows, what it does not, and the text a tap opens the form from.
  it.each<[string, BalasanUji, string, string, string]>([
    ["an empty list shows only the add button, which opens", [], "Tambah Penyedia", "Belum ada penyedia", "Tambah Penyedia"],
    ["null shows the empty state without the add button; a tap on it opens", null, "Belum ada penyedia", "Tambah Penyedia", "Tambah penyedia"],
  ])("%s the form of a new record", async (_, jawaban, tampil, tidak, tekan) => {
    buka(jawaban);
    await vi.waitFor(() => expect(screen.getByText(tampil)).toBeTruthy());
    expect(screen.queryByText(tidak)).toBeNull();
    fireEvent.click(screen.getByText(tekan));
    await vi.waitFor(() => expect(tujuan()).toBe(FORMULIR));
  });

  it("a failure shows the error view and no add button", async () => {
    buka(GAGAL_API);
    await vi.waitFor(() => expect(screen.getByText("Galat di /utama")).toBeTruthy());
    expect(screen.queryByText("Tambah Penyedia")).toBeNull();
  });
});
