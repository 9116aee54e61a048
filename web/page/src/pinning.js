// The page on small screens and in full screen: the parameters' sliders
// pinned under the picture (upright) or over the column beside it (on its
// side), so that a student moves U, B and the angle while watching the beam
// and the readings; the table of readings narrowed to the columns that fit;
// and, in full screen, a strip with the sliders and the electron's play and
// pause over the picture, and the line of values under it.
import { say } from "./texts.js";

const byId = (id) => document.getElementById(id);

// The strip hides this long after the last touch, move or key in it.
const StripShownMs = 3000;
// The line of values in full screen: its letters a fortieth of the screen's
// shorter side (so at least 2 % of the picture's height), never under 16 px.
const ValueLineShare = 0.025, LeastValueLetters = 16;
// The table's columns kept on a narrow screen, by the quantity its header
// names before " in ": U, B, d and e/m; the others are shown on demand.
const KeptColumns = ["U", "B", "d", "e/m"];

// Each parameter in one row (label, box, unit, slider, "Null") for the pinned
// sliders on a short screen, and all of them in one row for the full-screen
// strip, from the two rows each takes in the flowing layout (its --cell).
function assignRowCells(group) {
  for (const child of group.children) {
    const cell = child.style.getPropertyValue("--cell");
    if (!cell) continue;
    const [row, column] = cell.split("/").map((n) => Number(n.trim()));
    const parameter = Math.ceil(row / 2), sliderRow = row % 2 === 0;
    // Label, box and unit keep their columns, the slider comes fourth, "Null" last.
    const place = sliderRow ? 4 : column === 4 ? 5 : column;
    child.style.setProperty("--row-cell", `${parameter} / ${place}`);
    child.style.setProperty("--strip-cell", `1 / ${(parameter - 1) * 5 + place}`);
  }
}

