import { bacaBilangan } from "./bilangan";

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
