// The page in one browser engine (KELMARITOR_ENGINE, see engines.mjs): it
// loads from file:// without a word in the console, and keys and the pointer
// on its controls change the picture and the value boxes exactly as the
// native export tool says for the same settings. Under an English browser
// language the page shows the window's English texts, read from
// translations/kelmaritor_en.ts and tools/make_info_picture.cpp.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { firstLanguage, fullScreenLaidOut, openPage } from "./engines.mjs";
import { decodePng, differingPixels } from "./png.mjs";
import { information } from "../page/texts_source.mjs";

const nativeExport = process.env.KELMARITOR_NATIVE_EXPORT;
if (!nativeExport || !existsSync(nativeExport))
  throw new Error(`missing: '${nativeExport ?? ""}' (KELMARITOR_NATIVE_EXPORT names the native export tool)`);

const Start = { voltage: 250, flux: 160, angle: 0, viewX: 4, viewY: -20, width: 2, cube: true, axes: false,
                axisShown: [true, true, true] };

// The native tool's options for control settings.
function options(s) {
  return ["--voltage", String(s.voltage), "--flux", `${s.flux * 5}e-6`, "--angle", (s.angle / 10).toFixed(1),
          "--view-x", String(s.viewX), "--view-y", String(s.viewY)];
}

function frameOptions(s) {
  const axes = !s.axes ? "none" : ["x", "y", "z"].filter((a, i) => s.axisShown[i]).join(",");
  return [...options(s), "--cube", s.cube ? "on" : "off", "--axes", axes, "--beam-width", String(s.width)];
}

const folder = mkdtempSync(join(tmpdir(), "kelmaritor-page-"));

function nativeTexts(s, separator = ",") {
  const out = execFileSync(nativeExport, ["texts", ...options(s), "--separator", separator]).toString();
  return Object.fromEntries(out.trim().split("\n").map((line) => line.split("\t")));
}

function nativeFrame(s) {
  const file = join(folder, "native.png");
  execFileSync(nativeExport, ["frame", ...frameOptions(s), "--output", file]);
  return decodePng(readFileSync(file)).rgb;
}

let page, english;
const opened = [];  // every page opened, for its console and its requests at the end

// A page in a browser of its own with these preferred languages, as a user
// sets them (the first entry is the preferred one).
async function open(languages) {
  const p = await openPage({ languages });
  opened.push(p);
  return p;
}

// German makes the page German, with the decimal comma.
before(async () => { page = await open(["de-DE", "de"]); });

after(async () => {
  for (const p of opened) await p.close();
  rmSync(folder, { recursive: true, force: true });
});

// What the page shows: slider positions, switches, value boxes, and the
// canvas's pixels as RGB, read through the canvas's own PNG encoder (every
// alpha must be opaque).
async function shown(on = page) {
  const state = await on.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
      settings: {
        voltage: Number($("voltage").value), flux: Number($("flux").value), angle: Number($("angle").value),
        viewX: Number($("view-x").value), viewY: Number($("view-y").value),
        width: [1, 2, 3, 4, 5].find((w) => $(`beam-width-${w}`).checked),
        cube: $("cube").checked, axes: $("axes").checked,
        axisShown: ["axis-x", "axis-y", "axis-z"].map((id) => $(id).checked),
      },
      axisChecksVisible: ["axis-x", "axis-y", "axis-z"].map((id) => $(id).offsetParent !== null),
      texts: {
        voltage: $("voltage-text").value, "flux-density": $("flux-text").value, "gun-angle": $("angle-text").value,
        "view-x": $("view-x-text").value, "view-y": $("view-y-text").value,
      },
      png: $("picture").toDataURL("image/png"),
    };
  });
  const picture = decodePng(Buffer.from(state.png.slice(state.png.indexOf(",") + 1), "base64"));
  assert.equal(`${picture.width}x${picture.height}`, "600x600");
  assert.ok(picture.opaque, "every pixel of the canvas is opaque");
  return { ...state, rgb: picture.rgb };
}

// The page shows these settings, the native tool's texts for them (with the
// page's decimal separator) and, pixel for pixel, its frame.
async function expectShows(s, what, on = page, separator = ",") {
  const state = await shown(on);
  assert.deepEqual(state.settings, s, `${what}: the controls`);
  assert.deepEqual(state.axisChecksVisible, [s.axes, s.axes, s.axes], `${what}: the axis check boxes show with the axes`);
  assert.deepEqual(state.texts, nativeTexts(s, separator), `${what}: the value boxes`);
  assert.equal(differingPixels(state.rgb, nativeFrame(s)), 0, `${what}: pixels differ from the native frame`);
}

const work = () => page.evaluate(() => window.kelmaritorWork());

const press = (id, ...keys) => page.press(id, ...keys);

