// A large reply body written by the benchmarks' back end a piece at a time, as the connection
// takes it. Written whole at once, 100 MiB held the back end's one thread for a third of a second
// (its encryption), and twenty such replies at once for seconds, while every other call waited.
import type { ServerResponse } from "node:http";

const PIECE = 1 << 20;

export function sendInPieces(res: ServerResponse, body: Buffer): void {
  let at = 0;
  const more = () => {
    while (at < body.length) {
      const piece = body.subarray(at, (at += PIECE));
      if (at >= body.length) res.end(piece);
      else if (!res.write(piece)) return void res.once("drain", more);
    }
  };
  more();
}
