// The e/m lab in the page, in one browser engine (KELMARITOR_ENGINE, see
// engines.mjs): "Messen" and Ctrl+M open and close it beside or under the
// controls, never over the picture; its readings are those of
// `kelmaritor-export measure`, a table of readings taken in the page saves
// the CSV of `kelmaritor-export table` for the same readings (with the byte
// order mark, in German with ";" and the decimal comma and the window's
// German words) and copies it with tabs; rows are removed and cleared;
// refused coil data change nothing and say why; the plot shows the model's
// points and its line through the origin; readings by compensation beside
// the circle's keep their methods apart. German and English, no console
// error, no request.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { openPage } from "./engines.mjs";

const nativeExport = process.env.KELMARITOR_NATIVE_EXPORT;
if (!nativeExport || !existsSync(nativeExport))
  throw new Error(`missing: '${nativeExport ?? ""}' (KELMARITOR_NATIVE_EXPORT names the native export tool)`);

// The two editions: the browser's languages, the decimal separator, and the
// window's words for the readings' notes and the evaluation (which the tool
// prints in English).
const German = {
  languages: ["de-DE", "de"], separator: ",", yes: "ja", no: "nein",
  circle: "Kreis (φ = 0): e/m = 8U/(B²d²)", helix: (angle) => `Schraubenlinie (φ = ${angle}): e/m = 8U·cos²φ/(B²d²)`,
  noField: "– (kein Magnetfeld)", notClosed: "– (die Bahn schließt sich nicht)",
  words: [["standard error in 10¹¹ C/kg", "Standardfehler in 10¹¹ C/kg"],
          ["deviation from 1,76 · 10¹¹ C/kg in standard errors", "Abweichung von 1,76 · 10¹¹ C/kg in Standardfehlern"],
          ["\nmean;", "\nMittelwert;"], ["\nslope of the line through the origin;", "\nSteigung der Ursprungsgeraden;"]],
  empty: "Noch keine Messwerte. „Messwert übernehmen“ trägt die aktuellen Werte ein.",
  mean: (rows, value) => (rows === 1 ? `Mittelwert aus einem Messwert: e/m = ${value}`
                                     : `Mittelwert aus ${rows} Messwerten: e/m = ${value}`),
  deviation: (units) => `, Abweichung von 1,76 · 10¹¹ C/kg: ${units} Standardfehler`,
  turnsRefused: "Windungszahl „0“ ungültig: erlaubt ist eine ganze Zahl von 1 bis 10000.",
  radiusRefused: "Radius „150,0001“ ungültig: erlaubt sind 10 bis 1000 mm mit höchstens 3 Nachkommastellen, etwa 147,5.",
  kept: "Es gilt weiter n = 130, R = 150 mm.",
  copied: "Die Tabelle ist in der Zwischenablage.",
  refused: "Der Browser erlaubt der Seite nicht, in die Zwischenablage zu schreiben. „Als CSV speichern …“ speichert die Tabelle als Datei.",
  notStraight: "– (der Strahl ist abgelenkt)", platesIn: "– (Ablenkplatten im Kolben)",
  circleMethod: "Kreisbahn", compensationMethod: "Kompensation",
  // The tool's English words of a table by both methods, in the window's German.
  methodWords: [[";method\n", ";Methode\n"], [/;circle\n/g, ";Kreisbahn\n"], [/;compensation\n/g, ";Kompensation\n"],
                [/\nmean \(circle\);/, "\nMittelwert (Kreisbahn);"], [/\nmean \(compensation\);/, "\nMittelwert (Kompensation);"],
                [/\nslope of the line through the origin \((circle|compensation)\);/g,
                 (whole, method) => `\nSteigung der Ursprungsgeraden (${method === "circle" ? "Kreisbahn" : "Kompensation"});`]],
};
const English = {
  languages: ["en-US", "en"], separator: ".", yes: "yes", no: "no",
  circle: "circle (φ = 0): e/m = 8U/(B²d²)", helix: (angle) => `helix (φ = ${angle}): e/m = 8U·cos²φ/(B²d²)`,
  noField: "– (no magnetic field)", notClosed: "– (the path does not close)",
  words: [],
  empty: "No readings yet. “Take the reading” enters the current values.",
  mean: (rows, value) => (rows === 1 ? `Mean of one reading: e/m = ${value}` : `Mean of ${rows} readings: e/m = ${value}`),
  deviation: (units) => `, deviation from 1.76 · 10¹¹ C/kg: ${units} standard errors`,
  turnsRefused: "Turns “0” not valid: a whole number from 1 to 10000 is allowed.",
  radiusRefused: "Radius “150.0001” not valid: 10 to 1000 mm with at most 3 decimals are allowed, such as 147.5.",
  kept: "n = 130, R = 150 mm still apply.",
  copied: "The table is on the clipboard.",
  refused: "The browser does not let the page write to the clipboard. “Save as CSV …” saves the table as a file.",
  notStraight: "– (the beam is deflected)", platesIn: "– (deflection plates in the bulb)",
  circleMethod: "circle", compensationMethod: "compensation", methodWords: [],
};

