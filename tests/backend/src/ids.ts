import { createHash, randomUUID } from "node:crypto";

/** A UUID-shaped id derived from a name, so the seeded records keep their ids across runs. */
export function stableId(name: string): string {
  const h = createHash("sha256").update(`marvoki-uji:${name}`).digest("hex");
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-7${h.slice(13, 16)}-a${h.slice(17, 20)}-${h.slice(20, 32)}`;
}

export function newId(): string {
  return randomUUID();
}
