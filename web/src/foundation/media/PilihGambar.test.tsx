import { fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";

const kode = vi.hoisted(() => ({
  dariBerkas: vi.fn<(b: Blob) => Promise<string>>(),
  dariAlamat: vi.fn<(a: string) => Promise<string>>(),
}));
vi.mock("./kodekanGambar", async (asli) => ({
  ...(await asli<typeof import("./kodekanGambar")>()),
  pngDariBerkas: kode.dariBerkas,
  pngDariAlamat: kode.dariAlamat,
}));

import { pasangJembatan } from "../host/jembatan";
import { gambarSiapKirim, type Gambar } from "./Gambar";
import { base64DariDataUrl, potonganTengah } from "./kodekanGambar";
import { PilihGambar } from "./PilihGambar";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";

const PNG_A = "iVBORw0KGgoAAAA";
const PNG_B = "iVBORw0KGgoBBBB";

function pasang(awal: Gambar) {
  const [nilai, aturNilai] = createSignal<Gambar>(awal);
  const diberikan: Gambar[] = [];
  render(() => (
    <PilihGambar
      nilai={nilai()}
      atur-nilai={(g) => {
        diberikan.push(g);
        aturNilai(g);
      }}
    />
  ));
  const masukan = document.querySelector<HTMLInputElement>("input[type=file]")!;
  const pilihBerkas = (...berkas: File[]) => {
    Object.defineProperty(masukan, "files", { value: berkas, configurable: true });
    fireEvent.change(masukan);
  };
  return { nilai, diberikan, masukan, pilihBerkas };
}

const tunggu = () => new Promise((r) => setTimeout(r, 0));

describe("crop geometry", () => {
  it.each([
    [1000, 600, { x: 200, y: 0, sisi: 600, ukuran: 256 }],
    [100, 200, { x: 0, y: 50, sisi: 100, ukuran: 100 }],
    [256, 256, { x: 0, y: 0, sisi: 256, ukuran: 256 }],
    [300, 257, { x: 21.5, y: 0, sisi: 257, ukuran: 256 }],
  ])("%i x %i", (w, h, hasil) => expect(potonganTengah(w, h)).toEqual(hasil));

  it("takes the base64 part after the first comma", () => {
    expect(base64DariDataUrl("data:image/png;base64,QUJD,x")).toBe("QUJD,x");
  });
});

describe("PilihGambar", () => {
  beforeEach(() => {
    pasangJembatanPalsu();
    kode.dariBerkas.mockReset();
    kode.dariAlamat.mockReset();
  });
  afterEach(() => pasangJembatan(undefined));

  it("empty: shows the two lines; a chosen file becomes a PNG Gambar named after it", async () => {
    kode.dariBerkas.mockResolvedValue(`data:image/png;base64,${PNG_A}`);
    const { diberikan, masukan, pilihBerkas } = pasang(null);
    expect(screen.getByText("Pilih gambar")).toBeTruthy();
    expect(screen.getByText("Maks (256 x 256) px")).toBeTruthy();
    expect(screen.queryByText("Hapus")).toBeNull();
    const img = screen.getByRole("img", { hidden: true }) as HTMLImageElement;
    expect(img.hidden).toBe(true);
    expect(img.alt).toBe("rupa-produk");
    expect(masukan.accept).toBe("image/*");
    expect(masukan.id).not.toBe("");

    const klik = vi.spyOn(masukan, "click");
    fireEvent.click(screen.getByText("Pilih gambar"));
    expect(klik).toHaveBeenCalled();

    pilihBerkas(new File(["x"], "kopi.jpg"), new File(["y"], "teh.jpg"));
    await tunggu();
    expect(kode.dariBerkas.mock.calls[0]![0]).toHaveProperty("name", "kopi.jpg");
    expect(diberikan).toEqual([{ sumber: PNG_A, deskripsi: "kopi.jpg" }]);
    expect(img.hidden).toBe(false);
    expect(img.src).toBe(`data:image/png;base64,${PNG_A}`);
    expect(img.alt).toBe("kopi.jpg");
    expect(screen.queryByText("Pilih gambar")).toBeNull();
  });

  it("a closed chooser or a file that is not a picture leaves the value as it was", async () => {
    kode.dariBerkas.mockRejectedValue(new Error("not a picture"));
    const { diberikan, pilihBerkas } = pasang(null);
    pilihBerkas();
    pilihBerkas(new File(["x"], "catatan.txt"));
    await tunggu();
    expect(diberikan).toEqual([]);
  });

  it("re-encodes the server picture once and never hands its id to the form", async () => {
    kode.dariAlamat.mockResolvedValue(`data:image/png;base64,${PNG_B}`);
    const { diberikan, nilai } = pasang({ sumber: "g-17", deskripsi: "kopi.png" });
    const img = screen.getByRole("img") as HTMLImageElement;
    expect(img.src).toBe("https://127.0.0.1:8444/?s=g-17&l=256");
    expect(kode.dariAlamat).toHaveBeenCalledWith("https://127.0.0.1:8444?s=g-17&l=256");
    expect(gambarSiapKirim(nilai())).toBe(false);
    await tunggu();
    expect(diberikan).toEqual([{ sumber: PNG_B, deskripsi: "kopi.png" }]);
    expect(gambarSiapKirim(nilai())).toBe(true);
    await tunggu();
    expect(kode.dariAlamat).toHaveBeenCalledTimes(1);
  });

  it("hands nothing when the server picture cannot be fetched: the form must not send the id", async () => {
    kode.dariAlamat.mockRejectedValue(new Error("picture server answered 500"));
    const { diberikan, nilai } = pasang({ sumber: "g-17", deskripsi: "kopi.png" });
    await tunggu();
    expect(diberikan).toEqual([]);
    expect(gambarSiapKirim(nilai())).toBe(false);
  });

  it("a file chosen while the server picture is still re-encoding wins", async () => {
    let selesai!: (v: string) => void;
    kode.dariAlamat.mockReturnValue(new Promise((r) => (selesai = r)));
    kode.dariBerkas.mockResolvedValue(`data:image/png;base64,${PNG_A}`);
    const { diberikan, pilihBerkas } = pasang({ sumber: "g-17", deskripsi: "kopi.png" });
    pilihBerkas(new File(["x"], "baru.png"));
    await tunggu();
    selesai(`data:image/png;base64,${PNG_B}`);
    await tunggu();
    expect(diberikan).toEqual([{ sumber: PNG_A, deskripsi: "baru.png" }]);
  });

  it("a value that already holds PNG bytes is previewed as it is, without fetching", () => {
    pasang({ sumber: PNG_A, deskripsi: "kopi.png" });
    expect((screen.getByRole("img") as HTMLImageElement).src).toBe(`data:image/png;base64,${PNG_A}`);
    expect(kode.dariAlamat).not.toHaveBeenCalled();
  });

  it("Hapus empties the input and gives null", async () => {
    kode.dariBerkas.mockResolvedValue(`data:image/png;base64,${PNG_A}`);
    const { diberikan, masukan, pilihBerkas, nilai } = pasang(null);
    pilihBerkas(new File(["x"], "kopi.jpg"));
    await tunggu();
    const kosongkan = vi.spyOn(masukan, "value", "set");
    fireEvent.click(screen.getByText("Hapus"));
    expect(kosongkan).toHaveBeenCalledWith("");
    expect(diberikan.at(-1)).toBeNull();
    expect(nilai()).toBeNull();
    expect(gambarSiapKirim(nilai())).toBe(true);
    expect(screen.getByText("Pilih gambar")).toBeTruthy();
    expect(screen.queryByText("Hapus")).toBeNull();
  });
});
