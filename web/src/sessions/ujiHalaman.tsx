// Test support for the sign-in pages: renders one page under the router at its path, with a
// stand-in for every other path, and the page's mount elements.
import { Route, Router, useLocation } from "@solidjs/router";
import { render } from "@solidjs/testing-library";
import type { Component } from "solid-js";

function Tujuan() {
  const lokasi = useLocation();
  return <p data-tujuan={lokasi.pathname + lokasi.search}>{"di " + lokasi.pathname}</p>;
}

/** Renders `halaman` at `alamat` (the path may carry a query). */
export function bukaHalaman(halaman: Component, alamat: string) {
  window.scrollTo = () => undefined; // the router scrolls on navigation; jsdom has no layout
  document.body.innerHTML = '<div id="jendela"></div><div id="memuat"></div><div id="notifikasi"></div>';
  window.history.replaceState(null, "", alamat);
  const jalur = alamat.split("?")[0] ?? alamat;
  const panjangAwal = window.history.length;
  const hasil = render(() => (
    <Router>
      <Route path={jalur} component={halaman} />
      <Route path="*" component={Tujuan} />
    </Router>
  ));
  return {
    ...hasil,
    /** The path now shown. */
    jalur: () => window.location.pathname,
    /** Entries added to the history since the page opened (0 after a replace). */
    entriBaru: () => window.history.length - panjangAwal,
  };
}

/** The text of the toast now shown, or null. */
export function teksNotifikasi(): string | null {
  return document.querySelector("#notifikasi [role=status]")?.textContent ?? null;
}
