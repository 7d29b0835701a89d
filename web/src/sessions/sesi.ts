// The records that open and close a cash-register session, built in the order the server reads.

export type TipePengguna = "Admin" | "Kasir";

/** The start of a session. */
export interface SesiMulai {
  ni: string;
  "ni-tempat-usaha": string;
  "nama-pengguna": string;
  pin: string;
  tipe: TipePengguna;
  perangkat: string;
  /** Null for an admin; the chosen schedule's id, or "", for an employee. */
  "ni-jadwal": string | null;
  /** Unix seconds. */
  mulai: number;
  "uang-tunai": number;
  catatan: null;
}

/** The end of a session. */
export interface SesiSelesai {
  /** The session id (the stored NiSesi). */
  ni: string;
  "ni-tempat-usaha": string;
  /** Unix seconds. */
  selesai: number;
  "uang-tunai": number;
  catatan: null;
}

/** The PIN check: the first five fields of SesiMulai. */
export interface VerifikasiPin {
  ni: string;
  "ni-tempat-usaha": string;
  "nama-pengguna": string;
  pin: string;
  tipe: TipePengguna;
}

/** A moment in milliseconds as whole Unix seconds, rounded down. */
export function detikUnix(ms: number): number {
  return Math.floor(ms / 1000);
}

export function buatVerifikasiPin(d: VerifikasiPin): VerifikasiPin {
  return {
    ni: d.ni,
    "ni-tempat-usaha": d["ni-tempat-usaha"],
    "nama-pengguna": d["nama-pengguna"],
    pin: d.pin,
    tipe: d.tipe,
  };
}

/** The session start: the PIN check's fields first, in their order, then the session's own. */
export function buatSesiMulai(d: Omit<SesiMulai, "catatan">): SesiMulai {
  return {
    ...buatVerifikasiPin(d),
    perangkat: d.perangkat,
    "ni-jadwal": d["ni-jadwal"],
    mulai: d.mulai,
    "uang-tunai": d["uang-tunai"],
    catatan: null,
  };
}

export function buatSesiSelesai(d: Omit<SesiSelesai, "catatan">): SesiSelesai {
  return {
    ni: d.ni,
    "ni-tempat-usaha": d["ni-tempat-usaha"],
    selesai: d.selesai,
    "uang-tunai": d["uang-tunai"],
    catatan: null,
  };
}
