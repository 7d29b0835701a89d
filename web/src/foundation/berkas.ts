// Writing files through the host's file plugin. Bytes go as a Uint8Array, which the bridge carries
// as bytes beside the call: a list of numbers would cost the host many times the file's size.
import { invoke } from "./jembatan";

/** Writes `isi` to `path` (created, or replaced when it exists); `baseDir` names a base folder. */
export async function tulisBerkas(path: string, isi: Uint8Array, baseDir?: string): Promise<void> {
  await invoke("plugin:fs|write_file", { path, data: isi, options: baseDir ? { baseDir } : {} });
}

/** Writes `isi` to the open file `rid` at its position; gives the number of bytes written. */
export async function tulisKeBerkasTerbuka(rid: number, isi: Uint8Array): Promise<number> {
  const ditulis = await invoke<unknown>("plugin:fs|write", { rid, data: isi });
  if (typeof ditulis !== "number") throw new Error("fs write gave no count");
  return ditulis;
}
