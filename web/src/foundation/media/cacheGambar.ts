// The picture cache: one file per record under gambar/ in the local data folder, fresh for
// 20 minutes after it was written, reached through the host's fs, path and resources commands.
import { tulisKeBerkasTerbuka } from "../host/berkas";
import { convertFileSrc, invoke } from "../host/jembatan";
import { GAMBAR_KOSONG } from "./Gambar";

export const LAMA_SEGAR_GAMBAR = 1_200_000;
const FOLDER = "gambar";
const DASAR = { baseDir: "APPLOCALDATA" } as const;

/** A file is fresh while its modification time plus 20 minutes is not earlier than now. */
export function masihSegar(mtime: unknown, sekarang: number): boolean {
  return typeof mtime === "number" && Number.isFinite(mtime) && mtime + LAMA_SEGAR_GAMBAR >= sekarang;
}

/** Whether the bytes start like a picture the web view shows (PNG, JPEG, GIF, WebP, BMP, ICO, AVIF). */
export function bytesGambar(b: Uint8Array): boolean {
  const awal = (...x: number[]) => x.every((v, i) => b[i] === v);
  const ascii = (dari: number, teks: string) =>
    [...teks].every((c, i) => b[dari + i] === c.charCodeAt(0));
  return (
    awal(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a) ||
    awal(0xff, 0xd8, 0xff) ||
    ascii(0, "GIF8") ||
    (ascii(0, "RIFF") && ascii(8, "WEBP")) ||
    ascii(0, "BM") ||
    awal(0x00, 0x00, 0x01, 0x00) ||
    (ascii(4, "ftyp") && (ascii(8, "avif") || ascii(8, "avis")))
  );
}

async function ada(path: string): Promise<boolean> {
  return (await invoke<unknown>("plugin:fs|exists", { path, options: DASAR })) === true;
}

async function alamatBerkas(nama: string): Promise<string> {
  const dasar = await invoke<unknown>("plugin:path|resolve_directory", { directory: "APPLOCALDATA" });
  if (typeof dasar !== "string" || dasar === "") throw new Error("no local data folder");
  const penuh = await invoke<unknown>("plugin:path|join", { paths: [dasar, FOLDER, nama] });
  if (typeof penuh !== "string") throw new Error("path join gave no text");
  return convertFileSrc(penuh);
}

/** The reply's body when the request succeeded and the body is a picture; else null. */
async function unduh(sumber: string): Promise<Uint8Array | null> {
  try {
    const jawab = await fetch(sumber);
    if (!jawab.ok) return null;
    const bytes = new Uint8Array(await jawab.arrayBuffer());
    return bytes.length > 0 && bytesGambar(bytes) ? bytes : null;
  } catch {
    return null;
  }
}

async function tulis(path: string, bytes: Uint8Array): Promise<void> {
  const rid = await invoke<unknown>("plugin:fs|create", { path, options: DASAR });
  if (typeof rid !== "number") throw new Error("fs create gave no handle");
  try {
    await tulisKeBerkasTerbuka(rid, bytes);
  } catch (e) {
    // A half-written file must not count as a fresh copy.
    await invoke("plugin:resources|close", { rid }).catch(() => undefined);
    await invoke("plugin:fs|remove", { path, options: DASAR }).catch(() => undefined);
    throw e;
  }
  await invoke("plugin:resources|close", { rid });
}

async function cari(nama: string, sumber: string): Promise<string> {
  if (!(await ada(FOLDER))) {
    await invoke("plugin:fs|mkdir", { path: FOLDER, options: { ...DASAR, recursive: true } });
  }
  const path = `${FOLDER}/${nama}`;
  const sudahAda = await ada(path);
  if (sudahAda) {
    const info = await invoke<{ mtime?: unknown } | null>("plugin:fs|stat", { path, options: DASAR });
    if (masihSegar(info?.mtime, Date.now())) return alamatBerkas(nama);
  }
  const bytes = await unduh(sumber);
  // Nothing usable came back: an older copy is still the record's picture.
  if (!bytes) return sudahAda ? alamatBerkas(nama) : GAMBAR_KOSONG;
  await tulis(path, bytes);
  return alamatBerkas(nama);
}

const berjalan = new Map<string, Promise<string>>();

/**
 * The address to show for record file `nama` (a plain file name) whose picture is at `sumber`:
 * the cache file's asset address, or the placeholder when nothing could be fetched or stored.
 * Showings of one record that overlap share one look-up, so the file is written once.
 */
export function alamatGambarTersimpan(nama: string, sumber: string): Promise<string> {
  let p = berjalan.get(nama);
  if (!p) {
    p = cari(nama, sumber)
      .catch(() => GAMBAR_KOSONG)
      .finally(() => berjalan.delete(nama));
    berjalan.set(nama, p);
  }
  return p;
}
