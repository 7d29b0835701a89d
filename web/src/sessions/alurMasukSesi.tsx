// The one way into a cash-register session, for the admin and for an employee alike: the PIN
// dialog, the page's own checks, the PIN check, the cash count, the session start, the session
// keys in one write, then the main screen in place of the page. A page gives only what is its
// own: who the session is for, the checks it adds, and which user it stores.
import { useNavigate } from "@solidjs/router";
import { createSignal, type Accessor, type JSX } from "solid-js";
import type { DataMemuat } from "../foundation/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/Notifikasi";
import { SimpanKunci } from "../foundation/penyimpanan";
import { KodePerangkat } from "../foundation/perangkat";
import { penjagaHalaman } from "../foundation/sumber";
import { KirimSesiMulai, PESAN_PIN_KOSONG, PeriksaPin } from "./alurSesi";
import { JendelaMasukSesi } from "./JendelaMasukSesi";
import { DetikUnix, type SesiMulai, type TipePengguna } from "./sesi";

/** Who a session is for, as the PIN check and the session start send it. */
export type PenggunaSesi = Pick<SesiMulai, "ni" | "ni-tempat-usaha" | "nama-pengguna" | "ni-jadwal">;

/** A check of the flow: the message that stops it, or undefined to go on. */
export type PeriksaSesi = () => Promise<string | undefined> | string | undefined;

/** What a page gives the flow. */
export interface JalanMasukSesi {
  tipe: TipePengguna;
  /** The PIN dialog's text. */
  "deskripsi-pin": string;
  /** The page's checks once the PIN is in, before an empty PIN is refused. */
  periksa: PeriksaSesi;
  /** Who the PIN check and the session start are for, read as each is sent. */
  pengguna: () => Promise<PenggunaSesi> | PenggunaSesi;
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
  /** Starts the flow (the page's submit, once its own checks before the PIN have passed). */
  mulai: () => void;
  /** The page's toast, for the checks it makes before the flow starts. */
  notifikasi: ReturnType<typeof buatNotifikasi>;
  /** The flow's dialogs and the toast, placed once in the page. */
  Jendela: () => JSX.Element;
}

export function buatAlurMasukSesi(jalan: JalanMasukSesi): AlurMasukSesi {
  const navigate = useNavigate();
  const hidup = penjagaHalaman();
  const notifikasi = buatNotifikasi();
  const [sibuk, aturSibuk] = createSignal<DataMemuat | null>(null);
  const [jendelaPin, aturJendelaPin] = createSignal(false);
  const [jendelaUang, aturJendelaUang] = createSignal(false);
  let pin = "";

  const gagal = (pesan: string) => {
    aturSibuk(null);
    notifikasi.gagal(pesan);
  };

  const mulai = () => {
    aturSibuk({ tipe: "lingkaran" });
    aturJendelaPin(true);
  };

  const batal = () => {
    aturSibuk(null);
    aturJendelaPin(false);
    aturJendelaUang(false);
  };

  const lanjutPin = async (digit: string) => {
    pin = digit;
    aturJendelaPin(false);
    const masalah = (await jalan.periksa()) ?? (pin === "" ? PESAN_PIN_KOSONG : undefined);
    if (masalah !== undefined) return gagal(masalah);
    const pesan = await PeriksaPin({ ...(await jalan.pengguna()), pin, tipe: jalan.tipe });
    if (pesan !== undefined) return gagal(pesan);
    if (hidup()) aturJendelaUang(true);
  };

  const lanjutUang = async (jumlah: number) => {
    const masalah = await jalan["periksa-uang"]?.();
    if (masalah !== undefined) return gagal(masalah);
    const saat = DetikUnix(Date.now());
    aturJendelaUang(false);
    const pengguna = await jalan.pengguna();
    const perangkat = await KodePerangkat();
    const hasil = await KirimSesiMulai({ ...pengguna, pin, tipe: jalan.tipe, perangkat, mulai: saat, "uang-tunai": jumlah });
    if ("pesan" in hasil) return gagal(hasil.pesan);
    aturSibuk(null);
    await SimpanKunci([
      { kunci: "NiPengguna", nilai: (await jalan["ni-pengguna"]?.()) ?? pengguna.ni },
      { kunci: "TipePengguna", nilai: jalan.tipe },
      { kunci: "NiSesi", nilai: hasil.nilai },
    ]);
    const tetap = await jalan["periksa-tersimpan"]?.();
    if (!hidup()) return;
    if (tetap !== undefined) notifikasi.gagal(tetap);
    else navigate("/utama", { replace: true });
  };

  const Jendela = () => (
    <>
      <JendelaMasukSesi
        pin={jendelaPin()}
        deskripsi-pin={jalan["deskripsi-pin"]}
        lanjut-pin={lanjutPin}
        uang={jendelaUang()}
        lanjut-uang={lanjutUang}
        atur-ulang={batal}
        gagal={gagal}
      />
      <Notifikasi N={notifikasi.N} />
    </>
  );

  return { sibuk, mulai, notifikasi, Jendela };
}