const ReadingIds = ["reading-voltage", "reading-flux", "reading-current", "reading-diameter", "reading-closed",
  "reading-beam", "reading-specific-charge", "reading-speed", "reading-radius", "reading-period", "reading-pitch"];
const PlateReadingIds = ["reading-plate-voltage", "reading-field-strength", "reading-balance-voltage", "reading-straight",
  "reading-compensation-charge"];
const Bom = Buffer.from([0xef, 0xbb, 0xbf]);

// Settings as slider positions: volts, steps of 5 µT, tenths of a degree.
const options = (s) => ["--voltage", String(s.voltage), "--flux", `${s.flux * 5}e-6`, "--angle", (s.angle / 10).toFixed(1)];
const reading = (s) => `${s.voltage},${s.flux * 5}e-6,${(s.angle / 10).toFixed(1)}`;
const native = (args) => execFileSync(nativeExport, args).toString();

// The integer n with `decimals` of its digits after the separator.
function decimal(n, decimals, separator) {
  const digits = String(Math.abs(n)).padStart(decimals + 1, "0");
  return (n < 0 ? "-" : "") + digits.slice(0, digits.length - decimals) + separator + digits.slice(digits.length - decimals);
}
// A number the tool prints, times `scale`, as the lab rounds it.
function rounded(text, scale, decimals, separator) {
  const fixed = (Number(text.replace(",", ".")) * scale).toFixed(decimals);
  return (Number(fixed) === 0 ? fixed.replace("-", "") : fixed).replace(".", separator);
}

// The lab's rows for these settings, from `kelmaritor-export measure`.
function expectedReadings(s, edition, coils) {
  const sep = edition.separator;
  const m = Object.fromEntries(native(["measure", ...options(s), "--separator", sep, ...(coils ? ["--coils", coils] : [])])
    .trim().split("\n").map((line) => line.split("\t")));
  const inField = (value, scale, unit) => (value === "-" ? edition.noField : rounded(value, scale, 2, sep) + unit);
  const helix = /^helix at (.*)°/.exec(m.beam);
  return [
    `${s.voltage} V`, `${decimal(s.flux * 5, 3, sep)} mT`, `${rounded(m["coil-current"], 1, 3, sep)} A`,
    m.diameter !== "-" ? `${m.diameter} cm` : s.flux === 0 ? edition.noField : edition.notClosed,
    m.closed === "yes" ? edition.yes : edition.no,
    helix ? edition.helix(`${helix[1]}°`) : edition.circle,
    m["specific-charge"] !== "-" ? `${rounded(m["specific-charge"], 1e-11, 3, sep)} · 10¹¹ C/kg`
      : s.flux === 0 ? edition.noField : edition.notClosed,
    `${rounded(m.speed, 1e-6, 2, sep)} · 10⁶ m/s`, inField(m.radius, 100, " cm"), inField(m.period, 1e9, " ns"),
    inField(m.pitch, 100, " cm"),
  ];
}

