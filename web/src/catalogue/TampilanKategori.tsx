// The main screen's view at "Produk|Kategori": the place's categories.
import { tampilanDaftarKelompok } from "./DaftarKelompok";
import { SISI_KATEGORI } from "./sisiKelompok";

export const TampilanKategori = tampilanDaftarKelompok(SISI_KATEGORI);
