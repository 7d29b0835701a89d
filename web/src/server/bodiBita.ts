// A reply body that is not JSON (the report's archive): the host hands it to the page as its
// bytes, a Uint8Array, which is the list of its byte values in order; a JSON body comes as its
// value. This is the page's one reading of a body taken as bytes: every reader that wants one
// (`bacaArsip`) goes through `bacaBodiBita`.

/** The bytes of a reply body that is not JSON, as the host hands them to the page. */
export type BodiBita = Uint8Array;

/**
 * The bytes of a body taken as bytes, or undefined when it holds anything else: a Uint8Array
 * as it is (the bytes are not copied), or a JSON list whose every element is a byte value
 * (0-255, whole), in order.
 */
export function bacaBodiBita(body: unknown): BodiBita | undefined {
  if (body instanceof Uint8Array) return body;
  if (!Array.isArray(body)) return undefined;
  const bita = new Uint8Array(body.length);
  for (let i = 0; i < body.length; i++) {
    const b: unknown = body[i];
    if (typeof b !== "number" || !Number.isInteger(b) || b < 0 || b > 255) return undefined;
    bita[i] = b;
  }
  return bita;
}
