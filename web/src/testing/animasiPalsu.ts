// Tests only: jsdom has no Web Animations, and without them an out animation of opacity or
// width never reports its end, so the element would stay. This stand-in finishes each
// animation after its duration on the (fake) clock, as the web view does.
export function pasangAnimasiPalsu(): void {
  if (Object.hasOwn(Element.prototype, "animate")) return;
  Object.defineProperty(Element.prototype, "animate", {
    configurable: true,
    writable: true,
    value(_keyframes: unknown, opsi?: number | KeyframeAnimationOptions) {
      const durasi = typeof opsi === "number" ? opsi : Number(opsi?.duration ?? 0);
      let selesai!: () => void;
      const animasi = {
        currentTime: 0,
        playbackRate: 1,
        playState: "running",
        finished: new Promise<void>((r) => (selesai = r)),
        onfinish: null as null | (() => void),
        cancel() {},
        pause() {},
        play() {},
        commitStyles() {},
        finish() {
          animasi.playState = "finished";
          animasi.onfinish?.();
          selesai();
        },
      };
      setTimeout(() => animasi.finish(), durasi);
      return animasi;
    },
  });
}
