import { tambahNominal, tekanAngka, type TombolAngka } from "./kalkulator";
import { rupiahBulat } from "../foundation/helpers/format";

type Langkah = TombolAngka | "AC" | number;

function jalankan(langkah: Langkah[]): number {
  return langkah.reduce<number>(
    (j, l) => (typeof l === "number" ? tambahNominal(j, l) : l === "AC" ? 0 : tekanAngka(j, l)),
    0,
  );
}

describe("cash keypad", () => {
  it.each<[Langkah[], string]>([
    [["5", "00", "0"], "Rp5.000"],
    [["00"], "Rp0"],
    [["0", "0", "7"], "Rp7"],
    [["1", "2", "00"], "Rp1.200"],
    [["1", "2", "5"], "Rp125"],
    [[50_000, 50_000], "Rp100.000"],
    [[100_000, "5"], "Rp1.000.005"],
    [["9", "9", "AC", "3"], "Rp3"],
  ])("%j shows %s", (langkah, teks) => expect(rupiahBulat(jalankan(langkah))).toBe(teks));

  it("stops at the largest exact whole number", () => {
    const besar = jalankan(Array<TombolAngka>(16).fill("9"));
    expect(besar).toBe(999_999_999_999_999); // a 16th nine would pass 2^53 - 1
    expect(tekanAngka(besar, "00")).toBe(besar);
    expect(tambahNominal(Number.MAX_SAFE_INTEGER, 1000)).toBe(Number.MAX_SAFE_INTEGER);
  });
});
