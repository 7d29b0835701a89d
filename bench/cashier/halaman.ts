// The in-page half of the cashier benchmark: `pasangAlat` runs in the page (through the driver,
// as its source text) and leaves `window.__kasir`, whose calls time the page's grid and taps and
// a plain-DOM peer of each, the same way, in the same web view.
//
// Timing: the work starts inside a requestAnimationFrame callback, so every DOM change it makes
// (its microtasks included) is rendered in that same frame. A ResizeObserver callback of that
// frame (it runs after the frame's layout) sets a zero-delay timer, which runs once the frame's
// rendering is done. One sample is the time from the start of the work (the tap's event, or the
// replies reaching the page) to that timer; waiting for the display's next frame is not in it.
// (A posted message is no such mark: it can arrive behind the replies to the bridge calls that
// the work started.) A change that lands in a later task is waited for frame by frame and
// counted as late.
//
// The peer builds exactly the DOM the page ended with, with plain DOM calls: the grid from a
// template per card shape whose texts are filled in, a tap by replaying what the tap changed
// (the nodes it added, cloned, and the texts and attributes it set). Each run checks that the
// peer's DOM equals the page's, so the ratio compares the same result.

/** What the page measures and keeps; the driver reads it through `window.__kasir`. */
export interface AlatKasir {
  /** Holds the two cashier reads until both have arrived and hands them to the page together at
   *  the start of a frame; the grid's time is then in `hasilGrid()`. */
  tahanBacaan(etalase: string, stok: string, banyak: number): void;
  /** The last grid shown: its time and whether it came later than the frame of its data. */
  hasilGrid(): HasilGrid | null;
  /** Forgets the last grid's time, before the grid is shown again. */
  lupakanGrid(): void;
  /** Builds the grid's peer from the last grid shown, `ulang` times; each time in ms. */
  gridPembanding(ulang: number): Promise<number[]>;
  /** Chooses `banyak` cards without options to tap and clones the view for the peer. */
  siapkanKetuk(banyak: number): number;
  /** Taps the page's cards `dari` .. `dari + banyak - 1`; each time in ms. */
  ketukHalaman(dari: number, banyak: number): Promise<SampelKetuk[]>;
  /** The same taps on the peer, replaying what each page tap changed; each time in ms. */
  ketukPembanding(dari: number, banyak: number): Promise<number[]>;
  /** Empty when the peer's view equals the page's after the taps; else where they part. */
  bandingkanKetuk(): string;
}

export interface HasilGrid {
  ms: number;
  terlambat: boolean;
}

export interface SampelKetuk {
  ms: number;
  terlambat: boolean;
}