test("the page opens from file:// with the window's start", async () => {
  assert.equal(await page.title(), "Das Kelmaritor - bewegte Elektronen im Magnetfeld");
  const ids = await page.evaluate(() => {
    const kinds = {};
    for (const id of ["picture", "voltage", "flux", "angle", "view-x", "view-y", "voltage-text", "flux-text", "angle-text",
                      "view-x-text", "view-y-text", "axes", "axis-x", "axis-y", "axis-z", "cube", "beam-width-1",
                      "beam-width-2", "beam-width-3", "beam-width-4", "beam-width-5", "view-reset", "flux-zero",
                      "angle-zero", "info"]) {
      const e = document.getElementById(id);
      kinds[id] = e ? `${e.tagName.toLowerCase()}${e.type ? ":" + e.type : ""}` : "missing";
    }
    const picture = document.getElementById("picture");
    kinds.pictureSize = `${picture.width}x${picture.height} shown ${picture.clientWidth}x${picture.clientHeight}`;
    kinds.ranges = ["voltage", "flux", "angle", "view-x", "view-y"].map((id) => {
      const e = document.getElementById(id);
      return `${e.min}..${e.max}`;
    }).join(" ");
    return kinds;
  });
  assert.equal(ids.picture, "canvas");
  for (const id of ["voltage", "flux", "angle", "view-x", "view-y"]) assert.equal(ids[id], "input:range", id);
  for (const id of ["axes", "axis-x", "axis-y", "axis-z", "cube"]) assert.equal(ids[id], "input:checkbox", id);
  for (const w of [1, 2, 3, 4, 5]) assert.equal(ids[`beam-width-${w}`], "input:radio");
  for (const id of ["view-reset", "flux-zero", "angle-zero", "info"]) assert.equal(ids[id], "button:button", id);
  assert.equal(ids.pictureSize, "600x600 shown 600x600");
  assert.equal(ids.ranges, "10..400 -1000..1000 -900..900 -180..180 -180..180");
  await expectShows(Start, "start");
  // The window's first activation and its picture's first paint.
  assert.deepEqual(await work(), { rebuilds: 1, trajectories: 2, draws: 2 });
});

test("keys on the sliders and buttons: each change integrates once and draws once", async () => {
  const s = { ...Start };
  let before = await work();
  await press("voltage", "ArrowRight");
  s.voltage = 251;
  await expectShows(s, "voltage one step up");
  let now = await work();
  assert.deepEqual([now.trajectories - before.trajectories, now.draws - before.draws], [1, 1]);

  await press("voltage", "End", "PageUp", "ArrowUp");
  s.voltage = 394;
  await expectShows(s, "voltage at the end, a page and a step back");
  await press("voltage", "Home", "ArrowLeft");  // already at the start: nothing fires
  s.voltage = 10;
  await expectShows(s, "voltage at the start");

  await press("flux", "PageDown", "PageDown", "ArrowDown");
  s.flux = 171;
  await expectShows(s, "flux density up");
  await press("angle", "Home");
  s.angle = -900;
  await expectShows(s, "gun angle at -90");
  await press("angle", "PageDown", "ArrowRight");
  s.angle = -894;
  await expectShows(s, "gun angle a page and a step up");

  // "Null" by the space bar and by a click.
  before = await work();
  await press("flux-zero", "Space");
  s.flux = 0;
  await expectShows(s, "flux density reset");
  now = await work();
  assert.deepEqual([now.trajectories - before.trajectories, now.draws - before.draws], [1, 2],
                   "the reset rebuilds once and draws once more");
  await page.click("angle-zero");
  s.angle = 0;
  await expectShows(s, "gun angle reset");
  await press("flux", "End");
  s.flux = 1000;
  await expectShows(s, "flux density at the end");
});

test("the view: dragging the picture, its sliders and its reset never integrate", async () => {
  const s = { ...Start, voltage: 10, flux: 1000 };
  await expectShows({ ...s, voltage: 10, flux: 1000 }, "before the view changes");
  const before = await work();

  // A drag of 30 pixels right and 10 up, in many small movements.
  await page.drag([[308, 308], [338, 298, 17]]);
  s.viewX = 4 - 10;
  s.viewY = -20 + 30;
  await expectShows(s, "after a drag");
  // A drag beyond the end stops there; the way back turns back at once.
  await page.drag([[100, 500], [100, 10, 5], [100, 30, 2]]);
  s.viewX = -180 + 20;
  await expectShows(s, "after a drag beyond the end");
  // The right button turns nothing.
  await page.drag([[300, 300], [350, 350, 3]], "right");
  await expectShows(s, "after a right-button drag");

  await press("view-x", "ArrowDown", "ArrowDown", "PageDown");
  s.viewX += 7;
  await press("view-y", "Home");
  s.viewY = -180;
  await expectShows(s, "view by keys");
  await page.click("view-reset");
  s.viewX = 0;
  s.viewY = 0;
  await expectShows(s, "view reset");

  const now = await work();
  assert.equal(now.trajectories, before.trajectories, "a view change never integrates");
  assert.equal(now.rebuilds, before.rebuilds);
});

