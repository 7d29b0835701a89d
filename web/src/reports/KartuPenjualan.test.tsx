import { render } from "@solidjs/testing-library";
import { describe, expect, it } from "vitest";
import { KartuPenjualan } from "./KartuPenjualan";

function kartu(hariIni: number, kemarin: number) {
  const { container } = render(() => <KartuPenjualan judul="Laba Bersih" penjualan={{ "hari-ini": hariIni, kemarin }} />);
  const baris = container.querySelector<HTMLElement>("[data-perbandingan]");
  return { teks: container.textContent ?? "", baris };
}

describe("KartuPenjualan", () => {
  it("shows the title and today's amount in hundredths, with ',00' kept", () => {
    expect(kartu(123_456_700, 0).teks).toBe("Laba BersihRp1.234.567,00");
  });

  it.each([
    ["yesterday 0 (a new place)", 500_000, 0],
    ["today 0", 0, 500_000],
    ["a loss today", -200_000, 500_000],
    ["a loss yesterday", 500_000, -200_000],
  ])("%s: no comparison line", (_, hariIni, kemarin) => {
    expect(kartu(hariIni, kemarin).baris).toBeNull();
  });

  it.each([
    ["equal days", 700_000, 700_000, "naik", "+Rp0 (100.00 %)"],
    ["half of yesterday", 500_000, 1_000_000, "turun", "Rp5.000 (50.00 %)"],
    ["one and a half times", 1_500_000, 1_000_000, "naik", "+Rp5.000 (150.00 %)"],
    ["a difference with cents keeps them", 223_450, 100_000, "naik", "+Rp1.234,50 (223.45 %)"],
    ["a ratio rounded to two decimals", 100_000, 300_000, "turun", "Rp2.000 (33.33 %)"],
  ])("%s: %s vs %s gives %s %s", (_, hariIni, kemarin, arah, teks) => {
    const { baris } = kartu(hariIni, kemarin);
    expect(baris?.dataset.perbandingan).toBe(arah);
    expect(baris?.textContent).toBe(teks);
    expect(baris?.classList.contains(arah === "naik" ? "text-green-600" : "text-red-500")).toBe(true);
    // The caret points down only on a fall.
    expect(baris?.querySelector("svg")?.classList.contains("rotate-180")).toBe(arah === "turun");
  });
});
