// The report download's rules: report dates, the range the end date may take, the archive
// reply, and writing the archive where the user chooses.
import { tulisBerkas } from "../foundation/host/berkas";
import { invoke } from "../foundation/host/jembatan";
import { PESAN_KESALAHAN_SERVER, pesanBalasan } from "../server/balasan";
import { bacaBodiBita, type BodiBita } from "../server/bodiBita";

export const PESAN_TANPA_TRANSAKSI = "Belum ada transaksi di rentang yang ditentukan";
export const PESAN_RENTANG_KOSONG = "Rentang waktu laporan belum ditentukan";
export const PESAN_GAGAL_SIMPAN = "Laporan gagal disimpan";
export const PESAN_BERHASIL = "Pengunduhan laporan berhasil";

const dua = (n: number) => String(n).padStart(2, "0");

/** A date in UTC as a report date: 2025-01-31. */
export function tanggalUtc(waktu: Date): string {
  return `${String(waktu.getUTCFullYear()).padStart(4, "0")}-${dua(waktu.getUTCMonth() + 1)}-${dua(waktu.getUTCDate())}`;
}

/** The report date `teks` as a time, or undefined when it is empty or no real date. */
function bacaTanggal(teks: string): Date | undefined {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(teks);
  if (!m) return undefined;
  const [tahun, bulan, hari] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const t = new Date(0);
  t.setUTCFullYear(tahun, bulan - 1, hari);
  return t.getUTCMonth() === bulan - 1 && t.getUTCDate() === hari ? t : undefined;
}

/**
 * The last end date for a start date: the same day of the following month, running over into
 * the month after when that month is shorter (2025-01-31 gives 2025-03-03). Undefined without
 * a start date.
 */
export function batasSampai(dari: string): string | undefined {
  const t = bacaTanggal(dari);
  if (!t) return undefined;
  t.setUTCFullYear(t.getUTCFullYear(), t.getUTCMonth() + 1, t.getUTCDate());
  return tanggalUtc(t);
}

/** The end date after the start date moved: pulled back to the new bound when it lies beyond it. */
export function tarikSampai(dari: string, sampai: string): string {
  const batas = batasSampai(dari);
  return batas !== undefined && sampai !== "" && sampai > batas ? batas : sampai;
}

/** The name proposed in the save dialog for a report downloaded on `hariIni`. */
export function namaBerkasLaporan(hariIni: string): string {
  return `laporan-${hariIni}.zip`;
}

/**
 * The report reply: the archive's bytes (a body of bytes, `bacaBodiBita`), or the message to
 * show: none in the range, the failure marker, a server message, or a reply that holds anything
 * but bytes.
 */
export function bacaArsip(balasan: unknown): BodiBita | string {
  if (balasan === null) return PESAN_TANPA_TRANSAKSI;
  const pesan = pesanBalasan(balasan);
  if (pesan !== undefined) return pesan;
  return bacaBodiBita(balasan) ?? PESAN_KESALAHAN_SERVER;
}

function alasan(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

/** What became of the save: written, cancelled in the dialog, or failed with the toast's text. */
export type HasilSimpan = { keadaan: "tersimpan" } | { keadaan: "batal" } | { keadaan: "gagal"; pesan: string };

/**
 * Asks where to save the archive (the system save dialog, proposing `nama` under the filter
 * "Arsip") and writes the bytes there unchanged. The dialog's pick lets the file commands write
 * that path, wherever it lies.
 */
export async function simpanArsip(nama: string, bita: Uint8Array): Promise<HasilSimpan> {
  const gagal = (e: unknown): HasilSimpan => ({ keadaan: "gagal", pesan: `${PESAN_GAGAL_SIMPAN}: ${alasan(e)}` });
  let jalur: unknown;
  try {
    jalur = await invoke("plugin:dialog|save", {
      options: { defaultPath: nama, filters: [{ name: "Arsip", extensions: ["zip"] }] },
    });
  } catch (e) {
    return gagal(e);
  }
  if (jalur === null || jalur === undefined) return { keadaan: "batal" };
  if (typeof jalur !== "string" || jalur === "") return gagal("the save dialog gave no path");
  try {
    await tulisArsip(jalur, bita);
  } catch (e) {
    return gagal(e);
  }
  return { keadaan: "tersimpan" };
}

/**
 * The bytes of one call of the file plugin. The host holds a call's bytes about three times over
 * while it takes them, and the page a part's bytes about as often while it sends them, so a large
 * archive goes in parts (the first creates or replaces the file, the others append), two of them
 * on their way at once: the write then costs a few parts' worth, whatever the archive's size.
 * Smaller parts only add calls.
 */
export const BAGIAN_TULIS = 2 * 1024 * 1024;

/**
 * Writes `bita` to `jalur` unchanged, part by part, each part travelling to the host while the
 * host writes the one before it (two parts at the most on their way). When a later part fails,
 * the file that was begun is removed (best effort), so that no cut archive is left where the
 * user chose; the parts after the failed one are not written.
 */
async function tulisArsip(jalur: string, bita: Uint8Array): Promise<void> {
  type Bagian = { awal: number; tulis: Promise<void> };
  const tunggu = async ({ awal, tulis }: Bagian) => {
    try {
      await tulis;
    } catch (e) {
      if (awal > 0) await invoke("plugin:fs|remove", { path: jalur }).catch(() => undefined);
      throw e;
    }
  };
  let sebelumnya: Bagian | undefined;
  for (let awal = 0; awal === 0 || awal < bita.length; awal += BAGIAN_TULIS) {
    const isi = bita.subarray(awal, awal + BAGIAN_TULIS);
    const tulis = tulisBerkas(jalur, isi, { append: awal > 0, setelah: sebelumnya?.tulis });
    // Its failure, or that of the part before it, is seen when it is waited for.
    tulis.catch(() => undefined);
    if (sebelumnya) await tunggu(sebelumnya);
    sebelumnya = { awal, tulis };
  }
  if (sebelumnya) await tunggu(sebelumnya);
}
