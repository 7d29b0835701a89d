// A private X server: Xvfb picks a free display itself and tells us which (-displayfd).
import { start, type Started } from "./processes.ts";

export async function startXvfb(): Promise<{ display: string; proc: Started }> {
  const proc = start("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"],
                     { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  const fd3 = proc.child.stdio[3];
  if (!fd3) throw new Error("Xvfb: no display pipe");
  const display = await new Promise<string>((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("Xvfb did not report a display")), 15_000);
    fd3.on("data", (c: Buffer) => {
      text += c.toString();
      const m = /(\d+)\s*\n/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(`:${m[1]}`);
      }
    });
    proc.child.once("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
  return { display, proc };
}
