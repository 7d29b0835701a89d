// What a server path is: whether it needs a signed-in session, the payload it takes, and its handler.
import type { ServerResponse } from "node:http";
import type { Akun } from "./model.ts";
import type { Shape } from "./shape.ts";
import type { Store } from "./store.ts";
import type { Sessions } from "./sessions.ts";

export interface Reply {
  status: number;
  json?: unknown; // written as the JSON body
  raw?: Buffer; // written as it is (with `contentType`)
  contentType?: string;
  cookies?: string[]; // Set-Cookie lines, in order
  /** Writes the body itself after the headers, at its own pace (with `contentType`); it must end
   *  the response, and stop when the client goes away. */
  stream?: (res: ServerResponse) => void;
  /** The length of the body that `stream` writes, sent as its Content-Length; chunked without. */
  length?: number;
}

export interface Ctx {
  store: Store;
  payload: unknown; // the parsed body; undefined when the request had none
  akun: Akun; // the signed-in account (a placeholder for paths without a session)
  now: Date;
  sessions: Sessions;
}

export interface Route {
  /** "none": the request carries no body; otherwise the body's shape. */
  payload: Shape | "none";
  /** Paths that work without a session cookie. */
  open?: boolean;
  handle(ctx: Ctx): Reply;
}

export type Routes = Record<string, Route>;

export const ok = (json: unknown): Reply => ({ status: 200, json });
export const nothing = (): Reply => ({ status: 204 });
export const message = (text: string): Reply => ({ status: 422, json: text });
/** A list read: 204 ("nothing") when it is empty. */
export const list = (items: unknown[]): Reply => (items.length ? ok(items) : nothing());

export class Refusal extends Error {}
/** Ends the handler with a 422 message. */
export function refuse(text: string): never {
  throw new Refusal(text);
}
