// The list read, the single read and the write that every managed record shares, and the read
// of one business place.
import { akunSendiri, rekamanTempat, tempatMilik } from "../access.ts";
import { newId } from "../ids.ts";
import type { TempatUsaha } from "../model.ts";
import type { Ctx, Route } from "../route.ts";
import { list, ok } from "../route.ts";
import type { Shape } from "../shape.ts";
import { obj, text } from "../shape.ts";
import type { Store } from "../store.ts";

type PlaceRecord = { ni: string; "ni-tempat-usaha": string };

/** Payload: the place id as a bare JSON text; reply: the place's records, 204 when none. */
export function listRead<T extends PlaceRecord>(table: (s: Store) => Map<string, T>, view: (r: T) => unknown = (r) => r): Route {
  return {
    payload: text,
    handle(ctx) {
      const t = tempatMilik(ctx, ctx.payload);
      return list(ctx.store.milikTempat(table(ctx.store), t.ni).map(view));
    },
  };
}

/** Payload {ni, ni-tempat-usaha}; reply: a list whose first element is the record. */
export function singleRead<T extends PlaceRecord>(table: (s: Store) => Map<string, T>, nama: string,
                                                  view: (r: T) => unknown = (r) => r): Route {
  return {
    payload: obj({ ni: text, "ni-tempat-usaha": text }),
    handle(ctx) {
      const p = ctx.payload as PlaceRecord;
      const t = tempatMilik(ctx, p["ni-tempat-usaha"]);
      const r = rekamanTempat(table(ctx.store), p.ni, t.ni, nama);
      if (!r) return { status: 422, json: `${nama} tidak ditemukan` };
      return ok([view(r)]);
    },
  };
}

/**
 * Payload: the record (`ni` empty for a new one) of a place of the account; `check` refuses what
 * the record may not hold (after the place and the old record are found), `stored` is what the table keeps of it; reply: a list of the record's id.
 */
export function recordWrite<T extends PlaceRecord>(
  table: (s: Store) => Map<string, T>, nama: string, payload: Shape,
  check: (p: T, at: { ctx: Ctx; place: TempatUsaha; old: T | undefined }) => void,
  stored: (p: T, ctx: Ctx) => T = (p) => p): Route {
  return {
    payload,
    handle(ctx) {
      const p = ctx.payload as T;
      const t = tempatMilik(ctx, p["ni-tempat-usaha"]);
      const old = rekamanTempat(table(ctx.store), p.ni, t.ni, nama);
      check(p, { ctx, place: t, old });
      const ni = old?.ni ?? newId();
      table(ctx.store).set(ni, { ...stored(p, ctx), ni });
      return ok([ni]);
    },
  };
}

/** Payload {ni, ni-akun}: one business place of the signed-in account; reply: a list of `view` of it. */
export function placeRead(view: (t: TempatUsaha, ctx: Ctx) => unknown): Route {
  return {
    payload: obj({ ni: text, "ni-akun": text }),
    handle(ctx) {
      const p = ctx.payload as { ni: string; "ni-akun": string };
      akunSendiri(ctx, p["ni-akun"]);
      return ok([view(tempatMilik(ctx, p.ni), ctx)]);
    },
  };
}
