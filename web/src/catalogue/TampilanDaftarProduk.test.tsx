import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { bukaTampilan, muatanKe, temukan, tunggu, type BalasanUji } from "../testing/halaman";
import { TampilanDaftarProduk } from "./TampilanDaftarProduk";

const DAFTAR = Alamat.manajemen.produk.daftar;
const tujuan = () => document.querySelector("[data-tujuan]")?.getAttribute("data-tujuan");
const buka = (jawaban: BalasanUji) =>
  bukaTampilan(() => <TampilanDaftarProduk ni-tempat-usaha="tu-1" />, { api: { [DAFTAR]: () => jawaban } });

afterEach(cleanup);

describe("TampilanDaftarProduk", () => {
  it("shows one picture card per product in the server's order; a card opens its form", async () => {
    const { palsu } = buka([
      { ni: "p2", nama: "Teh Manis", gambar: null },
      { ni: "p1", nama: "Kopi Susu", gambar: { sumber: "g1", deskripsi: "kopi.png" } },
    ]);
    await temukan("Kopi Susu");
    const kartu = Array.from(document.querySelectorAll("button.kartu-aktif"));
    expect(kartu.map((k) => k.textContent)).toEqual(["Teh Manis", "Kopi Susu"]);
    expect(kartu[0]!.className).toContain("w-[16rem]");
    expect(muatanKe(palsu, DAFTAR)).toEqual(["tu-1"]);
    fireEvent.click(screen.getByText("Kopi Susu"));
    await tunggu(() => expect(tujuan()).toBe("/manajemen/produk/edit?ni=p1"));
  });

  it("an empty list shows only the add button; null the empty state, whose tap opens a new form", async () => {
    buka([]);
    fireEvent.click(await temukan("Tambah Produk"));
    await tunggu(() => expect(tujuan()).toBe("/manajemen/produk/edit"));
    cleanup();
    buka(null);
    fireEvent.click(await temukan("Belum ada produk yang tersedia"));
    expect(screen.queryByText("Tambah Produk")).toBeNull();
    await tunggu(() => expect(tujuan()).toBe("/manajemen/produk/edit"));
  });
});
