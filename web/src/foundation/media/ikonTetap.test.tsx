import { describe, expect, it, vi } from "vitest";
import { render } from "@solidjs/testing-library";
import Boxes from "lucide-solid/icons/boxes";
import { ikonTetap } from "./ikonTetap";

describe("ikonTetap", () => {
  it("draws the icon once and gives every use its own copy of that drawing", () => {
    const gambar = vi.fn(() => <Boxes class="h-4 w-4" />);
    const Ikon = ikonTetap(gambar);
    const { container } = render(() => (
      <p>
        {Ikon()}
        {Ikon()}
      </p>
    ));
    const asli = render(() => <Boxes class="h-4 w-4" />).container.innerHTML;

    const [a, b] = Array.from(container.querySelectorAll("svg"));
    expect(gambar).toHaveBeenCalledTimes(1);
    expect(a).not.toBe(b);
    expect(a?.outerHTML).toBe(asli);
    expect(b?.outerHTML).toBe(asli);
  });
});
