// Reading a whole number out of a typed text: an optional sign and the leading digits.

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
  return n > 0 ? String(n) : "";
}
