// The dialogs of a step that asks for a PIN and, where a session opens, for the cash count.
// A handler that fails ends in the server-error toast.
import type { JSX } from "solid-js";
import { JendelaPin } from "../foundation/JendelaPin";
import { aksiTunggal } from "../foundation/sumber";
import { Tampilkan } from "../foundation/Tampilkan";
import { JUDUL_PIN } from "./alurSesi";
import { PESAN_KESALAHAN_SERVER } from "../server/balasan";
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
  // Each step runs once per press: a second press (or Enter) while it runs does nothing.
  const gagal = () => props.gagal(PESAN_KESALAHAN_SERVER);
  const lanjutPin = aksiTunggal((pin: string) => props["lanjut-pin"](pin), gagal);
  const lanjutUang = aksiTunggal((jumlah: number) => props["lanjut-uang"]?.(jumlah), gagal);
  return (
    <>
      <Tampilkan nilai={props.pin}>
        {() => (
          <JendelaPin
            judul={JUDUL_PIN}
            deskripsi={props["deskripsi-pin"]}
            fungsi={lanjutPin}
            atur-ulang={props["atur-ulang"]}
          />
        )}
      </Tampilkan>
      <Tampilkan nilai={props.uang === true}>
        {() => (
          <JendelaUangTunai
            fungsi={lanjutUang}
            atur-ulang={props["atur-ulang"]}
          />
        )}
      </Tampilkan>
    </>
  );
}