export function wirePinning() {
  const parameters = byId("parameter-group"), ground = byId("pin-ground"), valueLine = byId("full-screen-values");
  assignRowCells(parameters);

  // In the pinned layout the live e/m stands last among the readings, right
  // over "Messwert übernehmen".
  const specificCharge = byId("reading-specific-charge");
  specificCharge?.classList.add("key-reading");
  specificCharge?.previousElementSibling?.classList.add("key-reading");

  // ------------------------------------------------------------ pinned sliders

  // The parameters' height at `width` in their two rows or in one each.
  function parameterHeight(width, compact) {
    document.body.classList.add("pinned");
    document.body.classList.toggle("compact", compact);
    parameters.style.width = width + "px";
    return parameters.offsetHeight;
  }

  // Pins the parameters at (left, top) `width` wide on a ground from the
  // screen's top to `groundBottom`, or unpins them (null).
  function pin(place) {
    const body = document.body, root = document.documentElement;
    body.classList.toggle("pinned", place !== null);
    if (place === null) {
      body.classList.remove("compact");
      parameters.style.left = parameters.style.top = parameters.style.width = "";
      ground.style.left = ground.style.width = ground.style.height = "";
      root.style.scrollPaddingTop = "";
      return;
    }
    body.classList.toggle("compact", place.compact);
    Object.assign(parameters.style, { left: place.left + "px", top: place.top + "px", width: place.width + "px" });
    Object.assign(ground.style, { left: place.groundLeft + "px", width: place.width + 2 * (place.left - place.groundLeft) + "px",
                                  height: place.groundBottom + "px" });
    // Whatever scrolls into view (a focused control, the lab) stops under the ground.
    root.style.scrollPaddingTop = place.groundBottom + "px";
  }

  // ------------------------------------------------------------ the narrow table

  const table = byId("readings"), tableBox = table?.parentElement, details = byId("reading-details");
  let narrowStyle = null;
  // Hides the columns beyond U, B, d and e/m while the whole table does not
  // fit its box; the chosen row's hidden values then stand under the table.
  function fitTable() {
    if (!table || table.offsetParent === null) return;
    const headers = [...table.tHead.rows[0]?.cells ?? []];
    if (headers.length === 0) return;
    const extra = headers.map((cell, index) => [cell.textContent.split(" in ")[0].trim(), index + 1])
      .filter(([quantity]) => !KeptColumns.includes(quantity)).map(([, column]) => column);
    if (narrowStyle === null) {
      narrowStyle = document.createElement("style");
      document.head.append(narrowStyle);
    }
    narrowStyle.textContent = extra.map((n) => `#readings.narrow tr > :nth-child(${n})`).join(", ") +
                              (extra.length ? " { display: none; }" : "");
    table.classList.remove("narrow");
    const narrow = extra.length > 0 && table.offsetWidth > tableBox.clientWidth;
    table.classList.toggle("narrow", narrow);
    showDetails(headers, extra, narrow);
  }
  function showDetails(headers, extra, narrow) {
    details.hidden = !narrow;
    if (!narrow) return;
    const rows = table.tBodies[0].rows;
    const chosen = [...rows].find((tr) => tr.hasAttribute("aria-selected"));
    if (!chosen) {
      details.textContent = rows.length ? say("Eine Zeile antippen zeigt ihre übrigen Spalten.") : "";
      return;
    }
    details.textContent = fill(say("Zeile %1:"), chosen.sectionRowIndex + 1) + " " +
      extra.map((column) => `${headers[column - 1].textContent} ${chosen.cells[column - 1]?.textContent ?? ""}`).join(" · ");
  }
  if (table) {
    // A new header, new rows or another choice fit the table anew; so does
    // a change of its box's width.
    new MutationObserver(fitTable).observe(table, { subtree: true, childList: true, attributes: true,
                                                   attributeFilter: ["aria-selected"] });
    new ResizeObserver(fitTable).observe(tableBox);
  }

  // ------------------------------------------------------------ full screen

  const plates = byId("plates-group");
  const strip = [parameters, byId("electron-pause"), byId("electron").closest("label"), plates];
  for (const part of strip) part?.classList.add("strip-part");
  let hideTimer = 0;
  const stripHasFocus = () => strip.some((part) => part?.contains(document.activeElement));
  function showStrip() {
    if (!document.body.classList.contains("full-screen")) return;
    document.body.classList.add("strip-shown");
    clearTimeout(hideTimer);
    hideTimer = setTimeout(function hide() {
      if (stripHasFocus() || strip.some((part) => part?.matches(":hover"))) {
        hideTimer = setTimeout(hide, StripShownMs);
        return;
      }
      document.body.classList.remove("strip-shown");
    }, StripShownMs);
  }
  // A tap or a move over the screen, or Tab into the strip, shows it.
  for (const type of ["pointerdown", "pointermove", "focusin", "input"])
    document.addEventListener(type, showStrip, { passive: true });

  // The line of values under the full-screen picture: the value boxes' texts
  // in the window's sentence; returns its height at `width`, `shorter` being
  // the screen's shorter side.
  function valueLineHeight(width, shorter) {
    valueLine.style.width = width + "px";
    valueLine.style.fontSize = Math.max(LeastValueLetters, Math.ceil(shorter * ValueLineShare)) + "px";
    showValues();
    return valueLine.offsetHeight;
  }
  // With the plates in the bulb (their switch on or a voltage on them) the
  // strip holds their group, right under the sliders, and the line their
  // voltage; without them both stay as they were.
  function showValues() {
    const body = document.body;
    if (!body.classList.contains("full-screen")) return;
    const platesIn = byId("plate-voltage-text").value !== "0" || byId("plates").checked;
    if (body.classList.contains("plates-in") !== platesIn) body.classList.toggle("plates-in", platesIn);
    if (platesIn) {
      const top = Math.ceil(parameters.getBoundingClientRect().bottom) + 4 + "px";
      if (plates.style.top !== top) Object.assign(plates.style, { top, left: "auto" });
    }
    const text = fill(say("U = %1 Volt     B = %2 Tesla     Winkel = %3 Grad     um die x-Achse %4 Grad     " +
                          "links <-> rechts %5 Grad"),
                      ...["voltage-text", "flux-text", "angle-text", "view-x-text", "view-y-text"].map((id) => byId(id).value)) +
                 (platesIn ? "     " + fill(say("U_P = %1 Volt"), byId("plate-voltage-text").value) : "");
    if (valueLine.textContent !== text) valueLine.textContent = text;
  }

  return { parameterHeight, pin, fitTable, valueLineHeight, showValues };
}

// Qt's %1 … %9 in one of the window's texts, each replaced once.
const fill = (text, ...args) => text.replace(/%([1-9])/g, (whole, n) => (n <= args.length ? String(args[n - 1]) : whole));
