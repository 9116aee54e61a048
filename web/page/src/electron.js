// The moving electron: its controls show the model's electron, offered while
// it is shown, and it moves while it is shown and plays, at the window's pace.
import { ElectronState } from "./model.js";
import { say } from "./texts.js";

const byId = (id) => document.getElementById(id);

// At most this many ticks per animation frame, so a page that was in the
// background does not race to catch up.
const MaxTicksPerFrame = 4;

export function wireElectron(model, refresh) {
  const electronCheck = byId("electron"), electronPause = byId("electron-pause"), electronSpeed = byId("electron-speed");
  // In the model's order: v, B, F and E (in the plates' group).
  const arrowChecks = [byId("arrow-v"), byId("arrow-b"), byId("arrow-f"), byId("arrow-e")];
  const shownNow = () => model.electron(ElectronState.Shown) !== 0;
  const playingNow = () => model.electron(ElectronState.Playing) !== 0;

  // The window's timer ticks every TickMilliseconds; here the animation
  // frames count the whole ticks that have passed since the electron started
  // moving and run them, at most a few per frame.
  const TickMilliseconds = model.electronTickMilliseconds();
  let moving = false, frameRequested = false, tickStart = null, ticksRun = 0;
  function followElectron() {
    const shouldMove = shownNow() && playingNow();
    if (shouldMove === moving) return;
    moving = shouldMove;
    tickStart = null;
    requestElectronFrame();
  }
  function requestElectronFrame() {
    if (!moving || frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(electronFrame);
  }
  function electronFrame(time) {
    frameRequested = false;
    if (!moving) return;
    if (tickStart === null) {
      tickStart = time;
      ticksRun = 0;
    }
    const due = Math.floor((time - tickStart) / TickMilliseconds);
    const ticks = Math.min(due - ticksRun, MaxTicksPerFrame);
    ticksRun = ticks < due - ticksRun ? due : ticksRun + ticks;
    for (let i = 0; i < ticks; ++i) model.advanceElectron();
    if (ticks > 0) refresh();
    requestElectronFrame();
  }

  electronCheck.addEventListener("change", () => {
    model.showElectron(electronCheck.checked);
    refresh();
  });
  electronPause.addEventListener("click", () => {
    model.playElectron(!playingNow());
    refresh();
  });
  electronSpeed.addEventListener("change", () => {
    model.setElectronSpeed(Number(electronSpeed.value));
    refresh();
  });
  arrowChecks.forEach((check, arrow) => {
    check.addEventListener("change", () => {
      model.showForceArrow(arrow, check.checked);
      refresh();
    });
  });

  return function showElectronControls() {
    const shown = shownNow();
    if (electronCheck.checked !== shown) electronCheck.checked = shown;
    electronPause.disabled = !shown;
    electronSpeed.disabled = !shown;
    arrowChecks.forEach((check, i) => {
      const on = model.electron(ElectronState.ArrowShown + i) !== 0;
      if (check.checked !== on) check.checked = on;
      check.disabled = !shown;
    });
    const caption = say(playingNow() ? "Pause" : "Start");
    if (electronPause.textContent !== caption) electronPause.textContent = caption;
    const speed = String(model.electron(ElectronState.Speed));
    if (electronSpeed.value !== speed) electronSpeed.value = speed;
    followElectron();
  };
}