/** Runs in the page. Self-contained: it may use nothing from this module but types. */
export function pasangAlat(): void {
  const w = window as unknown as { __kasir?: AlatKasir; __MARVOKI__: { invoke(c: string, a?: Record<string, unknown>): Promise<unknown> } };
  if (w.__kasir) return;

  const apl = document.getElementById("apl")!;
  // The peer's place: over the view's own, in the same document; shown only while the page's
  // root is hidden, so that each is rendered alone.
  const tuan = document.createElement("div");
  tuan.dataset.pembanding = "";
  tuan.style.display = "none";
  document.body.appendChild(tuan);

  /** Runs `kerja` at the start of a frame; gives the time of its start and the time at which
   *  that frame's rendering is done (the first task after the frame's layout). */
  const bingkai = (kerja?: () => void): Promise<{ t0: number; t1: number }> =>
    new Promise((selesai) =>
      requestAnimationFrame(() => {
        const ro = new ResizeObserver(() => {
          ro.disconnect();
          setTimeout(() => selesai({ t0, t1: performance.now() }), 0);
        });
        ro.observe(document.documentElement);
        const t0 = performance.now();
        kerja?.();
      }),
    );

  /** The time from the start of `kerja` until `sudah()` holds at the end of a frame (the same
   *  frame, unless the change came late). */
  const ukur = async (kerja: () => void, sudah: () => boolean): Promise<SampelKetuk> => {
    const { t0, t1: akhir } = await bingkai(kerja);
    let t1 = akhir;
    let terlambat = false;
    for (let i = 0; !sudah(); i++) {
      if (i > 600) throw new Error("the change never showed");
      terlambat = true;
      t1 = (await bingkai()).t1;
    }
    return { ms: t1 - t0, terlambat };
  };

  const tenang = async (banyak = 3) => {
    for (let i = 0; i < banyak; i++) await bingkai();
  };
  const tampilkan = async (pembanding: boolean) => {
    apl.style.display = pembanding ? "none" : "";
    tuan.style.display = pembanding ? "" : "none";
    await tenang();
    await new Promise((r) => setTimeout(r, 100));
    await tenang();
  };

  // The view's root: the lowest ancestor of the grid that also holds the order panel.
  const akarTampilan = (): HTMLElement => {
    let v = apl.querySelector<HTMLElement>("[data-grid-produk]");
    while (v && !v.querySelector("[data-detail-pesanan]")) v = v.parentElement;
    if (!v) throw new Error("no cashier view on the page");
    return v;
  };
  const letakkan = (v: HTMLElement) => {
    const r = v.getBoundingClientRect();
    Object.assign(tuan.style, { position: "absolute", left: `${r.left + scrollX}px`, top: `${r.top + scrollY}px`, width: `${r.width}px` });
  };

  /** A node's place under `akar` as child indices. */
  const jalur = (akar: Node, n: Node): number[] => {
    const hasil: number[] = [];
    for (let x = n; x !== akar; x = x.parentNode!) {
      let i = 0;
      for (let s = x.previousSibling; s; s = s.previousSibling) i++;
      hasil.push(i);
    }
    return hasil.reverse();
  };
  const ikuti = (akar: Node, j: number[]): Node => {
    let n = akar;
    for (const i of j) n = n.childNodes[i]!;
    return n;
  };
  const teksDi = (akar: Node): Text[] => {
    const hasil: Text[] = [];
    const jalan = document.createTreeWalker(akar, NodeFilter.SHOW_TEXT);
    for (let n = jalan.nextNode(); n; n = jalan.nextNode()) hasil.push(n as Text);
    return hasil;
  };
  const selisihPertama = (a: string, b: string): string => {
    let i = 0;
    while (i < a.length && a[i] === b[i]) i++;
    return `at ${i}: page …${a.slice(Math.max(0, i - 80), i + 80)}… peer …${b.slice(Math.max(0, i - 80), i + 80)}…`;
  };

  // --- the grid -------------------------------------------------------------------------
  let grid: HasilGrid | null = null;
  let potretGrid: HTMLElement | null = null;

  const tahanBacaan = (etalase: string, stok: string, banyak: number) => {
    const asli = w.__MARVOKI__.invoke.bind(w.__MARVOKI__);
    let antre: { nilai: unknown; lepas: (v: unknown) => void }[] = [];
    w.__MARVOKI__.invoke = (cmd, args) => {
      const alamat = args?.alamat;
      if (cmd !== "api" || (alamat !== etalase && alamat !== stok)) return asli(cmd, args);
      return asli(cmd, args).then((nilai) => new Promise((lepas) => {
        antre.push({ nilai, lepas });
        if (antre.length < 2) return;
        const semua = antre;
        antre = [];
        grid = null;
        const lengkap = () => (apl.querySelector("[data-grid-produk]")?.children.length ?? 0) >= banyak;
        void ukur(() => semua.forEach((x) => x.lepas(x.nilai)), lengkap).then((h) => {
          potretGrid = akarTampilan().cloneNode(true) as HTMLElement;
          letakkan(akarTampilan());
          grid = h;
        });
      }));
    };
  };

  /** The grid's peer: the view without its cards, and per card its shape and its texts. */
  const rancangGrid = (potret: HTMLElement) => {
    const kerangka = potret.cloneNode(true) as HTMLElement;
    const g = kerangka.querySelector("[data-grid-produk]")!;
    const jalurGrid = jalur(kerangka, g);
    const bentuk = new Map<string, number>();
    const cetakan: { kartu: Element; slot: number[][] }[] = [];
    const kartu: { bentuk: number; ni: string; teks: string[] }[] = [];
    for (const k of Array.from(g.children)) {
      const kosong = k.cloneNode(true) as Element;
      kosong.setAttribute("data-produk", "");
      const teks = teksDi(kosong);
      for (const t of teks) t.data = "";
      const kunci = kosong.outerHTML;
      let b = bentuk.get(kunci);
      if (b === undefined) {
        bentuk.set(kunci, (b = cetakan.length));
        cetakan.push({ kartu: kosong, slot: teks.map((t) => jalur(kosong, t)) });
      }
      kartu.push({ bentuk: b, ni: k.getAttribute("data-produk") ?? "", teks: teksDi(k).map((t) => t.data) });
    }
    g.replaceChildren();
    return { kerangka, jalurGrid, cetakan, kartu };
  };

  const gridPembanding = async (ulang: number) => {
    if (!potretGrid) throw new Error("no grid was shown yet");
    const potret = potretGrid;
    const r = rancangGrid(potret);
    const hasil: number[] = [];
    await tampilkan(true);
    try {
      for (let u = 0; u < ulang; u++) {
        let v: HTMLElement | null = null;
        const s = await ukur(() => {
          v = r.kerangka.cloneNode(true) as HTMLElement;
          const g = ikuti(v, r.jalurGrid);
          for (const k of r.kartu) {
            const c = r.cetakan[k.bentuk]!;
            const el = c.kartu.cloneNode(true) as Element;
            el.setAttribute("data-produk", k.ni);
            for (let i = 0; i < c.slot.length; i++) (ikuti(el, c.slot[i]!) as Text).data = k.teks[i]!;
            g.appendChild(el);
          }
          tuan.appendChild(v);
        }, () => true);
        const dibuat = (v as HTMLElement | null)!;
        if (dibuat.outerHTML !== potret.outerHTML) throw new Error(`the grid's peer differs ${selisihPertama(potret.outerHTML, dibuat.outerHTML)}`);
        dibuat.remove();
        hasil.push(s.ms);
        await tenang();
      }
    } finally {
      await tampilkan(false);
    }
    return hasil;
  };

  // --- the taps -------------------------------------------------------------------------
  // Every step names its nodes by their places before the tap: they all existed then.
  interface Ubahan {
    buang: number[][];
    tambah: { induk: number[]; sebelum: number[] | null; simpul: Node }[];
    teks: { jalur: number[]; data: string }[];
    atribut: { jalur: number[]; nama: string; nilai: string | null }[];
  }
  let kartuKetuk: string[] = [];
  let ubahan: Ubahan[] = [];
  let viewPembanding: HTMLElement | null = null;
  const catatan: MutationRecord[] = [];
  const pengamat = new MutationObserver((r) => catatan.push(...r));
  const amati = (akar: Node) => {
    pengamat.disconnect();
    catatan.length = 0;
    pengamat.observe(akar, { subtree: true, childList: true, characterData: true, attributes: true });
  };
  const ambilCatatan = () => catatan.splice(0).concat(pengamat.takeRecords());

  /** The place of every node under `akar`. */
  const petakan = (akar: Node): Map<Node, number[]> => {
    const peta = new Map<Node, number[]>();
    const turun = (n: Node, j: number[]) => {
      peta.set(n, j);
      let i = 0;
      for (let c = n.firstChild; c; c = c.nextSibling) turun(c, [...j, i++]);
    };
    turun(akar, []);
    return peta;
  };

  /** What one tap changed under `akar`, as the steps a plain DOM update would take; `peta` holds
   *  the places from before the tap. */
  const rangkum = (akar: Node, peta: Map<Node, number[]>, catat: MutationRecord[]): Ubahan => {
    const tempat = (n: Node): number[] => {
      const j = peta.get(n);
      if (!j) throw new Error(`a tap changed a node that was not there before it: ${n.nodeName}`);
      return j;
    };
    const baru = new Set<Node>();
    const hilang = new Set<Node>();
    for (const c of catat) {
      for (const n of Array.from(c.addedNodes)) baru.add(n);
      for (const n of Array.from(c.removedNodes)) {
        if (baru.has(n)) baru.delete(n);
        else hilang.add(n);
      }
    }
    const diDalamBaru = (n: Node): boolean => {
      for (let x: Node | null = n; x && x !== akar; x = x.parentNode) if (baru.has(x)) return true;
      return false;
    };
    const u: Ubahan = { buang: [...hilang].filter((n) => !n.isConnected).map(tempat), tambah: [], teks: [], atribut: [] };
    const puncak = [...baru].filter((n) => n.isConnected && !diDalamBaru(n.parentNode!));
    puncak.sort((a, b) => (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1));
    for (const n of puncak) {
      let s = n.nextSibling;
      while (s && baru.has(s)) s = s.nextSibling;
      u.tambah.push({ induk: tempat(n.parentNode!), sebelum: s && tempat(s), simpul: n.cloneNode(true) });
    }
    const dilihat = new Set<string>();
    for (const c of catat) {
      const t = c.target;
      if (c.type === "childList" || diDalamBaru(t) || !t.isConnected) continue;
      const j = tempat(t);
      const kunci = `${c.type} ${c.attributeName ?? ""} ${j.join(".")}`;
      if (dilihat.has(kunci)) continue;
      dilihat.add(kunci);
      if (c.type === "characterData") u.teks.push({ jalur: j, data: (t as CharacterData).data });
      else u.atribut.push({ jalur: j, nama: c.attributeName!, nilai: (t as Element).getAttribute(c.attributeName!) });
    }
    return u;
  };

  const siapkanKetuk = (banyak: number) => {
    const v = akarTampilan();
    kartuKetuk = Array.from(v.querySelectorAll<HTMLElement>("[data-grid-produk] > [data-produk]"))
      .filter((c) => !(c.textContent ?? "").includes("Varian"))
      .slice(0, banyak)
      .map((c) => c.dataset.produk!);
    ubahan = [];
    viewPembanding?.remove();
    viewPembanding = v.cloneNode(true) as HTMLElement;
    letakkan(v);
    tuan.replaceChildren(viewPembanding);
    return kartuKetuk.length;
  };

  const baris = (v: Element) => v.querySelectorAll("[data-baris]").length;

  const ketukHalaman = async (dari: number, banyak: number) => {
    const v = akarTampilan();
    await tampilkan(false);
    amati(v);
    const hasil: SampelKetuk[] = [];
    try {
      for (let i = dari; i < dari + banyak; i++) {
        const kartu = v.querySelector<HTMLElement>(`[data-grid-produk] > [data-produk="${kartuKetuk[i]}"]`)!;
        await tenang(2);
        if (ambilCatatan().length) throw new Error("the view changed between taps");
        const peta = petakan(v);
        const sebelum = baris(v);
        hasil.push(await ukur(() => kartu.click(), () => baris(v) > sebelum));
        await tenang(1);
        ubahan[i] = rangkum(v, peta, ambilCatatan());
      }
    } finally {
      pengamat.disconnect();
    }
    return hasil;
  };

  const ketukPembanding = async (dari: number, banyak: number) => {
    const v = viewPembanding!;
    await tampilkan(true);
    // The same observer as on the page's taps, so that both pay for its records.
    amati(v);
    const hasil: number[] = [];
    try {
      for (let i = dari; i < dari + banyak; i++) {
        const u = ubahan[i]!;
        const kartu = v.querySelector<HTMLElement>(`[data-grid-produk] > [data-produk="${kartuKetuk[i]}"]`)!;
        // Resolved before the tap: a plain update holds its nodes already.
        const buang = u.buang.map((j) => ikuti(v, j) as ChildNode);
        const tambah = u.tambah.map((t) => ({
          induk: ikuti(v, t.induk),
          sebelum: t.sebelum && ikuti(v, t.sebelum),
          simpul: t.simpul,
        }));
        const teks = u.teks.map((t) => ({ n: ikuti(v, t.jalur) as CharacterData, data: t.data }));
        const atribut = u.atribut.map((a) => ({ el: ikuti(v, a.jalur) as Element, nama: a.nama, nilai: a.nilai }));
        const terapkan = () => {
          for (const n of buang) n.remove();
          for (const t of tambah) t.induk.insertBefore(t.simpul.cloneNode(true), t.sebelum);
          for (const t of teks) t.n.data = t.data;
          for (const a of atribut) {
            if (a.nilai === null) a.el.removeAttribute(a.nama);
            else a.el.setAttribute(a.nama, a.nilai);
          }
        };
        kartu.addEventListener("click", terapkan, { once: true });
        await tenang(2);
        ambilCatatan();
        hasil.push((await ukur(() => kartu.click(), () => true)).ms);
        await tenang(1);
      }
    } finally {
      pengamat.disconnect();
    }
    return hasil;
  };

  const bandingkanKetuk = () => {
    const a = akarTampilan().outerHTML;
    const b = viewPembanding?.outerHTML ?? "";
    return a === b ? "" : selisihPertama(a, b);
  };

  w.__kasir = {
    tahanBacaan,
    hasilGrid: () => grid,
    lupakanGrid: () => {
      grid = null;
    },
    gridPembanding,
    siapkanKetuk,
    ketukHalaman,
    ketukPembanding,
    bandingkanKetuk,
  };
}
