// The downward chevron drawn on every select; pointer events pass through to the control.
import { IkonGaris } from "./IkonGaris";

export function IkonPanah(props: { class?: string }) {
  return (
    <IkonGaris ukuran={16} class={`pointer-events-none ${props.class ?? ""}`}>
      <polyline points="6 9 12 15 18 9" />
    </IkonGaris>
  );
}
