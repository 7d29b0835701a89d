// The list read and the single read that every managed record shares.
import { rekamanTempat, tempatMilik } from "../access.ts";
import type { Route } from "../route.ts";
import { list, ok } from "../route.ts";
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
