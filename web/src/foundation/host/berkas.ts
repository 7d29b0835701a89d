// Writing files through the host's file plugin. Bytes go as a Uint8Array, which the bridge carries
// as bytes beside the call: a list of numbers would cost the host many times the file's size.
import { invoke } from "./jembatan";

/**
 * How `tulisBerkas` writes: `baseDir` names the base folder `path` lies in; `append` adds at the
 * end; `setelah`: the bytes travel at once, the write waits for that earlier write and is not
 * made when it fails.
 */
export interface OpsiTulis {
  baseDir?: string;
  append?: boolean;
  setelah?: Promise<unknown>;
}

/**
 * Writes `isi` to `path`: the file is created, or replaced when it exists, or with `append`
 * extended at its end.
 */
export async function tulisBerkas(path: string, isi: Uint8Array, opsi: OpsiTulis = {}): Promise<void> {
  const options = { ...(opsi.baseDir ? { baseDir: opsi.baseDir } : {}), ...(opsi.append ? { append: true } : {}) };
  await invoke("plugin:fs|write_file", { path, data: isi, options }, opsi.setelah ? { after: opsi.setelah } : undefined);
}

/** Writes `isi` to the open file `rid` at its position; gives the number of bytes written. */
export async function tulisKeBerkasTerbuka(rid: number, isi: Uint8Array): Promise<number> {
  const ditulis = await invoke<unknown>("plugin:fs|write", { rid, data: isi });
  if (typeof ditulis !== "number") throw new Error("fs write gave no count");
  return ditulis;
}
