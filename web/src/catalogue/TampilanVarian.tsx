// The main screen's view at "Produk|Varian": the place's variant groups.
import { tampilanDaftarKelompok } from "./DaftarKelompok";
import { SISI_VARIAN } from "./sisiKelompok";

export const TampilanVarian = tampilanDaftarKelompok(SISI_VARIAN);