test("display switches and a pointer on a slider's track", async () => {
  const s = (await shown()).settings;
  const before = await work();
  await page.click("axes");
  s.axes = true;
  await expectShows(s, "coordinate system on");
  await page.click("axis-y");
  s.axisShown = [true, false, true];
  await expectShows(s, "without the y axis");
  await press("cube", "Space");
  s.cube = false;
  await expectShows(s, "cube off");
  await page.click("beam-width-4");
  s.width = 4;
  await expectShows(s, "beam width 4");
  await press("beam-width-4", "ArrowRight");  // the next radio button of the group
  s.width = 5;
  await expectShows(s, "beam width 5");
  await page.click("axes");
  s.axes = false;
  await expectShows(s, "coordinate system off, each axis keeps its state");
  const now = await work();
  assert.equal(now.trajectories, before.trajectories, "a display change never integrates");
  assert.equal(now.draws - before.draws, 6);

  // A click on the voltage slider's track moves it there: one input event.
  const box = await page.box("voltage");
  await page.clickAt(box.x + box.width * 0.75, box.y + box.height / 2);
  const voltage = (await shown()).settings.voltage;
  assert.ok(voltage > 250 && voltage < 400, `the click put the slider at ${voltage}`);
  s.voltage = voltage;
  await expectShows(s, "voltage by a click on the track");
});

test("Tab walks the controls in the window's order", async () => {
  await page.focus("view-x");
  const order = ["view-x"];
  for (let i = 0; i < 24; ++i) {
    await page.key("Tab");
    order.push(await page.evaluate(() => document.activeElement?.id ?? ""));
  }
  // The axis boxes are hidden while the coordinate system is off; of the
  // radio buttons only the chosen one is a stop; the electron's controls but
  // its check box are off while it is hidden. "Messen" stands under the
  // parameters, the button bar having no room for it, and comes after the
  // bar's buttons, as in the window; saving and copying the picture and
  // copying the link follow it. The view's read-only value boxes are no
  // stops; those of U, B and the angle take typed values, each before its slider.
  // The plates' group follows the parameters.
  const width = (await shown()).settings.width;
  assert.deepEqual(order, ["view-x", "view-y", "view-reset", "axes", "marks", "cube", `beam-width-${width}`,
                           "voltage-text", "voltage", "flux-text", "flux", "angle-text", "angle", "angle-zero",
                           "flux-zero", "plates", "plate-voltage", "plate-voltage-zero", "info", "full-screen",
                           "electron", "measure",
                           "save-picture", "copy-picture", "copy-link"]);
});

