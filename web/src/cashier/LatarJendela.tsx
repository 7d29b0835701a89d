// The dimmed backdrop of a cashier dialog; a tap on it dismisses the dialog.
export function LatarJendela(props: { "atur-ulang": () => void }) {
  return (
    <button
      type="button"
      aria-label="Tutup"
      class="absolute inset-0 h-full w-full cursor-default bg-black/40"
      onClick={() => props["atur-ulang"]()}
    />
  );
}
