// The code field: a text field, and on mobile platforms a camera button that scans a code.
import { Show, createSignal, onCleanup } from "solid-js";
import Camera from "lucide-solid/icons/camera";
import { invoke, listen, type Pelepas } from "../host/jembatan";
import { KolomIsian } from "./KolomIsian";
import { jenisPlatform } from "../host/perangkat";

export interface PropsKolomPindai {
  teks: string;
  nilai: string | number | null | undefined;
  "atur-nilai": (teks: string) => void;
}

const FORMAT_KODE = ["QR_CODE", "EAN_13", "EAN_8", "UPC_A", "UPC_E", "CODE_128", "CODE_39"];

async function izinKamera(perintah: "check_permissions" | "request_permissions"): Promise<boolean> {
  const jawab = await invoke<{ camera?: unknown } | null>(`plugin:barcode-scanner|${perintah}`);
  return jawab?.camera === "granted";
}

export function KolomPindai(props: PropsKolomPindai) {
  const seluler = jenisPlatform() === "mobile";
  const [memindai, aturMemindai] = createSignal(false);
  let lepasKembali: Pelepas | undefined;
  const selesai = () => {
    aturMemindai(false);
    lepasKembali?.();
    lepasKembali = undefined;
  };
  onCleanup(selesai);

  // Only on mobile platforms, where the host has a code scanner; the desktop never calls it.
  const pindai = async () => {
    try {
      if (!(await izinKamera("check_permissions"))) {
        await invoke("plugin:barcode-scanner|request_permissions");
        if (!(await izinKamera("check_permissions"))) return;
      }
      aturMemindai(true);
      lepasKembali = await listen("back-button", () => {
        void invoke("plugin:barcode-scanner|cancel").catch(() => undefined);
        selesai();
      });
      const hasil = await invoke<{ content?: unknown } | null>("plugin:barcode-scanner|scan", {
        windowed: false,
        formats: FORMAT_KODE,
      });
      const dipindai = memindai();
      selesai();
      if (dipindai && typeof hasil?.content === "string") props["atur-nilai"](hasil.content);
    } catch {
      selesai();
    }
  };

  return (
    <div classList={{ "grid grid-cols-[1fr_auto] gap-2": seluler }}>
      <KolomIsian teks={props.teks} nilai={props.nilai} atur-nilai={props["atur-nilai"]} tipe="text" />
      <Show when={seluler}>
        <button type="button" class="tombol-terang-biru" aria-label="Pindai kode" onClick={pindai}>
          <Camera />
        </button>
      </Show>
    </div>
  );
}
