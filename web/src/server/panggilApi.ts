// The page's client of the back-end server: adds the session cookies, calls the host's `api`,
// keeps the cookies that the login reply sets and turns the reply into data, null or "G".
import { Alamat } from "./alamat";
import { invoke } from "../foundation/jembatan";
import { BacaKunci, KeluarkanAkun, SimpanKunci } from "../foundation/penyimpanan";
import { bacaSetCookie } from "./kuki";

/** The failure marker: every failed server call gives this text. */
export const GAGAL = "G";


/** The cookies sent with every call, in this order. */
const KUKI_SESI = ["_koak", "_kots"] as const;

export interface ArgumenApi {
  alamat: string;
  muatan?: unknown;
}

/** The host's `api` reply; `body` is the body's JSON value, or its bytes when it is not JSON (`BodiBita`). */
interface Jawaban {
  status?: unknown;
  header?: unknown;
  body?: unknown;
}

async function teksKuki(): Promise<string> {
  const bagian: string[] = [];
  for (const nama of KUKI_SESI) {
    const nilai = await BacaKunci({ kunci: nama });
    if (nilai !== "") bagian.push(`${nama}=${nilai}`);
  }
  return bagian.join(";");
}

/** The Set-Cookie values of a reply's `header` list, in order; anything malformed is skipped. */
function nilaiSetCookie(header: unknown): string[] {
  if (!Array.isArray(header)) return [];
  const hasil: string[] = [];
  for (const pasangan of header) {
    if (!Array.isArray(pasangan)) continue;
    const [nama, nilai] = pasangan as unknown[];
    if (typeof nama === "string" && nama.toLowerCase() === "set-cookie" && typeof nilai === "string") {
      hasil.push(nilai);
    }
  }
  return hasil;
}

function jangan(p: Promise<unknown>): void {
  p.catch(() => {});
}

/**
 * Calls the server at `alamat`; gives the reply's body (a JSON value, or a `BodiBita` when the
 * body is not JSON), null, or GAGAL. Never rejects.
 */
export async function PanggilApi({ alamat, muatan }: ArgumenApi): Promise<unknown> {
  try {
    const kuki = await teksKuki();
    const args: Record<string, unknown> = { alamat, kuki };
    if (muatan !== undefined) args.muatan = muatan;

    let jawaban: unknown;
    try {
      jawaban = await invoke("api", args);
    } catch {
      return GAGAL;
    }
    if (typeof jawaban !== "object" || jawaban === null || Array.isArray(jawaban)) return GAGAL;
    const { status, header } = jawaban as Jawaban;
    const setCookie = nilaiSetCookie(header);

    if (status === 401) {
      const kadaluwarsa = setCookie.some((v) => {
        const kecil = v.toLowerCase();
        return kecil.includes("_koak") && kecil.includes("max-age=0");
      });
      if (kadaluwarsa) {
        jangan(KeluarkanAkun());
        return GAGAL;
      }
    }

    if (alamat === Alamat.akun.masuk) {
      for (const v of setCookie) {
        for (const { nama, nilai } of bacaSetCookie(v)) {
          jangan(SimpanKunci([{ kunci: nama, nilai, lindungi: true }]));
        }
      }
    }

    if (status === 200 || status === 422) {
      return "body" in jawaban ? (jawaban as Jawaban).body : GAGAL;
    }
    if (status === 204) return null;
    return GAGAL;
  } catch {
    return GAGAL;
  }
}
