import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { pasangJembatan } from "../foundation/host/jembatan";
import { pasangJembatanPalsu } from "../testing/jembatanPalsu";
import { HalamanPanduan } from "./HalamanPanduan";
import { bukaHalaman } from "../testing/halaman";


let halaman: ReturnType<typeof bukaHalaman>;
const aktif = () => Array.from(document.querySelectorAll("[data-penanda]")).findIndex((e) => e.getAttribute("data-penanda") === "aktif");
const jalur = () => document.querySelector<HTMLElement>("[data-jalur-lembar]")!;
const akar = () => jalur().parentElement!;

function usap(dari: number, ke: number) {
  fireEvent.touchStart(akar(), { touches: [{ clientX: dari }] });
  fireEvent.touchMove(akar(), { touches: [{ clientX: ke }] });
  fireEvent.touchEnd(akar(), { touches: [] });
}

describe("HalamanPanduan", () => {
  beforeEach(() => {
    pasangJembatanPalsu();
    window.innerWidth = 1000;
    halaman = bukaHalaman(HalamanPanduan, "/panduan");
  });
  afterEach(() => {
    cleanup();
    pasangJembatan(undefined);
  });

  it("moves by taps on the two halves and stops at both ends; the button reads Lanjut only last", () => {
    expect(screen.getByText("Kelola Bisnis Lebih Mudah")).toBeTruthy();
    fireEvent.click(akar(), { clientX: 100 });
    expect(aktif()).toBe(0);
    expect(screen.getByText("Lewati")).toBeTruthy();
    fireEvent.click(akar(), { clientX: 500 });
    expect(aktif()).toBe(1);
    expect(jalur().style.transform).toBe("translateX(-1000px)");
    fireEvent.click(akar(), { clientX: 900 });
    expect(aktif()).toBe(2);
    expect(screen.getByText("Lanjut")).toBeTruthy();
    fireEvent.click(akar(), { clientX: 900 });
    expect(aktif()).toBe(2);
    fireEvent.click(akar(), { clientX: 499 });
    expect(aktif()).toBe(1);
  });

  it("a swipe of at least 10 % of the width changes the slide; a shorter one snaps back", () => {
    usap(500, 401);
    expect(aktif()).toBe(0);
    expect(jalur().style.transform).toBe("translateX(0px)");
    usap(500, 400);
    expect(aktif()).toBe(1);
    usap(400, 500);
    expect(aktif()).toBe(0);
    usap(400, 900); // already first
    expect(aktif()).toBe(0);
  });

  it("follows the finger at once while it is down", () => {
    fireEvent.touchStart(akar(), { touches: [{ clientX: 500 }] });
    fireEvent.touchMove(akar(), { touches: [{ clientX: 450 }] });
    expect(jalur().style.transform).toBe("translateX(-50px)");
    expect(jalur().style.transition).toBe("transform 0s");
    fireEvent.touchEnd(akar(), { touches: [] });
    expect(jalur().style.transition).toBe("transform 0.4s");
  });

  it("the button leads to /masuk from any slide, replacing the guide", async () => {
    fireEvent.click(screen.getByText("Lewati"));
    await vi.waitFor(() => expect(halaman.jalur()).toBe("/masuk"));
    expect(halaman.entriBaru()).toBe(0);
  });
});