// The focus that Tab brings shows as a yellow frame with black inside it
// around a slider, a check box and a button, on the screen's pixels; a
// click on a check box shows none.
test("the keyboard's focus shows as a yellow frame", async (t) => {
  const FocusYellow = [255, 210, 0];
  const yellowAround = async (id) => {
    const b = await page.box(id);
    const shot = await page.screenshot({ x: Math.max(0, Math.floor(b.x) - 6), y: Math.max(0, Math.floor(b.y) - 6),
                                         width: Math.ceil(b.width) + 12, height: Math.ceil(b.height) + 12 });
    let yellow = 0;
    for (let i = 0; i < shot.width * shot.height; ++i)
      if (FocusYellow.every((c, k) => Math.abs(shot.rgb[3 * i + k] - c) <= 8)) ++yellow;
    return yellow;
  };
  for (const [from, id] of [["view-reset", "axes"], ["angle", "angle-zero"], ["angle-text", "angle"], ["info", "full-screen"]]) {
    await page.focus(from);
    await page.key("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), id);
    // The plates' group lies under the designed window's height: walking the
    // Tab order before may have scrolled the page down to it.
    await page.evaluate(() => window.scrollTo(0, 0));
    // Firefox driven headless gives its window no focus of the system's, so
    // that nothing in it matches :focus.
    if (!(await page.evaluate(() => document.activeElement.matches(":focus"))))
      return skipped(t, "the browser's window has no focus: nothing matches :focus");
    const style = await page.evaluate((i) => {
      const s = getComputedStyle(document.getElementById(i));
      return [s.outlineStyle, s.outlineWidth, s.outlineColor];
    }, id);
    assert.deepEqual(style, ["solid", "3px", "rgb(255, 210, 0)"], id);
    const b = await page.box(id);
    assert.ok(await yellowAround(id) >= 2 * (b.width + b.height), `${id}: the frame on the screen`);
  }
  await page.click("cube");
  await page.click("cube");
  assert.equal(await page.evaluate(() => document.activeElement.id), "cube");
  assert.equal(await yellowAround("cube"), 0, "no frame after a click");
});

test("the information page is text, shown over the picture and closed again", async () => {
  await page.click("info");
  const open = await page.evaluate(() => ({
    visible: document.getElementById("info-page").offsetParent !== null,
    text: document.getElementById("info-page").innerText,
    button: document.getElementById("info").textContent,
  }));
  assert.ok(open.visible);
  assert.match(open.text, /Helm\u00adholtz-Spulen\u00adpaar|Helmholtz-Spulenpaar/);
  assert.match(open.text, /Zenti\u00admeter\u00adskala|Zentimeterskala/);
  // The electron, its arrows and the lab with its keys.
  for (const words of [/Elek\u00ad?tron zeigen/, /v, B und F/, /Strg\+M/, /Strg\+S/, /Strg\+C/, /Link kopieren/])
    assert.match(open.text, words);
  assert.equal(open.button, "Weiter");
  await press("info", "Space");
  assert.equal(await page.evaluate(() => document.getElementById("info-page").offsetParent), null);
});

// The window's texts from translations/kelmaritor_en.ts, German source and
// English translation, compared without blanks around them and with no-break
// spaces as blanks.
const plain = (text) => text.replace(/\u00a0/g, " ").trim();
const xmlText = (text) => text.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"')
  .replace(/&apos;/g, "'").replace(/&amp;/g, "&");
const windowTexts = [...readFileSync(new URL("../../translations/kelmaritor_en.ts", import.meta.url), "utf8")
  .matchAll(/<source>(.*?)<\/source>\s*<translation>(.*?)<\/translation>/gs)]
  .map((m) => [plain(xmlText(m[1])), plain(xmlText(m[2]))]);
// The page's two tooltips are parts of the window's longer descriptions.
const Tooltips = [
  ["Ziehen mit gedrückter linker Maustaste dreht die Ansicht, ein Grad je Pixel",
   "Dragging with the left mouse button held turns the view, one degree per pixel"],
  ["Setzt beide Drehungen der Ansicht auf 0 Grad", "Sets both turns of the view to 0 degrees"],
];
// The information page's heading is the program's name in both.
const English = new Map([...windowTexts, ...Tooltips, ["Kelmaritor", "Kelmaritor"]]);
const englishFor = (german) => English.get(german) ?? `(no English text for '${german}')`;

// The English information page's paragraphs from resources/information.txt,
// "|" being where a word may break.
const EnglishParagraphs = information("page").en.map((p) => p.replace(/\|/g, "\u00ad"));

// Every text of the page but the script's, where it stands: the title, text
// in the markup, aria-labels and tooltips; the information page's paragraphs
// as markup of their own.
function pageTexts(on) {
  return on.evaluate(() => {
    const items = [{ where: "title", text: document.title }];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
      acceptNode: (n) => (n.nodeName === "SCRIPT" ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT),
    });
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        const element = node.parentElement;
        if (!node.nodeValue.trim() || element.closest("#info-page p")) continue;
        items.push({ where: `text in ${element.closest("[id]").id} ${element.tagName.toLowerCase()}`, text: node.nodeValue });
      } else {
        for (const name of ["aria-label", "title"])
          if (node.hasAttribute(name)) items.push({ where: `${node.id || node.tagName} ${name}`, text: node.getAttribute(name) });
      }
    }
    return { lang: document.documentElement.lang, items,
             information: [...document.querySelectorAll("#info-page p")].map((p) => p.innerHTML) };
  });
}

// A part of a check that this engine's driver cannot make, said in the
// test's output.
const skipped = (t, why) => t.diagnostic(`${page.engine}: skipped: ${why}`);

const valueTexts = (on) => on.evaluate(() =>
  ["voltage", "flux", "angle", "view-x", "view-y"].map((id) => document.getElementById(id).getAttribute("aria-valuetext")));

