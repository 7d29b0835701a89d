// In-memory data of the test back end, seeded so that every screen has something to show.
import { newId, stableId } from "./ids.ts";
import type {
  Akun, BahanBaku, Jadwal, Kelompok, Pegawai, Penjualan, Penyedia, Produk, Satuan, Sesi,
  TempatUsaha, TransaksiStok, Wilayah,
} from "./model.ts";
import { ROOT_REGION, UNITS } from "./model.ts";
import { makePng } from "./png.ts";

export const SEED = {
  akun: { nama: "tokobudi", surel: "budi@contoh.id", sandi: "rahasia123", kunciMasuk: "kunci-uji-123" },
  admin: { nama: "admin", pin: "123456" },
  pegawai: [
    { nama: "Sari", pin: "111111" },
    { nama: "Andi", pin: "222222" },
  ],
};

export class Store {
  akun = new Map<string, Akun>();
  tempatUsaha = new Map<string, TempatUsaha>();
  wilayah = new Map<string, Wilayah>();
  pegawai = new Map<string, Pegawai>();
  jadwal = new Map<string, Jadwal>();
  kategori = new Map<string, Kelompok>();
  varian = new Map<string, Kelompok>();
  produk = new Map<string, Produk>();
  penyedia = new Map<string, Penyedia>();
  bahanBaku = new Map<string, BahanBaku>();
  sesi = new Map<string, Sesi>();
  penjualan: Penjualan[] = [];
  transaksiStok: TransaksiStok[] = [];
  gambar = new Map<string, Buffer>();
  /** The length every report archive is padded to (benchmarks); 0 leaves archives as they are. */
  ukuranLaporan = 0;

  constructor() {
    seed(this);
  }

  /** Stores picture bytes under a new id and gives the id. */
  simpanGambar(png: Buffer, id = newId()): string {
    this.gambar.set(id, png);
    return id;
  }

  akunSeed(): Akun {
    return this.akun.get(stableId("akun"))!;
  }

  tempatSeed(): TempatUsaha {
    return this.tempatUsaha.get(stableId("tempat:kopi-senja"))!;
  }

  anakWilayah(induk: string): Wilayah[] {
    return [...this.wilayah.values()].filter((w) => w.induk === induk);
  }

  /** The ids of the region's ancestors below the root, nearest last: [province, regency, district]. */
  leluhurWilayah(ni: string): string[] {
    const chain: string[] = [];
    let w = this.wilayah.get(ni);
    while (w && w.induk && w.induk !== ROOT_REGION) {
      chain.unshift(w.induk);
      w = this.wilayah.get(w.induk);
    }
    return chain;
  }

  milikTempat<T extends { "ni-tempat-usaha": string }>(m: Map<string, T>, tempat: string): T[] {
    return [...m.values()].filter((r) => r["ni-tempat-usaha"] === tempat);
  }
}

/** A unit's name (the value of its one key), "" for none. */
export function unitName(satuan: Satuan): string {
  return Object.values(satuan)[0] ?? "";
}

/** Factor that turns an amount in `from` into the unit `to` of the same dimension (1 when unknown). */
export function unitFactor(from: Satuan, to: Satuan): number {
  const [dim] = Object.keys(to);
  const table = UNITS[dim ?? ""];
  const f = table?.[from[dim ?? ""] ?? ""];
  const t = table?.[to[dim ?? ""] ?? ""];
  return f && t ? f / t : 1;
}

/**
 * `jumlah` of the unit `from` as a whole amount of the unit `to`, or null when it does not come
 * out whole (3 Miligram is no whole number of Gram): kept stock stays a whole number.
 */
export function wholeAmount(jumlah: number, from: Satuan, to: Satuan): number | null {
  const x = jumlah * unitFactor(from, to);
  const whole = Math.round(x);
  // The factors are decimal fractions: 30 Milimeter comes out a hair above 3 Sentimeter.
  return Math.abs(x - whole) <= 1e-9 * Math.max(1, Math.abs(x)) ? whole : null;
}

function localSeconds(y: number, m: number, d: number, hh: number, mm: number): number {
  return Math.floor(new Date(y, m - 1, d, hh, mm).getTime() / 1000);
}

