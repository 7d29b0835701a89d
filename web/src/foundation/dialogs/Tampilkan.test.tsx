import { fireEvent, render, screen, waitFor } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { pasangJembatan } from "../host/jembatan";
import { JendelaPin } from "./JendelaPin";
import { Tampilkan } from "./Tampilkan";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";

const jendela = () => document.getElementById("jendela")!;
// The dialog's full-window frame inside #jendela, if it is still on the page.
const bingkai = () => jendela().querySelector(".fixed");

function bukaPin() {
  const [buka, aturBuka] = createSignal<true | null>(true);
  render(() => (
    <Tampilkan nilai={buka()}>
      {() => <JendelaPin judul="PIN" deskripsi="PIN kasir" fungsi={() => {}} atur-ulang={() => aturBuka(null)} />}
    </Tampilkan>
  ));
  return { aturBuka };
}

describe("Tampilkan", () => {
  beforeEach(() => {
    pasangJembatanPalsu({ os: { platform: "linux" } });
    document.body.innerHTML = '<div id="apl"></div><div id="jendela"></div>';
  });
  afterEach(() => {
    vi.useRealTimers();
    pasangJembatan(undefined);
  });

  // Closing while the in animation still runs once left a full-window layer behind for good.
  it.each([
    ["real timers", false],
    ["fake timers", true],
  ])("a dialog closed 50 ms after opening leaves #jendela within 1 s (%s)", async (_, palsu) => {
    if (palsu) vi.useFakeTimers();
    bukaPin();
    expect(jendela().querySelectorAll("#kssp")).toHaveLength(6);
    if (palsu) await vi.advanceTimersByTimeAsync(50);
    else await new Promise((r) => setTimeout(r, 50));
    fireEvent.click(screen.getByText("Kembali"));
    // Still there for its out animation, and no longer catching clicks meanwhile.
    expect(bingkai()?.classList.contains("pointer-events-none")).toBe(true);
    if (palsu) await vi.advanceTimersByTimeAsync(1000);
    else await waitFor(() => expect(bingkai()).toBeNull(), { timeout: 1000 });
    expect(bingkai()).toBeNull();
    expect(jendela().querySelectorAll("#kssp")).toHaveLength(0);
  });

  it("keeps one view while the value changes; a value shown again while leaving gets a fresh view", async () => {
    vi.useFakeTimers();
    const [nilai, aturNilai] = createSignal<string | null>("a");
    let dibuat = 0;
    render(() => (
      <Tampilkan nilai={nilai()}>
        {(n) => {
          dibuat++;
          return <p data-testid="isi">{n()}</p>;
        }}
      </Tampilkan>
    ));
    aturNilai("b");
    expect(screen.getByTestId("isi").textContent).toBe("b");
    expect(dibuat).toBe(1);

    aturNilai(null);
    await vi.advanceTimersByTimeAsync(100);
    aturNilai("c");
    expect(dibuat).toBe(2);
    // The closing view keeps its last value until it goes.
    expect(screen.getAllByTestId("isi").map((p) => p.textContent)).toEqual(["b", "c"]);
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.getAllByTestId("isi").map((p) => p.textContent)).toEqual(["c"]);
  });
});
