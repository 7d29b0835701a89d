// Names as the forms check them: a name the page lets through is stored, a name it refuses is
// refused with the page's text, and lengths count characters (an emoji counts once), except the
// business place's name, whose form counts UTF-16 units.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { samples } from "./samples.ts";
import { useBackend } from "./setup.ts";

const { backend, c } = await useBackend();

const PENDEK = "Nama tidak boleh kurang dari 3 karakter";
const blanks = (nama: string) => [{ ni: null, nama }, { ni: null, nama }];

describe("names", () => {
  it("pass or fail as the page's checks decide", async () => {
    const cases: [string, Record<string, unknown>, string | null][] = [
      ["/marvoki/manajemen/unggah-produk", { nama: "   " }, null],
      ["/marvoki/manajemen/unggah-produk", { nama: "🍔🍟" }, PENDEK],
      ["/marvoki/manajemen/unggah-produk", { nama: "🍔🍟🍕" }, null],
      ["/marvoki/manajemen/unggah-bahan-baku", { nama: "   " }, null],
      ["/marvoki/manajemen/unggah-bahan-baku", { nama: "🍔🍟" }, PENDEK],
      ["/marvoki/manajemen/unggah-bahan-baku", { nama: "🍔🍟🍕" }, null],
      ["/marvoki/manajemen/unggah-tempat-usaha", { nama: "   " }, null],
      ["/marvoki/manajemen/unggah-tempat-usaha", { nama: "🍔🍟" }, null],
      ["/marvoki/manajemen/unggah-tempat-usaha", { nama: "🍔" }, "Nama tempat usaha minimum 3 karakter"],
      ["/marvoki/manajemen/unggah-kategori-produk", { nama: " ", sub: blanks(" ") }, null],
      ["/marvoki/manajemen/unggah-varian", { nama: " ", sub: blanks(" ") }, null],
      ["/marvoki/manajemen/unggah-varian", { nama: "", sub: blanks(" ") }, "Nama varian tidak boleh kosong"],
      ["/marvoki/manajemen/unggah-penyedia", { nama: " " }, null],
      ["/marvoki/manajemen/unggah-pegawai", { "nama-pengguna": " " }, null],
      ["/marvoki/manajemen/unggah-jadwal", { nama: " " }, null],
      ["/modul/akun/unggah-admin-produk-terbaru", { "nama-pengguna": " " }, null],
      ["/modul/akun/unggah-admin-produk-terbaru", { "nama-pengguna": "" }, "Nama pengguna tidak boleh kosong"],
    ];
    for (const [path, change, text] of cases) {
      const a = await c.api(path, { ...(samples(backend.store, "")[path] as object), ...change });
      const what = `${path} ${JSON.stringify(change)}`;
      if (text === null) assert.equal(a.status, 200, `${what}: ${JSON.stringify(a.json)}`);
      else assert.deepEqual([a.status, a.json], [422, text], what);
    }
  });
});
