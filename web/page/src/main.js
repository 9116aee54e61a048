// The page's start: the texts in the browser's language, the model, and the
// page's parts wired onto it. Every event becomes one model operation; the
// page then shows what the model holds (positions, texts, switches and,
// when one was composed, the new frame).
import { openModel } from "./model.js";
import { decimalSeparator, speakEnglish } from "./texts.js";
import { wireControls } from "./controls.js";
import { wireElectron } from "./electron.js";
import { wirePicture } from "./picture.js";
import { wireSaving } from "./saving.js";
import { wireLab } from "./lab.js";
import { wireKeeping } from "./keeping.js";
import { wireLink } from "./link.js";

async function start() {
  const model = await openModel(decimalSeparator());
  const shows = [];
  const refresh = () => { for (const show of shows) show(); };
  shows.push(wireControls(model, refresh));
  shows.push(wireElectron(model, refresh));
  const picture = wirePicture(model, refresh);
  shows.push(picture.showFrame, picture.showValues);
  wireSaving(picture.electronBack);
  // The table of the last visit comes back before the lab is first shown.
  const keep = wireKeeping(model, (note) => { document.getElementById("lab-message").textContent = note; });
  shows.push(wireLab(model, picture.layOut, keep));
  // A link in the address sets the apparatus up before it is first drawn.
  shows.push(wireLink(model, refresh));

  // The window's first activation builds the scene; its picture's first
  // paint composes the frame a running window shows.
  model.activate();
  model.paint();
  picture.layOut();
  refresh();

  // For tests and benchmarks: the model's work counts.
  window.kelmaritorWork = () => ({ rebuilds: model.work(0), trajectories: model.work(1), draws: model.work(2) });
  document.body.dataset.ready = "1";
}

// Before the page is first shown: the script stands at the end of the body.
speakEnglish();
start().catch((error) => console.error(error));
