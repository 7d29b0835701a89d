// Money text and the short names of the unit choices.

const RUPIAH = new Intl.NumberFormat("id-ID", {
  style: "currency",
  currency: "IDR",
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

/**
 * `angka` rounded to two decimals, half away from zero, on its shortest decimal text: 1.005 is
 * 1.01 although the nearest binary value lies a little below 1.005.
 */
function bulatkanDuaDesimal(angka: number): number {
  if (!Number.isFinite(angka)) return angka;
  const mutlak = Math.abs(angka);
  const teks = String(mutlak);
  // Shortest texts in exponent form are either below 1e-6 (rounding to 0) or whole numbers.
  const bulat = teks.includes("e")
    ? mutlak < 1
      ? 0
      : mutlak
    : Number(`${Math.round(Number(`${teks}e2`))}e-2`);
  return bulat === 0 ? 0 : Math.sign(angka) * bulat;
}

/** "Rp" directly before the amount, "." between thousands, "," and exactly two decimals. */
export function formatRupiah({ angka }: { angka: number }): string {
  return RUPIAH.format(bulatkanDuaDesimal(angka)).replace(/\s/g, "");
}

/** Money with ",00" left out (other decimals stay): Rp15.000, Rp1.234,50. */
export function rupiahBulat(angka: number): string {
  return formatRupiah({ angka }).replace(/,00$/, "");
}

/** One choice of a unit select: the short form shown and the unit's name as the server lists it. */
export interface PilihanUnit {
  nama: string;
  nilai: string;
}

export interface DaftarSatuan {
  satuan: string;
  "daftar-satuan-jumlah"?: readonly string[];
  "daftar-satuan-berat"?: readonly string[];
  "daftar-satuan-volume"?: readonly string[];
  "daftar-satuan-panjang"?: readonly string[];
}

const SINGKATAN: Readonly<Record<string, string>> = {
  Miligram: "mg",
  Gram: "g",
  Kilogram: "kg",
  Mililiter: "ml",
  Liter: "l",
  Milimeter: "mm",
  Sentimeter: "cm",
  Meter: "m",
};

/**
 * A quantity text ("1.5 Kilogram") with its unit's short form: the first unit name it holds, in
 * the order above and case-sensitively, gives its first word, a blank and the short form ("1.5
 * kg"); a text without one stays as it is ("3 Buah").
 */
export function singkatJumlah(teks: string): string {
  for (const [nama, singkat] of Object.entries(SINGKATAN)) {
    if (!teks.includes(nama)) continue;
    const blank = teks.indexOf(" ");
    return `${blank < 0 ? teks : teks.slice(0, blank)} ${singkat}`;
  }
  return teks;
}

const DAFTAR_DIMENSI: Readonly<Record<string, keyof Omit<DaftarSatuan, "satuan">>> = {
  Jumlah: "daftar-satuan-jumlah",
  Berat: "daftar-satuan-berat",
  Volume: "daftar-satuan-volume",
  Panjang: "daftar-satuan-panjang",
};

/** A unit's short form (Gram: g); a unit without one keeps its name. */
export function singkatanSatuan(nama: string): string {
  return Object.hasOwn(SINGKATAN, nama) ? (SINGKATAN[nama] ?? nama) : nama;
}

/** The unit choices of the named dimension; an unknown dimension or a missing list gives none. */
export function pilihanSatuan(d: DaftarSatuan): PilihanUnit[] {
  const kunci = Object.hasOwn(DAFTAR_DIMENSI, d.satuan) ? DAFTAR_DIMENSI[d.satuan] : undefined;
  const daftar: unknown = kunci ? d[kunci] : undefined;
  if (!Array.isArray(daftar)) return [];
  return daftar
    .filter((n): n is string => typeof n === "string")
    .map((n) => ({ nama: singkatanSatuan(n), nilai: n }));
}
