// The schedule editor: a dialog over the calendar that creates a schedule or edits the one it
// was opened for, with the employee picker over it, the summary, and the save that refetches
// the calendar's list and closes the dialog.
import { For, Show, untrack, type JSX } from "solid-js";
import { BingkaiJendela } from "../foundation/dialogs/BingkaiJendela";
import { ElemenFormulir } from "../foundation/fields/ElemenFormulir";
import { buatFormulirRekaman, periksaSesi } from "../foundation/kit/formulirRekaman";
import { KolomBilangan } from "../foundation/fields/KolomBilangan";
import { bacaBilanganPositif } from "../foundation/helpers/bilangan";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { KolomPilihan } from "../foundation/fields/KolomPilihan";
import { Memuat } from "../foundation/kit/Memuat";
import { Notifikasi } from "../foundation/dialogs/Notifikasi";
import { buatPemilihDaftar } from "../foundation/kit/PemilihDaftar";
import { muatSumber } from "../foundation/kit/sumber";
import { TombolFormulir } from "../foundation/dialogs/TombolFormulir";
import { TampilanGalat, WadahData } from "../foundation/kit/WadahData";
import { Alamat } from "../server/alamat";
import { ada } from "../server/balasan";
import {
  JADWAL_BARU,
  HARI,
  LABEL_HARI,
  PERIKSA_JADWAL,
  TIPE_JADWAL,
  bacaJadwalTersimpan,
  buatJadwal,
  ringkasanHari,
  type IsianJadwal,
} from "./jadwal";
import { bacaDaftarPegawai } from "../staff/pegawai";
import { bacaTanggal, sebelum } from "./waktuLokal";

const PILIHAN_TIPE = TIPE_JADWAL.map((t) => ({ nama: t, nilai: t }));

export interface PropsJendelaJadwal {
  /** The schedule's id; "" for a new schedule. */
  ni: string;
  "ni-tempat-usaha": string;
  /** Fetches the calendar's schedule list again. */
  "muat-ulang": () => void;
  tutup: () => void;
}

