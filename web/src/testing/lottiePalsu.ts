// A silent stand-in for the animation player in page tests (jsdom has no canvas renderer).
export class DotLottie {
  addEventListener(): void {}
  play(): void {}
  destroy(): void {}
  static setWasmUrl(): void {}
}
