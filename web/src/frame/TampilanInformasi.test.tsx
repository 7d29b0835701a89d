import { cleanup, render } from "@solidjs/testing-library";
import { pasangJembatanPalsu } from "../testing/jembatanPalsu";
import { TampilanInformasi } from "./TampilanInformasi";

describe("TampilanInformasi", () => {
  afterEach(cleanup);

  it("shows the name directly followed by the version, and the name alone until it is read", async () => {
    let jawab!: (v: string) => void;
    pasangJembatanPalsu().tangani("plugin:app|version", () => new Promise<string>((r) => (jawab = r)));
    const { container } = render(() => <TampilanInformasi />);
    expect(container.textContent).toBe("Marvoki v");
    jawab("0.4.3");
    await new Promise((r) => setTimeout(r, 0));
    expect(container.textContent).toBe("Marvoki v0.4.3");
  });

  it("keeps the name alone when the version cannot be read", async () => {
    pasangJembatanPalsu().tangani("plugin:app|version", () => 43);
    const { container } = render(() => <TampilanInformasi />);
    await new Promise((r) => setTimeout(r, 0));
    expect(container.textContent).toBe("Marvoki v");
  });
});