export function JendelaJadwal(props: PropsJendelaJadwal): JSX.Element {
  const niTempat = untrack(() => props["ni-tempat-usaha"]);
  const pegawai = muatSumber(() => ({ alamat: Alamat.manajemen.pegawai.daftar, muatan: niTempat }), bacaDaftarPegawai);
  const f = buatFormulirRekaman<IsianJadwal>({
    awal: JADWAL_BARU,
    alamat: Alamat.manajemen.jadwal,
    ni: () => props.ni,
    pemilik: { ni: () => niTempat },
    baca: bacaJadwalTersimpan,
    periksa: [periksaSesi, ...PERIKSA_JADWAL],
    muatan: (ni, niTempatUsaha, j) => buatJadwal(ni, niTempatUsaha, j, new Date()),
    selesai: () => {
      props["muat-ulang"]();
      props.tutup();
    },
  });
  const j = f.rekaman;

  const pemilihPegawai = buatPemilihDaftar({
    judul: "Pilih Pegawai",
    daftar: () => {
      const d = pegawai();
      return ada(d) ? d.map((p) => ({ ni: p.ni, nama: p["nama-pengguna"] })) : d;
    },
    kosong: "Tidak ada pegawai yang tersedia",
    dipilih: () => j["relasi-pegawai"],
    "atur-form": (ni) => f.atur("relasi-pegawai", ni),
    gagal: f.notifikasi.gagal,
  });

  const aturTanggalMulai = (teks: string) => {
    f.atur("tanggal-mulai", teks);
    const mulai = bacaTanggal(teks);
    const selesai = bacaTanggal(j["tanggal-selesai"]);
    if (mulai && selesai && sebelum(selesai, mulai)) f.atur("tanggal-selesai", "");
  };
  const reset = () => f.atur({ "tanggal-mulai": "", "tanggal-selesai": "", mulai: 0, kadaluwarsa: 0 });

  const hari = () => ringkasanHari(j);

  return (
    <BingkaiJendela atur-ulang={() => props.tutup()}>
      <div class="flex h-full w-full items-center justify-center bg-black/70 p-8">
        <div class="flex max-h-full w-full max-w-[48rem] flex-col overflow-auto rounded-2xl bg-white p-8" role="dialog">
          <WadahData
            res={f.keadaan}
            memuat={<Memuat M={() => ({ tipe: "lingkaran" })} />}
            galat={
              // The error view, and a way out of the dialog.
              <div class="flex flex-col items-end gap-4">
                <TampilanGalat />
                <button type="button" class="tombol-merah" onClick={() => props.tutup()}>
                  Kembali
                </button>
              </div>
            }
          >
            <ElemenFormulir formulir={f} class="flex flex-col gap-4">
              <h1 class="text-2xl font-bold text-terang-biru">Edit Jadwal</h1>
              <KolomIsian teks="Nama*" tipe="text" {...f.ikat("nama")} />
              <div class="grid grid-cols-2 gap-4">
                <KolomIsian teks="Jam mulai*" tipe="time" {...f.ikat("jam-mulai")} />
                <KolomIsian teks="Jam selesai*" tipe="time" {...f.ikat("jam-selesai")} />
              </div>
              <KolomPilihan teks="Pilih tipe jadwal *" pilihan={PILIHAN_TIPE} {...f.ikat("tipe")} />
              <Show when={j.tipe === "Mingguan"}>
                <div class="flex flex-wrap justify-between gap-2">
                  <For each={HARI}>
                    {(h) => (
                      <label class="flex items-center gap-1">
                        <input
                          type="checkbox"
                          checked={j.mingguan[h]}
                          onChange={(e) => f.atur("mingguan", h, e.currentTarget.checked)}
                        />
                        {LABEL_HARI[h]}
                      </label>
                    )}
                  </For>
                </div>
              </Show>
              <Show when={j.tipe === "Pola"}>
                <div class="grid grid-cols-2 gap-4">
                  <KolomBilangan
                    teks="Jumlah hari kerja*"
                    nilai={j.pola.kerja}
                    baca={bacaBilanganPositif}
                    atur-nilai={(n) => f.atur("pola", "kerja", n)}
                  />
                  <KolomBilangan
                    teks="Jumlah hari libur*"
                    nilai={j.pola.libur}
                    baca={bacaBilanganPositif}
                    atur-nilai={(n) => f.atur("pola", "libur", n)}
                  />
                </div>
              </Show>
              <div class="flex items-center gap-4">
                <KolomIsian teks="Tanggal mulai*" tipe="date" nilai={j["tanggal-mulai"]} atur-nilai={aturTanggalMulai} />
                <KolomIsian
                  teks="Tanggal selesai"
                  tipe="date"
                  min={j["tanggal-mulai"]}
                  {...f.ikat("tanggal-selesai")}
                />
                <button type="button" class="tombol-aktif" onClick={reset}>
                  Reset
                </button>
              </div>
              <div class="flex items-center gap-4">
                <button type="button" class="tombol-aktif" onClick={pemilihPegawai.buka}>
                  Pegawai
                </button>
                <span data-jumlah-pegawai>{j["relasi-pegawai"].length}</span>
                <div class="ml-auto">
                  <TombolFormulir M={f.sibuk} fungsi-kembali={() => props.tutup()} />
                </div>
              </div>
              <div>
                <h2 class="font-bold">Ringkasan</h2>
                <ul class="list-disc pl-6" data-ringkasan>
                  <li>
                    {hari().teks}
                    <For each={hari().hari}>
                      {(h, i) => (
                        <>
                          {i() === 0 ? " " : ", "}
                          <b>{h}</b>
                        </>
                      )}
                    </For>
                  </li>
                  <li>{`Jam ${j["jam-mulai"]} - ${j["jam-selesai"]}`}</li>
                  <li>
                    {`Dari ${j["tanggal-mulai"]}`}
                    {j["tanggal-selesai"] === "" ? "" : ` sampai ${j["tanggal-selesai"]}`}
                  </li>
                </ul>
              </div>
            </ElemenFormulir>
          </WadahData>
        </div>
      </div>
      <pemilihPegawai.Jendela />
      <Notifikasi N={f.notifikasi.N} />
    </BingkaiJendela>
  );
}
