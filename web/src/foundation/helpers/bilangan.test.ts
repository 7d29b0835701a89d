import { bacaBilangan, teksJumlah } from "./bilangan";

describe("bacaBilangan", () => {
  it.each([
    ["12", 12],
    ["-12abc", -12],
    ["12.5", 12],
    ["12,5", 12],
    ["", 0],
    ["abc", 0],
    ["-40", -40],
    ["+7x", 7],
    ["-", 0],
    ["-0", 0],
    [" 5", 0],
    ["007", 7],
    ["1e3", 1],
    ["99999999999999999999", Number.MAX_SAFE_INTEGER],
  ])("%j gives %d", (teks, jumlah) => {
    expect(Object.is(bacaBilangan(teks), jumlah)).toBe(true);
  });
});

describe("teksJumlah", () => {
  it.each([
    [0.1 + 0.2, "0.3"],
    [1.3 - 1, "0.3"],
    [3 * 0.1, "0.3"],
    [12.083333333333334, "12.0833333333333"],
    [1000.003, "1000.003"],
    [1234567, "1234567"],
    [-5, "-5"],
    [-0, "0"],
  ])("%s shows as %s", (angka, teks) => expect(teksJumlah(angka)).toBe(teks));
});
