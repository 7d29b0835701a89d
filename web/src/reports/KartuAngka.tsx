// A plain figure card of the summary: the title over the value.
export function KartuAngka(props: { judul: string; nilai: string }) {
  return (
    <div class="kartu-non-aktif h-[8rem] p-4">
      <p class="text-gray-500">{props.judul}</p>
      <p class="flex flex-1 items-center justify-center text-center text-2xl font-bold">{props.nilai}</p>
    </div>
  );
}
