// The site edition's own part of the page: the manifest in the page's
// language, and the service worker that keeps the page for offline use.
// When a new build takes over while the page is open, the page says once
// that a reload shows it.
import { inEnglish, say } from "./texts.js";

// How often an open page asks the server for a new build: a page left open
// all day in class still learns of one.
const UpdateCheckMilliseconds = 60 * 60 * 1000;

if (inEnglish) document.querySelector('link[rel="manifest"]').href = "manifest-en.webmanifest";

function tellReload() {
  const note = document.getElementById("link-note");
  note.textContent = say("Eine neue Fassung des Kelmaritors ist da. Bitte die Seite neu laden.");
  note.classList.remove("refused");
  note.hidden = false;
}

if ("serviceWorker" in navigator) {
  // Only a worker that replaces one is an update; the first one merely
  // keeps the files of the page that is already shown.
  let controlled = Boolean(navigator.serviceWorker.controller), told = false;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (controlled && !told) {
      told = true;
      tellReload();
    }
    controlled = true;
  });
  navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then((registration) => {
    const check = () => registration.update().catch(() => {});
    setInterval(check, UpdateCheckMilliseconds);
    document.addEventListener("visibilitychange", () => { if (document.visibilityState === "visible") check(); });
  }).catch((error) => console.warn(`the page is not kept for offline use: ${error.message ?? error}`));
}
