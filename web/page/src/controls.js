// The apparatus's controls: sliders, value boxes, switches, the beam widths,
// the buttons back to 0 and the information page. Each event becomes one
// operation of the model, as in the window's handlers; `refresh` then shows
// what the model holds on every part of the page.
import { Control, ValueBoxCount } from "./model.js";
import { say } from "./texts.js";

const byId = (id) => document.getElementById(id);

export function wireControls(model, refresh) {
  const sliders = [
    { element: byId("voltage"), control: Control.Voltage },
    { element: byId("flux"), control: Control.FluxDensity },
    { element: byId("angle"), control: Control.GunAngle },
    { element: byId("view-x"), control: Control.ViewX },
    { element: byId("view-y"), control: Control.ViewY },
    { element: byId("plate-voltage"), control: Control.PlateVoltage },
  ];
  const switches = [
    { element: byId("axes"), control: Control.Axes },
    { element: byId("axis-x"), control: Control.AxisX },
    { element: byId("axis-y"), control: Control.AxisY },
    { element: byId("axis-z"), control: Control.AxisZ },
    { element: byId("cube"), control: Control.Cube },
    { element: byId("plates"), control: Control.Plates },
  ];
  const axisChecks = [byId("axis-x"), byId("axis-y"), byId("axis-z")];
  // In the order of the model's value boxes.
  const valueBoxes = ["voltage-text", "flux-text", "angle-text", "view-x-text", "view-y-text"].map(byId);
  // The slider of each box, which screen readers read in the box's unit.
  const boxSliders = ["voltage", "flux", "angle", "view-x", "view-y"].map(byId);
  const units = ["Volt", "Tesla", "Grad", "Grad", "Grad"].map((unit) => " " + say(unit));
  const beamWidths = [1, 2, 3, 4, 5].map((w) => byId("beam-width-" + w));

  // Sliders: every input event is one change of position, handled at once.
  for (const slider of sliders) {
    slider.element.addEventListener("input", () => {
      model.set(slider.control, Number(slider.element.value));
      refresh();
    });
    // The window's keys on both orientations: Right and Down one step up,
    // Left and Up one step down, Page Down and Page Up five steps, Home and
    // End to the ends.
    slider.element.addEventListener("keydown", (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const element = slider.element;
      const min = Number(element.min), max = Number(element.max), now = Number(element.value);
      let target;
      switch (event.key) {
        case "ArrowRight": case "ArrowDown": target = now + 1; break;
        case "ArrowLeft": case "ArrowUp": target = now - 1; break;
        case "PageDown": target = now + 5; break;
        case "PageUp": target = now - 5; break;
        case "Home": target = min; break;
        case "End": target = max; break;
        default: return;
      }
      event.preventDefault();
      target = Math.min(max, Math.max(min, target));
      if (target === now) return;
      element.value = String(target);
      element.dispatchEvent(new Event("input", { bubbles: true }));
    });
  }

  for (const item of switches)
    item.element.addEventListener("change", () => {
      model.set(item.control, item.element.checked ? 1 : 0);
      refresh();
    });

  // "Messmarken": the diameter marks, the window's check box.
  const marks = byId("marks");
  marks.addEventListener("change", () => {
    model.showDiameterMarks(marks.checked);
    refresh();
  });

  beamWidths.forEach((button, index) => {
    button.addEventListener("change", () => {
      if (!button.checked) return;
      model.set(Control.BeamWidth, index + 1);
      refresh();
    });
  });

  // Typed values: U, B and the angle take a number on Enter, and the slider
  // goes to its nearest position; a text that is no number or out of range
  // is marked, named under the sliders, and changes nothing. A box left
  // without Enter shows the slider's text again.
  const typedMessage = byId("typed-message");
  const fill = (text, ...args) => text.replace(/%([1-9])/g, (whole, n) => String(args[n - 1] ?? whole));
  const MaxNamedCharacters = 16;
  function typedWrong(box, status, text) {
    const [least, most, leastMilli, mostMilli, example] = model.typedRange(box);
    let named = text.trim();
    if (named.length > MaxNamedCharacters) named = named.slice(0, MaxNamedCharacters - 1) + "…";
    const what = fill(say(status === 1 ? "„%1“ ist keine Zahl" : "„%1“ liegt außerhalb des Bereichs"), named);
    const allowed = box === 0 ? fill(say("U von %1 bis %2 V"), least, most)
      : box === 1 ? fill(say("B von %1 bis %2 T oder von %3 bis %4 mT, etwa „%5“"), least, most, leastMilli, mostMilli, example)
        : fill(say("Winkel von %1 bis %2 Grad"), least, most);
    return fill(say("%1. Erlaubt: %2."), what, allowed);
  }
  function unmark(element) {
    element.removeAttribute("aria-invalid");
    typedMessage.hidden = true;
    typedMessage.textContent = "";
  }
  for (let box = 0; box < 3; ++box) {
    const element = valueBoxes[box];
    element.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      const [status, position] = model.typeValue(box, element.value);
      if (status !== 0) {
        element.setAttribute("aria-invalid", "true");
        typedMessage.textContent = typedWrong(box, status, element.value);
        typedMessage.hidden = false;
        element.select();
        return;
      }
      unmark(element);
      model.set(sliders[box].control, position);
      element.value = model.text(box);  // the slider's text, also where the position stays
      refresh();
    });
    element.addEventListener("blur", () => {
      if (element.getAttribute("aria-invalid") === "true") unmark(element);
      element.value = model.text(box);
    });
  }

  byId("view-reset").addEventListener("click", () => { model.resetView(); refresh(); });
  byId("flux-zero").addEventListener("click", () => { model.resetFluxDensity(); refresh(); });
  byId("angle-zero").addEventListener("click", () => { model.resetGunAngle(); refresh(); });
  byId("plate-voltage-zero").addEventListener("click", () => { model.resetPlateVoltage(); refresh(); });
  // The plate voltage's box, in whole volts as the window writes them.
  const plateVoltageText = byId("plate-voltage-text"), plateVoltageSlider = byId("plate-voltage");

  // "Info" shows the information page over the picture; "Weiter" ("Continue") closes it.
  const info = byId("info"), infoPage = byId("info-page");
  info.addEventListener("click", () => {
    const open = infoPage.hidden;
    infoPage.hidden = !open;
    info.textContent = say(open ? "Weiter" : "Info");
    info.setAttribute("aria-expanded", open ? "true" : "false");
  });

  // Puts what the model holds on the controls without firing their events.
  return function showControls() {
    for (const slider of sliders) {
      const position = model.setting(slider.control);
      if (Number(slider.element.value) !== position) slider.element.value = String(position);
    }
    const changed = model.changedTexts();
    for (let box = 0; box < ValueBoxCount; ++box) {
      if (!(changed & (1 << box))) continue;
      const text = model.text(box);
      // A number being typed stays until it is taken or the box is left.
      if (document.activeElement !== valueBoxes[box]) valueBoxes[box].value = text;
      boxSliders[box].setAttribute("aria-valuetext", text + units[box]);
    }
    for (const item of switches) {
      const on = model.setting(item.control) !== 0;
      if (item.element.checked !== on) item.element.checked = on;
    }
    const plateVolts = String(model.setting(Control.PlateVoltage));
    if (plateVoltageText.value !== plateVolts) {
      plateVoltageText.value = plateVolts;
      plateVoltageSlider.setAttribute("aria-valuetext", plateVolts + " " + say("Volt"));
    }
    const marksOn = model.diameterMarks();
    if (marks.checked !== marksOn) marks.checked = marksOn;
    // The axes are offered one by one while the coordinate system is on.
    const axesOn = model.setting(Control.Axes) !== 0;
    for (const check of axisChecks) check.parentElement.hidden = !axesOn;
    const chosen = beamWidths[model.setting(Control.BeamWidth) - 1];
    if (!chosen.checked) chosen.checked = true;
  };
}
