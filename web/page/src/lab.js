// The e/m lab in a panel beside the apparatus, opened by "Messen" and Ctrl+M,
// as the window's measurement window: the coil pair, the readings of the
// apparatus as it stands, the table of taken readings with its evaluation and
// plot, the table saved as CSV or copied. The lab is the model's: each event
// here is one of its operations, and the panel shows the numbers and texts it
// gives, in the window's words.
import { Chart, Legend, LinearScale, LineController, LineElement, PointElement, ScatterController, Title } from "chart.js";
import { inEnglish, say, speak } from "./texts.js";

Chart.register(Legend, LinearScale, LineController, LineElement, PointElement, ScatterController, Title);

const byId = (id) => document.getElementById(id);

// Qt's %1 … %9 in one of the window's texts, each replaced once.
const fill = (text, ...args) => text.replace(/%([1-9])/g, (whole, n) => (n <= args.length ? String(args[n - 1]) : whole));

// The readings' elements in the model's order of rows.
const ReadingIds = ["reading-voltage", "reading-flux", "reading-current", "reading-diameter", "reading-closed",
  "reading-beam", "reading-specific-charge", "reading-speed", "reading-radius", "reading-period", "reading-pitch",
  "reading-plate-voltage", "reading-field-strength", "reading-balance-voltage", "reading-straight",
  "reading-compensation-charge"];
// The deflection plates' rows, from the first of them on: shown while the plates are in the bulb.
const FirstPlateReading = ReadingIds.indexOf("reading-plate-voltage");
// What each note of the model says, in the window's words; a helix's note
// holds the gun angle.
const NoteTexts = [null, "ja", "nein", "Kreis (φ = 0): e/m = 8U/(B²d²)", "Schraubenlinie (φ = %1): e/m = 8U·cos²φ/(B²d²)",
  "– (kein Magnetfeld)", "– (die Bahn schließt sich nicht)", "– (der Strahl ist abgelenkt)",
  "– (Ablenkplatten im Kolben)"];
const OwnCoils = "own";
// The saved file's name, the window's, in the page's language.
const CsvName = "messwerte-e-m.csv";
// The points' colour and the line's, on the panel's white plot.
const PointColour = "rgb(32, 159, 223)", LineColour = "rgb(153, 202, 83)";
// The readings by compensation, squares, and their line: the window's next two colours.
const CompensationPointColour = "rgb(109, 95, 213)", CompensationLineColour = "rgb(246, 166, 37)";

