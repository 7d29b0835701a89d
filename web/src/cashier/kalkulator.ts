// The cash keypad's arithmetic. The amount is a whole number of Rupiah, kept within the range
// of exact whole numbers: a key or quick amount that would pass it changes nothing.

export type TombolAngka = "1" | "2" | "3" | "4" | "5" | "6" | "7" | "8" | "9" | "0" | "00";

/** The keypad's keys in their rows; "AC" clears. */
export const TOMBOL_KALKULATOR: readonly (TombolAngka | "AC")[] = [
  "1", "2", "3",
  "4", "5", "6",
  "7", "8", "9",
  "AC", "0", "00",
];

/** The quick amounts, column by column: 100,000 50,000 20,000 10,000 | (empty) 1,000 2,000 5,000. */
export const NOMINAL_CEPAT: readonly (number | null)[] = [100_000, 50_000, 20_000, 10_000, null, 1_000, 2_000, 5_000];

function dalamBatas(n: number): boolean {
  return Number.isSafeInteger(n) && n >= 0;
}

/** A digit key: the key's value on 0, otherwise its digits appended. */
export function tekanAngka(jumlah: number, tombol: TombolAngka): number {
  const baru = jumlah === 0 ? Number(tombol) : Number(String(jumlah) + tombol);
  return dalamBatas(baru) ? baru : jumlah;
}

/** A quick amount is added. */
export function tambahNominal(jumlah: number, nominal: number): number {
  const baru = jumlah + nominal;
  return dalamBatas(baru) ? baru : jumlah;
}