// `kelmaritor-export table` for these readings, in the edition's words.
function expectedCsv(settings, edition) {
  let csv = native(["table", ...settings.flatMap((s) => ["--reading", reading(s)]), "--separator", edition.separator]);
  for (const [english, own] of edition.words) csv = csv.replace(english, own);
  return csv;
}

const opened = [];
let german, english;
before(async () => {
  german = await openPage({ languages: German.languages });
  opened.push(german);
  english = await openPage({ languages: English.languages });
  opened.push(english);
  // The download and the clipboard stay in the page: what the page hands to
  // them is kept for the test.
  for (const page of opened) {
    await page.evaluate(() => {
      const create = URL.createObjectURL.bind(URL);
      URL.createObjectURL = (blob) => { window.savedBlob = blob; return create(blob); };
      document.addEventListener("click", (event) => {
        if (event.target instanceof HTMLAnchorElement && event.target.download) {
          window.savedName = event.target.download;
          event.preventDefault();
        }
      }, true);
    });
  }
});

after(async () => {
  for (const page of opened) {
    assert.deepEqual(await page.consoleErrors(), [], `${page.engine}: console errors`);
    assert.deepEqual(await page.requests(), [], `${page.engine}: requests`);
    await page.close();
  }
});

// Moves the sliders as a user does, one input event each.
async function setApparatus(page, s) {
  await page.evaluate((settings) => {
    for (const [id, value] of [["voltage", settings.voltage], ["flux", settings.flux], ["angle", settings.angle]]) {
      const slider = document.getElementById(id);
      slider.value = String(value);
      slider.dispatchEvent(new Event("input", { bubbles: true }));
    }
  }, s);
}

const text = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);
const shownReadings = (page) => page.evaluate((ids) => ids.map((id) => document.getElementById(id).textContent), ReadingIds);
const isOpen = (page) => page.evaluate(() => !document.getElementById("lab").hidden);
async function openLab(page) {
  if (!(await isOpen(page))) await click(page, "measure");
  assert.ok(await isOpen(page), "the lab is open");
}
// The table's body, one array of cells per row.
const tableRows = (page) => page.evaluate(() =>
  [...document.getElementById("readings").tBodies[0].rows].map((row) => [...row.cells].map((cell) => cell.textContent)));
async function takeReadings(page, settings) {
  for (const s of settings) {
    await setApparatus(page, s);
    await click(page, "take-reading");
  }
}
// The bytes of the file "Als CSV speichern …" hands to the browser.
async function savedCsv(page) {
  await page.evaluate(() => { window.savedBlob = null; });
  await click(page, "save-csv");
  const saved = await page.evaluate(async () => ({
    name: window.savedName, bytes: window.savedBlob && [...new Uint8Array(await window.savedBlob.arrayBuffer())],
  }));
  // The file's name in the page's language.
  assert.equal(saved.name, page === english ? "em-readings.csv" : "messwerte-e-m.csv");
  return Buffer.from(saved.bytes);
}
// A real click on an element, scrolled into view first as a user would.
async function click(page, id) {
  await page.evaluate((i) => document.getElementById(i).scrollIntoView({ block: "nearest", inline: "nearest" }), id);
  await page.click(id);
  // Readings neither saved nor copied: "Tabelle leeren" asks first, and is answered yes.
  if (id === "clear-readings" && await page.evaluate(() => !document.getElementById("clear-question").hidden))
    await click(page, "clear-yes");
}
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

