import { cleanup, fireEvent, screen, within } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { harapkanTersimpan, pilih, pilihan, pilihDi, simpan, simpanDitolak, tangkapKembali } from "../testing/formulir";
import { GAGAL_API, bukaTampilan, muatanKe, teksNotifikasi, tekanEscape, type BalasanUji, type PetaApi } from "../testing/halaman";
import { FormulirTransaksiStok } from "./FormulirTransaksiStok";

const { satu: PILIHAN, simpan: SIMPAN } = Alamat.manajemen.transaksiStok;
const S = Alamat.modul.satuan;
const BIJI = { ni: "b1", nama: "Biji Kopi", stok: 1000, satuan: { Berat: "Gram" } };
const SUSU = { ni: "b2", nama: "Susu", stok: 5000, satuan: { Volume: "Mililiter" } };
const ROTI = { ni: "r1", nama: "Roti Bakar", stok: 12, satuan: { Jumlah: "Porsi" } };
const SESI = { Ni: "akun-1", NiTempatUsaha: "tu-1", NiSesi: "sesi-1" };

const BARANG: Record<string, BalasanUji> = {
  "": [{ produk: [ROTI], "bahan-baku": [BIJI, SUSU] }],
  p1: [{ produk: null, "bahan-baku": [BIJI] }],
  p2: [{ produk: [ROTI], "bahan-baku": null }],
};

let kembali: ReturnType<typeof tangkapKembali>;
function buka(ubah: PetaApi = {}, kunci: Record<string, string> = SESI) {
  kembali = tangkapKembali();
  return bukaTampilan(FormulirTransaksiStok, {
    alamat: "/manajemen/transaksi-stok/edit",
    kunci,
    api: {
      [Alamat.modul.tipeTransaksi]: () => ["Rusak", "Beli", "Hilang"],
      [S.jumlah]: () => ["Pcs", "Porsi", "Lusin"],
      [S.berat]: () => ["Miligram", "Gram", "Kilogram"],
      [S.volume]: () => ["Mililiter", "Liter"],
      [S.panjang]: () => ["Meter"],
      [Alamat.manajemen.penyedia.daftar]: () => [
        { ni: "p1", nama: "CV Kopi Nusantara" },
        { ni: "p2", nama: "UD Roti" },
      ],
      [PILIHAN]: (m) => BARANG[String((m as Record<string, unknown>)["ni-penyedia"])] ?? null,
      [SIMPAN]: () => ["tx-1"],
      ...ubah,
    },
  });
}

const tombol = (teks: string) => document.querySelector<HTMLButtonElement>(`[data-tombol-pilih="${teks}"]`);
const hitungan = (teks: string) => tombol(teks)?.querySelector("[data-jumlah]")?.textContent;
const kolomPemilih = (judul: string) =>
  Array.from(document.querySelectorAll(`#jendela [data-kolom="${judul}"] > *`)).map((e) =>
    e.matches("[data-baris-stok]") ? e.querySelector("button")!.textContent : e.textContent,
  );
const kartu = (ni: string) => document.querySelector<HTMLElement>(`[data-baris-stok="${ni}"]`)!;
const pemilihTerbuka = () => document.querySelector("#jendela [data-kolom]") !== null;

async function bukaPemilih(teks: string) {
  await vi.waitFor(() => expect(tombol(teks)).toBeTruthy());
  fireEvent.click(tombol(teks)!);
}
function isiBaris(ni: string, jumlah: string, harga: string) {
  const k = within(kartu(ni));
  for (const [label, teks] of [["Jumlah", jumlah], ["Harga", harga]] as const) {
    const el = k.getByLabelText(label) as HTMLInputElement;
    el.value = teks;
    fireEvent.input(el);
  }
}
/** Picks the raw material Biji Kopi with a quantity and a price, and confirms. */
async function pilihBiji(jumlah = "2", harga = "300") {
  await bukaPemilih("Bahan baku");
  await vi.waitFor(() => expect(screen.getByText("Pilih Bahan Baku")).toBeTruthy());
  fireEvent.click(screen.getByText("Biji Kopi (1000)"));
  isiBaris("b1", jumlah, harga);
  fireEvent.click(screen.getByText("Lanjutkan"));
  await vi.waitFor(() => expect(pemilihTerbuka()).toBe(false));
}

