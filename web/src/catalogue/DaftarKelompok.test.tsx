import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { Show, createSignal, type Component } from "solid-js";
import { Alamat } from "../server/alamat";
import { bukaTampilan, muatanKe, temukan, tunggu, type BalasanUji } from "../testing/halaman";
import { TampilanKategori } from "./TampilanKategori";
import { TampilanVarian } from "./TampilanVarian";

const tujuan = () => document.querySelector("[data-tujuan]")?.getAttribute("data-tujuan");
const kartu = () =>
  Array.from(document.querySelectorAll(".kartu-aktif")).map((k) =>
    Array.from(k.querySelectorAll("span")).map((s) => s.textContent),
  );

afterEach(cleanup);

const SISI: [string, Component<{ "ni-tempat-usaha": string }>, string, string, string, string][] = [
  [
    "categories",
    TampilanKategori,
    Alamat.manajemen.kategoriProduk.daftar,
    "/manajemen/kategori-produk/edit",
    "Tambah Kategori Produk",
    "Belum ada kategori produk yang tersedia",
  ],
  [
    "variant groups",
    TampilanVarian,
    Alamat.manajemen.varian.daftar,
    "/manajemen/varian/edit",
    "Tambah Varian",
    "Belum ada varian produk yang tersedia",
  ],
];

describe.each(SISI)("the list of %s", (_, Tampilan, daftar, formulir, tambah, kosong) => {
  const buka = (jawaban: BalasanUji) =>
    bukaTampilan(() => <Tampilan ni-tempat-usaha="tu-1" />, { api: { [daftar]: () => jawaban } });

  it("numbers the cards and their sub-entries (2.1, 2.2, 2.3); a card opens its form", async () => {
    const { palsu } = buka([
      { ni: "a", nama: "Makanan", sub: null },
      { ni: "b", nama: "Minuman", sub: [{ ni: "b1", nama: "Kopi" }, { ni: "b2", nama: "Teh" }, { ni: "b3", nama: "Jus" }] },
    ]);
    await tunggu(() => expect(kartu()).toHaveLength(2));
    expect(kartu()).toEqual([
      ["1", "Makanan"],
      ["2", "Minuman", "2.1", "Kopi", "2.2", "Teh", "2.3", "Jus"],
    ]);
    expect(muatanKe(palsu, daftar)).toEqual(["tu-1"]);
    fireEvent.click(screen.getByText("Minuman"));
    await tunggu(() => expect(tujuan()).toBe(`${formulir}?ni=b`));
  });

  it("an empty list shows only the add button, which opens a new form", async () => {
    buka([]);
    fireEvent.click(await temukan(tambah));
    await tunggu(() => expect(tujuan()).toBe(formulir));
  });

  it("null shows the empty state without the add button", async () => {
    buka(null);
    await temukan(kosong);
    expect(screen.queryByText(tambah)).toBeNull();
  });
});

it("reads the list again each time the view is shown", async () => {
  const [tampil, aturTampil] = createSignal(true);
  const { palsu } = bukaTampilan(
    () => (
      <Show when={tampil()}>
        <TampilanKategori ni-tempat-usaha="tu-1" />
      </Show>
    ),
    { api: { [Alamat.manajemen.kategoriProduk.daftar]: () => [{ ni: "a", nama: "Makanan", sub: [] }] } },
  );
  await temukan("Makanan");
  aturTampil(false);
  aturTampil(true);
  await temukan("Makanan");
  expect(muatanKe(palsu, Alamat.manajemen.kategoriProduk.daftar)).toHaveLength(2);
});
