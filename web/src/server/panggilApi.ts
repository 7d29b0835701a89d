// The page's client of the back-end server: adds the session cookies, calls the host's `api`,
// keeps the cookies that the login reply sets and turns the reply into data, null or "G".
import { Alamat } from "./alamat";
import { invoke } from "../foundation/host/jembatan";
import { bacaKunci, keluarkanAkun, simpanKunci } from "../foundation/host/penyimpanan";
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
interface BalasanApi {
  status?: unknown;
  header?: unknown;
  body?: unknown;
}

async function teksKuki(): Promise<string> {
  const bagian: string[] = [];
  for (const nama of KUKI_SESI) {
    const nilai = await bacaKunci({ kunci: nama });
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
export async function panggilApi({ alamat, muatan }: ArgumenApi): Promise<unknown> {
  try {
    const kuki = await teksKuki();
    const args: Record<string, unknown> = { alamat, kuki };
    if (muatan !== undefined) args.muatan = muatan;

    let balasan: unknown;
    try {
      balasan = await invoke("api", args);
    } catch {
      return GAGAL;
    }
    if (typeof balasan !== "object" || balasan === null || Array.isArray(balasan)) return GAGAL;
    const { status, header } = balasan as BalasanApi;
    const setCookie = nilaiSetCookie(header);

    if (status === 401) {
      const kadaluwarsa = setCookie.some((v) => {
        const kecil = v.toLowerCase();
        return kecil.includes("_koak") && kecil.includes("max-age=0");
      });
      if (kadaluwarsa) {
        jangan(keluarkanAkun());
        return GAGAL;
      }
    }

    if (alamat === Alamat.akun.masuk) {
      for (const v of setCookie) {
        for (const { nama, nilai } of bacaSetCookie(v)) {
          jangan(simpanKunci([{ kunci: nama, nilai, lindungi: true }]));
        }
      }
    }

    if (status === 200 || status === 422) {
      return "body" in balasan ? (balasan as BalasanApi).body : GAGAL;
    }
    if (status === 204) return null;
    return GAGAL;
  } catch {
    return GAGAL;
  }
}
