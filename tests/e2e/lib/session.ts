// One test's world: a fresh XDG home, a private D-Bus session with an unlocked keyring, a
// WebKitWebDriver on a free loopback port (checked to be the one we started) and a WebDriver
// session on the program.
import { mkdirSync, mkdtempSync, openSync, writeFileSync, closeSync } from "node:fs";
import { dirname, join } from "node:path";
import { remote } from "webdriverio";
import { retryLostResults } from "./page-script.ts";
import { freePort, listenerIsOurs, start, until, type Started } from "./processes.ts";

export interface World {
  home: string;
  env: Record<string, string>;
  openedUrlsFile: string;
  driver: Started;
  driverLog: string;
  port: number;
}

export function freshHome(parent: string, name: string, supportDir: string): { home: string; env: Record<string, string>; openedUrlsFile: string } {
  // Short: sockets live under XDG_RUNTIME_DIR, and a socket path holds at most 107 bytes.
  const home = mkdtempSync(join(parent, `${name.replace(/[^a-z0-9]+/gi, "").slice(0, 6)}-`));
  const dirs = {
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DATA_HOME: join(home, ".local", "share"),
    XDG_CACHE_HOME: join(home, ".cache"),
    XDG_STATE_HOME: join(home, ".local", "state"),
    XDG_RUNTIME_DIR: join(home, "run"),
  };
  for (const d of Object.values(dirs)) mkdirSync(d, { recursive: true, mode: 0o700 });
  mkdirSync(join(home, "Downloads"));
  // The default browser is a recorder, for GIO's URI handlers and for xdg-open alike.
  const recorder = join(supportDir, "record-url");
  mkdirSync(join(dirs.XDG_DATA_HOME, "applications"), { recursive: true });
  writeFileSync(join(dirs.XDG_DATA_HOME, "applications", "marvoki-test-browser.desktop"), [
    "[Desktop Entry]", "Type=Application", "Name=Test browser", `Exec=${recorder} %u`, "NoDisplay=true",
    "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;", "",
  ].join("\n"));
  writeFileSync(join(dirs.XDG_CONFIG_HOME, "mimeapps.list"), [
    "[Default Applications]", "x-scheme-handler/http=marvoki-test-browser.desktop",
    "x-scheme-handler/https=marvoki-test-browser.desktop", "text/html=marvoki-test-browser.desktop", "",
  ].join("\n"));
  const openedUrlsFile = join(home, "opened-urls.txt");
  return {
    home,
    openedUrlsFile,
    env: { HOME: home, ...dirs, XDG_DOWNLOAD_DIR: join(home, "Downloads"), BROWSER: recorder, MARVOKI_TEST_OPENED_URLS: openedUrlsFile },
  };
}

/** Starts the keyring session and the driver; retries on another port if someone else answers. */
export async function startDriver(env: Record<string, string>, supportDir: string, logFile: string): Promise<{ driver: Started; port: number }> {
  for (let attempt = 0; attempt < 3; attempt++) {
    const port = await freePort();
    mkdirSync(dirname(logFile), { recursive: true });
    const log = openSync(logFile, "a");
    const driver = start("dbus-run-session", ["--config-file", join(supportDir, "session-bus.conf"), "--", join(supportDir, "session.sh"), String(port)],
                         { env, stdio: ["ignore", log, log] });
    closeSync(log);
    const ready = await until(async () => {
      const r = await fetch(`http://127.0.0.1:${port}/status`);
      return r.ok && listenerIsOurs(port, driver.pid);
    }, 15_000, 150);
    if (ready) return { driver, port };
    await driver.stop();
  }
  throw new Error("WebKitWebDriver did not start on a free port of its own");
}

export async function openBrowser(port: number, program: string) {
  const browser = await remote({
    hostname: "127.0.0.1",
    port,
    path: "/",
    logLevel: "silent",
    connectionRetryCount: 0,
    connectionRetryTimeout: 60_000,
    capabilities: {
      "webkitgtk:browserOptions": { binary: program, args: ["--automation"] },
      "wdio:enforceWebDriverClassic": true,
    } as WebdriverIO.Capabilities,
  });
  retryLostResults(browser);
  return browser;
}
