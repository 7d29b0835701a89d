// Reading a whole number out of a typed text (an optional sign and the leading digits), and the
// one text of every quantity the page shows.

/** The integer a text begins with (optional sign, then digits), exact or not; undefined when there is none. */
function bilanganAwal(teks: string): number | undefined {
  const cocok = /^[+-]?\d+/.exec(teks);
  return cocok ? Number.parseInt(cocok[0], 10) : undefined;
}

/**
 * The whole number a text begins with; a text that gives no number is 0. A run of digits too
 * long for an exact number is clamped rather than rounded, and there is no "-0".
 */
export function bacaBilangan(teks: string): number {
  const n = bilanganAwal(teks);
  if (n === undefined) return 0;
  if (!Number.isSafeInteger(n)) return n < 0 ? Number.MIN_SAFE_INTEGER : Number.MAX_SAFE_INTEGER;
  return n === 0 ? 0 : n;
}

/** A whole number of at least 1, or 0 (no number, below 1, or too long to be exact). */
export function bacaBilanganPositif(teks: string): number {
  const n = bilanganAwal(teks);
  return n !== undefined && Number.isSafeInteger(n) && n >= 1 ? n : 0;
}

/** What a whole-number field shows: the number, or nothing at 0 or below. */
export function teksBilangan(n: number): string {
  return n > 0 ? teksJumlah(n) : "";
}

/**
 * `angka` without the binary noise that decimal fractions leave in a double (0.1 + 0.2 is 0.3,
 * 1.3 - 1 is 0.3): fifteen significant digits are what a double carries for sure. No "-0".
 */
export function tanpaDerau(angka: number): number {
  const bersih = Number(angka.toPrecision(15));
  return bersih === 0 ? 0 : bersih;
}

/**
 * A quantity as the page shows it (stock, remaining stock, quantities, counts): plain digits with
 * "." before any decimals and no grouping, without binary noise (0.30000000000000004 shows as 0.3).
 */
export function teksJumlah(angka: number): string {
  return String(tanpaDerau(angka));
}
