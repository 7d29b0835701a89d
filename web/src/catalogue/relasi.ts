// The rules of a product's relations as its pickers change them: variant groups with their
// options' extra prices, raw materials with amounts, extra raw materials per option, and what
// of the per-option recipes survives when the variants or raw materials are chosen again.
import type { Satuan } from "../foundation/kit/Satuan";
import type { Kelompok, SubTersimpan } from "./kelompok";
import type { EntriBahanBaku } from "../inventory/bahanBaku";
import type { RelasiBahanBaku, RelasiVarian, RelasiVarianBahanBaku } from "./produk";

/** A list of ids with `ni` appended (once). */
export function tambahNi(daftar: readonly string[], ni: string): string[] {
  return daftar.includes(ni) ? [...daftar] : [...daftar, ni];
}

/** A list of ids without `ni`. */
export function buangNi(daftar: readonly string[], ni: string): string[] {
  return daftar.filter((x) => x !== ni);
}

// Variant groups and their options.

export const opsiGrup = (g: Kelompok): SubTersimpan[] => g.sub ?? [];

/** Whether the option has its entry (an option's entry: its id, with its group's id). */
export function adaOpsi(r: readonly RelasiVarian[], opsi: SubTersimpan): boolean {
  return r.some((e) => e.ni === opsi.ni && e["ni-varian"] !== null);
}

/** The groups shown under "Dipilih": those with at least one option that has an entry. */
export function grupDipilih(grup: readonly Kelompok[], r: readonly RelasiVarian[]): Kelompok[] {
  return grup.filter((g) => opsiGrup(g).some((o) => adaOpsi(r, o)));
}

/** The groups shown under "Pilihan": those with at least one option that has no entry. */
export function grupPilihan(grup: readonly Kelompok[], r: readonly RelasiVarian[]): Kelompok[] {
  return grup.filter((g) => opsiGrup(g).some((o) => !adaOpsi(r, o)));
}

/**
 * Appends the group's own entry and then one entry per option, in the group's order, all at 0;
 * an entry that is already there is kept as it is and not appended again.
 */
export function lengkapiGrup(r: readonly RelasiVarian[], g: Kelompok): RelasiVarian[] {
  const hasil = [...r];
  if (!hasil.some((e) => e.ni === g.ni && e["ni-varian"] === null)) {
    hasil.push({ ni: g.ni, "ni-varian": null, konten: { harga: 0 } });
  }
  for (const o of opsiGrup(g)) {
    if (!adaOpsi(hasil, o)) hasil.push({ ni: o.ni, "ni-varian": g.ni, konten: { harga: 0 } });
  }
  return hasil;
}

/** Removes the group's own entry and the entries of all its options. */
export function hapusGrup(r: readonly RelasiVarian[], g: Kelompok): RelasiVarian[] {
  const opsi = new Set(opsiGrup(g).map((o) => o.ni));
  return r.filter((e) => !(e["ni-varian"] === null ? e.ni === g.ni : e["ni-varian"] === g.ni || opsi.has(e.ni)));
}

/** Sets the extra price of an option's entry. */
export function aturHarga(r: readonly RelasiVarian[], niOpsi: string, harga: number): RelasiVarian[] {
  return r.map((e) => (e.ni === niOpsi && e["ni-varian"] !== null ? { ...e, konten: { harga } } : e));
}

/** The count of the "Varian" button: groups with options of which at least one has an entry. */
export function jumlahGrupDipilih(grup: readonly Kelompok[] | undefined, r: readonly RelasiVarian[]): number {
  return grup ? grupDipilih(grup, r).length : 0;
}

/**
 * The groups the per-option picker offers: those whose own id has an entry, each with only its
 * options that have one (extra raw materials belong to options the product offers).
 */
export function grupBerpilihan(grup: readonly Kelompok[], r: readonly RelasiVarian[]): Kelompok[] {
  return grup
    .filter((g) => r.some((e) => e.ni === g.ni))
    .map((g) => ({ ...g, sub: opsiGrup(g).filter((o) => adaOpsi(r, o)) }));
}

