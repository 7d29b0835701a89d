import { fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { KolomIsian, type EntriPilihan } from "./KolomIsian";

function ketik(el: HTMLInputElement, nilai: string) {
  el.value = nilai;
  fireEvent.input(el);
}

/**
 * Renders an empty field `teks` with a unit select over `pilihan`, reporting picks to `atur` and
 * showing `nilaiPilihan` when given; gives the select.
 */
function bukaDenganPilihan(teks: string, pilihan: EntriPilihan[], atur: (nilai: string) => void, nilaiPilihan?: () => string) {
  render(() => (
    <KolomIsian teks={teks} nilai="" atur-nilai={() => {}} pilihan={pilihan} atur-nilai-pilihan={atur} nilai-pilihan={nilaiPilihan?.()} />
  ));
  return document.querySelector("select")!;
}

describe("KolomIsian", () => {
  it("calls atur-nilai with the starting text at creation, then at each change", () => {
    const aturNilai = vi.fn();
    const [nilai, aturNilaiLuar] = createSignal<string | number>(12);
    render(() => <KolomIsian teks="Jumlah" nilai={nilai()} atur-nilai={aturNilai} />);
    expect(aturNilai.mock.calls).toEqual([["12"]]);
    const input = screen.getByLabelText("Jumlah") as HTMLInputElement;
    expect(input.value).toBe("12");
    ketik(input, "123");
    expect(aturNilai).toHaveBeenLastCalledWith("123");
    aturNilaiLuar("7");
    expect(input.value).toBe("7");
    expect(aturNilai.mock.calls).toEqual([["12"], ["123"], ["7"]]);
  });

  it("draws a red ' *' for a required label, which rises onto the border once filled", () => {
    render(() => <KolomIsian teks="Harga*" nilai="" atur-nilai={() => {}} />);
    const label = document.querySelector("label")!;
    expect(label.textContent).toBe("Harga *");
    const bintang = label.querySelector("span")!;
    expect(bintang.textContent).toBe(" *");
    expect(bintang.classList.contains("text-red-500")).toBe(true);
    expect(label.classList.contains("top-1/2")).toBe(true);
    const input = screen.getByLabelText(/Harga/) as HTMLInputElement;
    expect(label.htmlFor).toBe(input.id);
    ketik(input, "5");
    expect(label.classList.contains("top-0")).toBe(true);
    expect(label.classList.contains("top-1/2")).toBe(false);
  });

  it.each(["date", "time"])("the label of a %s field stays on the border; its empty blank form is grey", (tipe) => {
    render(() => <KolomIsian teks="Tanggal mulai*" tipe={tipe} nilai="" atur-nilai={() => {}} />);
    expect(document.querySelector("label")!.classList.contains("top-0")).toBe(true);
    const input = document.querySelector("input")!;
    expect(input.classList.contains("text-gray-400")).toBe(true);
    ketik(input, tipe === "date" ? "2026-06-01" : "08:00");
    expect(input.classList.contains("text-gray-400")).toBe(false);
  });

  it("each field has its own id", () => {
    render(() => (
      <>
        <KolomIsian teks="A" nilai="" atur-nilai={() => {}} />
        <KolomIsian teks="B" nilai="" atur-nilai={() => {}} />
      </>
    ));
    expect(screen.getByLabelText("A").id).not.toBe(screen.getByLabelText("B").id);
  });

  it("hides the Rp prefix while empty and aligns the amount right", () => {
    render(() => <KolomIsian teks="Harga" nilai="" atur-nilai={() => {}} satuan="Rp" />);
    const input = screen.getByLabelText("Harga") as HTMLInputElement;
    const rp = document.querySelector("[data-satuan]")!;
    expect(rp.textContent).toBe("Rp");
    expect(rp.classList.contains("invisible")).toBe(true);
    expect(rp.classList.contains("left-4")).toBe(true);
    expect(input.classList.contains("text-right")).toBe(true);
    ketik(input, "1000");
    expect(rp.classList.contains("invisible")).toBe(false);
  });

  it("shows another unit at the right, always", () => {
    render(() => <KolomIsian teks="Berat" nilai="" atur-nilai={() => {}} satuan="kg" />);
    const kg = document.querySelector("[data-satuan]")!;
    expect(kg.classList.contains("right-4")).toBe(true);
    expect(kg.classList.contains("invisible")).toBe(false);
    expect(screen.getByLabelText("Berat").classList.contains("text-left")).toBe(true);
  });

  it("passes its attributes on and leaves absent ones unset", () => {
    let ref: HTMLInputElement | undefined;
    render(() => (
      <>
        <KolomIsian teks="Kode" nilai="" atur-nilai={() => {}} tipe="number" mode="numeric" pola="[0-9]+" min="0" kapital="off" class="w-38 kolom-isian-aktif" ref={(el) => (ref = el)} />
        <KolomIsian teks="Nama" nilai="" atur-nilai={() => {}} />
      </>
    ));
    const kode = screen.getByLabelText("Kode");
    expect(ref).toBe(kode);
    expect(kode.getAttribute("type")).toBe("number");
    expect(kode.getAttribute("inputmode")).toBe("numeric");
    expect(kode.getAttribute("pattern")).toBe("[0-9]+");
    expect(kode.getAttribute("min")).toBe("0");
    expect(kode.getAttribute("autocapitalize")).toBe("off");
    expect(kode.classList.contains("w-38")).toBe(true);
    const nama = screen.getByLabelText("Nama");
    for (const a of ["type", "inputmode", "pattern", "min", "autocapitalize"]) expect(nama.hasAttribute(a)).toBe(false);
    expect(nama.classList.contains("kolom-isian-aktif")).toBe(true);
  });

  it("is a text area when asked", () => {
    const aturNilai = vi.fn();
    render(() => <KolomIsian teks="Deskripsi" nilai="a" atur-nilai={aturNilai} textarea />);
    const area = screen.getByLabelText("Deskripsi") as HTMLTextAreaElement;
    expect(area.tagName).toBe("TEXTAREA");
    area.value = "ab";
    fireEvent.input(area);
    expect(aturNilai).toHaveBeenLastCalledWith("ab");
  });

  it("shows Persen and Rupiah as % and Rp, starts on the first choice and reports picks", () => {
    const aturPilihan = vi.fn();
    const select = bukaDenganPilihan(
      "Diskon",
      [
        { nama: "Persen", nilai: "Persen" },
        { nama: "Rupiah", nilai: "Rupiah" },
      ],
      aturPilihan,
    );
    expect(Array.from(select.options).map((o) => [o.text, o.value])).toEqual([
      ["%", "Persen"],
      ["Rp", "Rupiah"],
    ]);
    expect(select.selectedIndex).toBe(0);
    expect(screen.getByLabelText("Diskon").classList.contains("rounded-r-none")).toBe(true);
    select.value = "Rupiah";
    fireEvent.change(select);
    expect(aturPilihan).toHaveBeenCalledWith("Rupiah");
  });

  it("with nilai-pilihan the unit select shows that choice and follows it", () => {
    const [satuan, aturSatuan] = createSignal("Gram");
    const select = bukaDenganPilihan(
      "Jumlah",
      [
        { nama: "mg", nilai: "Miligram" },
        { nama: "g", nilai: "Gram" },
        { nama: "kg", nilai: "Kilogram" },
      ],
      aturSatuan,
      satuan,
    );
    expect(select.value).toBe("Gram");
    aturSatuan("Kilogram");
    expect(select.value).toBe("Kilogram");
  });
});
