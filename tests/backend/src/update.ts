// The update manifest and its installer, signed with a test minisign key made at test time.
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, readFileSync, writeFileSync, chmodSync } from "node:fs";
import { join } from "node:path";

export type UpdateVariant = "older" | "newer" | "tampered" | "foreign-key" | "none";
export const UPDATE_VARIANTS: UpdateVariant[] = ["older", "newer", "tampered", "foreign-key", "none"];
export const PLATFORM_TARGET = "linux-x86_64";

export interface UpdateRelease {
  pubkeyBase64: string; // base64 of the minisign public-key file, as the build expects it
  installer: Buffer; // the bytes served as the download
  tamperedInstaller: Buffer; // the same file with one byte changed (its signature no longer fits)
  signature: string; // base64 of the .minisig file of `installer`
  foreignSignature: string; // a valid signature of `installer` by another key
  markerFile: string; // the stand-in installer writes its arguments here when it runs
}

function minisignKey(dir: string, name: string): { pub: string; sec: string } {
  const pub = join(dir, `${name}.pub`);
  const sec = join(dir, `${name}.key`);
  if (!existsSync(pub) || !existsSync(sec)) {
    execFileSync("minisign", ["-G", "-f", "-W", "-p", pub, "-s", sec], { stdio: "ignore" });
  }
  return { pub, sec };
}

function sign(file: string, sec: string): string {
  const sig = `${file}.${sec.endsWith("foreign.key") ? "foreign" : "own"}.minisig`;
  execFileSync("minisign", ["-S", "-s", sec, "-m", file, "-x", sig, "-t", "marvoki test release"],
               { stdio: "ignore" });
  return readFileSync(sig).toString("base64");
}

/** Signs `installerPath` (a built per-user installer) as the release; without one, a stand-in script
 *  that only records that it ran and with which arguments. */
export function prepareRelease(dir: string, installerPath?: string): UpdateRelease {
  const own = minisignKey(dir, "update");
  const foreign = minisignKey(dir, "foreign");
  const markerFile = join(dir, "installer-ran");
  const installerFile = join(dir, "marvoki-installer.sh");
  if (installerPath) {
    copyFileSync(installerPath, installerFile);
  } else {
    writeFileSync(installerFile, [
      "#!/bin/sh",
      "# Stand-in installer: records that it ran and with which arguments.",
      `printf '%s\\n' "$*" > '${markerFile}'`,
      "",
    ].join("\n"));
  }
  chmodSync(installerFile, 0o755);
  const installer = readFileSync(installerFile);
  const tamperedInstaller = Buffer.from(installer);
  tamperedInstaller[tamperedInstaller.length - 2] ^= 0x20;
  return {
    pubkeyBase64: readFileSync(own.pub).toString("base64"),
    installer,
    tamperedInstaller,
    signature: sign(installerFile, own.sec),
    foreignSignature: sign(installerFile, foreign.sec),
    markerFile,
  };
}

/** The manifest for one variant; null means "no manifest" (the server answers 204). */
export function manifest(variant: UpdateVariant, release: UpdateRelease, downloadUrl: string): object | null {
  if (variant === "none") return null;
  const version = variant === "older" ? "0.4.2" : "0.5.0";
  const signature = variant === "foreign-key" ? release.foreignSignature : release.signature;
  return {
    version,
    notes: `Marvoki ${version} (test release)`,
    pub_date: "2026-01-15T08:00:00Z",
    platforms: {
      [PLATFORM_TARGET]: { signature, url: downloadUrl },
      "windows-x86_64": { signature, url: downloadUrl },
    },
  };
}
