import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { createSignal } from "solid-js";
import { Alamat } from "../../server/alamat";
import { bacaDaftar, objek } from "../../server/balasan";
import { GAGAL_API, bukaTampilan, muatanKe, type BalasanUji } from "../../testing/halaman";
import { aksiTunggal, muatSumber } from "./sumber";
import { WadahData } from "./WadahData";

const DAFTAR = Alamat.manajemen.penyedia.daftar;
const bacaNama = bacaDaftar((e) => (objek(e) && typeof e.nama === "string" ? e.nama : undefined));

function Daftar(props: { ni: string }) {
  const daftar = muatSumber(() => ({ alamat: DAFTAR, muatan: props.ni }), bacaNama);
  return (
    <>
      <WadahData res={daftar}>{(d: () => string[]) => <p data-isi>{d().join(",") || "kosong"}</p>}</WadahData>
      <button type="button" onClick={() => daftar.muatUlang()}>
        muat ulang
      </button>
    </>
  );
}

const isi = () => document.querySelector("[data-isi]")?.textContent;
const logo = () => document.querySelector("[data-memuat=logo]");

afterEach(cleanup);

describe("muatSumber", () => {
  it.each<[string, BalasanUji, () => void]>([
    ["a list gives the data (entries of the wrong shape left out)", [{ nama: "a" }, 7, { nama: "b" }], () => expect(isi()).toBe("a,b")],
    ["an empty list is data, not nothing", [], () => expect(isi()).toBe("kosong")],
    ["null (204) gives the empty state", null, () => expect(screen.getByText("Tidak ada data")).toBeTruthy()],
    ["no connection gives the error view", GAGAL_API, () => expect(screen.getByText("Galat di /utama")).toBeTruthy()],
    ["a server message gives the error view", "Tidak diizinkan", () => expect(screen.getByText("Mulai Ulang")).toBeTruthy()],
    ["a reply of the wrong shape is a failure", { nama: "a" }, () => expect(screen.getByText("Galat di /utama")).toBeTruthy()],
  ])("%s", async (_, jawaban, periksa) => {
    const { palsu } = bukaTampilan(() => <Daftar ni="tu-1" />, { api: { [DAFTAR]: () => jawaban } });
    await vi.waitFor(() => expect(logo()).toBeNull());
    periksa();
    expect(muatanKe(palsu, DAFTAR)).toEqual(["tu-1"]);
  });

  it("shows the logo while loading, and again on a new load", async () => {
    const jawab: ((v: unknown) => void)[] = [];
    bukaTampilan(() => <Daftar ni="tu-1" />, { api: { [DAFTAR]: () => new Promise((r) => jawab.push(r)) } });
    await vi.waitFor(() => expect(jawab).toHaveLength(1));
    expect(logo()).toBeTruthy();
    jawab[0]?.([{ nama: "a" }]);
    await vi.waitFor(() => expect(isi()).toBe("a"));
    fireEvent.click(screen.getByText("muat ulang"));
    await vi.waitFor(() => expect(jawab).toHaveLength(2));
    expect(logo()).toBeTruthy();
    jawab[1]?.([{ nama: "b" }]);
    await vi.waitFor(() => expect(isi()).toBe("b"));
  });

  it("asks nothing while the request is not ready, and again when what it reads changes", async () => {
    const [ni, aturNi] = createSignal("");
    const Tampilan = () => {
      const s = muatSumber(() => ni() !== "" && { alamat: DAFTAR, muatan: ni() }, bacaNama);
      return <WadahData res={s}>{(d: () => string[]) => <p data-isi>{d().join(",")}</p>}</WadahData>;
    };
    const { palsu } = bukaTampilan(Tampilan, { api: { [DAFTAR]: () => [{ nama: "ada" }] } });
    await Promise.resolve();
    expect(muatanKe(palsu, DAFTAR)).toEqual([]);
    expect(logo()).toBeTruthy();
    aturNi("tu-1");
    await vi.waitFor(() => expect(isi()).toBe("ada"));
    aturNi("tu-2");
    await vi.waitFor(() => expect(muatanKe(palsu, DAFTAR)).toEqual(["tu-1", "tu-2"]));
  });

  it("a request that cannot be built (a store read that fails) is a failure, not a hang", async () => {
    const Tampilan = () => {
      const s = muatSumber(() => Promise.reject(new Error("store")), bacaNama);
      return <WadahData res={s}>{() => <p data-isi>ada</p>}</WadahData>;
    };
    bukaTampilan(Tampilan);
    await vi.waitFor(() => expect(screen.getByText("Galat di /utama")).toBeTruthy());
  });
});

describe("aksiTunggal", () => {
  it("a second press while the action runs makes no second call; the next press after it ends does", async () => {
    let selesai!: () => void;
    const panggil = vi.fn(() => new Promise<void>((r) => (selesai = r)));
    const aksi = aksiTunggal(panggil);
    aksi();
    aksi();
    expect(aksi.berjalan()).toBe(true);
    expect(panggil).toHaveBeenCalledTimes(1);
    selesai();
    await vi.waitFor(() => expect(aksi.berjalan()).toBe(false));
    aksi();
    expect(panggil).toHaveBeenCalledTimes(2);
  });

  it("a failing action reports to its handler and can run again", async () => {
    const gagal = vi.fn();
    const aksi = aksiTunggal(() => {
      throw new Error("x");
    }, gagal);
    aksi();
    await vi.waitFor(() => expect(gagal).toHaveBeenCalledTimes(1));
    aksi();
    await vi.waitFor(() => expect(gagal).toHaveBeenCalledTimes(2));
  });
});
