// Runs the notification page script in jsdom against a stand-in bridge.
// Usage: node permission_script_test.cjs <script.js> <node_modules folder>
const fs = require("fs");
const path = require("path");
const assert = require("assert");

const [, , scriptFile, modules] = process.argv;
if (!fs.existsSync(path.join(modules, "jsdom"))) {
  console.log("jsdom is not installed; skipped");
  process.exit(77);
}
const { JSDOM, VirtualConsole } = require(path.join(modules, "jsdom"));
const script = fs.readFileSync(scriptFile, "utf8");

// A page whose bridge answers the permission commands with `answer` (an Error rejects).
function page(answer, { bridgeLate = false } = {}) {
  const dom = new JSDOM("<!doctype html><body></body>", {
    url: "app://localhost/",
    runScripts: "outside-only",
    virtualConsole: new VirtualConsole(),
  });
  const calls = [];
  const bridge = {
    invoke: (cmd, args) => {
      calls.push([cmd, JSON.parse(JSON.stringify(args))]);
      if (cmd === "plugin:notification|notify") return Promise.resolve(null);
      return answer instanceof Error ? Promise.reject(answer) : Promise.resolve(answer);
    },
  };
  if (!bridgeLate) dom.window.__MARVOKI__ = bridge;
  dom.window.eval(script);
  dom.window.eval(script); // placed twice: no second shim
  return { w: dom.window, calls, bridge };
}

const tick = () => new Promise((r) => setTimeout(r, 0));

(async () => {
  // Learns the plugin's answer at load.
  {
    const { w, calls } = page("granted");
    assert.strictEqual(w.Notification.permission, "default");
    await tick();
    assert.strictEqual(w.Notification.permission, "granted");
    assert.deepStrictEqual(calls, [["plugin:notification|permission_state", {}]]);
    new w.Notification("Pengunduhan laporan-2025-01-31.zip berhasil");
    new w.Notification("t", { body: "b" });
    assert.deepStrictEqual(calls.slice(1), [
      ["plugin:notification|notify", { options: { title: "Pengunduhan laporan-2025-01-31.zip berhasil", body: "" } }],
      ["plugin:notification|notify", { options: { title: "t", body: "b" } }],
    ]);
    assert.throws(() => w.Notification("no new"), { name: "TypeError" });
  }
  // Denied: requestPermission answers and nothing is shown.
  {
    const { w, calls } = page("denied");
    let fromCallback = null;
    const answer = await w.Notification.requestPermission((s) => (fromCallback = s));
    await tick();
    assert.strictEqual(answer, "denied");
    assert.strictEqual(fromCallback, "denied");
    assert.strictEqual(w.Notification.permission, "denied");
    new w.Notification("x");
    assert.ok(!calls.some(([cmd]) => cmd === "plugin:notification|notify"));
  }
  // A failing plugin call counts as denied; it never hangs the page.
  {
    const { w } = page(new Error("no service"));
    assert.strictEqual(await w.Notification.requestPermission(), "denied");
  }
  // A bridge placed after the script is asked once the document has loaded.
  {
    const { w, calls, bridge } = page("granted", { bridgeLate: true });
    w.__MARVOKI__ = bridge;
    w.document.dispatchEvent(new w.Event("DOMContentLoaded"));
    await tick();
    assert.strictEqual(w.Notification.permission, "granted");
    assert.strictEqual(calls.length, 1);
  }
  console.log("permission script cases passed");
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