export function wireLab(model, layOut, keep = () => {}) {
  const lab = model.lab;
  const panel = byId("lab"), measure = byId("measure");
  const coils = byId("coils"), turns = byId("coil-turns"), radius = byId("coil-radius"), coilMessage = byId("coil-message");
  const readings = ReadingIds.map(byId);
  const take = byId("take-reading"), table = byId("readings"), evaluation = byId("evaluation");
  const remove = byId("remove-reading"), clear = byId("clear-readings"), save = byId("save-csv"), copy = byId("copy-table");
  const labMessage = byId("lab-message");
  let shownMeasurements = -1;
  let chosenRow = -1;  // the row chosen in the table, as the window's current row
  let downloadUrl = null;
  let chart = null;  // the plot, made when the panel first opens

  speak(panel);

  function row(cellTag, cells) {
    const tr = document.createElement("tr");
    for (const text of cells) {
      const cell = document.createElement(cellTag);
      if (cellTag === "th") cell.scope = "col";
      cell.textContent = text;
      tr.append(cell);
    }
    return tr;
  }

  // ------------------------------------------------------------ the coil pair

  // The lab's choice and pair, which a link may also bring; a refused entry
  // stays in its field until it is mended or a school pair is chosen.
  function showCoils() {
    const choice = lab.coilChoice();
    coils.value = choice < 2 ? String(choice) : OwnCoils;
    const own = coils.value === OwnCoils;
    turns.readOnly = radius.readOnly = !own;
    if (own && coilMessage.textContent) return;
    [turns.value, radius.value] = lab.coils();
    coilMessage.textContent = "";
    for (const box of [turns, radius]) box.removeAttribute("aria-invalid");
  }

  coils.addEventListener("change", () => {
    lab.chooseCoils(coils.value === OwnCoils ? 2 : Number(coils.value));
    showCoils();
    showReadings();
  });

  // Typed coil data counts when a field is left or Enter is pressed, once
  // both are good; until then the message says what is wrong, the bad field
  // is marked, and the last good pair stays in use.
  function onCoilTyped() {
    if (coils.value !== OwnCoils) return;
    const wrong = lab.typeCoils(turns.value, radius.value);
    turns.toggleAttribute("aria-invalid", (wrong & 1) !== 0);
    radius.toggleAttribute("aria-invalid", (wrong & 2) !== 0);
    if (wrong === 0) {
      coilMessage.textContent = "";
      showReadings();
      return;
    }
    const limits = lab.coilLimits();
    const lines = [];
    if (wrong & 1)
      lines.push(fill(say("Windungszahl „%1“ ungültig: erlaubt ist eine ganze Zahl von %2 bis %3."), turns.value,
                      limits[0], limits[1]));
    if (wrong & 2)
      lines.push(fill(say("Radius „%1“ ungültig: erlaubt sind %2 bis %3 mm mit höchstens %4 Nachkommastellen, etwa %5."),
                      radius.value, ...limits.slice(2)));
    lines.push(fill(say("Es gilt weiter n = %1, R = %2 mm."), ...lab.coils()));
    coilMessage.textContent = lines.join(" ");
  }
  for (const box of [turns, radius]) {
    box.addEventListener("change", onCoilTyped);
    box.addEventListener("keydown", (event) => { if (event.key === "Enter") onCoilTyped(); });
  }

  // ------------------------------------------------------------ the readings

  function noteText(note, value) {
    return NoteTexts[note] === null ? value : fill(say(NoteTexts[note]), value);
  }

  // The readings of the apparatus as it stands, while the panel is open;
  // the model measures again only when the beam or the coils have changed.
  function showReadings() {
    if (panel.hidden) return;
    const measurements = lab.read();
    if (measurements === shownMeasurements) return;
    shownMeasurements = measurements;
    showCoils();
    readings.forEach((element, row) => { element.textContent = noteText(lab.note(row), lab.value(row)); });
    const plates = lab.plates();
    for (const element of readings.slice(FirstPlateReading))
      element.hidden = element.previousElementSibling.hidden = !plates;
    take.disabled = !lab.canTake();
  }

  // ------------------------------------------------------------ the table

  function showSeries() {
    const count = lab.rows();
    const body = table.tBodies[0];
    // Six columns, eight with a reading by compensation; the method named in the page's language.
    table.tHead.replaceChildren(row("th", lab.headers().map(say)));
    body.replaceChildren(...Array.from({ length: count }, (_, index) => row("td", lab.row(index).map(say))));
    chosenRow = Math.min(chosenRow, count - 1);
    if (chosenRow >= 0) body.rows[chosenRow].setAttribute("aria-selected", "true");
    for (const button of [remove, clear, save, copy]) button.disabled = count === 0;
    showEvaluation();
    showPlot();
  }

  function chooseRow(index) {
    const body = table.tBodies[0];
    if (chosenRow >= 0 && chosenRow < body.rows.length) body.rows[chosenRow].removeAttribute("aria-selected");
    chosenRow = index;
    if (index >= 0) body.rows[index].setAttribute("aria-selected", "true");
  }
  table.tBodies[0].addEventListener("click", (event) => {
    const tr = event.target.closest("tr");
    if (tr) chooseRow(tr.sectionRowIndex);
  });
  // The keyboard: Up and Down choose a row, Delete removes it.
  table.addEventListener("keydown", (event) => {
    const count = lab.rows();
    if (event.key === "Delete") removeRow();
    else if (event.key === "ArrowDown" && count > 0) chooseRow(Math.min(chosenRow + 1, count - 1));
    else if (event.key === "ArrowUp" && count > 0) chooseRow(Math.max(chosenRow - 1, 0));
    else return;
    event.preventDefault();
  });

  take.addEventListener("click", () => {
    showReadings();
    if (!lab.take()) return;
    showSeries();
    keep();
    table.parentElement.scrollTop = table.parentElement.scrollHeight;
  });

  // The chosen row, or the last where none is chosen.
  function removeRow() {
    const count = lab.rows();
    if (count === 0) return;
    const index = chosenRow >= 0 ? chosenRow : count - 1;
    lab.remove(index);
    if (chosenRow >= 0) chosenRow = Math.min(index, count - 2);
    showSeries();
    keep();
  }
  remove.addEventListener("click", removeRow);
  // "Tabelle leeren" asks first while readings are neither saved nor copied.
  const clearQuestion = byId("clear-question");
  function clearTable() {
    clearQuestion.hidden = true;
    lab.clear();
    chosenRow = -1;
    showSeries();
    keep();
  }
  clear.addEventListener("click", () => {
    if (!lab.unsaved()) {
      clearTable();
      return;
    }
    clearQuestion.hidden = false;
    byId("clear-no").focus();
  });
  byId("clear-yes").addEventListener("click", clearTable);
  byId("clear-no").addEventListener("click", () => {
    clearQuestion.hidden = true;
    clear.focus();
  });

  // The mean and the slope, each with its standard error and its deviation
  // from the reference in units of that error, in the window's sentences.
  function showEvaluation() {
    if (lab.evaluation() === null) {
      evaluation.textContent = say("Noch keine Messwerte. „Messwert übernehmen“ trägt die aktuellen Werte ein.");
      return;
    }
    // Each method's own evaluation, under its name, while there are readings
    // by compensation; else that of all rows, as it always was.
    if (!lab.anyOf("compensation")) {
      evaluation.textContent = summary(lab.evaluation());
      return;
    }
    const parts = [];
    for (const [method, name] of [["circle", "Kreisbahn"], ["compensation", "Kompensation"]]) {
      const fields = lab.evaluation(method);
      if (fields !== null) parts.push(say(name) + ":\n" + summary(fields));
    }
    evaluation.textContent = parts.join("\n");
  }

  function summary(fields) {
    const [rows, mean, meanDeviation, spread, slope, slopeDeviation, reference, relative] = fields;
    const result = (value, deviation) =>
      value + (deviation ? fill(say(", Abweichung von %1: %2 Standardfehler"), reference, deviation) : "");
    const meanOf = rows === "1" ? say("Mittelwert aus einem Messwert: e/m = %1")
                                : fill(say("Mittelwert aus %1 Messwerten: e/m = %2"), rows, "%1");
    const lines = [fill(meanOf, result(mean, meanDeviation)) +
                   (spread ? " " + fill(say("(Standardabweichung %1)"), spread) : ""),
                   fill(say("Steigung der Ursprungsgeraden: e/m = %1"), result(slope, slopeDeviation)),
                   fill(say("Abweichung des Mittelwerts von %1: %2 %."), reference, relative)];
    if (!spread) lines.push(say("Standardfehler ab zwei Messwerten."));
    return lines.join("\n");
  }

  // ------------------------------------------------------------ the plot

  // The model's round axes (showPlot), their labels written as the page's numbers.
  const axis = (title) => ({ type: "linear", min: 0, title: { display: true, text: title },
                             ticks: {} });

  const makeChart = () => new Chart(byId("readings-plot"), {
    data: {
      datasets: [
        { type: "line", label: say("Ursprungsgerade"), data: [], borderColor: LineColour, borderWidth: 2, pointRadius: 0 },
        { type: "scatter", label: say("Messwerte"), data: [], backgroundColor: PointColour, borderColor: PointColour,
          pointRadius: 4.5 },
        { type: "line", label: say("Ursprungsgerade (Kompensation)"), data: [], borderColor: CompensationLineColour,
          borderWidth: 2, pointRadius: 0 },
        { type: "scatter", label: say("Kompensation"), data: [], backgroundColor: CompensationPointColour,
          borderColor: CompensationPointColour, pointRadius: 4.5, pointStyle: "rect" },
      ],
    },
    options: {
      animation: false, responsive: true, maintainAspectRatio: false, events: [],
      plugins: { title: { display: true, text: say("Steigung der Ursprungsgeraden = e/m") },
                 // The legend names the methods' points while there are readings by compensation.
                 legend: { display: false, position: "bottom",
                           labels: { usePointStyle: true, filter: (item) => item.datasetIndex % 2 === 1 } } },
      scales: { x: axis(say("(r·B)² in 10⁻⁹ T²m²")), y: axis(say("2U in V")) },
    },
  });

  // 2U·cos²φ over (r·B)² for every row, and the line through the origin
  // whose slope is e/m to the end of the across axis; the axes from 0 to a
  // round number beyond both, a tick at every round step.
  function showPlot() {
    const count = lab.rows();
    const points = [], balanced = [];
    for (let index = 0; index < count; index++)
      (lab.byCompensation(index) ? balanced : points).push({ x: lab.plot(index, 0), y: lab.plot(index, 1) });
    const [line, dots, compensationLine, compensationDots] = chart.data.datasets;
    dots.data = points;
    compensationDots.data = balanced;
    const byCompensation = balanced.length > 0;
    dots.label = say(byCompensation ? "Kreisbahn" : "Messwerte");
    chart.options.plugins.legend.display = byCompensation;
    const { x, y } = chart.options.scales;
    y.title.text = say(lab.anyHelix() ? "2U·cos²φ in V" : "2U in V");
    x.title.text = say(!byCompensation ? "(r·B)² in 10⁻⁹ T²m²"
                       : lab.anyHelix() ? "(r·B)² bzw. (2U·cos²φ·B/E)² in 10⁻⁹ T²m²"
                                        : "(r·B)² bzw. (2U·B/E)² in 10⁻⁹ T²m²");
    // One line per method; a table of one method has its line in that method's colour.
    const far = count === 0 ? [] : [{ x: 0, y: 0 }, { x: lab.plot(count, 0), y: lab.plot(count, 1) }];
    const other = lab.compensationLine();
    const onlyCompensation = byCompensation && points.length === 0;
    line.data = onlyCompensation ? [] : far;
    compensationLine.data = !Number.isNaN(other) ? [{ x: 0, y: 0 }, { x: lab.plot(count, 0), y: other }]
                          : onlyCompensation ? far : [];
    [x, y].forEach((scale, index) => {
      const [top, step, places] = lab.plotAxis(index);
      scale.max = top;
      scale.ticks.stepSize = step;
      scale.ticks.callback = (value) => lab.tickLabel(value, places);
    });
    chart.update();
  }

  // ------------------------------------------------------------ saving and copying

  function tell(text) { labMessage.textContent = text; }

  // A download of the model's bytes as they are, byte order mark and all.
  save.addEventListener("click", () => {
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([lab.savedCsv(inEnglish)], { type: "text/csv;charset=utf-8" }));
    const link = document.createElement("a");
    link.href = downloadUrl;
    link.download = say(CsvName);
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    tell("");
    lab.markSaved();
    keep();
  });

  // Tab-separated text through the Clipboard API, where the browser allows it.
  copy.addEventListener("click", () => {
    const text = lab.tableText(inEnglish, "tabs");
    const refused = () => tell(say("Der Browser erlaubt der Seite nicht, in die Zwischenablage zu schreiben. " +
                                   "„Als CSV speichern …“ speichert die Tabelle als Datei."));
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      refused();
      return;
    }
    navigator.clipboard.writeText(text).then(() => {
      tell(say("Die Tabelle ist in der Zwischenablage."));
      lab.markSaved();
      keep();
    }, refused);
  });

  // ------------------------------------------------------------ the panel

  function showPanel(open) {
    if (open) build();
    panel.hidden = !open;
    measure.setAttribute("aria-expanded", open ? "true" : "false");
    layOut();
    if (!open) return;
    showReadings();
    chart.resize();
    // Under pinned sliders "Messwert übernehmen" comes to the screen's foot,
    // the live e/m right over it.
    if (document.body.classList.contains("pinned")) scrollPageToShow(take, "end");
    else scrollPageToShow(panel, "nearest");
  }
  // Scrolls the page the least that shows `element` between the pinned
  // ground and the screen's foot ("nearest"), or brings its foot with its
  // margin to the screen's foot ("end"). One scroll, done now: Firefox
  // repeats a scrollIntoView after its next layout, which could pull a
  // student who has just scrolled up to the table back down.
  function scrollPageToShow(element, block) {
    const root = document.documentElement, box = element.getBoundingClientRect();
    const top = parseFloat(getComputedStyle(root).scrollPaddingTop) || 0, bottom = root.clientHeight;
    const below = box.bottom + (parseFloat(getComputedStyle(element).scrollMarginBottom) || 0) - bottom;
    let by = 0;
    if (block === "end") by = below;
    else if (box.top < top) by = box.top - top;
    else if (below > 0) by = Math.min(below, box.top - top);
    if (by !== 0) window.scrollBy(0, by);
  }
  measure.addEventListener("click", () => showPanel(panel.hidden));
  // Ctrl+M opens and closes the lab as "Messen" does; Escape in the panel closes it.
  document.addEventListener("keydown", (event) => {
    if (event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey && event.key.toLowerCase() === "m") {
      event.preventDefault();
      showPanel(panel.hidden);
    } else if (event.key === "Escape" && !panel.hidden && panel.contains(document.activeElement)) {
      showPanel(false);
      measure.focus();
    }
  });

  // What the panel shows beyond its markup is made when it first opens:
  // closed, the lab adds nothing to the page.
  function build() {
    if (chart) return;
    coils.replaceChildren(...[0, 1].map((index) => new Option(fill(say("%1 Windungen, R = %2 mm"), ...lab.schoolPair(index)),
                                                              String(index))),
                          new Option(say("Eigene Werte"), OwnCoils));
    chart = makeChart();
    showCoils();
    showSeries();
  }

  // For tests: the plot as Chart.js draws it.
  window.kelmaritorPlot = () => chart && ({
    points: chart.data.datasets[1].data.map((p) => [p.x, p.y]),
    line: chart.data.datasets[0].data.map((p) => [p.x, p.y]),
    compensationPoints: chart.data.datasets[3].data.map((p) => [p.x, p.y]),
    compensationLine: chart.data.datasets[2].data.map((p) => [p.x, p.y]),
    legend: chart.options.plugins.legend.display,
    across: chart.options.scales.x.title.text, up: chart.options.scales.y.title.text,
    ticks: [chart.scales.x, chart.scales.y].map((scale) => scale.ticks.map((tick) => tick.label)),
  });
  return showReadings;
}
