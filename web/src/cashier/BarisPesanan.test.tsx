import { cleanup, fireEvent, render } from "@solidjs/testing-library";
import { Index, createSignal } from "solid-js";
import { BarisPesanan } from "./BarisPesanan";
import type { ItemPesanan } from "./pesanan";

const baris = (ni: string, jumlah: number, min = 1): ItemPesanan => ({
  ni,
  nama: ni,
  harga: 1000,
  satuan: {},
  jumlah,
  "pembelian-minimum": min,
  varian: [],
});

function pasang(awal: ItemPesanan[], stok: (ni: string) => number = () => 1) {
  const [pesanan, aturPesanan] = createSignal(awal);
  render(() => (
    <Index each={pesanan()}>
      {(l, i) => <BarisPesanan indeks={i} pesanan={l()} atur-pesanan={aturPesanan} stok={stok} />}
    </Index>
  ));
  const kurang = (i: number) => document.querySelector(`[data-baris="${i}"] [aria-label="Kurangi"]`)!;
  const jumlah = () => pesanan().map((l) => `${l.ni}:${l.jumlah}`);
  return { kurang, jumlah };
}

// A press as the mouse makes it: down, (time), up, then the click on the same element.
async function tekan(el: Element, ms: number, keluar = false) {
  fireEvent.mouseDown(el, { button: 0 });
  await vi.advanceTimersByTimeAsync(ms);
  if (keluar) {
    fireEvent.mouseLeave(el);
    await vi.advanceTimersByTimeAsync(1000);
    return;
  }
  fireEvent.mouseUp(el, { button: 0 });
  if (el.isConnected) fireEvent.click(el);
}

describe("BarisPesanan: minus", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it.each<[string, number, number, boolean, string[]]>([
    ["a short press lowers by 1", 4, 300, false, ["a:3", "b:2"]],
    ["a short press at the minimum removes", 3, 300, false, ["b:2"]],
    ["holding 500 ms removes at any quantity", 9, 500, false, ["b:2"]],
    ["leaving the button stops the hold", 9, 300, true, ["a:9", "b:2"]],
  ])("%s", async (_n, awal, ms, keluar, harap) => {
    const { kurang, jumlah } = pasang([baris("a", awal, 3), baris("b", 2)]);
    await tekan(kurang(0), ms, keluar);
    expect(jumlah()).toEqual(harap);
  });

  it("the click that ends a hold does not reach the line that moved into its place", async () => {
    const { kurang, jumlah } = pasang([baris("a", 5), baris("b", 5), baris("c", 5)]);
    const el = kurang(0);
    fireEvent.mouseDown(el, { button: 0 });
    await vi.advanceTimersByTimeAsync(500);
    expect(jumlah()).toEqual(["b:5", "c:5"]);
    fireEvent.mouseUp(el, { button: 0 });
    fireEvent.click(el);
    expect(jumlah()).toEqual(["b:5", "c:5"]);
    fireEvent.click(kurang(0));
    expect(jumlah()).toEqual(["b:4", "c:5"]);
  });

  it("a right-button press starts no hold", async () => {
    const { kurang, jumlah } = pasang([baris("a", 5)]);
    fireEvent.mouseDown(kurang(0), { button: 2 });
    await vi.advanceTimersByTimeAsync(800);
    expect(jumlah()).toEqual(["a:5"]);
  });
});