test("Messen and Ctrl+M open and close the lab, beside the controls or under them, never over the picture", async () => {
  const page = german;
  assert.equal(await isOpen(page), false, "the lab starts closed");
  const size = async () => { const b = await page.box("picture"); return [b.width, b.height]; };
  const closed = await size();
  await click(page, "measure");
  assert.ok(await isOpen(page), "Messen opens it");
  assert.equal(await page.evaluate(() => document.getElementById("measure").getAttribute("aria-expanded")), "true");
  // 1018 × 697: no room beside the controls, so the lab lies under them; the
  // picture keeps its size, but for the page's scroll bar where the browser
  // has one beside the page.
  const under = await size();
  assert.ok(under[0] === under[1] && under[0] <= closed[0] && under[0] >= closed[0] - 20,
            `the picture with the lab under the controls: ${under}`);
  assert.ok(!overlap(await page.box("lab"), await page.box("picture")), "the lab is clear of the picture");
  assert.ok((await page.box("lab")).y >= (await page.box("side")).y + (await page.box("side")).height);
  await page.press("voltage", "Control+m");
  assert.equal(await isOpen(page), false, "Ctrl+M closes it");
  assert.deepEqual(await size(), closed, "closed, the picture is as before");
  await page.key("Control+m");
  assert.ok(await isOpen(page), "Ctrl+M opens it");
  // A wide window: beside the controls, the picture made smaller for it.
  const resized = await page.setViewport({ width: 1600, height: 900 });
  if (resized === true) {
    // The browser lays the page out anew after its window has changed: the lab moves up beside the controls.
    const beside = () => document.getElementById("lab").getBoundingClientRect().top < document.getElementById("side").getBoundingClientRect().bottom;
    await page.waitFor(beside).catch(() => {});
    const picture = await page.box("picture"), lab = await page.box("lab"), side = await page.box("side");
    assert.ok(!overlap(lab, picture), "beside, the lab is clear of the picture");
    assert.ok(lab.x >= side.x + side.width && lab.y < side.y + side.height, "the lab is beside the controls");
    assert.ok(lab.x + lab.width <= 1600, "the lab is inside the browser window");
    await click(page, "measure");
    assert.equal(await isOpen(page), false, "Messen closes it");
    assert.ok((await page.box("picture")).width > picture.width, "closed, the picture has its whole room again");
    // Portrait and narrow: under every control, nothing scrolled sideways.
    await page.setViewport({ width: 480, height: 800 });
    await page.waitFor(() => document.body.classList.contains("flow")).catch(() => {});
    await click(page, "measure");
    assert.ok(await isOpen(page), "portrait: Messen opens it");
    // At the page's top: the picture and the sliders pinned there, the lab
    // under everything (opening it scrolled to its take button). A student
    // who scrolls up stays there: the page scrolled once, not again a few
    // frames later. Every box read at one moment.
    const { scrolled, boxes } = await page.evaluate(async () => {
      window.scrollTo(0, 0);
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 100))));
      return { scrolled: window.scrollY, boxes: ["picture", "parameter-group", "side", "buttons", "actions", "lab"].map((id) => {
        const b = document.getElementById(id).getBoundingClientRect();
        return { x: b.x, y: b.y, width: b.width, height: b.height };
      }) };
    });
    assert.equal(scrolled, 0, "portrait: scrolled to the top, the page stays there");
    const controls = boxes.slice(0, 5), under = boxes[5];
    assert.ok(controls.every((c) => under.y >= c.y + c.height && !overlap(under, c)),
              `portrait: the lab ${JSON.stringify(under)} under the controls ${JSON.stringify(controls)}`);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth),
              "portrait: nothing wider than the browser window");
    await click(page, "measure");
    await page.setViewport({ width: 1018, height: 697 });
    await page.waitFor(() => !document.body.classList.contains("flow")).catch(() => {});
  } else {
    await click(page, "measure");
  }
});

test("the readings are those of kelmaritor-export measure, German and English", async () => {
  const cases = [
    { what: "level, closed", s: { voltage: 250, flux: 160, angle: 0 } },
    { what: "B < 0", s: { voltage: 250, flux: -260, angle: 0 } },
    { what: "no field", s: { voltage: 250, flux: 0, angle: 0 } },
    { what: "tilted, not closed", s: { voltage: 185, flux: 520, angle: -385 } },
    { what: "tilted, closed", s: { voltage: 250, flux: 1000, angle: 450 } },
    { what: "the other school pair", s: { voltage: 320, flux: 300, angle: 0 }, coils: "124/147.5", choice: "1" },
  ];
  for (const [page, edition] of [[german, German], [english, English]]) {
    await openLab(page);
    for (const { what, s, coils, choice } of cases) {
      await page.select("coils", choice ?? "0");
      await setApparatus(page, s);
      assert.deepEqual(await shownReadings(page), expectedReadings(s, edition, coils), `${page.engine} ${edition.separator} ${what}`);
      const takeable = !(await page.evaluate(() => document.getElementById("take-reading").disabled));
      assert.equal(takeable, expectedReadings(s, edition, coils)[6].includes("C/kg"), `${what}: taking offered only with e/m`);
    }
    await page.select("coils", "0");
  }
});

