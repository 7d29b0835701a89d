// Entry of the page: opens the store at once and mounts the application root into #apl.
import { render } from "solid-js/web";
import { AkarAplikasi } from "./frame/AkarAplikasi";
import { penyimpanan } from "./foundation/host/penyimpanan";

// A failed opening reaches every store helper's caller; nothing to report here.
penyimpanan().catch(() => {});

const apl = document.getElementById("apl");
if (apl) render(() => <AkarAplikasi />, apl);
