import { fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { BingkaiJendela } from "./BingkaiJendela";
import { Tampilkan } from "./Tampilkan";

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

const escape = () => fireEvent.keyUp(document, { key: "Escape" });
// Lets the in animation finish, as a person's first key press would.
const masuk = () => vi.advanceTimersByTimeAsync(400);

describe("BingkaiJendela", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    document.body.innerHTML = '<div id="apl"></div><div id="jendela"></div>';
  });
  afterEach(() => vi.useRealTimers());

  it("renders into #jendela and plays its out animation before it goes", async () => {
    render(() => <Dialog nama="a" />);
    await masuk();
    expect(document.getElementById("jendela")!.contains(screen.getByTestId("a"))).toBe(true);
    escape();
    expect(screen.queryByTestId("a")).not.toBeNull();
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByTestId("a")).toBeNull();
  });

  it("first Escape only blurs a focused field, the second closes", async () => {
    render(() => <Dialog nama="a" />);
    await masuk();
    const kolom = screen.getByLabelText("kolom a");
    kolom.focus();
    escape();
    expect(document.activeElement).not.toBe(kolom);
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByTestId("a")).not.toBeNull();
    escape();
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
    await masuk();
    escape();
    await vi.advanceTimersByTimeAsync(1000);
    expect(screen.queryByTestId("a")).toBeNull();
    expect(screen.queryByTestId("b")).toBeNull();

    const kedua = render(() => (
      <>
        <Dialog nama="c" />
        <Dialog nama="d" />
      </>
    ));
    await masuk();
    screen.getByLabelText("kolom c").focus();
    escape();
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
    escape();
    expect(tutup).not.toHaveBeenCalled();
  });
});
