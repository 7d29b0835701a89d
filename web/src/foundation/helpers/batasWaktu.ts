// A host query that may never answer (a service that stalls): its answer, or undefined once
// the time limit has passed or when it failed.

export function denganBatas<T>(p: Promise<T>, ms: number): Promise<T | undefined> {
  return new Promise((selesai) => {
    const waktu = setTimeout(() => selesai(undefined), ms);
    p.then(
      (v) => {
        clearTimeout(waktu);
        selesai(v);
      },
      () => {
        clearTimeout(waktu);
        selesai(undefined);
      },
    );
  });
}
