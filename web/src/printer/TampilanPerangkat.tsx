// The printer settings view of the main screen ("Pengaturan|Perangkat").
import { createResource, type JSX } from "solid-js";
import Printer from "lucide-solid/icons/printer";
import { simpanKunci } from "../foundation/host/penyimpanan";
import { KartuPerangkat } from "./KartuPerangkat";
import { daftarPerangkat } from "./perintahPerangkat";

export function TampilanPerangkat(): JSX.Element {
  // Listed once per opening; a failed listing becomes its text, which the card shows as a failure.
  const [daftar] = createResource(() =>
    daftarPerangkat().catch((e: unknown) => (e instanceof Error ? e.message : String(e))),
  );
  return (
    <div class="h-full w-full overflow-auto p-8">
      <KartuPerangkat
        ikon={Printer}
        judul="Mesin Cetak Struk"
        deskripsi="Mesin cetak struk transaksi"
        perangkat={() => daftar()}
        atur-nilai={(alamat) => simpanKunci([{ kunci: "MesinCetak", nilai: alamat }])}
      />
    </div>
  );
}