test("under English every text, name and tooltip is the window's English, with the decimal point", async (t) => {
  for (const [german, english] of Tooltips)
    assert.ok(windowTexts.some(([source, translation]) => source.includes(german) && translation.includes(english)),
              `'${english}' is part of one of the window's descriptions`);
  english = await open(["en-US", "en"]);
  const germanTexts = await pageTexts(page), englishTexts = await pageTexts(english);
  assert.deepEqual([germanTexts.lang, englishTexts.lang], ["de", "en"], "<html lang>");
  assert.deepEqual(englishTexts.items.map((i) => `${i.where}: ${plain(i.text)}`),
                   germanTexts.items.map((i) => `${i.where}: ${englishFor(plain(i.text))}`));
  assert.equal(englishTexts.items[0].text, "Kelmaritor – moving electrons in a magnetic field");
  // No German text is left anywhere, the information text included.
  const germanOnly = new Set(germanTexts.items.map((i) => plain(i.text)).filter((t) => englishFor(t) !== t));
  assert.ok(germanOnly.size > 30);
  // Every text node and attribute value outside the scripts.
  const everything = await english.evaluate(() => {
    const found = [document.title];
    for (const element of document.body.querySelectorAll("*:not(script)")) {
      for (const attribute of element.attributes) found.push(attribute.value);
      for (const child of element.childNodes) if (child.nodeType === Node.TEXT_NODE) found.push(child.nodeValue);
    }
    return found.join("\n");
  });
  const standsIn = (text, where) =>
    new RegExp(`(^|\\P{L})${text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}($|\\P{L})`, "u").test(where);
  assert.deepEqual([...germanOnly].filter((t) => standsIn(t, everything)), []);
  assert.deepEqual(englishTexts.information, EnglishParagraphs);

  // What assistive technology hears: role, name and description of every
  // node of the accessibility tree.
  const germanNames = await page.accessibleNames(), englishNames = await english.accessibleNames();
  if (typeof germanNames === "string") skipped(t, germanNames);
  else assert.deepEqual(englishNames.map((n) => `${n.role}: ${plain(n.name)} | ${plain(n.description)}`),
                   germanNames.map((n) => `${n.role}: ${n.name && englishFor(plain(n.name))} | ${n.description && englishFor(plain(n.description))}`));

  // The same picture and the value boxes with a point; a slider reads in English units.
  await expectShows(Start, "English start", english, ".");
  await english.press("flux", "PageUp");
  await expectShows({ ...Start, flux: 155 }, "English flux density a page down", english, ".");
  assert.deepEqual(await valueTexts(english), ["250 volts", "0.000775 tesla", "0 degrees", "4 degrees", "-20 degrees"]);
  for (const [i, unit] of [" Volt", " Tesla", " Grad", " Grad", " Grad"].entries())
    assert.ok((await valueTexts(page))[i].endsWith(unit), `the German ${unit}`);

  // "Info" opens the English information page, "Continue" closes it.
  const infoButton = () => english.evaluate(() => [document.getElementById("info").textContent,
                                                   document.getElementById("info-page").offsetParent !== null]);
  await english.click("info");
  assert.deepEqual(await infoButton(), ["Continue", true]);
  await english.click("info");
  assert.deepEqual(await infoButton(), ["Info", false]);
});

test("the browser's first preferred language chooses the page's", async () => {
  const chosen = {};
  for (const languages of ["en", "en-GB,de-DE", "en-AU", "de-DE,en-US", "fr-FR,en", "es", "de-CH"]) {
    const probe = await openPage({ languages: languages.split(",") });
    try {
      chosen[languages] = await probe.evaluate(() => `${navigator.languages[0]}: ${document.documentElement.lang} ` +
                                                     `${document.getElementById("flux-zero").textContent}`);
      assert.deepEqual(await probe.consoleErrors(), [], languages);
      assert.deepEqual(await probe.requests(), [], languages);
    } finally {
      await probe.close();
    }
  }
  const expected = { "en": "en Zero", "en-GB,de-DE": "en Zero", "en-AU": "en Zero", "de-DE,en-US": "de Null",
                     "fr-FR,en": "de Null", "es": "de Null", "de-CH": "de Null" };
  assert.deepEqual(chosen, Object.fromEntries(Object.entries(expected).map(([languages, page]) =>
    [languages, `${firstLanguage(languages.split(","))}: ${page}`])));
});

// Numbers from the page that name no value box or control read nothing and
// change nothing (kel_text once read past the five texts).
test("unknown numbers for texts and controls read and change nothing", async () => {
  const before = await work();
  const read = await page.evaluate(() => {
    const texts = [-1, 5, 99, 2147483647, -2147483648].map((box) => Module.UTF8ToString(Module._kel_text(box)));
    // 11 and 12 are the plates' voltage and switch; 13 is the first number of none.
    Module._kel_set(13, 7);
    Module._kel_set(-1, 7);
    return { texts, settings: [13, -1, 1000].map((control) => Module._kel_setting(control)) };
  });
  assert.deepEqual(read, { texts: ["", "", "", "", ""], settings: [0, 0, 0] });
  assert.deepEqual(await work(), before);
});

// The picture at the size the browser window gives it, at device pixel ratios
// 1, 1.5 and 2, in a landscape and a portrait window: the largest square that
// fits beside or above the controls, its canvas its CSS size times the ratio,
// equal pixel for pixel to the native frame of that size both in the canvas
// and on the screen (one canvas pixel per device pixel). Full screen shows it
// alone, the largest square, centred. Afterwards the designed 600 again.
// The browser dispatches a resize before the animation frames of the next
// rendering: after two of them the page has laid itself out anew.
// The landscape window at ratio 1.5; at ratio 1 where the engine cannot set
// that.
async function largerPicture(t) {
  const set = await page.setViewport({ width: 1366, height: 768, ratio: 1.5 });
  if (set === true) return;
  skipped(t, `ratio 1.5: ${set}; at ratio 1 instead`);
  assert.equal(await page.setViewport({ width: 1366, height: 768, ratio: 1 }), true);
}
const resized = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

