// Placed in every page at document start. A click on a link that would open a new window
// (target "_blank", or Ctrl or Shift held) whose address is http, https, mailto or tel goes to the
// desktop through plugin:opener|open_url instead of the web view. A page handler that already
// cancelled the click keeps it.
(function () {
  if (window.__marvokiOpenerLinks) return;
  Object.defineProperty(window, "__marvokiOpenerLinks", { value: true });
  var schemes = ["http:", "https:", "mailto:", "tel:"];

  function anchorOf(event) {
    var path = typeof event.composedPath === "function" ? event.composedPath() : [];
    for (var i = 0; i < path.length; i++) {
      var n = path[i];
      if (n && n.nodeType === 1 && (n.localName === "a" || n.localName === "area") &&
          n.hasAttribute("href")) {
        return n;
      }
    }
    return null;
  }

  window.addEventListener("click", function (event) {
    if (event.defaultPrevented || event.button !== 0) return;
    var a = anchorOf(event);
    if (!a) return;
    var target = (a.getAttribute("target") || "").toLowerCase();
    if (target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    var url;
    try {
      url = new URL(a.href, document.baseURI);
    } catch (e) {
      return;
    }
    if (schemes.indexOf(url.protocol) < 0) return;
    event.preventDefault();
    var bridge = window.__MARVOKI__;
    if (bridge && typeof bridge.invoke === "function") {
      bridge.invoke("plugin:opener|open_url", { url: url.href }).catch(function () {});
    }
  });
})();