test("a table taken in the page is the CSV of kelmaritor-export table, saved with the byte order mark and copied with tabs", async () => {
  const taken = [{ voltage: 250, flux: 260, angle: 0 }, { voltage: 300, flux: 280, angle: 0 },
                 { voltage: 250, flux: 1000, angle: 450 }];
  const refused = [{ voltage: 250, flux: 0, angle: 0 }, { voltage: 185, flux: 520, angle: -385 }];
  for (const [page, edition] of [[german, German], [english, English]]) {
    await openLab(page);
    await click(page, "clear-readings").catch(() => {});
    await takeReadings(page, [taken[0], refused[0], taken[1], refused[1], taken[2]]);
    const csv = expectedCsv(taken, edition);
    assert.deepEqual(await tableRows(page), csv.split("\n").slice(1, 4).map((line) => line.split(edition.separator === "," ? ";" : ",")),
                     `${edition.separator}: one row per reading with e/m, cells as the tool's`);
    assert.deepEqual(await savedCsv(page), Buffer.concat([Bom, Buffer.from(csv)]), `${edition.separator}: the saved CSV`);

    // The evaluation names the mean and the slope as the CSV has them.
    const [mean, slope] = csv.trim().split("\n").slice(-2).map((line) => line.split(edition.separator === "," ? ";" : ","));
    const signed = (units) => (units.startsWith("-") ? units : `+${units}`);
    const evaluation = await text(page, "evaluation");
    assert.ok(evaluation.startsWith(edition.mean(3, `(${mean[1]} ± ${mean[2]}) · 10¹¹ C/kg${edition.deviation(signed(mean[3]))}`)),
              evaluation);
    assert.ok(evaluation.includes(`(${slope[1]} ± ${slope[2]}) · 10¹¹ C/kg${edition.deviation(signed(slope[3]))}`), evaluation);

    // The clipboard gets the same table with tabs; a refusing browser is told so.
    await page.evaluate(() => {
      Object.defineProperty(navigator, "clipboard", { configurable: true, value: {
        writeText: (copied) => { window.copied = copied; return Promise.resolve(); } } });
    });
    await click(page, "copy-table");
    await page.waitFor(() => document.getElementById("lab-message").textContent !== "");
    assert.equal(await page.evaluate(() => window.copied), csv.replaceAll(edition.separator === "," ? ";" : ",", "\t"));
    assert.equal(await text(page, "lab-message"), edition.copied);
    await page.evaluate(() => {
      Object.defineProperty(navigator, "clipboard", { configurable: true, value: {
        writeText: () => Promise.reject(new DOMException("refused", "NotAllowedError")) } });
    });
    await click(page, "copy-table");
    await page.waitFor((expected) => document.getElementById("lab-message").textContent === expected, [edition.refused]);
  }
});

