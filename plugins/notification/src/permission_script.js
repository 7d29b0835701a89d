// Placed in every page at document start: the page's web notification API answers what the
// notification plugin answers. `Notification.permission` is "default" until the plugin's first
// answer, then "granted" or "denied"; `Notification.requestPermission()` asks the plugin; a new
// Notification is shown through the plugin while permission is granted.
(function () {
  if (window.__marvokiNotifications) return;
  Object.defineProperty(window, "__marvokiNotifications", { value: true });
  var state = "default";

  function invoke(command, args) {
    var bridge = window.__MARVOKI__;
    if (!bridge || typeof bridge.invoke !== "function") {
      return Promise.reject(new Error("the host bridge is not ready"));
    }
    return bridge.invoke("plugin:notification|" + command, args || {});
  }

  function settle(answer) {
    if (answer === "granted" || answer === true) state = "granted";
    else if (answer === "denied" || answer === false) state = "denied";
    return state;
  }

  function MarvokiNotification(title, options) {
    if (!(this instanceof MarvokiNotification)) {
      throw new TypeError("Failed to construct 'Notification': use the 'new' operator.");
    }
    options = options || {};
    this.title = String(title);
    this.body = options.body === undefined ? "" : String(options.body);
    this.onclick = this.onclose = this.onerror = this.onshow = null;
    if (state === "granted") {
      invoke("notify", { options: { title: this.title, body: this.body } }).catch(function () {});
    }
  }
  MarvokiNotification.prototype.close = function () {};
  MarvokiNotification.prototype.addEventListener = function () {};
  MarvokiNotification.prototype.removeEventListener = function () {};
  Object.defineProperty(MarvokiNotification, "permission", {
    get: function () {
      return state;
    },
  });
  Object.defineProperty(MarvokiNotification, "maxActions", { value: 0 });
  MarvokiNotification.requestPermission = function (callback) {
    var answer = invoke("request_permission").then(settle, function () {
      return settle("denied");
    });
    if (typeof callback === "function") answer.then(callback);
    return answer;
  };
  Object.defineProperty(window, "Notification", {
    value: MarvokiNotification,
    writable: true,
    configurable: true,
  });

  // Learn the plugin's answer as soon as the bridge is there.
  function learn() {
    invoke("permission_state").then(settle, function () {});
  }
  if (window.__MARVOKI__) learn();
  else document.addEventListener("DOMContentLoaded", learn, { once: true });
})();
