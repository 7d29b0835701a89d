// The program starts under WebDriver, shows its window and answers the page's calls.
import { assert, invoke } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

export default [
  spec("the window opens with its title and the host answers the version", async ({ browser }) => {
    assert.equal(await browser.getTitle(), "Marvoki");
    const version = await invoke(browser, "plugin:app|version");
    assert.deepEqual(version, { ok: true, value: "0.4.3" });
  }),
];
