import { fireEvent, render, screen } from "@solidjs/testing-library";
import { pasangJembatan } from "../foundation/host/jembatan";
import { pasangJembatanPalsu } from "../testing/jembatanPalsu";
import { JendelaUangTunai } from "./JendelaUangTunai";

function buka(platform = "linux") {
  pasangJembatanPalsu({ os: { platform } });
  const fungsi = vi.fn<(n: number) => void>();
  const aturUlang = vi.fn();
  render(() => <JendelaUangTunai fungsi={fungsi} atur-ulang={aturUlang} />);
  const kolom = screen.getByLabelText("Jumlah uang tunai") as HTMLInputElement;
  return { fungsi, aturUlang, kolom };
}

function ketik(el: HTMLInputElement, teks: string) {
  el.value = teks;
  fireEvent.input(el);
}

describe("JendelaUangTunai", () => {
  afterEach(() => pasangJembatan(undefined));

  it("starts at 0 with the field focused on the desktop, and passes the amount on", () => {
    const { fungsi, kolom } = buka();
    expect(kolom.value).toBe("0");
    expect(document.activeElement).toBe(kolom);
    expect([kolom.selectionStart, kolom.selectionEnd]).toEqual([0, 1]);
    ketik(kolom, "12");
    ketik(kolom, "12.");
    ketik(kolom, "12.5");
    fireEvent.click(screen.getByText("Lanjutkan"));
    expect(fungsi).toHaveBeenCalledWith(12);
  });

  it("rewrites the field when the amount changes, and sends 0 and negative amounts", () => {
    const { fungsi, kolom } = buka();
    ketik(kolom, "05");
    expect(kolom.value).toBe("5");
    ketik(kolom, "");
    expect(kolom.value).toBe("0");
    ketik(kolom, "-"); // no change of amount: the sign stays while typing
    expect(kolom.value).toBe("-");
    ketik(kolom, "-30");
    fireEvent.submit(kolom.form!);
    expect(fungsi).toHaveBeenLastCalledWith(-30);
  });

  it("Kembali calls atur-ulang; no focus on a mobile platform", () => {
    const { fungsi, aturUlang, kolom } = buka("android");
    expect(document.activeElement).not.toBe(kolom);
    fireEvent.click(screen.getByText("Kembali"));
    expect(aturUlang).toHaveBeenCalledTimes(1);
    expect(fungsi).not.toHaveBeenCalled();
  });
});
