import { describe, expect, it } from "vitest";
import { render } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { Memuat, MemuatLayar } from "./Memuat";

describe("Memuat", () => {
  it("shows a stepped spinner, the full-window logo, or nothing", () => {
    const [tipe, aturTipe] = createSignal("lingkaran");
    const { container } = render(() => <Memuat M={() => ({ tipe: tipe() })} />);
    const svg = container.querySelector("[data-memuat=lingkaran] svg");
    expect(svg?.getAttribute("class")).toContain("animate-spin");
    expect((svg as SVGElement).style.animationTimingFunction).toMatch(/^steps\(8/);

    aturTipe("logo");
    const lapisan = container.querySelector("[data-memuat=logo]");
    expect(lapisan?.className).toContain("fixed inset-0");
    const img = lapisan?.querySelector("img");
    expect(img?.getAttribute("src")).toBe("/logo-marvoki.png");
    expect(img?.getAttribute("alt")).toBe("logo-marvoki");
    expect([img?.getAttribute("width"), img?.getAttribute("height")]).toEqual(["240", "240"]);

    for (const lain of ["", "Logo", "kotak"]) {
      aturTipe(lain);
      expect(container.innerHTML).toBe("");
    }
  });

  it("MemuatLayar renders into #memuat", () => {
    const memuat = document.createElement("div");
    memuat.id = "memuat";
    document.body.append(memuat);
    const { unmount } = render(() => <MemuatLayar M={() => ({ tipe: "logo" })} />);
    expect(memuat.querySelector("[data-memuat=logo] img")).not.toBeNull();
    unmount();
    memuat.remove();
  });
});
