import { cleanup, fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { KolomBilangan } from "./KolomBilangan";

function buka(awal: number) {
  const [nilai, aturNilai] = createSignal(awal);
  const atur = vi.fn((n: number) => aturNilai(n));
  render(() => <KolomBilangan teks="Stok" nilai={nilai()} atur-nilai={atur} />);
  const kolom = screen.getByLabelText("Stok") as HTMLInputElement;
  const ketik = (teks: string) => {
    kolom.value = teks;
    fireEvent.input(kolom);
  };
  return { nilai, aturNilai, atur, kolom, ketik };
}

afterEach(cleanup);

describe("KolomBilangan", () => {
  it("is a number field with the numeric keyboard and the whole-number pattern", () => {
    const { kolom } = buka(0);
    expect([kolom.type, kolom.inputMode, kolom.pattern]).toEqual(["number", "numeric", "[0-9]+"]);
  });

  it.each<[string, number, string]>([
    ["12", 12, "12"],
    ["007", 7, "7"],
    ["0", 0, ""],
    ["", 0, ""],
  ])("typing %j sets %i and shows %j", (teks, n, tampil) => {
    const { nilai, kolom, ketik } = buka(5);
    ketik(teks);
    expect(nilai()).toBe(n);
    expect(kolom.value).toBe(tampil);
  });

  it("a negative number is kept for the form's check but shown empty", () => {
    const { nilai, kolom, ketik } = buka(5);
    kolom.type = "text"; // jsdom empties a number input that holds a sign being typed
    ketik("-3");
    expect(nilai()).toBe(-3);
    expect(kolom.value).toBe("");
    expect(nilai()).toBe(-3);
  });

  it.each<[number, string]>([
    [12, "12"],
    [0, ""],
    [-4, ""],
  ])("a value of %i from the form shows %j and is left as it is", (n, tampil) => {
    const { nilai, atur, kolom } = buka(n);
    expect(kolom.value).toBe(tampil);
    expect(atur).not.toHaveBeenCalled();
    expect(nilai()).toBe(n);
  });

  it("follows a value the form sets later (a record read)", () => {
    const { aturNilai, kolom } = buka(0);
    aturNilai(250);
    expect(kolom.value).toBe("250");
  });
});
