// The Rupiah sign beside a price, drawn at the size and colour of the icons next to it.
import { IkonGaris } from "../foundation/media/IkonGaris";

export function IkonRupiah(props: { class?: string }) {
  return (
    <IkonGaris ukuran={24} class={props.class}>
      <rect x="2" y="5" width="20" height="14" rx="3" />
      <path d="M6 16V8h2.5a2 2 0 0 1 0 4H6m2.5 0L11 16" />
      <path d="M13 18v-8h2.5a2 2 0 0 1 0 4H13" />
    </IkonGaris>
  );
}
