// The downward chevron drawn on every select; pointer events pass through to the control.
export function IkonPanah(props: { class?: string }) {
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      width="16"
      height="16"
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      stroke-width="2"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
      class={`pointer-events-none ${props.class ?? ""}`}
    >
      <polyline points="6 9 12 15 18 9" />
    </svg>
  );
}