function seed(s: Store): void {
  const akun: Akun = {
    ni: stableId("akun"),
    nama: SEED.akun.nama,
    surel: SEED.akun.surel,
    sandi: SEED.akun.sandi,
    kunciMasuk: [SEED.akun.kunciMasuk],
    admin: { ...SEED.admin },
  };
  s.akun.set(akun.ni, akun);

  // Region tree: province > regency or city > district > village.
  const tree: Record<string, Record<string, Record<string, string[]>>> = {
    "Jawa Barat": {
      "Kota Bandung": { Coblong: ["Dago", "Lebakgede"], Sukajadi: ["Pasteur"] },
      "Kabupaten Bandung": { Cileunyi: ["Cibiru Wetan", "Cinunuk"] },
    },
    "DKI Jakarta": {
      "Kota Jakarta Selatan": { "Kebayoran Baru": ["Senayan", "Gunung"] },
    },
  };
  const addRegion = (nama: string, induk: string, path: string) => {
    const ni = stableId(`wilayah:${path}`);
    s.wilayah.set(ni, { ni, nama, induk });
    return ni;
  };
  for (const [prov, kabs] of Object.entries(tree)) {
    const p = addRegion(prov, ROOT_REGION, prov);
    for (const [kab, kecs] of Object.entries(kabs)) {
      const k = addRegion(kab, p, `${prov}/${kab}`);
      for (const [kec, desas] of Object.entries(kecs)) {
        const c = addRegion(kec, k, `${prov}/${kab}/${kec}`);
        for (const desa of desas) addRegion(desa, c, `${prov}/${kab}/${kec}/${desa}`);
      }
    }
  }

  const tempat = stableId("tempat:kopi-senja");
  s.tempatUsaha.set(tempat, {
    ni: tempat,
    "ni-akun": akun.ni,
    "ni-wilayah": stableId("wilayah:Jawa Barat/Kota Bandung/Coblong/Dago"),
    nama: "Kopi Senja",
    deskripsi: "Kedai kopi dan roti di Dago",
    "alamat-surel": "halo@kopisenja.id",
    "nomor-telepon": "081234567890",
    "detail-alamat": "Jl. Ir. H. Juanda No. 10",
    gambar: { sumber: s.simpanGambar(makePng(256, [200, 120, 60]), stableId("gambar:kopi-senja")), deskripsi: "kopi-senja.png" },
    tipe: "Aktif",
  });

  const pegawai = SEED.pegawai.map((p, i) => {
    const ni = stableId(`pegawai:${p.nama}`);
    s.pegawai.set(ni, {
      ni,
      "ni-tempat-usaha": tempat,
      "nama-pengguna": p.nama,
      "alamat-surel": `${p.nama.toLowerCase()}@kopisenja.id`,
      "nomor-telepon": i === 0 ? "081300000001" : "",
      pin: p.pin,
      tipe: "Kasir",
    });
    return ni;
  });

  const weekdays = { senin: true, selasa: true, rabu: true, kamis: true, jumat: true, sabtu: false, minggu: false };
  const jadwal: Jadwal[] = [
    { ni: stableId("jadwal:pagi"), "ni-tempat-usaha": tempat, "relasi-pegawai": pegawai, nama: "Pagi",
      mulai: localSeconds(2025, 1, 6, 8, 0), durasi: 8 * 3600, tipe: "Harian", mingguan: weekdays,
      pola: { kerja: 0, libur: 0 }, kadaluwarsa: 0 },
    { ni: stableId("jadwal:malam"), "ni-tempat-usaha": tempat, "relasi-pegawai": [pegawai[1]], nama: "Malam",
      mulai: localSeconds(2025, 1, 6, 22, 0), durasi: -16 * 3600, tipe: "Mingguan", mingguan: weekdays,
      pola: { kerja: 0, libur: 0 }, kadaluwarsa: 0 },
    { ni: stableId("jadwal:gudang"), "ni-tempat-usaha": tempat, "relasi-pegawai": [pegawai[0]], nama: "Gudang",
      mulai: localSeconds(2025, 1, 6, 9, 0), durasi: 4 * 3600, tipe: "Pola", mingguan: weekdays,
      pola: { kerja: 2, libur: 1 }, kadaluwarsa: localSeconds(2025, 6, 30, 13, 0) },
  ];
  for (const j of jadwal) s.jadwal.set(j.ni, j);

  const group = (m: Map<string, Kelompok>, kind: string, nama: string, subs: string[]) => {
    const ni = stableId(`${kind}:${nama}`);
    m.set(ni, { ni, "ni-tempat-usaha": tempat, nama,
                sub: subs.map((n) => ({ ni: stableId(`${kind}:${nama}/${n}`), nama: n })) });
    return m.get(ni)!;
  };
  const minuman = group(s.kategori, "kategori", "Minuman", ["Kopi", "Teh"]);
  const makanan = group(s.kategori, "kategori", "Makanan", ["Roti"]);
  const lainnya = group(s.kategori, "kategori", "Lainnya", []);
  const ukuran = group(s.varian, "varian", "Ukuran", ["Reguler", "Besar"]);
  const suhu = group(s.varian, "varian", "Suhu", ["Panas", "Dingin"]);

  const supplier = (nama: string, surel: string, telepon: string) => {
    const ni = stableId(`penyedia:${nama}`);
    s.penyedia.set(ni, { ni, "ni-tempat-usaha": tempat, nama, deskripsi: "", "alamat-surel": surel,
                         "nomor-telepon": telepon, "detail-alamat": "", tipe: "Aktif" });
    return ni;
  };
  const kopiNusantara = supplier("CV Kopi Nusantara", "jual@kopinusantara.id", "0221234567");
  const susuSegar = supplier("PT Susu Segar", "order@sususegar.id", "0227654321");

  const material = (nama: string, satuan: Satuan, stok: number, harga: number, penyedia: string[]) => {
    const ni = stableId(`bahan:${nama}`);
    s.bahanBaku.set(ni, { ni, "ni-tempat-usaha": tempat, "relasi-penyedia": penyedia, sku: "",
                          nama, deskripsi: "", harga, satuan, stok, "stok-minimum": 0, lokasi: "Gudang",
                          "kode-batang": "", "kode-cepat-tanggap": "", tipe: "Aktif" });
    return ni;
  };
  const biji = material("Biji Kopi", { Berat: "Gram" }, 1000, 300, [kopiNusantara]);
  const susu = material("Susu", { Volume: "Mililiter" }, 5000, 20, [susuSegar]);
  material("Gula", { Berat: "Gram" }, 2000, 15, []);

  const product = (p: Partial<Produk> & { nama: string; "harga-jual": number }) => {
    const ni = stableId(`produk:${p.nama}`);
    const full: Produk = {
      ni, "ni-tempat-usaha": tempat, "relasi-kategori-produk": [], "relasi-penyedia": [],
      "relasi-varian": [], "relasi-bahan-baku": [], "relasi-varian-bahan-baku": [], sku: "",
      deskripsi: "", "harga-modal": Math.round(p["harga-jual"] * 0.4), satuan: { Jumlah: "Pcs" },
      "pembelian-minimum": 1, stok: 0, "stok-minimum": 0, lokasi: "", gambar: null, "kode-batang": "",
      "kode-cepat-tanggap": "", "target-penjualan-harian": 0, tipe: "Aktif", ...p,
    };
    s.produk.set(ni, full);
    return full;
  };
  const options = (g: Kelompok, prices: number[]) => [
    { ni: g.ni, "ni-varian": null, konten: { harga: 0 } },
    ...g.sub.map((o, i) => ({ ni: o.ni, "ni-varian": g.ni, konten: { harga: prices[i] ?? 0 } })),
  ];
  product({
    nama: "Kopi Susu", sku: "KS-01", "harga-jual": 18000, "harga-modal": 8000, satuan: { Jumlah: "Gelas" },
    "relasi-kategori-produk": [minuman.ni, minuman.sub[0].ni], "relasi-penyedia": [kopiNusantara],
    "relasi-varian": [...options(ukuran, [0, 5000]), ...options(suhu, [0, 2000])],
    "relasi-bahan-baku": [
      { ni: biji, konten: { satuan: { Berat: "Gram" }, jumlah: 15 } },
      { ni: susu, konten: { satuan: { Volume: "Mililiter" }, jumlah: 150 } },
    ],
    "relasi-varian-bahan-baku": [
      { ni: ukuran.sub[1].ni, "relasi-bahan-baku": [{ ni: biji, konten: { satuan: { Berat: "Gram" }, jumlah: 5 } }] },
    ],
    gambar: { sumber: s.simpanGambar(makePng(256, [120, 80, 50]), stableId("gambar:kopi-susu")), deskripsi: "kopi-susu.png" },
  });
  product({
    nama: "Teh Manis", sku: "TM-01", "harga-jual": 8000, satuan: { Jumlah: "Gelas" }, stok: 40,
    "relasi-kategori-produk": [minuman.ni, minuman.sub[1].ni], "relasi-varian": options(suhu, [0, 1000]),
  });
  product({
    nama: "Roti Bakar", sku: "RB-01", "harga-jual": 15000, satuan: { Jumlah: "Porsi" }, stok: 12,
    "relasi-kategori-produk": [makanan.ni, makanan.sub[0].ni],
    gambar: { sumber: s.simpanGambar(makePng(256, [220, 170, 90]), stableId("gambar:roti-bakar")), deskripsi: "roti-bakar.png" },
  });
  product({
    nama: "Air Mineral", sku: "AM-01", "harga-jual": 5000, stok: 0, "pembelian-minimum": 2,
    "relasi-kategori-produk": [lainnya.ni],
  });
}
