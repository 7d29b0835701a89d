import { render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { Notifikasi, buatNotifikasi, type DataNotifikasi } from "./Notifikasi";

describe("Notifikasi", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("shows a replacement at once and closes at 2,000 ms from the first showing", async () => {
    const n = buatNotifikasi();
    render(() => <Notifikasi N={n.N} />);
    n.berhasil("Tersimpan");
    expect(screen.getByRole("status").textContent).toBe("Tersimpan");
    vi.advanceTimersByTime(1500);
    n.gagal("Gagal menyimpan");
    expect(screen.getByRole("status").textContent).toBe("Gagal menyimpan");
    vi.advanceTimersByTime(499);
    expect(n.N()).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(n.N()).toBeNull();
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("a toast cleared at 1,900 ms and replaced at 1,950 ms keeps its own 2,000 ms", async () => {
    const n = buatNotifikasi();
    render(() => <Notifikasi N={n.N} />);
    n.berhasil("Pertama");
    vi.advanceTimersByTime(1900);
    n.tutup(); // the first box fades out from here
    vi.advanceTimersByTime(50);
    n.gagal("Kedua");
    vi.advanceTimersByTime(1999);
    expect(n.N()?.teks).toBe("Kedua");
    vi.advanceTimersByTime(1);
    expect(n.N()).toBeNull();
  });

  it("is red for G and green for any other status", () => {
    const [N, aturN] = createSignal<DataNotifikasi | null>(null);
    render(() => <Notifikasi N={N} />);
    for (const [status, warna] of [["G", "bg-red-400"], ["B", "bg-green-500"], ["X", "bg-green-500"]]) {
      aturN({ status: status!, teks: "t", "atur-ulang": () => aturN(null) });
      const kotak = screen.getByRole("status");
      expect(kotak.classList.contains(warna!)).toBe(true);
    }
  });

  it("shows server text as plain text, never as markup", () => {
    const n = buatNotifikasi();
    render(() => <Notifikasi N={n.N} />);
    n.gagal("<b>bold</b>");
    const kotak = screen.getByRole("status");
    expect(kotak.textContent).toBe("<b>bold</b>");
    expect(kotak.querySelector("b")).toBeNull();
  });
});
