// The dialogs of a step that asks for a PIN and, where a session opens, for the cash count.
// A handler that fails ends in the server-error toast.
import type { JSX } from "solid-js";
import { JendelaPin } from "../foundation/JendelaPin";
import { Tampilkan } from "../foundation/Tampilkan";
import { JUDUL_PIN } from "./alurSesi";
import { PESAN_KESALAHAN_SERVER } from "./balasan";
import { JendelaUangTunai } from "./JendelaUangTunai";

export interface PropsJendelaMasukSesi {
  pin: boolean;
  "deskripsi-pin": string;
  "lanjut-pin": (pin: string) => Promise<void>;
  uang?: boolean;
  "lanjut-uang"?: (jumlah: number) => Promise<void>;
  /** Closes the dialogs and ends the busy state. */
  "atur-ulang": () => void;
  gagal: (pesan: string) => void;
}

export function JendelaMasukSesi(props: PropsJendelaMasukSesi): JSX.Element {
  const jalankan = (p: Promise<void>) => void p.catch(() => props.gagal(PESAN_KESALAHAN_SERVER));
  return (
    <>
      <Tampilkan nilai={props.pin}>
        {() => (
          <JendelaPin
            judul={JUDUL_PIN}
            deskripsi={props["deskripsi-pin"]}
            fungsi={(pin) => jalankan(props["lanjut-pin"](pin))}
            atur-ulang={props["atur-ulang"]}
          />
        )}
      </Tampilkan>
      <Tampilkan nilai={props.uang === true}>
        {() => (
          <JendelaUangTunai
            fungsi={(j) => jalankan(props["lanjut-uang"]?.(j) ?? Promise.resolve())}
            atur-ulang={props["atur-ulang"]}
          />
        )}
      </Tampilkan>
    </>
  );
}
