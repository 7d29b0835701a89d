// Employees and work schedules: stored per place under ids the server makes, read back without the
// PIN, and an employee saved here opens a Kasir session with the PIN the form sent.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useBackend } from "./setup.ts";

const { backend, c, tempat } = await useBackend();

const pegawai = (ubah: Record<string, unknown> = {}) => ({
  ni: "", "ni-tempat-usaha": tempat, "nama-pengguna": "Dewi", "alamat-surel": "dewi@contoh.id",
  "nomor-telepon": "", pin: "6543", tipe: "Kasir", ...ubah,
});
const HARI_KERJA = { senin: true, selasa: true, rabu: true, kamis: true, jumat: true, sabtu: false, minggu: false };
const jadwal = (ubah: Record<string, unknown> = {}) => ({
  ni: "", "ni-tempat-usaha": tempat, "relasi-pegawai": [], nama: "Malam", mulai: 1_767_225_600, durasi: -57_600,
  tipe: "Mingguan", mingguan: HARI_KERJA, pola: { kerja: 0, libur: 0 }, kadaluwarsa: 0, ...ubah,
});

/** Another place of the same account, with nothing in it. */
function tempatLain(): string {
  const t = { ...backend.store.tempatSeed(), ni: "tempat-lain", nama: "Cabang" };
  backend.store.tempatUsaha.set(t.ni, t);
  return t.ni;
}

describe("employees", () => {
  it("are stored under a server-made id, listed and read back without the PIN, and edited in place", async () => {
    const a = await c.api("/marvoki/manajemen/unggah-pegawai", pegawai());
    assert.equal(a.status, 200);
    const [ni] = a.json as string[];
    assert.match(ni!, /^[0-9a-f-]{36}$/);
    const list = (await c.api("/marvoki/manajemen/unduh-pegawai", tempat)).json as Record<string, unknown>[];
    assert.deepEqual(list.map((p) => p["nama-pengguna"]), ["Sari", "Andi", "Dewi"]);
    assert.ok(list.every((p) => !("pin" in p)));
    const one = await c.api("/marvoki/manajemen/unduh-satu-pegawai", { ni, "ni-tempat-usaha": tempat });
    const { pin: _pin, ...tanpaPin } = pegawai({ ni });
    assert.deepEqual(one.json, [tanpaPin]);

    const again = await c.api("/marvoki/manajemen/unggah-pegawai", pegawai({ ni, "nama-pengguna": "Dewi S", pin: "1" }));
    assert.deepEqual(again.json, [ni]);
    assert.equal(backend.store.pegawai.get(ni!)?.pin, "1");
    assert.equal(backend.store.pegawai.size, 3);
  });

  it("refuse what the form would not send, with a text", async () => {
    const cases: [Record<string, unknown>, string][] = [
      [{ pin: "" }, "PIN harus berupa 1 sampai 6 angka"],
      [{ pin: "1234567" }, "PIN harus berupa 1 sampai 6 angka"],
      [{ tipe: "Manajer" }, "Posisi pegawai tidak valid"],
      [{ "nama-pengguna": "" }, "Nama tidak boleh kosong"],
      [{ ni: "tidak-ada" }, "Pegawai tidak ditemukan"],
      [{ "ni-tempat-usaha": "tidak-ada" }, "Tempat usaha tidak ditemukan"],
    ];
    for (const [ubah, pesan] of cases) {
      const a = await c.api("/marvoki/manajemen/unggah-pegawai", pegawai(ubah));
      assert.deepEqual([a.status, a.json], [422, pesan], JSON.stringify(ubah));
    }
  });

  it("a place without employees or schedules answers nothing (null)", async () => {
    const lain = tempatLain();
    assert.equal((await c.api("/marvoki/manajemen/unduh-pegawai", lain)).status, 204);
    assert.equal((await c.api("/marvoki/manajemen/unduh-jadwal", lain)).status, 204);
    const seeded = [...backend.store.pegawai.values()][0]!;
    const foreign = await c.api("/marvoki/manajemen/unduh-satu-pegawai", { ni: seeded.ni, "ni-tempat-usaha": lain });
    assert.equal(foreign.status, 422);
  });

  it("a saved employee opens a Kasir session with the form's PIN on one of their schedules", async () => {
    const [ni] = (await c.api("/marvoki/manajemen/unggah-pegawai", pegawai())).json as string[];
    const [nj] = (await c.api("/marvoki/manajemen/unggah-jadwal", jadwal({ "relasi-pegawai": [ni] }))).json as string[];
    const masuk = (pin: string) => ({ ni, "ni-tempat-usaha": tempat, "nama-pengguna": "Dewi", pin, tipe: "Kasir" });
    const wrong = await c.api("/modul/marvoki/verifikasi-pin-pengguna", masuk("654321"));
    assert.deepEqual([wrong.status, wrong.json], [422, "PIN salah"]);
    assert.equal((await c.api("/modul/marvoki/verifikasi-pin-pengguna", masuk("6543"))).status, 204);
    const sesi = await c.api("/modul/marvoki/unggah-sesi-mulai", {
      ...masuk("6543"), perangkat: "linux-x86_64-uji", "ni-jadwal": nj, mulai: 1_767_300_000, "uang-tunai": 50_000, catatan: null,
    });
    assert.equal(sesi.status, 200);
    const s = backend.store.sesi.get((sesi.json as string[])[0]!);
    assert.deepEqual([s?.["ni-pengguna"], s?.tipe, s?.["ni-jadwal"]], [ni, "Kasir", nj]);
  });
});