test("the picture takes the browser window's room at every pixel ratio", async (t) => {
  await page.evaluate(() => { if (!document.getElementById("axes").checked) document.getElementById("axes").click(); });
  for (const [id, value] of [["flux", -420], ["view-x", -63], ["view-y", 141]])
    await page.evaluate((i, v) => {
      const e = document.getElementById(i);
      e.value = String(v);
      e.dispatchEvent(new Event("input", { bubbles: true }));
    }, id, value);
  await page.click("beam-width-3");
  const s = (await shown()).settings;  // whatever the tests before left of the rest
  assert.deepEqual([s.axes, s.flux, s.viewX, s.viewY, s.width], [true, -420, -63, 141, 3]);
  const nativeAt = (side) => {
    const file = join(folder, `native-${side}.png`);
    execFileSync(nativeExport, ["frame", ...frameOptions(s), "--size", String(side), "--output", file]);
    return decodePng(readFileSync(file));
  };
  // At the page's top, the picture on the screen whatever the focus scrolled to.
  const seen = async (on = page) => on.evaluate(() => {
    window.scrollTo(0, 0);
    const canvas = document.getElementById("picture");
    const box = canvas.getBoundingClientRect(), side = document.getElementById("side").getBoundingClientRect();
    return { ratio: window.devicePixelRatio, pixels: canvas.width, height: canvas.height, left: box.left, top: box.top,
             css: box.width, cssHeight: box.height, sideLeft: side.left, sideTop: side.top,
             width: document.documentElement.clientWidth, innerHeight: document.documentElement.clientHeight,
             pinnedTall: document.body.classList.contains("pinned") ? document.getElementById("parameter-group").offsetHeight : 0,
             png: canvas.toDataURL("image/png") };
  });
  for (const ratio of [1, 1.5, 2]) {
    for (const [width, height] of [[1366, 768], [768, 1024]]) {
      const what = `${width} x ${height} at ratio ${ratio}`;
      // An engine whose pixel ratio is fixed when it starts shows a whole
      // ratio in a browser of its own, with the same settings.
      let on = page;
      const set = await page.setViewport({ width, height, ratio });
      if (set !== true) {
        if (!Number.isInteger(ratio)) {
          skipped(t, `${what}: ${set}`);
          continue;
        }
        on = await openPage({ width, height, ratio });
        await on.evaluate((settings) => {
          const $ = (id) => document.getElementById(id);
          if (settings.axes) $("axes").click();
          ["axis-x", "axis-y", "axis-z"].forEach((id, i) => { if ($(id).checked !== settings.axisShown[i]) $(id).click(); });
          if ($("cube").checked !== settings.cube) $("cube").click();
          for (const [id, value] of [["voltage", settings.voltage], ["flux", settings.flux], ["angle", settings.angle],
                                     ["view-x", settings.viewX], ["view-y", settings.viewY]]) {
            $(id).value = String(value);
            $(id).dispatchEvent(new Event("input", { bubbles: true }));
          }
          $(`beam-width-${settings.width}`).click();
        }, s);
      }
      await on.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const v = await seen(on);
      assert.equal(v.css, v.cssHeight, `${what}: square`);
      assert.equal(v.pixels, Math.round(v.css * ratio), `${what}: canvas pixels are CSS pixels times the ratio`);
      assert.equal(v.height, v.pixels);
      const portrait = height > width;
      // Upright, the sliders pinned under the picture and 128 pixels left
      // under them for the lab's take button.
      const room = portrait ? Math.min(v.width - 34, v.innerHeight - (v.pinnedTall ? 128 + 34 + 8 + v.pinnedTall : 97))
                            : Math.min(v.width - 418, v.innerHeight - 97);
      assert.ok(v.css <= room && v.css > room - 32, `${what}: ${v.css} is the largest square within ${room}`);
      assert.ok(portrait ? v.sideTop >= v.top + v.css : v.sideLeft >= v.left + v.css, `${what}: the controls beside or below`);
      const native = nativeAt(v.pixels);
      const canvas = decodePng(Buffer.from(v.png.slice(v.png.indexOf(",") + 1), "base64"));
      assert.equal(differingPixels(canvas.rgb, native.rgb), 0, `${what}: the canvas differs from frame --size ${v.pixels}`);
      const screen = await on.screenshot({ x: v.left, y: v.top, width: v.css, height: v.css });
      assert.equal(`${screen.width}x${screen.height}`, `${v.pixels}x${v.pixels}`, `${what}: the screenshot's size`);
      assert.equal(differingPixels(screen.rgb, native.rgb), 0, `${what}: the screen differs from frame --size ${v.pixels}`);
      if (on !== page) {
        assert.deepEqual([await on.consoleErrors(), await on.requests()], [[], []], `${what}: console and network`);
        await on.close();
      }
    }
  }
  // Full screen at ratio 1.5 (where the engine can set it) in the landscape window.
  await largerPicture(t);
  const fullScreen = page.fullScreen();
  if (fullScreen !== true) skipped(t, `full screen: ${fullScreen}`);
  else {
    await page.click("full-screen");
    await fullScreenLaidOut(page);
    const full = await seen();
    // The room above the line of values.
    const line = await page.evaluate(() => document.getElementById("full-screen-values").offsetHeight);
    const fullRoom = Math.min(full.width, full.innerHeight - line);
    assert.ok(line > 0 && full.css <= fullRoom && full.css > fullRoom - 32, `full screen: ${full.css} within ${fullRoom}`);
    assert.ok(Math.abs(full.left + full.css / 2 - full.width / 2) <= 8, "full screen: centred");
    assert.equal(await page.evaluate(() => document.getElementById("side").offsetParent), null, "full screen: alone");
    assert.equal(differingPixels(decodePng(Buffer.from(full.png.slice(full.png.indexOf(",") + 1), "base64")).rgb,
                                 nativeAt(full.pixels).rgb), 0, "full screen: the canvas");
    await page.evaluate(() => document.exitFullscreen());
    await page.waitFor(() => !document.body.classList.contains("full-screen"));
  }

  await page.setViewport({ width: 1018, height: 697, ratio: 1 });
  await page.waitFor(() => document.getElementById("picture").width === 600);
  const back = await seen();
  assert.deepEqual([back.left, back.top, back.css, back.pixels, back.sideLeft, back.sideTop], [8, 8, 600, 600, 632, 8]);
  await page.click("beam-width-2");
  for (const id of ["view-reset", "flux-zero"]) await page.click(id);
  await page.evaluate(() => {
    const flux = document.getElementById("flux");
    flux.value = "160";
    flux.dispatchEvent(new Event("input", { bubbles: true }));
    document.getElementById("axes").click();
    for (const [id, v] of [["view-x", 4], ["view-y", -20]]) {
      const e = document.getElementById(id);
      e.value = String(v);
      e.dispatchEvent(new Event("input", { bubbles: true }));
    }
  });
  const restored = (await shown()).settings;
  assert.deepEqual([restored.axes, restored.flux, restored.viewX, restored.viewY, restored.width],
                   [false, 160, 4, -20, 2]);
});

