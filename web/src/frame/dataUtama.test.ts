import { bacaPengguna, bacaProfilTempatUsaha } from "./dataUtama";

// The main screen and the employee session page read the profile with this one reader, so one
// reply means the same on both.
describe("the main screen's readers", () => {
  it.each<[string, unknown, unknown]>([
    ["a profile", [{ nama: "Kopi Senja", deskripsi: "Kedai" }], { nama: "Kopi Senja", deskripsi: "Kedai" }],
    ["a profile without a description", [{ nama: "Kopi Senja", deskripsi: null }], { nama: "Kopi Senja", deskripsi: "" }],
    ["a first element without its name", [{ deskripsi: "x" }], "G"],
    ["an empty list", [], null],
    ["nothing", null, null],
    ["a message", "Tidak ada", "Tidak ada"],
    ["not a list", { nama: "x" }, "G"],
  ])("the profile: %s", (_, balasan, hasil) => expect(bacaProfilTempatUsaha(balasan)).toEqual(hasil));

  it.each<[string, unknown, unknown]>([
    ["a user", [{ tipe: "Kasir", "nama-pengguna": "Sari" }], { tipe: "Kasir", "nama-pengguna": "Sari" }],
    ["a first element without its type", [{ nama: 1 }], "G"],
    ["an empty list", [], null],
  ])("the user: %s", (_, balasan, hasil) => expect(bacaPengguna(balasan)).toEqual(hasil));
});
