// Entry of the page: mounts the application root into #apl.
const apl = document.getElementById("apl");
if (apl) apl.textContent = "";
