import { fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { pasangJembatan } from "../host/jembatan";
import { HalamanBerjudul } from "../kit/HalamanBerjudul";
import { KolomPilihan } from "./KolomPilihan";
import { KolomPindai } from "./KolomPindai";
import { KolomSatuan } from "./KolomSatuan";
import type { DaftarSatuanDimuat, Satuan } from "../kit/Satuan";
import type { Sumber } from "../../server/balasan";
import { TombolFormulir } from "../dialogs/TombolFormulir";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";

afterEach(() => pasangJembatan(undefined));

describe("KolomPilihan", () => {
  it("starts with the empty choice carrying the text, follows nilai and reports changes", () => {
    const aturNilai = vi.fn();
    const [nilai, aturNilaiLuar] = createSignal<string>("b");
    render(() => (
      <KolomPilihan teks="Kategori*" pilihan={[{ nama: "A", nilai: "a" }, { nama: "B", nilai: "b" }]} nilai={nilai()} atur-nilai={aturNilai} />
    ));
    const select = document.querySelector("select")!;
    expect(select.options[0]!.text).toBe("Kategori*");
    expect(select.options[0]!.value).toBe("");
    expect(select.value).toBe("b");
    aturNilaiLuar("a");
    expect(select.value).toBe("a");
    select.value = "";
    fireEvent.change(select);
    expect(aturNilai).toHaveBeenCalledWith("");
  });
});

describe("KolomPindai", () => {
  it("has no camera button on the desktop and calls nothing", () => {
    const palsu = pasangJembatanPalsu({ os: { platform: "linux" } });
    render(() => <KolomPindai teks="SKU" nilai="" atur-nilai={() => {}} />);
    expect(screen.queryByRole("button")).toBeNull();
    expect(screen.getByLabelText("SKU").getAttribute("type")).toBe("text");
    expect(palsu.perintah()).toEqual([]);
  });

  it("scans on a mobile platform once the camera is allowed", async () => {
    const palsu = pasangJembatanPalsu({ os: { platform: "android" } });
    palsu
      .tangani("plugin:barcode-scanner|check_permissions", () => ({ camera: "granted" }))
      .tangani("plugin:barcode-scanner|scan", () => ({ content: "8991234" }));
    const aturNilai = vi.fn();
    render(() => <KolomPindai teks="SKU" nilai="" atur-nilai={aturNilai} />);
    fireEvent.click(screen.getByRole("button", { name: "Pindai kode" }));
    await vi.waitFor(() => expect(aturNilai).toHaveBeenLastCalledWith("8991234"));
    expect(palsu.argumen("plugin:barcode-scanner|scan")[0]).toEqual({
      windowed: false,
      formats: ["QR_CODE", "EAN_13", "EAN_8", "UPC_A", "UPC_E", "CODE_128", "CODE_39"],
    });
    expect(palsu.jumlahPendengar("back-button")).toBe(0);
  });
});

describe("KolomSatuan", () => {
  const daftar: DaftarSatuanDimuat = {
    "daftar-satuan": () => [{ Jumlah: 1 }, { Berat: 2 }, { Volume: 3 }, { Warna: 4 }],
    "daftar-satuan-jumlah": () => ["Pcs", "Lusin"],
    "daftar-satuan-berat": () => ["Gram", "Kilogram"],
    "daftar-satuan-volume": () => ["Mililiter", "Liter"],
    "daftar-satuan-panjang": () => ["Meter"],
  };

  it("shows a spinner until all five lists have arrived", () => {
    const [volume, aturVolume] = createSignal<Sumber<string[]>>(undefined);
    render(() => (
      <KolomSatuan nilai={{}} atur-nilai={() => {}} daftar-satuan={{ ...daftar, "daftar-satuan-volume": volume }} />
    ));
    expect(document.querySelector("select")).toBeNull();
    expect(document.querySelector('[data-memuat="lingkaran"]')).not.toBeNull();
    aturVolume("G"); // a failed list counts as arrived and lists nothing
    expect(document.querySelector("select")).not.toBeNull();
  });

  it("groups units by dimension and shows the current one chosen in its group", () => {
    const [satuan, aturSatuan] = createSignal<Satuan>({ Volume: "Liter" });
    render(() => <KolomSatuan nilai={satuan()} atur-nilai={aturSatuan} daftar-satuan={daftar} />);
    const select = document.querySelector("select")!;
    const grup = Array.from(select.querySelectorAll("optgroup")).map((g) => [g.label, Array.from(g.children).map((o) => o.textContent)]);
    expect(grup).toEqual([
      ["Jumlah", ["Pcs", "Lusin"]],
      ["Berat", ["Gram", "Kilogram"]],
      ["Volume", ["Mililiter", "Liter"]],
      ["Warna", []],
    ]);
    expect(select.options[0]!.text).toBe("Pilih satuan *");
    const dipilih = select.selectedOptions[0]!;
    expect(dipilih.value).toBe("Liter");
    expect((dipilih.parentElement as HTMLOptGroupElement).label).toBe("Volume");

    select.value = "Gram";
    fireEvent.change(select);
    expect(satuan()).toEqual({ Berat: "Gram" });
    select.selectedIndex = 0;
    fireEvent.change(select);
    expect(satuan()).toEqual({});
    expect(select.selectedIndex).toBe(0);
  });
});

describe("TombolFormulir", () => {
  it("shows Kembali and the submit button, only the submit without kembali, only the loading box while busy", () => {
    const [M, aturM] = createSignal<{ tipe: string } | null>(null);
    render(() => (
      <>
        <div data-testid="a"><TombolFormulir M={M} /></div>
        <div data-testid="b"><TombolFormulir M={M} kembali={false} teks-setuju="Kirim" /></div>
      </>
    ));
    const a = screen.getByTestId("a");
    const b = screen.getByTestId("b");
    expect(Array.from(a.querySelectorAll("button")).map((t) => [t.textContent, t.type, t.className])).toEqual([
      ["Kembali", "button", "tombol-merah"],
      ["Simpan", "submit", "tombol-terang-biru"],
    ]);
    expect(Array.from(b.querySelectorAll("button")).map((t) => t.textContent)).toEqual(["Kirim"]);
    aturM({ tipe: "lingkaran" });
    for (const el of [a, b]) {
      expect(el.querySelector("button")).toBeNull();
      expect(el.querySelector(".tombol-memuat [data-memuat='lingkaran']")).not.toBeNull();
    }
  });

  it("Kembali goes one step back", () => {
    const back = vi.spyOn(history, "back").mockImplementation(() => {});
    render(() => <TombolFormulir M={() => null} />);
    fireEvent.click(screen.getByText("Kembali"));
    expect(back).toHaveBeenCalledTimes(1);
    back.mockRestore();
  });
});

describe("HalamanBerjudul", () => {
  it("puts the title over the body", () => {
    render(() => <HalamanBerjudul judul="Ubah Produk"><p>isi</p></HalamanBerjudul>);
    expect(screen.getByRole("heading").textContent).toBe("Ubah Produk");
    expect(screen.getByText("isi").parentElement!.classList.contains("overflow-auto")).toBe(true);
  });
});
