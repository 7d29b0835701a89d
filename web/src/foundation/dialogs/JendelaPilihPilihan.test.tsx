import { fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { JendelaPilihPilihan, type DataJendelaPilihPilihan, type EntriPilih } from "./JendelaPilihPilihan";

const entri: EntriPilih[] = [
  { ni: "a", nama: "Ani" },
  { ni: "b", nama: "Budi" },
  { ni: "c", nama: "Citra" },
];

function buka(dipilih: string[]) {
  const aturForm = vi.fn<(d: string[]) => void>();
  const aturUlang = vi.fn();
  const [rekaman, aturRekaman] = createSignal<DataJendelaPilihPilihan<EntriPilih, string[]>>({
    judul: "Pilih Pegawai",
    pilihan: entri,
    dipilih,
    "atur-form": aturForm,
    "atur-ulang": aturUlang,
  });
  render(() => <JendelaPilihPilihan jendela-pilih-pilihan={rekaman} />);
  const kolom = (judul: string) =>
    Array.from(document.querySelectorAll(`[data-kolom="${judul}"] button`)).map((b) => b.textContent);
  return { aturForm, aturUlang, kolom, aturRekaman };
}

describe("JendelaPilihPilihan", () => {
  it("splits the entries in list order; taps move them; Lanjutkan hands back the choice and closes", () => {
    const { aturForm, aturUlang, kolom } = buka(["b"]);
    expect(screen.getByText("Pilih Pegawai")).toBeTruthy();
    expect(kolom("Dipilih")).toEqual(["Budi"]);
    expect(kolom("Pilihan")).toEqual(["Ani", "Citra"]);
    fireEvent.click(screen.getByText("Citra"));
    expect(kolom("Dipilih")).toEqual(["Budi", "Citra"]);
    fireEvent.click(screen.getByText("Budi"));
    expect(kolom("Dipilih")).toEqual(["Citra"]);
    expect(kolom("Pilihan")).toEqual(["Ani", "Budi"]);
    fireEvent.click(screen.getByText("Lanjutkan"));
    expect(aturForm).toHaveBeenCalledWith(["c"]);
    expect(aturUlang).toHaveBeenCalledTimes(1);
  });

  it("shows chosen entries in the order of pilihan, keeps unknown ids and appends taps", () => {
    const { aturForm, kolom } = buka(["c", "zz", "a"]);
    expect(kolom("Dipilih")).toEqual(["Ani", "Citra"]);
    fireEvent.click(screen.getByText("Budi"));
    fireEvent.click(screen.getByText("Lanjutkan"));
    expect(aturForm).toHaveBeenCalledWith(["c", "zz", "a", "b"]);
  });

  it("Kembali only closes, and the caller's later record changes do not reach the dialog", () => {
    const dipilih = ["a"];
    const { aturForm, aturUlang, kolom, aturRekaman } = buka(dipilih);
    fireEvent.click(screen.getByText("Budi"));
    fireEvent.click(screen.getByText("Ani"));
    aturRekaman((r) => ({ ...r, pilihan: [], dipilih: [] }));
    expect(kolom("Dipilih")).toEqual(["Budi"]);
    fireEvent.click(screen.getByText("Kembali"));
    expect(aturUlang).toHaveBeenCalledTimes(1);
    expect(aturForm).not.toHaveBeenCalled();
    expect(dipilih).toEqual(["a"]);
  });
});
