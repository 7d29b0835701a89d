import { fireEvent, render, screen } from "@solidjs/testing-library";
import { pasangJembatan } from "../host/jembatan";
import { JendelaPin } from "./JendelaPin";
import { Tampilkan } from "./Tampilkan";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";

function bukaPin(platform = "linux") {
  pasangJembatanPalsu({ os: { platform } });
  const fungsi = vi.fn<(pin: string) => void>();
  const aturUlang = vi.fn();
  render(() => (
    <JendelaPin judul="Masukkan PIN keamanan" deskripsi="PIN kasir" fungsi={fungsi} atur-ulang={aturUlang} />
  ));
  const kotak = Array.from(document.querySelectorAll<HTMLInputElement>("#kssp"));
  return { fungsi, aturUlang, kotak };
}

function ketik(el: HTMLInputElement, nilai: string) {
  el.value = nilai;
  fireEvent.input(el);
}

function tempel(el: HTMLInputElement, teks: string) {
  const e = new Event("paste", { bubbles: true, cancelable: true }) as Event & { clipboardData: unknown };
  e.clipboardData = { getData: (jenis: string) => (jenis === "text/plain" ? teks : "") };
  el.dispatchEvent(e);
  return e;
}

describe("JendelaPin", () => {
  afterEach(() => pasangJembatan(undefined));

  it("has six numeric boxes sharing id kssp; the first is focused on the desktop", () => {
    const { kotak } = bukaPin();
    expect(kotak).toHaveLength(6);
    for (const k of kotak) {
      expect(k.getAttribute("inputmode")).toBe("numeric");
      expect(k.getAttribute("pattern")).toBe("[0-9]+");
      expect(k.maxLength).toBe(1);
      expect(k.classList.contains("kolom-isian-aktif")).toBe(true);
    }
    expect(document.activeElement).toBe(kotak[0]);
  });

  it("focuses the first box also when opened into #jendela", () => {
    pasangJembatanPalsu();
    document.body.innerHTML = '<div id="jendela"></div>';
    render(() => (
      <Tampilkan nilai={true}>
        {() => <JendelaPin judul="Masukkan PIN keamanan" deskripsi="" fungsi={() => {}} atur-ulang={() => {}} />}
      </Tampilkan>
    ));
    const pertama = document.querySelector("#jendela #kssp");
    expect(pertama).not.toBeNull();
    expect(document.activeElement).toBe(pertama);
  });

  it("focuses no box on a mobile platform", () => {
    bukaPin("android");
    expect(document.activeElement).toBe(document.body);
  });

  it("moves on after a digit, keeps a letter out and stays", () => {
    const { kotak, fungsi } = bukaPin();
    kotak[1]!.value = "9";
    ketik(kotak[0]!, "1");
    expect(kotak[1]!.value).toBe("");
    expect(document.activeElement).toBe(kotak[1]);

    kotak[2]!.focus();
    ketik(kotak[2]!, "a");
    expect(kotak[2]!.value).toBe("");
    expect(document.activeElement).toBe(kotak[2]);
    expect(fungsi).not.toHaveBeenCalled();
  });

  it("presses Lanjutkan from box 6, also when its digit is deleted", () => {
    const { kotak, fungsi } = bukaPin();
    "12345".split("").forEach((d, i) => ketik(kotak[i]!, d));
    expect(document.activeElement).toBe(kotak[5]);
    ketik(kotak[5]!, "6");
    expect(fungsi).toHaveBeenLastCalledWith("123456");
    expect(document.activeElement).not.toBe(kotak[5]);
    ketik(kotak[5]!, "");
    expect(fungsi).toHaveBeenLastCalledWith("12345");
    expect(fungsi).toHaveBeenCalledTimes(2);
  });

  it("Backspace in an empty box goes back one box, not from the first", () => {
    const { kotak } = bukaPin();
    kotak[3]!.focus();
    fireEvent.keyDown(kotak[3]!, { key: "Backspace" });
    expect(document.activeElement).toBe(kotak[2]);
    kotak[2]!.value = "4";
    fireEvent.keyDown(kotak[2]!, { key: "Backspace" });
    expect(document.activeElement).toBe(kotak[2]);
    kotak[0]!.focus();
    fireEvent.keyDown(kotak[0]!, { key: "Backspace" });
    expect(document.activeElement).toBe(kotak[0]);
  });

  it.each([
    ["  12 34  ", ["1", "2", " ", "3", "4", ""]],
    ["1234567", ["1", "2", "3", "4", "5", "6"]],
    ["12", ["1", "2", "", "", "", ""]],
  ])("paste %j fills the boxes unfiltered and presses nothing", (teks, isi) => {
    const { kotak, fungsi } = bukaPin();
    kotak[4]!.value = "7";
    const e = tempel(kotak[0]!, teks);
    expect(e.defaultPrevented).toBe(true);
    expect(kotak.map((k) => k.value)).toEqual(isi);
    const kosong = isi.indexOf("");
    expect(document.activeElement).toBe(kotak[kosong === -1 ? 5 : kosong]);
    expect(fungsi).not.toHaveBeenCalled();
  });

  it("Lanjutkan sends what is there and does not close; Kembali closes", () => {
    const { kotak, fungsi, aturUlang } = bukaPin();
    ketik(kotak[0]!, "4");
    ketik(kotak[1]!, "2");
    fireEvent.click(screen.getByText("Lanjutkan"));
    expect(fungsi).toHaveBeenCalledWith("42");
    expect(aturUlang).not.toHaveBeenCalled();
    expect(screen.getByText("Lanjutkan")).toBeTruthy();
    fireEvent.click(screen.getByText("Kembali"));
    expect(aturUlang).toHaveBeenCalledTimes(1);
  });
});
