// One row of the order's totals: the label at the left, the value at the right.
export function BarisRincian(props: { nama: string; deskripsi: string }) {
  return (
    <div class="flex justify-between gap-2 text-sm" data-rincian={props.nama}>
      <p>{props.nama}</p>
      <p>{props.deskripsi}</p>
    </div>
  );
}
