// Login sessions, carried by the cookies `_koak` (the session key) and `_kots` (its time stamp).
import { randomBytes } from "node:crypto";

interface Entry {
  akun: string;
  expired: boolean;
}

export const EXPIRE_COOKIES = [
  "_koak=; Path=/; Max-Age=0; HttpOnly; Secure; SameSite=Strict",
  "_kots=; Path=/; Max-Age=0; Secure; SameSite=Strict",
];

export class Sessions {
  private byKey = new Map<string, Entry>();

  /** Opens a session and gives the Set-Cookie lines of the login reply. */
  open(akun: string): string[] {
    // Base64 with padding: the value itself holds "=".
    const key = randomBytes(16).toString("base64");
    this.byKey.set(key, { akun, expired: false });
    return [
      `_koak=${key}; Path=/; Max-Age=86400; HttpOnly; Secure; SameSite=Strict`,
      `_kots=${Date.now()}; Path=/; Max-Age=86400; Secure; SameSite=Strict`,
    ];
  }

  /** The account of the request's cookie text, "expired", or null when it carries no known session. */
  lookup(cookieHeader: string | undefined): string | "expired" | null {
    const key = parseCookies(cookieHeader ?? "").get("_koak");
    if (key === undefined) return null;
    const e = this.byKey.get(key);
    if (!e) return null;
    return e.expired ? "expired" : e.akun;
  }

  expireAll(): void {
    for (const e of this.byKey.values()) e.expired = true;
  }
}

export function parseCookies(header: string): Map<string, string> {
  const out = new Map<string, string>();
  for (const part of header.split(";")) {
    const eq = part.indexOf("=");
    if (eq <= 0) continue;
    out.set(part.slice(0, eq).trim(), part.slice(eq + 1).trim());
  }
  return out;
}