// The moving electron and the arrows v, B and F at it: offered while the
// electron is shown, ticking at the window's pace, and, paused at a sample,
// the canvas equal to the native frame with the electron at that sample and
// those arrows, also at another picture size and after a turn of the view.
const electron = (on = page) => on.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  return {
    shown: $("electron").checked,
    offered: ["arrow-v", "arrow-b", "arrow-f", "electron-pause", "electron-speed"].map((id) => !$(id).disabled),
    arrows: ["arrow-v", "arrow-b", "arrow-f"].map((id) => $(id).checked),
    pause: $("electron-pause").textContent, speed: $("electron-speed").value,
    model: [0, 1, 2, 3, 4, 5, 6].map((what) => Module._kel_electron(what)),
  };
});

async function canvasAgrees(s, sample, arrows, what) {
  const state = await page.evaluate(() => {
    const canvas = document.getElementById("picture");
    return { side: canvas.width, png: canvas.toDataURL("image/png") };
  });
  const file = join(folder, "native-electron.png");
  const nativeAt = (list) => {
    execFileSync(nativeExport, ["frame", ...frameOptions(s), "--electron", String(sample), "--arrows", list,
                                "--size", String(state.side), "--output", file]);
    return decodePng(readFileSync(file)).rgb;
  };
  const native = nativeAt(arrows);
  const canvas = decodePng(Buffer.from(state.png.slice(state.png.indexOf(",") + 1), "base64")).rgb;
  assert.equal(differingPixels(canvas, native), 0, `${what}: the canvas differs from the native frame`);
  if (arrows !== "none") assert.ok(differingPixels(native, nativeAt("none")) > 0, `${what}: the arrows show`);
}

async function setArrows(wanted) {
  for (const [i, id] of ["arrow-v", "arrow-b", "arrow-f"].entries())
    if ((await electron()).arrows[i] !== wanted[i]) await page.click(id);
}

