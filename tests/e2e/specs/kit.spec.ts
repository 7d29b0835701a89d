// The kit on the real window: the red toast shows a server's answer and leaves after 2 s; the
// style sheet's page layers and form width; the text logo drawn light on the guide's dark band.
import { assert, signIn, waitForPath } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

export default [
  spec("an unknown account shows the red toast, which leaves the page after 2 s", async (t) => {
    const { browser } = t;
    await waitForPath(browser, "/panduan", 20_000);
    await signIn(t, "tidak-ada@contoh.id", "salah");
    const toast = () => browser.execute(() => document.getElementById("notifikasi")?.textContent ?? "");
    await browser.waitUntil(async () => (await toast()).includes("Akun tidak ditemukan"),
                            { timeout: 10_000, interval: 50, timeoutMsg: "no toast" });
    const shownAt = Date.now();
    await browser.waitUntil(async () => (await toast()) === "", { timeout: 6_000, interval: 50, timeoutMsg: "the toast stayed" });
    const shownFor = Date.now() - shownAt;
    assert.ok(shownFor > 1_200 && shownFor < 3_500, `shown for ${shownFor} ms`);
    assert.equal(await browser.execute(() => location.pathname), "/masuk");
  }),

  spec("the page's layers stack in order, a form is half the window wide, the guide shows the light text logo", async ({ browser }) => {
    await waitForPath(browser, "/panduan", 20_000);
    const look = await browser.execute(() => {
      // Each mount element is a stacking context above the one before it.
      const z = ["apl", "jendela", "memuat", "notifikasi"].map((id) => getComputedStyle(document.getElementById(id)!).zIndex);
      // A form inside a narrow column is still half the window wide, and at most 40rem.
      const column = document.body.appendChild(Object.assign(document.createElement("div"), { style: "width: 300px" }));
      const form = column.appendChild(Object.assign(document.createElement("form"), { className: "lebar-maks" }));
      const width = { form: form.getBoundingClientRect().width, half: innerWidth / 2, max: getComputedStyle(form).maxWidth };
      column.remove();
      const logo = document.querySelector<HTMLImageElement>('img[alt="teks-logo-marvoki"]')!;
      return { z, width, filter: getComputedStyle(logo).filter };
    });
    assert.deepEqual(look.z, ["0", "1", "2", "3"]);
    assert.deepEqual(look.width, { form: 400, half: 400, max: "640px" });
    assert.equal(look.filter, "none");
    // The artwork itself is light: its visible pixels are nearly white.
    const light = await browser.executeAsync((done: (v: number) => void) => {
      const logo = document.querySelector<HTMLImageElement>('img[alt="teks-logo-marvoki"]')!;
      const draw = () => {
        const c = document.createElement("canvas");
        c.width = logo.naturalWidth;
        c.height = logo.naturalHeight;
        const g = c.getContext("2d")!;
        g.drawImage(logo, 0, 0);
        const px = g.getImageData(0, 0, c.width, c.height).data;
        let sum = 0;
        let n = 0;
        for (let i = 0; i < px.length; i += 4) {
          if (px[i + 3]! < 200) continue;
          sum += (px[i]! + px[i + 1]! + px[i + 2]!) / 3;
          n++;
        }
        done(n ? sum / n : -1);
      };
      if (logo.complete) draw();
      else logo.addEventListener("load", draw);
    });
    assert.ok(light > 230, `the logo's visible pixels average ${light}`);
  }),
];
