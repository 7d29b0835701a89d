import { cleanup, fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal, type JSX } from "solid-js";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";
import { BingkaiJendela } from "./BingkaiJendela";
import { pasangJembatan } from "../host/jembatan";
import { Notifikasi, buatNotifikasi } from "./Notifikasi";
import { Tampilkan } from "./Tampilkan";

// A dialog whose form sends on Enter and on its button, as the cash and payment dialogs do.
function Dialog(props: { kirim: () => void; tutup: () => void }): JSX.Element {
  return (
    <BingkaiJendela atur-ulang={props.tutup}>
      <form
        onSubmit={(e) => {
          e.preventDefault();
          props.kirim();
          props.tutup();
        }}
      >
        <input aria-label="Jumlah" />
        <button type="submit">Lanjutkan</button>
        <button type="button" onClick={() => props.kirim()}>
          Kirim
        </button>
      </form>
    </BingkaiJendela>
  );
}

function buka() {
  const kirim = vi.fn();
  const [terbuka, aturTerbuka] = createSignal(true);
  render(() => (
    <Tampilkan nilai={terbuka()}>{() => <Dialog kirim={kirim} tutup={() => aturTerbuka(false)} />}</Tampilkan>
  ));
  return { kirim, tutup: () => aturTerbuka(false) };
}

describe("a closing layer", () => {
  beforeEach(() => {
    pasangJembatanPalsu();
    document.body.innerHTML = '<div id="jendela"></div><div id="notifikasi"></div>';
    vi.useFakeTimers();
  });
  afterEach(async () => {
    cleanup();
    await vi.advanceTimersByTimeAsync(1000);
    vi.useRealTimers();
    pasangJembatan(undefined);
  });

  it("ignores Enter, clicks and a submit during its fade, and gives up the focus at once", async () => {
    const { kirim } = buka();
    const tombol = screen.getByText("Lanjutkan");
    tombol.focus();
    fireEvent.submit(tombol.closest("form")!);
    expect(kirim).toHaveBeenCalledTimes(1);
    // Still on the page for its out animation, but nothing reaches it.
    expect(screen.getByText("Lanjutkan")).toBeTruthy();
    expect(document.activeElement).not.toBe(tombol);
    expect(tombol.closest("[data-lapisan]")?.hasAttribute("inert")).toBe(true);
    fireEvent.keyDown(tombol, { key: "Enter" });
    fireEvent.submit(tombol.closest("form")!);
    fireEvent.click(screen.getByText("Kirim"));
    fireEvent.input(screen.getByLabelText("Jumlah"));
    expect(kirim).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(400);
    expect(screen.queryByText("Lanjutkan")).toBeNull();
  });

  it("an open layer takes presses as usual", () => {
    const { kirim } = buka();
    fireEvent.click(screen.getByText("Kirim"));
    fireEvent.click(screen.getByText("Kirim"));
    expect(kirim).toHaveBeenCalledTimes(2);
    expect(document.querySelector("[data-lapisan]")?.hasAttribute("inert")).toBe(false);
  });

  it("a dialog opened from a layer that closes (a menu) closes with it", async () => {
    const kirim = vi.fn();
    const [menu, aturMenu] = createSignal(true);
    render(() => (
      <Tampilkan nilai={menu()} wadah="di-tempat">
        {() => (
          <Tampilkan nilai={true}>{() => <Dialog kirim={kirim} tutup={() => undefined} />}</Tampilkan>
        )}
      </Tampilkan>
    ));
    aturMenu(false);
    fireEvent.click(screen.getByText("Kirim"));
    expect(kirim).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(400);
    expect(screen.queryByText("Kirim")).toBeNull();
  });

  it("a closing toast lets nothing reach it", () => {
    const n = buatNotifikasi();
    const klik = vi.fn();
    render(() => <Notifikasi N={n.N} />);
    n.gagal("Gagal");
    document.querySelector("#notifikasi [role=status]")!.addEventListener("click", klik);
    n.tutup();
    fireEvent.click(document.querySelector("#notifikasi [role=status]")!);
    expect(klik).not.toHaveBeenCalled();
  });
});
