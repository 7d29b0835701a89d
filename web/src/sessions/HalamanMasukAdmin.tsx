// Placeholder: the route /masuk-admin exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function HalamanMasukAdmin(): JSX.Element {
  return null;
}
