// The program's key-value store file in a spec's home, for seeding state before the program
// starts and for reading what the page kept. Only plain keys: secrets are kept protected.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

export const APP_ID = "com.dunaro.marvoki";

export function storeFile(home: string): string {
  return join(home, ".local", "share", APP_ID, "json.json");
}

export function seedStore(home: string, entries: Record<string, string>): void {
  mkdirSync(join(home, ".local", "share", APP_ID), { recursive: true });
  writeFileSync(storeFile(home), JSON.stringify(Object.fromEntries(Object.entries(entries).map(([k, v]) => [k, { value: v }]))));
}

/** The store's entries as texts; an empty object while there is no file. */
export function readStore(home: string): Record<string, string> {
  try {
    const raw = JSON.parse(readFileSync(storeFile(home), "utf8")) as Record<string, { value?: unknown }>;
    return Object.fromEntries(Object.entries(raw).map(([k, v]) => [k, String(v?.value ?? "")]));
  } catch {
    return {};
  }
}