describe("schedules", () => {
  it("are stored under a server-made id and read back whole; the empty type is kept", async () => {
    const a = await c.api("/marvoki/manajemen/unggah-jadwal", jadwal({ tipe: "" }));
    assert.equal(a.status, 200);
    const [ni] = a.json as string[];
    const one = await c.api("/marvoki/manajemen/unduh-satu-jadwal", { ni, "ni-tempat-usaha": tempat });
    assert.deepEqual(one.json, [jadwal({ ni, tipe: "" })]);
    const edited = await c.api("/marvoki/manajemen/unggah-jadwal", jadwal({ ni, nama: "Siang", durasi: 28_800 }));
    assert.deepEqual(edited.json, [ni]);
    const list = (await c.api("/marvoki/manajemen/unduh-jadwal", tempat)).json as Record<string, unknown>[];
    assert.deepEqual(list.filter((j) => j.ni === ni).map((j) => [j.nama, j.durasi]), [["Siang", 28_800]]);
  });

  it("a night shift may end on its start date (the dates are compared at midnight)", async () => {
    const lokal = (jam: number) => Math.floor(new Date(2026, 0, 5, jam, 0).getTime() / 1000);
    const a = await c.api("/marvoki/manajemen/unggah-jadwal", jadwal({ mulai: lokal(22), durasi: -57_600, kadaluwarsa: lokal(6) }));
    assert.equal(a.status, 200, JSON.stringify(a.json));
  });

  it("refuse an unknown type, an employee of no place of theirs and an end before the start, with a text", async () => {
    tempatLain();
    const cases: [Record<string, unknown>, string][] = [
      [{ tipe: "Bulanan" }, "Tipe jadwal tidak valid"],
      [{ "relasi-pegawai": ["tidak-ada"] }, "Pegawai tidak ditemukan"],
      [{ kadaluwarsa: 1_767_225_600 - 86_400 }, "Tanggal selesai tidak boleh sebelum tanggal mulai"],
      [{ durasi: 86_400 }, "Durasi jadwal tidak valid"],
      [{ nama: "" }, "Nama jadwal tidak boleh kosong"],
      [{ "ni-tempat-usaha": "tempat-lain", ni: [...backend.store.jadwal.keys()][0] }, "Jadwal tidak ditemukan"],
    ];
    for (const [ubah, pesan] of cases) {
      const a = await c.api("/marvoki/manajemen/unggah-jadwal", jadwal(ubah));
      assert.deepEqual([a.status, a.json], [422, pesan], JSON.stringify(ubah));
    }
  });
});
