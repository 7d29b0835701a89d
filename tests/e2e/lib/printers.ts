// Receipt printers stood in for by socat pty pairs: the program writes to `device`, the runner
// reads what arrives on the other end.
import { openSync, constants } from "node:fs";
import { join } from "node:path";
import { ReadStream } from "node:tty";
import { start, until, type Started } from "./processes.ts";
import { existsSync } from "node:fs";

export class Printer {
  private data: Buffer[] = [];
  private stream: ReadStream | null = null;

  constructor(readonly device: string, readonly reader: string, private proc: Started) {}

  static async open(dir: string, index: number): Promise<Printer> {
    const device = join(dir, `printer${index}`);
    const reader = join(dir, `printer${index}-reader`);
    const proc = start("socat", ["-d", "-d", `pty,raw,echo=0,link=${device}`, `pty,raw,echo=0,link=${reader}`],
                       { stdio: "ignore" });
    if (!(await until(() => existsSync(device) && existsSync(reader), 5000))) throw new Error("socat made no ptys");
    const p = new Printer(device, reader, proc);
    const fd = openSync(reader, constants.O_RDWR | constants.O_NOCTTY | constants.O_NONBLOCK);
    p.stream = new ReadStream(fd);
    p.stream.setRawMode(true);
    p.stream.on("data", (c: Buffer) => p.data.push(c));
    p.stream.on("error", () => {});
    return p;
  }

  /** Every byte that arrived since the last `clear`. */
  received(): Buffer {
    return Buffer.concat(this.data);
  }

  clear(): void {
    this.data = [];
  }

  /** Waits until at least `min` bytes have arrived, or the received bytes end with `suffix`. */
  async waitFor(opts: { min?: number; suffix?: number[] }, ms = 10_000): Promise<Buffer> {
    const ok = await until(() => {
      const b = this.received();
      if (opts.suffix) return b.length >= opts.suffix.length && b.subarray(-opts.suffix.length).equals(Buffer.from(opts.suffix));
      return b.length >= (opts.min ?? 1);
    }, ms);
    if (!ok) throw new Error(`printer ${this.device}: ${this.received().length} bytes after ${ms} ms`);
    return this.received();
  }

  async close(): Promise<void> {
    this.stream?.destroy();
    await this.proc.stop();
  }
}