afterEach(cleanup);

describe("FormulirTransaksiStok", () => {
  it.each<[string, string[], string[], string[]]>([
    ["Beli among others", ["Rusak", "Beli", "Hilang"], ["Beli"], ["Rusak", "Hilang"]],
    ["Beli last", ["Kedaluwarsa", "Rusak", "Beli"], ["Beli"], ["Kedaluwarsa", "Rusak"]],
    ["no Beli", ["Rusak", "Hilang"], [], ["Rusak", "Hilang"]],
  ])("the type select (%s): Beli under (+), every other type under (-), in the server's order", async (_, tipe, tambah, kurang) => {
    buka({ [Alamat.modul.tipeTransaksi]: () => tipe });
    await vi.waitFor(() => expect(pilihan("Pilih tipe transaksi *")).toBeTruthy());
    const s = pilihan("Pilih tipe transaksi *")!;
    expect(s.options[0]!.value).toBe("");
    const grup = Array.from(s.querySelectorAll("optgroup")).map((g) => [g.label, Array.from(g.children).map((o) => o.textContent)]);
    expect(grup).toEqual([["(+)", tambah], ["(-)", kurang]]);
  });

  it("records a purchase: supplier, items of that supplier, unit, quantity and price; sent as the stock transaction, then one step back", async () => {
    const { palsu } = buka();
    await pilih("Pilih tipe transaksi *", "Beli");
    await pilih("Pilih penyedia", "p1");
    await vi.waitFor(() => expect(muatanKe(palsu, PILIHAN)).toEqual([
      { "ni-tempat-usaha": "tu-1", "ni-penyedia": "" },
      { "ni-tempat-usaha": "tu-1", "ni-penyedia": "p1" },
    ]));
    // This supplier offers no products; its raw materials open the picker.
    await bukaPemilih("Produk");
    await vi.waitFor(() => expect(teksNotifikasi()).toBe("Tidak ada produk yang tersedia"));
    expect(pemilihTerbuka()).toBe(false);
    await bukaPemilih("Bahan baku");
    await vi.waitFor(() => expect(kolomPemilih("Pilihan")).toEqual(["Biji Kopi (1000)"]));
    fireEvent.click(screen.getByText("Biji Kopi (1000)"));
    expect(kolomPemilih("Dipilih")).toEqual(["Biji Kopi (1000)"]);
    expect(kolomPemilih("Pilihan")).toEqual([]);
    // A new line: the item's own unit shown, no quantity and no price.
    const unit = kartu("b1").querySelector("select")!;
    expect(Array.from(unit.options).map((o) => [o.textContent, o.value])).toEqual([["mg", "Miligram"], ["g", "Gram"], ["kg", "Kilogram"]]);
    expect(unit.value).toBe("Gram");
    expect((within(kartu("b1")).getByLabelText("Jumlah") as HTMLInputElement).value).toBe("");
    pilihDi(unit, "Kilogram");
    isiBaris("b1", "2", "300");
    fireEvent.click(screen.getByText("Lanjutkan"));
    await vi.waitFor(() => expect(hitungan("Bahan baku")).toBe("1"));
    expect(hitungan("Produk")).toBe("0");
    simpan();
    // In the record's field order, each line in its own.
    await harapkanTersimpan(palsu, SIMPAN, [{
      "ni-tempat-usaha": "tu-1",
      "ni-sesi": "sesi-1",
      "ni-penyedia": "p1",
      "tipe-transaksi": "Beli",
      diskon: { harga: 0, satuan: "Persen", jumlah: 0 },
      "ni-pajak": [],
      produk: [],
      "bahan-baku": [{ ni: "b1", harga: 300, satuan: { Berat: "Kilogram" }, jumlah: 2 }],
    }]);
  });

  it.each<[string, string, string, number]>([
    ["a price but no quantity", "", "300", 0],
    ["a quantity but no price", "2", "0", 0],
    ["a negative quantity", "-3", "300", 0],
    ["a quantity and a price", "2", "300", 1],
  ])("Lanjutkan with %s keeps %# the line only when both are above 0", async (_, jumlah, harga, jumlahBaris) => {
    buka();
    await pilihBiji(jumlah, harga);
    expect(hitungan("Bahan baku")).toBe(String(jumlahBaris));
  });

  it("Kembali and Escape leave the lines as they were; reopened, the picker shows the kept line's values", async () => {
    buka();
    await pilihBiji("2", "300");
    for (const tutup of [() => fireEvent.click(within(document.getElementById("jendela")!).getByText("Kembali")), tekanEscape]) {
      await bukaPemilih("Bahan baku");
      await vi.waitFor(() => expect(pemilihTerbuka()).toBe(true));
      fireEvent.click(within(kartu("b1")).getByText("Biji Kopi (1000)")); // removed from the copy only
      expect(kolomPemilih("Dipilih")).toEqual([]);
      tutup();
      await vi.waitFor(() => expect(pemilihTerbuka()).toBe(false));
      expect(hitungan("Bahan baku")).toBe("1");
    }
    await bukaPemilih("Bahan baku");
    await vi.waitFor(() => expect(pemilihTerbuka()).toBe(true));
    expect((within(kartu("b1")).getByLabelText("Jumlah") as HTMLInputElement).value).toBe("2");
    expect((within(kartu("b1")).getByLabelText("Harga") as HTMLInputElement).value).toBe("300");
  });

  it("the picker's captions show each item's stock without binary noise, in both columns", async () => {
    const pita = { ni: "b3", nama: "Pita", stok: 0.1 + 0.2, satuan: { Panjang: "Meter" } };
    buka({ [PILIHAN]: () => [{ produk: null, "bahan-baku": [pita] }] });
    await bukaPemilih("Bahan baku");
    await vi.waitFor(() => expect(kolomPemilih("Pilihan")).toEqual(["Pita (0.3)"]));
    fireEvent.click(screen.getByText("Pita (0.3)"));
    expect(kolomPemilih("Dipilih")).toEqual(["Pita (0.3)"]);
  });

  it("a new supplier discards both line lists and shows the spinner until its items arrive", async () => {
    let jawab!: (v: unknown) => void;
    const { palsu } = buka({
      [PILIHAN]: (m) =>
        (m as Record<string, string>)["ni-penyedia"] === "p2" ? new Promise((r) => (jawab = r)) : BARANG[""],
    });
    await pilihBiji();
    await bukaPemilih("Produk");
    await vi.waitFor(() => expect(pemilihTerbuka()).toBe(true));
    fireEvent.click(screen.getByText("Roti Bakar (12)"));
    isiBaris("r1", "5", "1000");
    fireEvent.click(screen.getByText("Lanjutkan"));
    await vi.waitFor(() => expect([hitungan("Produk"), hitungan("Bahan baku")]).toEqual(["1", "1"]));
    await pilih("Pilih penyedia", "p2");
    await vi.waitFor(() => expect(jawab).toBeDefined());
    expect(tombol("Produk")).toBeNull();
    expect(document.querySelector("[data-memuat=lingkaran]")).toBeTruthy();
    jawab(BARANG[""]);
    await vi.waitFor(() => expect([hitungan("Produk"), hitungan("Bahan baku")]).toEqual(["0", "0"]));
    expect(muatanKe(palsu, PILIHAN).at(-1)).toEqual({ "ni-tempat-usaha": "tu-1", "ni-penyedia": "p2" });
  });

  it.each<[string, PetaApi]>([
    ["failed", { [S.berat]: () => GAGAL_API }],
    ["not arrived", { [S.berat]: () => new Promise(() => undefined) }],
  ])("a line whose unit list %s offers the item's own unit, so it can be completed", async (_, ubah) => {
    const { palsu } = buka({ ...ubah, [Alamat.modul.tipeTransaksi]: () => ["Beli"] });
    await pilih("Pilih tipe transaksi *", "Beli");
    await bukaPemilih("Bahan baku");
    await vi.waitFor(() => expect(pemilihTerbuka()).toBe(true));
    fireEvent.click(screen.getByText("Biji Kopi (1000)"));
    const unit = kartu("b1").querySelector("select")!;
    expect(Array.from(unit.options).map((o) => [o.textContent, o.value])).toEqual([["g", "Gram"]]);
    isiBaris("b1", "4", "250");
    fireEvent.click(screen.getByText("Lanjutkan"));
    simpan();
    await vi.waitFor(() => expect(muatanKe(palsu, SIMPAN)).toHaveLength(1));
    expect((muatanKe(palsu, SIMPAN)[0] as { "bahan-baku": unknown })["bahan-baku"]).toEqual([
      { ni: "b1", harga: 250, satuan: { Berat: "Gram" }, jumlah: 4 },
    ]);
  });

  it.each<[string, Record<string, string>, boolean, boolean, string]>([
    ["no open session, an account signed in", { Ni: "akun-1", NiTempatUsaha: "tu-1" }, true, true, "Sesi tidak valid"],
    ["no account", { NiTempatUsaha: "tu-1", NiSesi: "sesi-1" }, true, true, "Sesi tidak valid"],
    ["lines but no type", SESI, false, true, "Tipe transaksi tidak valid"],
    ["a type but no lines", SESI, true, false, "Belum ada transaksi"],
  ])("Simpan with %s: the red toast, nothing sent, the lines kept", async (_, kunci, tipe, baris, pesan) => {
    const { palsu } = buka({}, kunci);
    if (tipe) await pilih("Pilih tipe transaksi *", "Rusak");
    if (baris) await pilihBiji();
    await simpanDitolak(palsu, SIMPAN, pesan);
    expect(hitungan("Bahan baku")).toBe(baris ? "1" : "0");
    expect(screen.getByText("Simpan")).toBeTruthy();
  });

  it("a server message on save is the toast and the form stays", async () => {
    buka({ [SIMPAN]: () => "Stok tidak mencukupi" });
    await pilih("Pilih tipe transaksi *", "Rusak");
    await pilihBiji();
    simpan();
    await vi.waitFor(() => expect(teksNotifikasi()).toBe("Stok tidak mencukupi"));
    expect(kembali).not.toHaveBeenCalled();
    expect(hitungan("Bahan baku")).toBe("1");
  });

  it.each<[string, PetaApi, string[]]>([
    ["the item choices fail", { [PILIHAN]: () => GAGAL_API }, ["Mulai Ulang"]],
    ["the item choices are null", { [PILIHAN]: () => null }, ["Tidak ada data"]],
    ["the types fail", { [Alamat.modul.tipeTransaksi]: () => GAGAL_API }, ["Mulai Ulang"]],
  ])("when %s, that control's place shows the resource view; the others stay", async (_, ubah, teks) => {
    buka(ubah);
    for (const t of teks) await vi.waitFor(() => expect(screen.getByText(t)).toBeTruthy());
    await vi.waitFor(() => expect(pilihan("Pilih penyedia")).toBeTruthy());
  });

  it("a place without suppliers shows no supplier select; the transaction goes without one", async () => {
    const { palsu } = buka({ [Alamat.manajemen.penyedia.daftar]: () => null });
    await pilih("Pilih tipe transaksi *", "Hilang");
    await pilihBiji();
    expect(pilihan("Pilih penyedia")).toBeUndefined();
    simpan();
    await vi.waitFor(() => expect(muatanKe(palsu, SIMPAN)).toHaveLength(1));
    expect(muatanKe(palsu, SIMPAN)[0]).toMatchObject({ "ni-penyedia": "", "tipe-transaksi": "Hilang" });
  });
});
