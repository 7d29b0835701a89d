// The one way into a cash-register session, for the admin and for an employee alike: the PIN
// dialog, the page's own checks, the PIN check, the cash count, the session start, the session
// keys in one write, then the main screen in place of the page. A page gives only what is its
// own: what the user chose, who the session is for, the checks it adds, and which user it stores.
// The choice is taken once, at the press: the page stays usable behind the dialogs and while the
// server answers, but the PIN checked is the chosen user's right, so every later step is for the
// choice that was pressed, never for what the page shows by then.
import { useNavigate } from "@solidjs/router";
import { createSignal, type Accessor, type JSX } from "solid-js";
import type { DataMemuat } from "../foundation/kit/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/dialogs/Notifikasi";
import { simpanKunci } from "../foundation/host/penyimpanan";
import { kodePerangkat } from "../foundation/host/perangkat";
import { aksiTunggal, penjagaHalaman } from "../foundation/kit/sumber";
import { Tampilkan } from "../foundation/dialogs/Tampilkan";
import { PESAN_KESALAHAN_SERVER } from "../server/balasan";
import { kirimSesiMulai, PESAN_PIN_KOSONG, periksaPin } from "./alurSesi";
import { JendelaUangTunai } from "./JendelaUangTunai";
import { detikUnix, type SesiMulai, type TipePengguna } from "./sesi";
import { buatTanyaPin } from "./tanyaPin";
import { Jalur } from "../frame/jalur";

/** Who a session is for, as the PIN check and the session start send it. */
export type PenggunaSesi = Pick<SesiMulai, "ni" | "ni-tempat-usaha" | "nama-pengguna" | "ni-jadwal">;

/** A check of the flow: the message that stops it, or undefined to go on. */
export type PeriksaSesi<P = void> = (pilihan: P) => Promise<string | undefined> | string | undefined;

/** What a page gives the flow; `P` is what the user chose on the page. */
export interface JalanMasukSesi<P> {
  tipe: TipePengguna;
  /** The PIN dialog's text. */
  "deskripsi-pin": string;
  /** The user's choice, taken when the flow starts and carried through every step. */
  pilihan: () => P;
  /** The page's checks of the choice once the PIN is in, before an empty PIN is refused. */
  periksa: PeriksaSesi<P>;
  /** Who the PIN check and the session start are for: the choice, with what is read as each is sent. */
  pengguna: (pilihan: P) => Promise<PenggunaSesi> | PenggunaSesi;
  /** Checked when the cash count is confirmed; its message leaves the cash dialog open. */
  "periksa-uang"?: PeriksaSesi;
  /** The user stored with the session; by default the one it was opened for. */
  "ni-pengguna"?: () => Promise<string>;
  /** Checked once the keys are written; its message keeps the page where it is. */
  "periksa-tersimpan"?: PeriksaSesi;
}

export interface AlurMasukSesi {
  /** The spinner that stands in place of the page's submit button while the flow runs. */
  sibuk: Accessor<DataMemuat | null>;
  /** Starts the flow for the page's current choice (the page's submit, once its own checks before the PIN have passed). */
  mulai: () => void;
  /** The page's toast, for the checks it makes before the flow starts. */
  notifikasi: ReturnType<typeof buatNotifikasi>;
  /** The flow's dialogs and the toast, placed once in the page. */
  Jendela: () => JSX.Element;
}

export function buatAlurMasukSesi<P>(jalan: JalanMasukSesi<P>): AlurMasukSesi {
  const navigate = useNavigate();
  const hidup = penjagaHalaman();
  const notifikasi = buatNotifikasi();
  const [sibuk, aturSibuk] = createSignal<DataMemuat | null>(null);
  const tanyaPin = buatTanyaPin(jalan["deskripsi-pin"]);
  const [jendelaUang, aturJendelaUang] = createSignal(false);
  let pin = "";
  let pilihan: P;

  const gagal = (pesan: string) => {
    aturSibuk(null);
    notifikasi.gagal(pesan);
  };
  const gagalServer = () => gagal(PESAN_KESALAHAN_SERVER);

  // The PIN, the page's checks and the PIN check, once per flow.
  const lewatiPin = aksiTunggal(async () => {
    const digit = await tanyaPin.tanya();
    if (digit === undefined) return void aturSibuk(null);
    pin = digit;
    const masalah = (await jalan.periksa(pilihan)) ?? (pin === "" ? PESAN_PIN_KOSONG : undefined);
    if (masalah !== undefined) return gagal(masalah);
    const pesan = await periksaPin({ ...(await jalan.pengguna(pilihan)), pin, tipe: jalan.tipe });
    if (pesan !== undefined) return gagal(pesan);
    if (hidup()) aturJendelaUang(true);
  }, gagalServer);

  // A submit while the flow runs (Enter in a field of the page) starts nothing.
  const mulai = () => {
    if (sibuk() !== null) return;
    pilihan = jalan.pilihan();
    aturSibuk({ tipe: "lingkaran" });
    lewatiPin();
  };

  const batalUang = () => {
    aturSibuk(null);
    aturJendelaUang(false);
  };

  // Runs once per press: a second press (or Enter) while the session is opened does nothing.
  const lanjutUang = aksiTunggal(async (jumlah: number) => {
    const masalah = await jalan["periksa-uang"]?.();
    if (masalah !== undefined) return gagal(masalah);
    const saat = detikUnix(Date.now());
    aturJendelaUang(false);
    const pengguna = await jalan.pengguna(pilihan);
    const perangkat = await kodePerangkat();
    const hasil = await kirimSesiMulai({ ...pengguna, pin, tipe: jalan.tipe, perangkat, mulai: saat, "uang-tunai": jumlah });
    if ("pesan" in hasil) return gagal(hasil.pesan);
    aturSibuk(null);
    await simpanKunci([
      { kunci: "NiPengguna", nilai: (await jalan["ni-pengguna"]?.()) ?? pengguna.ni },
      { kunci: "TipePengguna", nilai: jalan.tipe },
      { kunci: "NiSesi", nilai: hasil.nilai },
    ]);
    const tetap = await jalan["periksa-tersimpan"]?.();
    if (!hidup()) return;
    if (tetap !== undefined) notifikasi.gagal(tetap);
    else navigate(Jalur.utama, { replace: true });
  }, gagalServer);

  const Jendela = () => (
    <>
      <tanyaPin.Jendela />
      <Tampilkan nilai={jendelaUang()}>{() => <JendelaUangTunai fungsi={lanjutUang} atur-ulang={batalUang} />}</Tampilkan>
      <Notifikasi N={notifikasi.N} />
    </>
  );

  return { sibuk, mulai, notifikasi, Jendela };
}
