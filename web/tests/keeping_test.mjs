// What the page keeps, in one browser engine (KELMARITOR_ENGINE, see
// engines.mjs): readings taken survive a reload, a tampered stored table is
// refused with a note and the page starts clean, "Tabelle leeren" asks only
// while readings are neither saved nor copied; and numbers typed into the
// value boxes of U, B and the angle, a table of good and bad entries in
// German and English.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage } from "./engines.mjs";

const ReadyTimeout = 120000;

async function reload(page) {
  if (page.puppeteerPage) {
    await page.puppeteerPage.reload({ waitUntil: "domcontentloaded" });
  } else {
    await page.evaluate(() => { document.body.dataset.ready = "0"; setTimeout(() => location.reload(), 0); });
    await new Promise((done) => setTimeout(done, 1000));
  }
  await page.waitFor(() => document.body !== null && document.body.dataset.ready === "1", [], ReadyTimeout);
}

const rows = (page) => page.evaluate(() =>
  [...document.querySelectorAll("#readings tbody tr")].map((tr) => [...tr.cells].map((td) => td.textContent).join("|")));
// A button of the lab's panel, which may lie beyond the viewport's scroll.
const push = (page, id) => page.evaluate((i) => document.getElementById(i).click(), id);
const shown = (page, id) => page.evaluate((i) => !document.getElementById(i).hidden, id);

// Types `text` into a value box and presses Enter.
async function type(page, id, text) {
  await page.evaluate((i, t) => {
    const box = document.getElementById(i);
    box.focus();
    box.value = t;
  }, id, text);
  await page.key("Enter");
}

async function takeAt(page, voltage, flux) {
  await type(page, "voltage-text", voltage);
  await type(page, "flux-text", flux);
  await push(page, "take-reading");
}

test("readings survive a reload; a tampered table is refused; clearing asks while unsaved", async () => {
  const page = await openPage({ languages: ["de-DE", "de"] });
  try {
    await page.evaluate(() => localStorage.clear());
    await push(page, "measure");
    await takeAt(page, "250", "0,8 mT");
    await takeAt(page, "300", "1,4 mT");
    await takeAt(page, "200", "0,0012");
    const before = await rows(page);
    assert.equal(before.length, 3);
    const evaluation = await page.evaluate(() => document.getElementById("evaluation").textContent);

    await reload(page);
    await push(page, "measure");
    assert.deepEqual(await rows(page), before);
    assert.equal(await page.evaluate(() => document.getElementById("evaluation").textContent), evaluation);

    // Unsaved: asked; kept on "Behalten".
    await push(page, "clear-readings");
    assert.ok(await shown(page, "clear-question"));
    await push(page, "clear-no");
    assert.equal((await rows(page)).length, 3);
    assert.ok(!(await shown(page, "clear-question")));
    // Saved as CSV: emptied at once.
    await push(page, "save-csv");
    await push(page, "clear-readings");
    assert.ok(!(await shown(page, "clear-question")));
    assert.equal((await rows(page)).length, 0);
    // Unsaved again, "Tabelle leeren": emptied.
    await takeAt(page, "250", "0,8 mT");
    await push(page, "clear-readings");
    await push(page, "clear-yes");
    assert.equal((await rows(page)).length, 0);

    // A stored table changed by hand: refused, said, the page starts clean.
    await takeAt(page, "250", "0,8 mT");
    await page.evaluate(() => {
      const key = window.kelmaritorKeeping().key;
      localStorage.setItem(key, localStorage.getItem(key).replace("\n250;", "\n900;"));
    });
    await reload(page);
    await push(page, "measure");
    assert.equal((await rows(page)).length, 0);
    const note = await page.evaluate(() => document.getElementById("lab-message").textContent);
    assert.equal(note, "Die im Browser gespeicherte Messwerttabelle wurde nicht übernommen " +
                       "(Zeile 4: „U“ ist kein Wert, den das Labor messen kann); die Tabelle beginnt leer.");
    assert.equal(await page.evaluate(() => localStorage.getItem(window.kelmaritorKeeping().key)), null);
    // WebKit's driver gathers the console's errors from the first load only.
    if (page.puppeteerPage) assert.deepEqual(await page.consoleErrors(), []);
  } finally {
    await page.close();
  }
});

const Entries = [
  // box, typed ("," the separator), slider after Enter or null, the box's text after, German and English message
  ["voltage-text", "300", 300, "300"],
  ["voltage-text", "123,5 V", 124, "124"],
  ["voltage-text", "401", null, "401", "„401“ liegt außerhalb des Bereichs. Erlaubt: U von 10 bis 400 V.",
   "“401” is out of range. Allowed: U from 10 to 400 V."],
  ["flux-text", "1,2 mT", 240, "0,0012"],
  ["flux-text", "5E-6", 1, "5E-6"],
  ["flux-text", "1,2 µT", null, "1,2 µT",
   "„1,2 µT“ ist keine Zahl. Erlaubt: B von -0,005 bis 0,005 T oder von -5 bis 5 mT, etwa „1,2 mT“.",
   "“1.2 µT” is no number. Allowed: B from -0.005 to 0.005 T or from -5 to 5 mT, e.g. “1.2 mT”."],
  ["angle-text", "-45°", -450, "-45"],
  ["angle-text", "zwölf", null, "zwölf", "„zwölf“ ist keine Zahl. Erlaubt: Winkel von -90 bis 90 Grad.",
   "“zwölf” is no number. Allowed: angle from -90 to 90 degrees."],
];
const Sliders = { "voltage-text": "voltage", "flux-text": "flux", "angle-text": "angle" };

for (const english of [false, true]) {
  test(`typed values, ${english ? "English" : "German"}`, async () => {
    const page = await openPage({ languages: english ? ["en-US", "en"] : ["de-DE", "de"] });
    const local = (text) => (english ? text.replace(/(?<=\d),(?=\d)/g, ".") : text);
    try {
      for (const [box, typed, position, after, german, inEnglish] of Entries) {
        const slider = Sliders[box];
        const before = await page.evaluate((s) => Number(document.getElementById(s).value), slider);
        await type(page, box, local(typed));
        const state = await page.evaluate((b, s) => ({
          position: Number(document.getElementById(s).value), text: document.getElementById(b).value,
          invalid: document.getElementById(b).getAttribute("aria-invalid") === "true",
          message: document.getElementById("typed-message").hidden ? null : document.getElementById("typed-message").textContent,
        }), box, slider);
        assert.equal(state.position, position ?? before, `${box} ${typed}`);
        assert.equal(state.text, local(after), `${box} ${typed}`);
        assert.equal(state.invalid, german !== undefined, `${box} ${typed}`);
        assert.equal(state.message, german === undefined ? null : (english ? inEnglish : german), `${box} ${typed}`);
        // Leaving the box: the slider's text, unmarked. Firefox driven
        // headless gives its window no focus of the system's, so no blur.
        await page.focus("voltage");
        if (page.engine !== "firefox") {
          assert.equal(await page.evaluate(() => document.getElementById("typed-message").hidden), true);
          assert.equal(await page.evaluate((b) => document.getElementById(b).getAttribute("aria-invalid"), box), null);
        }
      }
      assert.deepEqual(await page.consoleErrors(), []);
    } finally {
      await page.close();
    }
  });
}
