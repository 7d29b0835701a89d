// The report form of the summary view: a range of dates, both starting at today's UTC date,
// and "Unduh Laporan", which asks the server for the range's archive and saves it where the
// user chooses.
import { Show, createSignal } from "solid-js";
import { createStore } from "solid-js/store";
import { Portal } from "solid-js/web";
import { periksaSesi } from "../foundation/kit/formulirRekaman";
import { IkonPanah } from "../foundation/media/IkonPanah";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { Memuat, type DataMemuat } from "../foundation/kit/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/dialogs/Notifikasi";
import { tampilkanNotifikasiSistem } from "../foundation/host/notifikasiSistem";
import { bacaKunci } from "../foundation/host/penyimpanan";
import { aksiTunggal, penjagaHalaman } from "../foundation/kit/sumber";
import { elemenWadah } from "../foundation/dialogs/Tampilkan";
import { Alamat } from "../server/alamat";
import { PESAN_KESALAHAN_SERVER } from "../server/balasan";
import { panggilApi } from "../server/panggilApi";
import {
  PESAN_BERHASIL,
  PESAN_RENTANG_KOSONG,
  bacaArsip,
  batasSampai,
  namaBerkasLaporan,
  simpanArsip,
  tanggalUtc,
  tarikSampai,
} from "./laporan";

const LINGKARAN: DataMemuat = { tipe: "lingkaran" };

function KolomTanggal(props: {
  teks: string;
  nilai: string;
  "atur-nilai": (v: string) => void;
  min?: string;
  max?: string;
}) {
  return (
    <div class="relative">
      <KolomIsian
        teks={props.teks}
        tipe="date"
        nilai={props.nilai}
        atur-nilai={props["atur-nilai"]}
        min={props.min}
        max={props.max}
      />
      <IkonPanah class="absolute top-1/2 right-4 -translate-y-1/2" />
    </div>
  );
}

export function FormulirLaporan() {
  // Taken once: the first value of both fields and the date in the file name.
  const hariIni = tanggalUtc(new Date());
  const [rentang, aturRentang] = createStore({ dari: hariIni, sampai: hariIni });
  const [sibuk, aturSibuk] = createSignal<DataMemuat | null>(null);
  const notifikasi = buatNotifikasi();
  const hidup = penjagaHalaman();

  const aturDari = (dari: string) => aturRentang({ dari, sampai: tarikSampai(dari, rentang.sampai) });

  const gagal = (pesan: string) => {
    aturSibuk(null);
    if (hidup()) notifikasi.gagal(pesan);
  };

  const unduh = aksiTunggal(
    async () => {
      aturSibuk(LINGKARAN);
      const sesi = await periksaSesi(undefined);
      if (typeof sesi === "string") return gagal(sesi);
      const { dari, sampai } = rentang;
      if (dari === "" || sampai === "") return gagal(PESAN_RENTANG_KOSONG);
      const niTempatUsaha = await bacaKunci({ kunci: "NiTempatUsaha" });
      const arsip = bacaArsip(
        await panggilApi({ alamat: Alamat.utama.laporan, muatan: { "ni-tempat-usaha": niTempatUsaha, dari, sampai } }),
      );
      if (typeof arsip === "string") return gagal(arsip);
      aturSibuk(null);
      const nama = namaBerkasLaporan(hariIni);
      const hasil = await simpanArsip(nama, arsip);
      if (hasil.keadaan === "batal") return;
      if (hasil.keadaan === "gagal") return gagal(hasil.pesan);
      await tampilkanNotifikasiSistem(`Pengunduhan ${nama} berhasil`);
      if (hidup()) notifikasi.berhasil(PESAN_BERHASIL);
    },
    () => gagal(PESAN_KESALAHAN_SERVER),
  );

  return (
    <form
      class="grid grid-cols-3 items-end gap-4"
      onSubmit={(e) => {
        e.preventDefault();
        unduh();
      }}
    >
      <KolomTanggal teks="Dari tanggal" nilai={rentang.dari} atur-nilai={aturDari} />
      <KolomTanggal
        teks="Sampai tanggal"
        nilai={rentang.sampai}
        atur-nilai={(sampai) => aturRentang("sampai", sampai)}
        min={rentang.dari === "" ? undefined : rentang.dari}
        max={batasSampai(rentang.dari)}
      />
      <Show
        when={sibuk()}
        fallback={
          <button type="submit" class="tombol-terang-biru">
            Unduh Laporan
          </button>
        }
      >
        {(m) => (
          <>
            <div class="tombol-memuat" data-memuat-tombol>
              <Memuat M={m} />
            </div>
            <Portal mount={elemenWadah("memuat")}>
              <div class="pointer-events-none fixed right-8 bottom-8 z-50 h-8 w-8" data-memuat-laporan>
                <Memuat M={m} />
              </div>
            </Portal>
          </>
        )}
      </Show>
      <Notifikasi N={notifikasi.N} />
    </form>
  );
}
