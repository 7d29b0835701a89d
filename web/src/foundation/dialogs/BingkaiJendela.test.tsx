import { fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { BingkaiJendela } from "./BingkaiJendela";
import { Tampilkan } from "./Tampilkan";
import { setelahAnimasi, tekanEscape } from "../../testing/halaman";

function Dialog(props: { nama: string }) {
  const [buka, aturBuka] = createSignal<true | null>(true);
  return (
    <Tampilkan nilai={buka()}>
      {() => (
        <BingkaiJendela atur-ulang={() => aturBuka(null)}>
          <div data-testid={props.nama}>
            <input aria-label={`kolom ${props.nama}`} />
          </div>
        </BingkaiJendela>
      )}
    </Tampilkan>
  );
}


describe("BingkaiJendela", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    document.body.innerHTML = '<div id="apl"></div><div id="jendela"></div>';
  });
  afterEach(() => vi.useRealTimers());

  it("renders into #jendela and plays its out animation before it goes", async () => {
    render(() => <Dialog nama="a" />);
    await setelahAnimasi();
    expect(document.getElementById("jendela")!.contains(screen.getByTestId("a"))).toBe(true);
    tekanEscape();
    expect(screen.queryByTestId("a")).not.toBeNull();
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByTestId("a")).toBeNull();
  });

  it("first Escape only blurs a focused field, the second closes", async () => {
    render(() => <Dialog nama="a" />);
    await setelahAnimasi();
    const kolom = screen.getByLabelText("kolom a");
    kolom.focus();
    tekanEscape();
    expect(document.activeElement).not.toBe(kolom);
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByTestId("a")).not.toBeNull();
    tekanEscape();
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByTestId("a")).toBeNull();
  });

  it("one Escape closes two open dialogs; with a field focused only the later one closes", async () => {
    render(() => (
      <>
        <Dialog nama="a" />
        <Dialog nama="b" />
      </>
    ));
    await setelahAnimasi();
    tekanEscape();
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByTestId("a")).toBeNull();
    expect(screen.queryByTestId("b")).toBeNull();

    const kedua = render(() => (
      <>
        <Dialog nama="c" />
        <Dialog nama="d" />
      </>
    ));
    await setelahAnimasi();
    screen.getByLabelText("kolom c").focus();
    tekanEscape();
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByTestId("c")).not.toBeNull();
    expect(screen.queryByTestId("d")).toBeNull();
    kedua.unmount();
  });

  it("ignores other keys and stops listening once closed", async () => {
    const tutup = vi.fn();
    const r = render(() => <BingkaiJendela atur-ulang={tutup}>x</BingkaiJendela>);
    fireEvent.keyUp(document, { key: "Enter" });
    expect(tutup).not.toHaveBeenCalled();
    r.unmount();
    tekanEscape();
    expect(tutup).not.toHaveBeenCalled();
  });
});
