import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@solidjs/testing-library";
import { useLocation } from "@solidjs/router";
import type { Component } from "solid-js";
import { simpanKunci } from "../foundation/host/penyimpanan";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu } from "../testing/penyimpananPalsu";
import { AkarAplikasi } from "./AkarAplikasi";
import { GrupManajemen, Jalur, JalurFormulir } from "./jalur";
import { RuteHalaman, RuteManajemen, type Rute } from "./rute";

const SEMUA = [
  ["/", "HalamanPembuka"],
  ["/panduan", "HalamanPanduan"],
  ["/masuk", "HalamanMasuk"],
  ["/pembuatan-admin", "HalamanPembuatanAdmin"],
  ["/pemilihan-tempat-usaha", "HalamanPemilihanTempatUsaha"],
  ["/pemilihan-pengguna", "HalamanPemilihanPengguna"],
  ["/masuk-admin", "HalamanMasukAdmin"],
  ["/utama", "HalamanUtama"],
  ["/manajemen/admin/edit", "FormulirAdmin"],
  ["/manajemen/tempat-usaha/edit", "FormulirTempatUsaha"],
  ["/manajemen/pegawai/edit", "FormulirPegawai"],
  ["/manajemen/kategori-produk/edit", "FormulirKategoriProduk"],
  ["/manajemen/varian/edit", "FormulirVarian"],
  ["/manajemen/produk/edit", "FormulirProduk"],
  ["/manajemen/penyedia/edit", "FormulirPenyedia"],
  ["/manajemen/bahan-baku/edit", "FormulirBahanBaku"],
  ["/manajemen/transaksi-stok/edit", "FormulirTransaksiStok"],
] as const;

// Stand-ins that show which route drew them, so routing is tested apart from the pages.
const penanda = (nama: string): Component => () => {
  const lokasi = useLocation();
  return (
    <p data-halaman={nama}>
      {nama}
      {lokasi.search}
    </p>
  );
};
const ganti = (t: readonly Rute[]) => t.map((r) => ({ path: r.path, halaman: penanda(r.halaman.name) }));

let palsu: JembatanPalsu;

function buka(alamat: string) {
  window.history.replaceState(null, "", alamat);
  return render(() => (
    <AkarAplikasi halaman={ganti(RuteHalaman)} manajemen={ganti(RuteManajemen)} />
  ));
}

describe("AkarAplikasi", () => {
  beforeEach(() => {
    palsu = pasangJembatanPalsu();
    palsu.tangani("plugin:updater|check", () => null);
  });
  afterEach(cleanup);

  it("has the seventeen routes, the edit forms under /manajemen", () => {
    const tabel = [
      ...RuteHalaman.map((r) => [r.path, r.halaman.name]),
      ...RuteManajemen.map((r) => [GrupManajemen + r.path, r.halaman.name]),
    ];
    expect(tabel).toEqual(SEMUA.map((r) => [...r]));
  });

  it("serves every path that a screen navigates to", () => {
    const dilayani = new Set([...RuteHalaman.map((r) => r.path), ...RuteManajemen.map((r) => GrupManajemen + r.path)]);
    const bernama = [...Object.values(Jalur), ...Object.values(JalurFormulir)];
    expect(bernama.filter((j) => !dilayani.has(j))).toEqual([]);
    expect(bernama).toHaveLength(dilayani.size);
  });

  it.each(SEMUA)("a direct load of %s shows %s inside the full-window frame", (alamat, nama) => {
    const { container } = buka(alamat);
    const bingkai = container.firstElementChild as HTMLElement;
    expect(bingkai.className).toBe("h-screen w-screen");
    expect(bingkai.textContent).toBe(nama);
  });

  it("passes the query through to the page", () => {
    const { container } = buka("/manajemen/produk/edit?ni=p-1");
    expect(container.textContent).toBe("FormulirProduk?ni=p-1");
  });

  it.each(["/tidak-ada", "/manajemen", "/utama/lain", "/Masuk", "/masuk/", "/manajemen/produk", "/manajemen/Produk/edit"])(
    "%s shows the empty frame",
    (alamat) => {
      const { container } = buka(alamat);
      expect(container.innerHTML).toBe('<div class="h-screen w-screen"></div>');
    },
  );

  it("tells once, on any page, that a sign-in kept only in memory is forgotten at closing", async () => {
    pasangPenyimpananPalsu(palsu);
    palsu.tangani("plugin:store|set", () => "memori");
    buka("/utama");
    expect(screen.queryByText("Login tidak akan diingat setelah aplikasi ditutup")).toBeNull();
    await simpanKunci([{ kunci: "_koak", nilai: "k", lindungi: true }]);
    expect((await screen.findByText("Login tidak akan diingat setelah aplikasi ditutup")).getAttribute("role")).toBe("status");
    await simpanKunci([{ kunci: "_kots", nilai: "t", lindungi: true }]);
    expect(screen.getAllByText("Login tidak akan diingat setelah aplikasi ditutup")).toHaveLength(1);
  });

  it("at mount checks for updates, toggles full screen on F11 and cancels the context menu", async () => {
    let penuh = false;
    palsu
      .tangani("plugin:window|is_fullscreen", () => penuh)
      .tangani("plugin:window|set_fullscreen", (a) => {
        penuh = a.value as boolean;
        return null;
      });
    buka("/");
    expect(palsu.perintah()).toEqual(["plugin:updater|check"]);

    const tenang = () => new Promise((r) => setTimeout(r, 0));
    window.dispatchEvent(new KeyboardEvent("keyup", { key: "F10" }));
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "F11" }));
    await tenang();
    expect(palsu.argumen("plugin:window|set_fullscreen")).toEqual([]);
    window.dispatchEvent(new KeyboardEvent("keyup", { key: "F11" }));
    await tenang();
    window.dispatchEvent(new KeyboardEvent("keyup", { key: "F11" }));
    await tenang();
    expect(palsu.argumen("plugin:window|set_fullscreen")).toEqual([{ value: true }, { value: false }]);
    expect(penuh).toBe(false);

    palsu.tangani("plugin:window|is_fullscreen", () => {
      throw new Error("window not found");
    });
    window.dispatchEvent(new KeyboardEvent("keyup", { key: "F11" }));
    await tenang();
    expect(palsu.argumen("plugin:window|set_fullscreen")).toHaveLength(2);

    const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    document.body.dispatchEvent(menu);
    expect(menu.defaultPrevented).toBe(true);
  });
});
