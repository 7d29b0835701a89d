// Runs the opener's page script in jsdom and clicks links.
// Usage: node link_script_test.cjs <script.js> <node_modules folder>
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

function page(html) {
  const dom = new JSDOM(`<!doctype html><body>${html}</body>`, {
    url: "app://localhost/masuk",
    runScripts: "outside-only",
    virtualConsole: new VirtualConsole(),
  });
  const calls = [];
  dom.window.__MARVOKI__ = {
    invoke: (cmd, args) => {
      calls.push([cmd, args]);
      return Promise.resolve(null);
    },
  };
  dom.window.eval(script);
  dom.window.eval(script); // placed twice: still one listener
  return { dom, calls };
}

function click(html, init = {}, prepare = () => {}) {
  const { dom, calls } = page(html);
  prepare(dom.window);
  const el = dom.window.document.getElementById("x");
  const event = new dom.window.MouseEvent("click", { bubbles: true, cancelable: true, ...init });
  el.dispatchEvent(event);
  return { calls: JSON.parse(JSON.stringify(calls)), prevented: event.defaultPrevented };
}

const opened = (url) => ({ calls: [["plugin:opener|open_url", { url }]], prevented: true });
const untouched = { calls: [], prevented: false };

const cases = [
  ['<a id="x" href="https://dunaro.id/pendaftaran?td=1" target="_blank">r</a>', {},
   opened("https://dunaro.id/pendaftaran?td=1")],
  ['<a id="x" href="http://example.com" target="_BLANK">r</a>', {}, opened("http://example.com/")],
  ['<a id="x" href="mailto:kasir@dunaro.id" target="_blank">m</a>', {},
   opened("mailto:kasir@dunaro.id")],
  ['<a id="x" href="tel:+62211234567" target="_blank">t</a>', {}, opened("tel:+62211234567")],
  ['<a id="x" href="https://dunaro.id/">r</a>', { ctrlKey: true }, opened("https://dunaro.id/")],
  ['<a id="x" href="https://dunaro.id/">r</a>', { shiftKey: true }, opened("https://dunaro.id/")],
  ['<a href="https://dunaro.id/" target="_blank"><span id="x">inner</span></a>', {},
   opened("https://dunaro.id/")],
  ['<a id="x" href="https://dunaro.id/">r</a>', {}, untouched],
  ['<a id="x" href="https://dunaro.id/" target="_self">r</a>', {}, untouched],
  ['<a id="x" href="/utama" target="_blank">r</a>', {}, untouched],
  ['<a id="x" href="ftp://example.com/" target="_blank">r</a>', {}, untouched],
  ['<a id="x" href="javascript:void 0" target="_blank">r</a>', { ctrlKey: true }, untouched],
  ['<a id="x" target="_blank">no href</a>', {}, untouched],
  ['<a id="x" href="https://dunaro.id/" target="_blank">r</a>', { button: 1 }, untouched],
];
for (const [html, init, expected] of cases) {
  assert.deepStrictEqual(click(html, init), expected, html + " " + JSON.stringify(init));
}

// A page handler that cancelled the click keeps it.
const cancelled = click('<a id="x" href="https://dunaro.id/" target="_blank">r</a>', {}, (w) =>
  w.document.addEventListener("click", (e) => e.preventDefault()));
assert.deepStrictEqual(cancelled, { calls: [], prevented: true });

console.log(`${cases.length + 1} link cases passed`);