// Raw materials.

/** Appends a raw material with its own unit and the amount 0 (once). */
export function tambahBahan(r: readonly RelasiBahanBaku[], b: EntriBahanBaku): RelasiBahanBaku[] {
  if (r.some((e) => e.ni === b.ni)) return [...r];
  return [...r, { ni: b.ni, konten: { satuan: { ...b.satuan }, jumlah: 0 } }];
}

export function hapusBahan(r: readonly RelasiBahanBaku[], ni: string): RelasiBahanBaku[] {
  return r.filter((e) => e.ni !== ni);
}

export function aturJumlahBahan(r: readonly RelasiBahanBaku[], ni: string, jumlah: number): RelasiBahanBaku[] {
  return r.map((e) => (e.ni === ni ? { ni, konten: { ...e.konten, jumlah } } : e));
}

export function aturSatuanBahan(r: readonly RelasiBahanBaku[], ni: string, satuan: Satuan): RelasiBahanBaku[] {
  return r.map((e) => (e.ni === ni ? { ni, konten: { ...e.konten, satuan } } : e));
}

/** What a caller keeps of a raw-material picker's result: the entries with an amount above 0. */
export function bahanTerisi(r: readonly RelasiBahanBaku[]): RelasiBahanBaku[] {
  return r.filter((e) => e.konten.jumlah > 0);
}

/** The raw materials the per-option picker offers: those chosen for the product. */
export function bahanBerpilihan(bahan: readonly EntriBahanBaku[], r: readonly RelasiBahanBaku[]): EntriBahanBaku[] {
  return bahan.filter((b) => r.some((e) => e.ni === b.ni));
}

// Extra raw materials per option.

export function tambahOpsiBahan(r: readonly RelasiVarianBahanBaku[], niOpsi: string): RelasiVarianBahanBaku[] {
  return r.some((e) => e.ni === niOpsi) ? [...r] : [...r, { ni: niOpsi, "relasi-bahan-baku": [] }];
}

export function hapusOpsiBahan(r: readonly RelasiVarianBahanBaku[], niOpsi: string): RelasiVarianBahanBaku[] {
  return r.filter((e) => e.ni !== niOpsi);
}

/** The nested raw-material picker's result replaces the option's list, without amounts of 0. */
export function aturBahanOpsi(
  r: readonly RelasiVarianBahanBaku[],
  niOpsi: string,
  bahan: readonly RelasiBahanBaku[],
): RelasiVarianBahanBaku[] {
  return r.map((e) => (e.ni === niOpsi ? { ni: niOpsi, "relasi-bahan-baku": bahanTerisi(bahan) } : e));
}

/** What the form keeps of the per-option picker's result: the options with at least one raw material. */
export function opsiTerisi(r: readonly RelasiVarianBahanBaku[]): RelasiVarianBahanBaku[] {
  return r.filter((e) => e["relasi-bahan-baku"].length > 0);
}

/**
 * What survives of the per-option recipes once the variants or the raw materials were chosen
 * again: the entries whose option still has its entry, each with only the raw materials still
 * chosen for the product; an entry left empty is dropped.
 */
export function rapikanVarianBahanBaku(
  r: readonly RelasiVarianBahanBaku[],
  varian: readonly RelasiVarian[],
  bahan: readonly RelasiBahanBaku[],
): RelasiVarianBahanBaku[] {
  const opsi = new Set(varian.filter((e) => e["ni-varian"] !== null).map((e) => e.ni));
  const dipakai = new Set(bahan.map((e) => e.ni));
  return opsiTerisi(
    r
      .filter((e) => opsi.has(e.ni))
      .map((e) => ({ ni: e.ni, "relasi-bahan-baku": e["relasi-bahan-baku"].filter((b) => dipakai.has(b.ni)) })),
  );
}