test("a chosen row is removed, else the last; clearing empties table, evaluation and plot", async () => {
  const page = german;
  const [a, b, c] = [{ voltage: 250, flux: 260, angle: 0 }, { voltage: 300, flux: 280, angle: 0 },
                     { voltage: 250, flux: 1000, angle: 450 }];
  await openLab(page);
  await click(page, "clear-readings").catch(() => {});
  await takeReadings(page, [a, b, c]);
  // The second row chosen with the pointer.
  const row = await page.evaluate(() => {
    const chosen = document.getElementById("readings").tBodies[0].rows[1];
    chosen.scrollIntoView({ block: "nearest" });
    const box = chosen.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
  await page.clickAt(row.x, row.y);
  await click(page, "remove-reading");
  assert.deepEqual(await savedCsv(page), Buffer.concat([Bom, Buffer.from(expectedCsv([a, c], German))]), "the chosen row went");
  await click(page, "clear-readings");
  assert.deepEqual(await tableRows(page), []);
  assert.equal(await text(page, "evaluation"), German.empty);
  assert.deepEqual((await page.evaluate(() => window.kelmaritorPlot())).points, []);
  assert.ok(await page.evaluate(() => ["remove-reading", "clear-readings", "save-csv", "copy-table"]
    .every((id) => document.getElementById(id).disabled)), "nothing to remove, save or copy");
  await takeReadings(page, [a, b]);
  await click(page, "remove-reading");
  assert.deepEqual(await savedCsv(page), Buffer.concat([Bom, Buffer.from(expectedCsv([a], German))]), "none chosen: the last went");
  // One reading: its mean in the singular.
  assert.ok((await text(page, "evaluation")).startsWith(German.mean(1, "")), await text(page, "evaluation"));
  await click(page, "clear-readings");
});

test("refused coil data change nothing and say why; good data are taken", async () => {
  const s = { voltage: 250, flux: 260, angle: 0 };
  for (const [page, edition] of [[german, German], [english, English]]) {
    await openLab(page);
    await page.select("coils", "own");
    await setApparatus(page, s);
    const before = await shownReadings(page);
    const type = async (id, typed) => {
      await page.focus(id);
      await page.evaluate((i) => document.getElementById(i).select(), id);
      await page.key(...typed, "Enter");
    };
    const sep = edition.separator;
    for (const [turns, radius, message] of [
      ["0", "150", `${edition.turnsRefused} ${edition.kept}`],
      ["130", `150${sep}0001`, `${edition.radiusRefused} ${edition.kept}`],
      ["0", `150${sep}0001`, `${edition.turnsRefused} ${edition.radiusRefused} ${edition.kept}`],
    ]) {
      await type("coil-turns", turns);
      await type("coil-radius", radius);
      assert.equal(await text(page, "coil-message"), message, `${turns} / ${radius}`);
      assert.deepEqual(await shownReadings(page), before, `${turns} / ${radius}: the readings stay`);
      const marked = await page.evaluate(() => ["coil-turns", "coil-radius"].map((id) => document.getElementById(id).hasAttribute("aria-invalid")));
      assert.deepEqual(marked, [turns === "0", radius !== "150"], "the refused fields are marked");
    }
    await type("coil-turns", "320");
    await type("coil-radius", `200${sep}5`);
    assert.equal(await text(page, "coil-message"), "");
    assert.deepEqual(await shownReadings(page), expectedReadings(s, edition, "320/200.5"), "the typed pair is in use");
    await page.select("coils", "0");
    assert.deepEqual(await shownReadings(page), before, "the school pair again");
    assert.deepEqual(await page.evaluate(() => [document.getElementById("coil-turns").value, document.getElementById("coil-radius").readOnly]),
                     ["130", true]);
  }
});

test("the plot shows the model's points, 2U·cos²φ over (r·B)², and its line through the origin", async () => {
  const page = english;
  const settings = [{ voltage: 250, flux: 260, angle: 0 }, { voltage: 300, flux: 280, angle: 0 },
                    { voltage: 250, flux: 1000, angle: 450 }];
  await openLab(page);
  await click(page, "clear-readings").catch(() => {});
  await takeReadings(page, settings.slice(0, 2));
  assert.equal((await page.evaluate(() => window.kelmaritorPlot())).up, "2U in V");
  await takeReadings(page, settings.slice(2));
  const plot = await page.evaluate(() => window.kelmaritorPlot());
  const rows = await tableRows(page);
  // (r·B)² in 10⁻⁹ T²m² from the table's diameter (a whole number of 0.05 cm) and the slider's B.
  const expected = settings.map((s, i) => {
    const rB = (Number(rows[i][4]) / 200) * s.flux * 5e-6;
    return [rB * rB * 1e9, 2 * s.voltage * Math.cos((s.angle / 1800) * Math.PI) ** 2];
  });
  plot.points.forEach((point, i) => point.forEach((value, axis) =>
    assert.ok(Math.abs(value - expected[i][axis]) <= 1e-9 * expected[i][axis], `point ${i} axis ${axis}: ${value} ≠ ${expected[i][axis]}`)));
  assert.equal(plot.up, "2U·cos²φ in V", "a tilted gun's row names cos²φ");
  assert.equal(plot.across, "(r·B)² in 10⁻⁹ T²m²");
  // The line from the origin to the end of the across axis, beyond the
  // farthest point, with the CSV's slope.
  const [origin, end] = plot.line;
  assert.deepEqual(origin, [0, 0]);
  assert.ok(end[0] > 1.15 * Math.max(...expected.map((p) => p[0])) - 1e-9);
  // Round ticks from 0 in the page's number format: a step of 1, 2 or 5
  // times a power of ten, the labels with the page's decimal separator.
  for (const ticks of plot.ticks) {
    const values = ticks.map((label) => Number(label.replace(",", ".")));
    assert.equal(values[0], 0, ticks.join(" "));
    const step = values[1];
    assert.match(step.toExponential(), /^[125]e/, ticks.join(" "));
    values.forEach((value, i) => assert.ok(Math.abs(value - i * step) < 1e-9 * step, ticks.join(" ")));
    assert.ok(values.at(-1) >= end[ticks === plot.ticks[0] ? 0 : 1] - 1e-9, ticks.join(" "));
  }
  assert.deepEqual(plot.ticks[0].map((label) => /,/.test(label)), plot.ticks[0].map(() => false), "English writes a point");
  const slope = expectedCsv(settings, English).trim().split("\n").at(-1).split(",")[1];
  assert.equal(((end[1] / end[0]) * 1e9 / 1e11).toFixed(3), slope);
  await click(page, "clear-readings");
});

// The ticks follow the page's language, whatever the browser's number format:
// a German page writes "0,5".
test("the plot's ticks in the German page's number format", async () => {
  const page = german;
  await openLab(page);
  await click(page, "clear-readings").catch(() => {});
  await takeReadings(page, [{ voltage: 100, flux: 160, angle: 0 }]);
  const { ticks } = await page.evaluate(() => window.kelmaritorPlot());
  assert.ok(ticks[0].length >= 3 && ticks[0].every((label) => /^\d+,\d$/.test(label)), ticks[0].join(" "));
  assert.ok(ticks[1].every((label) => /^\d+$/.test(label)), ticks[1].join(" "));
  await click(page, "clear-readings");
});

test("the lab's exports read nothing and change nothing for unknown numbers", async () => {
  const page = german;
  await openLab(page);
  await click(page, "clear-readings").catch(() => {});
  await takeReadings(page, [{ voltage: 250, flux: 260, angle: 0 }]);
  const before = await tableRows(page);
  const answers = await page.evaluate(() => {
    const m = window.Module, text = (pointer) => m.UTF8ToString(pointer);
    const choice = m._kel_lab_coil_choice();
    for (const index of [-1, 3, 1000]) m._kel_lab_choose_coils(index);
    for (const row of [-1, 1, 1 << 30]) m._kel_lab_remove(row);
    return {
      choiceKept: m._kel_lab_coil_choice() === choice,
      values: [-1, 16, 99].map((row) => text(m._kel_lab_value(row))),
      notes: [-1, 16].map((row) => m._kel_lab_note(row)),
      rows: [-1, 1].map((row) => text(m._kel_lab_row(row))),
      pairs: [-1, 2].map((index) => text(m._kel_lab_school_pair(index))),
      plot: [[-1, 0], [2, 0], [2, 1]].map(([row, axis]) => m._kel_lab_plot(row, axis)),
      count: m._kel_lab_rows(),
    };
  });
  assert.deepEqual(answers, { choiceKept: true, values: ["", "", ""], notes: [0, 0], rows: ["", ""], pairs: ["", ""],
                              plot: [0, 0, 0], count: 1 });
  assert.deepEqual(await tableRows(page), before);
  await click(page, "clear-readings");
});

// Puts a setup link into the address, as a user pastes it, and waits until
// the page has taken it.
const goTo = (page, link) => page.evaluate((l) => new Promise((done) => {
  window.addEventListener("hashchange", () => setTimeout(done, 0), { once: true });
  location.hash = l;
}), link);

test("readings by compensation beside the circle's: the plates' rows, the method column, a series and an evaluation each", async () => {
  // 250 V and 1 mT: the forces balance at 93.8 V; 80 V bends the beam.
  const circle = { voltage: 250, flux: 260, angle: 0 };
  const csvOf = (edition, readings) => {
    let csv = native(["table", ...readings.flatMap((r) => ["--reading", r]), "--separator", edition.separator]);
    for (const [english, own] of [...edition.words, ...edition.methodWords]) csv = csv.replace(english, own);
    return csv;
  };
  const plateRowsShown = (page) => page.evaluate((ids) => ids.map((id) => {
    const row = document.getElementById(id);
    return !row.hidden && !row.previousElementSibling.hidden;
  }), PlateReadingIds);
  for (const [page, edition] of [[german, German], [english, English]]) {
    await openLab(page);
    await click(page, "clear-readings").catch(() => {});
    await goTo(page, "#v=1&U=250&B=260&lab=1");
    assert.deepEqual(await plateRowsShown(page), [false, false, false, false, false], "no plates, no plates' rows");
    await click(page, "take-reading");
    const circleOnly = await savedCsv(page);

    await goTo(page, "#v=1&U=250&B=200&UP=80&lab=1");
    assert.ok(await isOpen(page));
    assert.deepEqual(await plateRowsShown(page), [true, true, true, true, true], `${page.engine}: the plates' rows`);
    const sep = edition.separator;
    assert.deepEqual(await page.evaluate((ids) => ids.map((id) => document.getElementById(id).textContent), PlateReadingIds),
                     ["80 V", "8000 V/m", `93${sep}8 V`, edition.no, edition.notStraight]);
    assert.equal(await text(page, "reading-specific-charge"), edition.platesIn);
    assert.ok(await page.evaluate(() => document.getElementById("take-reading").disabled), "a bent beam gives no reading");

    await goTo(page, "#v=1&U=250&B=200&UP=94&lab=1");
    assert.equal(await text(page, "reading-straight"), edition.yes);
    assert.equal(await text(page, "reading-compensation-charge"), `1${sep}767 · 10¹¹ C/kg`);
    await click(page, "take-reading");
    const csv = csvOf(edition, [reading(circle), "250,0.001,0,94"]);
    const between = sep === "," ? ";" : ",";
    assert.deepEqual(await page.evaluate(() =>
      [...document.getElementById("readings").tHead.rows[0].cells].map((cell) => cell.textContent)), csv.split("\n")[0].split(between));
    assert.deepEqual(await tableRows(page), csv.split("\n").slice(1, 3).map((line) => line.split(between)));
    assert.deepEqual(await savedCsv(page), Buffer.concat([Bom, Buffer.from(csv)]), `${page.engine} ${sep}: the saved CSV`);
    const plot = await page.evaluate(() => window.kelmaritorPlot());
    assert.equal(plot.points.length, 1);
    assert.equal(plot.compensationPoints.length, 1);
    assert.equal(plot.compensationPoints[0][1], 500, "2U up");
    assert.equal(plot.line.length, 2);
    assert.equal(plot.compensationLine.length, 2);
    assert.ok(plot.legend, "the legend names the methods");
    const evaluation = await text(page, "evaluation");
    assert.ok(evaluation.startsWith(`${edition.circleMethod}:\n${edition.mean(1, "")}`), evaluation);
    assert.ok(evaluation.includes(`\n${edition.compensationMethod}:\n${edition.mean(1, `1${sep}767 · 10¹¹ C/kg`)}`), evaluation);

    // The compensation row removed: the table, the plot and the file of before.
    await click(page, "remove-reading");
    assert.deepEqual(await savedCsv(page), circleOnly);
    assert.equal(await page.evaluate(() => document.getElementById("readings").tHead.rows[0].cells.length), 6);
    const again = await page.evaluate(() => window.kelmaritorPlot());
    assert.deepEqual([again.compensationPoints, again.compensationLine, again.legend], [[], [], false]);
    await goTo(page, "#v=1&lab=1");
    assert.deepEqual(await plateRowsShown(page), [false, false, false, false, false]);
    await click(page, "clear-readings");
  }
});
