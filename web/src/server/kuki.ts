// Reading the cookies out of one Set-Cookie header value (RFC 6265, section 5.2), where a server
// may have folded several cookies into one line separated by ",".

export interface Kuki {
  nama: string;
  nilai: string;
}

/**
 * The cookies of one Set-Cookie value, in order. The value is split at every ","; of each piece
 * only the name-value part before the first ";" counts. Pieces without "=" (such as the rest of
 * an Expires date cut by the split) and empty names are skipped; attributes are ignored.
 */
export function bacaSetCookie(nilai: string): Kuki[] {
  const hasil: Kuki[] = [];
  for (const potongan of nilai.split(",")) {
    const bagian = potongan.trim();
    const titikKoma = bagian.indexOf(";");
    const namaNilai = titikKoma < 0 ? bagian : bagian.slice(0, titikKoma);
    const sama = namaNilai.indexOf("=");
    if (sama < 0) continue;
    const nama = namaNilai.slice(0, sama).trim();
    if (nama === "") continue;
    hasil.push({ nama, nilai: namaNilai.slice(sama + 1).trim() });
  }
  return hasil;
}