test("the moving electron with the arrows v, B and F", async (t) => {
  const s = (await shown()).settings;
  // Hidden at start: nothing of it is offered, a click on an arrow does nothing.
  assert.deepEqual(await electron(), { shown: false, offered: [false, false, false, false, false],
                                       arrows: [false, false, false], pause: "Pause", speed: "1",
                                       model: [0, 1, 1, 1, 0, 0, 0] });
  await page.click("arrow-f");
  assert.deepEqual((await electron()).model.slice(4), [0, 0, 0], "a disabled arrow switches nothing");

  // Shown, it starts at the muzzle and moves six samples a tick, a tick
  // every 20 ms of the animation frames' time, never faster.
  await page.click("electron");
  const pace = await page.evaluate(async () => {
    const t0 = performance.now(), s0 = Module._kel_electron(3);
    await new Promise((done) => setTimeout(done, 1000));
    return { elapsed: performance.now() - t0, s0, s1: Module._kel_electron(3) };
  });
  const ticks = (pace.s1 - pace.s0) / 6;
  assert.ok(Number.isInteger(ticks) && ticks >= 1 && ticks <= pace.elapsed / 20 + 3,
            `moved ${pace.s1 - pace.s0} samples in ${pace.elapsed.toFixed(0)} ms`);
  let e = await electron();
  assert.deepEqual([e.shown, e.offered, e.pause], [true, [true, true, true, true, true], "Pause"]);

  // 16 times as fast, then paused: it stands, and nothing is drawn any more.
  await page.select("electron-speed", "16");
  const before16 = (await electron()).model[3];
  await page.waitFor((from) => Module._kel_electron(3) !== from, [before16], 5000);
  const after16 = (await electron()).model[3];
  assert.equal((after16 - before16) % 96, 0, `16x moves 96 samples a tick: ${before16} to ${after16}`);
  await page.click("electron-pause");
  e = await electron();
  assert.deepEqual([e.pause, e.speed, e.model[1], e.model[2]], ["Start", "16", 0, 16]);
  const sample = e.model[3], draws = (await work()).draws;
  await new Promise((done) => setTimeout(done, 200));
  assert.equal((await electron()).model[3], sample, "paused, the electron stands");
  assert.equal((await work()).draws, draws, "paused, nothing is drawn");

  // Each set of arrows at the paused electron, as the native tool draws it.
  for (const [wanted, list] of [[[true, false, false], "v"], [[false, true, false], "b"], [[false, false, true], "f"],
                                [[true, false, true], "v,f"], [[true, true, true], "all"], [[false, false, false], "none"]]) {
    await setArrows(wanted);
    assert.deepEqual((await electron()).model.slice(3), [sample, ...wanted.map(Number)], list);
    await canvasAgrees(s, sample, list, `arrows ${list} at sample ${sample}`);
  }
  // The arrows follow the view while the electron is paused.
  await setArrows([true, true, true]);
  await press("view-y", "PageDown", "PageDown");
  s.viewY += 10;
  await canvasAgrees(s, sample, "all", "after a turn of the view");
  // At another picture size.
  await largerPicture(t);
  await page.waitFor(() => document.getElementById("picture").width !== 600);
  await canvasAgrees(s, sample, "all", "at ratio 1.5");
  await page.setViewport({ width: 1018, height: 697, ratio: 1 });
  await page.waitFor(() => document.getElementById("picture").width === 600);
  await canvasAgrees(s, sample, "all", "back at 600");

  // Hidden, the arrows keep their switches but are not offered, and the
  // picture is the one without the electron; played again, it moves on.
  await page.click("electron-pause");
  await page.click("electron");
  e = await electron();
  assert.deepEqual([e.shown, e.offered, e.arrows], [false, [false, false, false, false, false], [true, true, true]]);
  await expectShows(s, "electron hidden");
  await page.click("electron");
  await setArrows([false, false, false]);
  await page.select("electron-speed", "1");
  await page.click("electron");
  await press("view-y", "PageUp", "PageUp");
  s.viewY -= 10;
  await expectShows(s, "electron hidden again");

  // The English page speaks the window's English for the electron's controls.
  const labels = (on) => on.evaluate(() => [document.getElementById("electron").parentElement.textContent.trim(),
                                            document.querySelector("label[for=electron-speed]").textContent,
                                            document.getElementById("electron-pause").textContent]);
  assert.deepEqual(await labels(page), ["Elektron zeigen", "Tempo", "Pause"]);
  assert.deepEqual(await labels(english), ["Show electron", "Speed", "Pause"]);
  await english.click("electron");
  await english.click("electron-pause");
  assert.deepEqual((await labels(english))[2], "Play");
  await english.click("electron");
});

test("nothing in the console, nothing from the network", async () => {
  for (const p of opened) {
    assert.deepEqual(await p.consoleErrors(), []);
    assert.deepEqual(await p.requests(), []);
  }
});
