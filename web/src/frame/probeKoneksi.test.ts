import { pasangJembatanPalsu } from "../testing/jembatanPalsu";
import { mulaiProbeKoneksi } from "./probeKoneksi";

/** The probe's period while the main screen is shown. */
const JEDA = 8_000;

type Jawab = (r: Response | Error) => void;

/** A fetch whose requests stay open until the test answers them, in any order. */
function fetchTertahan() {
  const terbuka: Jawab[] = [];
  const fn = vi.fn((_url: string, _init?: RequestInit) => {
    return new Promise<Response>((ok, gagal) => {
      terbuka.push((r) => (r instanceof Error ? gagal(r) : ok(r)));
    });
  });
  vi.stubGlobal("fetch", fn);
  return { fn, terbuka };
}

describe("mulaiProbeKoneksi", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    pasangJembatanPalsu({ settings: { alamatServer: "https://127.0.0.1:9443" } });
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  it("requests the base address at once and every 8,000 ms, without waiting for earlier replies", async () => {
    const { fn } = fetchTertahan();
    const stop = mulaiProbeKoneksi(() => {});
    expect(fn).toHaveBeenCalledTimes(1);
    expect(fn.mock.calls[0]?.[0]).toBe("https://127.0.0.1:9443/");
    expect(fn.mock.calls[0]?.[1]).toMatchObject({ method: "GET", cache: "no-store" });
    await vi.advanceTimersByTimeAsync(JEDA - 1);
    expect(fn).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(fn).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(JEDA);
    expect(fn).toHaveBeenCalledTimes(3); // none of the three has been answered
    stop();
    await vi.advanceTimersByTimeAsync(JEDA * 3);
    expect(fn).toHaveBeenCalledTimes(3);
  });

  it("200 sets the flag, a failed request clears it, any other status leaves it", async () => {
    const { terbuka } = fetchTertahan();
    const atur = vi.fn();
    const stop = mulaiProbeKoneksi(atur);
    await vi.advanceTimersByTimeAsync(JEDA * 3);
    const [a, b, c, d] = terbuka;
    a?.(new Response("ok", { status: 200 }));
    b?.(new Response("", { status: 404 }));
    c?.(new TypeError("Load failed"));
    d?.(new Response("", { status: 500 }));
    await vi.advanceTimersByTimeAsync(0);
    expect(atur.mock.calls).toEqual([[true], [false]]);
    stop();
  });

  it("drops replies that arrive after it stopped", async () => {
    const { terbuka } = fetchTertahan();
    const atur = vi.fn();
    mulaiProbeKoneksi(atur)();
    terbuka[0]?.(new Response("ok", { status: 200 }));
    await vi.advanceTimersByTimeAsync(0);
    expect(atur).not.toHaveBeenCalled();
  });

  it.each(["", "bukan alamat", "app://localhost/"])("never requests a base address %j and counts it as offline", (alamat) => {
    pasangJembatanPalsu({ settings: { alamatServer: alamat } });
    const { fn } = fetchTertahan();
    const atur = vi.fn();
    mulaiProbeKoneksi(atur)();
    expect(fn).not.toHaveBeenCalled();
    expect(atur).toHaveBeenCalledWith(false);
  });
});
