// The picture picker of the edit forms: crops an uploaded picture to a small square PNG.
import { Show, createEffect, createSignal, createUniqueId, untrack } from "solid-js";
import { alamatGambarServer, berisiPng, type Gambar } from "./Gambar";
import { base64DariDataUrl, pngDariAlamat, pngDariBerkas } from "./kodekanGambar";

export interface PropsPilihGambar {
  nilai: Gambar | undefined;
  "atur-nilai": (gambar: Gambar) => void;
}

export function PilihGambar(props: PropsPilihGambar) {
  const id = `pilih-gambar-${createUniqueId()}`;
  let masukan!: HTMLInputElement;
  const [pratinjau, aturPratinjau] = createSignal<string | undefined>();
  const [namaBerkas, aturNamaBerkas] = createSignal<string | undefined>();
  // Bumped by every choice and by "Hapus": a slower, older result must not override them.
  let versi = 0;
  let dariServer = false;

  // The record's own picture: re-encode it once, so that a form saved without touching the
  // picture sends its bytes. Until then the picker hands the form nothing.
  createEffect(() => {
    const g = props.nilai;
    if (!g || dariServer || namaBerkas() !== undefined || untrack(pratinjau) !== undefined) return;
    dariServer = true;
    if (berisiPng(g.sumber)) {
      aturPratinjau(`data:image/png;base64,${g.sumber}`);
      return;
    }
    const alamat = alamatGambarServer(g.sumber, "&l=256");
    aturPratinjau(alamat);
    const v = versi;
    pngDariAlamat(alamat).then(
      (png) => {
        if (v !== versi) return;
        const b64 = base64DariDataUrl(png);
        if (berisiPng(b64)) props["atur-nilai"]({ sumber: b64, deskripsi: g.deskripsi });
      },
      () => undefined, // the value stays as it was; the form must not send it (gambarSiapKirim)
    );
  });

  const pilih = async () => {
    const berkas = masukan.files?.[0];
    if (!berkas) {
      aturNamaBerkas(undefined);
      return;
    }
    const v = ++versi;
    aturNamaBerkas(berkas.name);
    try {
      const png = await pngDariBerkas(berkas);
      if (v !== versi) return;
      aturPratinjau(png);
      props["atur-nilai"]({ sumber: base64DariDataUrl(png), deskripsi: berkas.name });
    } catch {
      // not a picture: the value stays as it was
    }
  };

  const hapus = () => {
    versi++;
    masukan.value = "";
    aturNamaBerkas(undefined);
    props["atur-nilai"](null);
  };

  return (
    <div class="flex flex-col items-center gap-4">
      <button type="button" class="kolom-isian-gambar" onClick={() => masukan.click()}>
        <Show when={!props.nilai}>
          <p>Pilih gambar</p>
          <p>Maks (256 x 256) px</p>
        </Show>
        <img src={pratinjau()} alt={namaBerkas() ?? "rupa-produk"} hidden={!props.nilai} />
      </button>
      <Show when={props.nilai}>
        <button type="button" class="tombol-terang-biru" onClick={hapus}>
          Hapus
        </button>
      </Show>
      <input ref={masukan} id={id} type="file" accept="image/*" hidden onChange={() => void pilih()} />
    </div>
  );
}
