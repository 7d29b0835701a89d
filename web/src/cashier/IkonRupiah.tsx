// The Rupiah sign beside a price, drawn at the size and colour of the icons next to it.
export function IkonRupiah(props: { class?: string }) {
  return (
    <svg
      class={props.class}
      width="24"
      height="24"
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      stroke-width="2"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
    >
      <rect x="2" y="5" width="20" height="14" rx="3" />
      <path d="M6 16V8h2.5a2 2 0 0 1 0 4H6m2.5 0L11 16" />
      <path d="M13 18v-8h2.5a2 2 0 0 1 0 4H13" />
    </svg>
  );
}
