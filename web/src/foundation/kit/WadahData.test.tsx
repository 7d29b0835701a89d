import { fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { pasangJembatan } from "../host/jembatan";
import { WadahData } from "./WadahData";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";

describe("WadahData", () => {
  afterEach(() => {
    pasangJembatan(undefined);
    history.replaceState(null, "", "/");
  });

  it("goes through loading, failure, nothing and data as the value changes", () => {
    history.pushState(null, "", "/utama?tab=2");
    const palsu = pasangJembatanPalsu();
    palsu.tangani("plugin:process|restart", () => null);
    const [res, aturRes] = createSignal<unknown>(undefined);
    render(() => (
      <WadahData res={res}>
        <p>data ada</p>
      </WadahData>
    ));
    const logo = document.querySelector('[data-memuat="logo"]')!;
    expect(logo.classList.contains("fixed")).toBe(true);
    expect(logo.classList.contains("inset-0")).toBe(true);

    aturRes("G");
    expect(screen.getByText("Galat di /utama")).toBeTruthy();
    fireEvent.click(screen.getByText("Mulai Ulang"));
    expect(palsu.perintah()).toEqual(["plugin:process|restart"]);

    aturRes("");
    expect(screen.getByText("Galat di /utama")).toBeTruthy();
    aturRes(null);
    expect(screen.getByText("Tidak ada data")).toBeTruthy();
    for (const data of [[], 0, false, { a: 1 }]) {
      aturRes(data);
      expect(screen.getByText("data ada")).toBeTruthy();
      expect(screen.queryByText("Tidak ada data")).toBeNull();
    }
  });

  it("shows the caller's own views and hands the data to a function child", () => {
    const [res, aturRes] = createSignal<unknown>(undefined);
    render(() => (
      <WadahData res={res as () => number[] | undefined} memuat={<p>tunggu</p>} galat={<p>rusak</p>} kosong={<p>hampa</p>}>
        {(d) => <p>{`jumlah ${d().length}`}</p>}
      </WadahData>
    ));
    expect(screen.getByText("tunggu")).toBeTruthy();
    aturRes("G");
    expect(screen.getByText("rusak")).toBeTruthy();
    aturRes(null);
    expect(screen.getByText("hampa")).toBeTruthy();
    aturRes([1, 2]);
    expect(screen.getByText("jumlah 2")).toBeTruthy();
    aturRes([1, 2, 3]);
    expect(screen.getByText("jumlah 3")).toBeTruthy();
  });
});
