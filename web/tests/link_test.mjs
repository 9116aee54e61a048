// The setup as a link in one browser engine (KELMARITOR_ENGINE, see
// engines.mjs): a page opened with a link shows, pixel for pixel, the
// picture kelmaritor-export draws with --setup and the same link; the
// address follows the controls without a history entry per step; a link
// typed into the address applies; a refused link changes nothing and says
// why; copy-link copies the address. Every engine writes the same link for
// the same steps and opens it to the native picture, so a link copied in one
// engine opens the same apparatus in the others and in the tool.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { openPage } from "./engines.mjs";
import { decodePng, differingPixels } from "./png.mjs";

const nativeExport = process.env.KELMARITOR_NATIVE_EXPORT;
if (!nativeExport || !existsSync(nativeExport))
  throw new Error(`missing: '${nativeExport ?? ""}' (KELMARITOR_NATIVE_EXPORT names the native export tool)`);

const folder = mkdtempSync(join(tmpdir(), "kelmaritor-link-"));

// The native picture for a link, `side` pixels square.
function nativeFrame(link, side) {
  const file = join(folder, "native.png");
  execFileSync(nativeExport, ["frame", "--setup", link, "--size", String(side), "--output", file]);
  return decodePng(readFileSync(file));
}

// The start apparatus as the page writes it.
const StartLink =
  "#v=1&U=250&B=160&phi=0&vx=4&vy=-20&w=2&cube=1&axes=0&x=1&y=1&z=1&marks=0&arrowv=0&arrowB=0&arrowF=0&N=130&R=150";
// Every key, other values than at start, the diameter marks and a pair of one's own.
const FullLink =
  "#v=1&U=300&B=-240&phi=255&vx=-30&vy=70&w=4&cube=0&axes=1&x=1&y=0&z=1&marks=1&arrowv=1&arrowB=0&arrowF=1&N=124&R=147.5";
// Keys left out take their start values, in any order.
const ShortLink = "#vx=45&B=700&v=1&U=120";

const opened = [];
async function open(hash, languages = ["de-DE", "de"]) {
  const page = await openPage({ hash: hash.replace(/^#/, ""), languages });
  opened.push(page);
  return page;
}

after(async () => {
  for (const page of opened) {
    assert.deepEqual(await page.consoleErrors(), [], "no console error or warning");
    assert.deepEqual(await page.requests(), [], "no request beyond the page itself");
    await page.close();
  }
  rmSync(folder, { recursive: true, force: true });
});

// What the page shows and holds: the controls, its address, its model's
// link, the note and the canvas's pixels.
async function state(page) {
  const s = await page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    const note = $("link-note");
    return {
      sliders: ["voltage", "flux", "angle", "view-x", "view-y"].map((id) => Number($(id).value)),
      switches: ["cube", "axes", "axis-x", "axis-y", "axis-z", "arrow-v", "arrow-b", "arrow-f"].map((id) => $(id).checked),
      width: [1, 2, 3, 4, 5].find((w) => $(`beam-width-${w}`).checked),
      hash: location.hash,
      link: window.Module.UTF8ToString(window.Module._kel_link()),
      note: note.hidden ? null : note.textContent,
      historyLength: history.length,
    };
  });
  return { ...s, picture: await page.canvasPixels("picture") };
}

// The page shows what kelmaritor-export draws for `link`, pixel for pixel.
async function expectPicture(page, link, what) {
  const shown = await state(page);
  const native = nativeFrame(link, shown.picture.width);
  assert.equal(shown.picture.width, shown.picture.height, `${what}: a square picture`);
  assert.equal(native.width, shown.picture.width);
  assert.equal(differingPixels(shown.picture.rgb, native.rgb), 0, `${what}: pixels differ from the native frame`);
  return shown;
}

// The page's address follows a change within a fraction of a second.
const addressBecomes = (page, hash) =>
  page.waitFor((want) => location.hash === want, [hash], 5000).catch(() => {
    throw new Error(`the address did not become ${hash}`);
  });

// Puts a link into the address as a user types it, and waits until the
// page has handled the hashchange.
const goTo = (page, link) => page.evaluate((l) => new Promise((done) => {
  window.addEventListener("hashchange", () => setTimeout(done, 0), { once: true });
  location.hash = l;
}), link);

// A clipboard that keeps what the page copies in window.copied.
const keepClipboard = (page) => page.evaluate(() => {
  window.copied = [];
  Object.defineProperty(navigator, "clipboard", {
    configurable: true,
    value: { writeText: async (text) => { window.copied.push(text); } },
  });
});

let page;
before(async () => { page = await open(FullLink); });

test("a link opens the apparatus kelmaritor-export --setup draws, before anything else is drawn", async () => {
  const shown = await expectPicture(page, FullLink, "opened with a link");
  assert.deepEqual(shown.sliders, [300, -240, 255, -30, 70]);
  assert.deepEqual(shown.switches, [false, true, true, false, true, true, false, true]);
  assert.equal(shown.width, 4);
  assert.equal(shown.link, FullLink);
  assert.equal(shown.note, null);
  assert.equal(shown.hash, FullLink);
});

test("the address follows the sliders and switches, without a history entry per step", async () => {
  await goTo(page, StartLink);
  const before = await state(page);
  await page.press("voltage", "ArrowRight", "ArrowRight", "PageDown");
  await page.press("angle", "ArrowLeft");
  await page.click("cube");
  await page.click("axes");
  await page.click("axis-y");
  const expected = "#v=1&U=257&B=160&phi=-1&vx=4&vy=-20&w=2&cube=0&axes=1&x=1&y=0&z=1&marks=0&arrowv=0&arrowB=0&" +
    "arrowF=0&N=130&R=150";
  await addressBecomes(page, expected);
  const after = await expectPicture(page, expected, "after slider and switch steps");
  assert.equal(after.historyLength, before.historyLength, "steps replace the address, they add no history entry");
  // A slider dragged across its range: the address settles on its end.
  await page.press("flux", "End");
  for (let i = 0; i < 40; ++i) await page.key("ArrowLeft");
  await addressBecomes(page, expected.replace("B=160", "B=960"));
  assert.equal((await state(page)).historyLength, before.historyLength);
});

// The moving electron redraws the page on every tick; the link is written
// only when the setup has changed, not to find it unchanged on each tick.
test("the electron's ticks write no link; a changed setup does", async () => {
  await goTo(page, StartLink);
  const count = () => page.evaluate(() => window.linksWritten);
  await page.evaluate(() => {
    window.linksWritten = 0;
    const write = window.Module._kel_link;
    window.Module._kel_link = (...args) => { ++window.linksWritten; return write(...args); };
  });
  // Showing the electron is part of the setup; its ticks are not.
  await page.click("electron");
  await addressBecomes(page, `${StartLink}&electron=1`);
  const sample = await page.evaluate(() => window.Module._kel_electron(3));
  await page.waitFor((from) => window.Module._kel_electron(3) !== from, [sample], 5000);
  await page.evaluate(() => { window.linksWritten = 0; });
  await page.evaluate(() => new Promise((done) => setTimeout(done, 500)));  // many ticks
  assert.equal(await count(), 0, "the electron's ticks write no link");
  await page.press("voltage", "ArrowRight");
  await addressBecomes(page, `${StartLink.replace("U=250", "U=251")}&electron=1`);
  assert.ok((await count()) >= 1, "a changed setup is written");
  await page.click("electron");
  await page.press("voltage", "ArrowLeft");
  await addressBecomes(page, StartLink);
});

test("a link typed into the address applies at once", async () => {
  await goTo(page, ShortLink);
  const shown = await expectPicture(page, ShortLink, "a link typed into the address");
  assert.deepEqual(shown.sliders, [120, 700, 0, 45, -20]);
  assert.equal(shown.hash, ShortLink, "the address keeps the link as typed until the setup changes");
  assert.equal(shown.link, StartLink.replace("U=250&B=160", "U=120&B=700").replace("vx=4", "vx=45"));
});

// A link typed while the page's own rewrite of the address is due: the typed
// link wins, though the rewrite's timer comes before the hashchange event.
test("a link typed while the address is about to follow a slider is taken, not overwritten", async () => {
  await goTo(page, "#v=1");
  const typed = "#v=1&U=321";
  const hash = await page.evaluate((link) => new Promise((done) => {
    const voltage = document.getElementById("voltage");
    voltage.value = "200";
    voltage.dispatchEvent(new Event("input", { bubbles: true }));
    voltage.dispatchEvent(new Event("change", { bubbles: true }));
    // Past the rewrite's time, and only then the link typed.
    for (const start = performance.now(); performance.now() - start < 400;);
    window.addEventListener("hashchange", () => setTimeout(() => done(location.hash), 0), { once: true });
    location.hash = link;
  }), typed);
  assert.equal(hash, typed, "the address keeps the typed link");
  assert.equal(await page.evaluate(() => window.Module._kel_setting(0)), 321, "the typed link is applied");
});

test("a refused link leaves the apparatus as it was and says why", async () => {
  const english = await open("#v=1&U=300&u=5", ["en-US", "en"]);
  let shown = await expectPicture(english, StartLink, "opened with a refused link");
  assert.equal(shown.link, StartLink, "nothing of the link was taken");
  assert.equal(shown.hash, "#v=1&U=300&u=5", "the address keeps the refused link");
  assert.match(shown.note, /^The link in the address was not taken; the apparatus stays as it was\. \(unknown key 'u'; the keys are v, U, /);

  const refused = [
    ["#v=2&U=300", /newer/],
    ["#v=1&U=401", /U '401' is not accepted; U takes whole volts from 10 to 400/],
    ["#v=1&U=300&U=300", /given twice/],
    ["#U=300", /no version/],
    ["#v=1&U=0300&B=100", /U '0300'/],
    ["#v=1&B=100&w=6", /w '6'/],
    ["#v=1&U=%33%30%30", /U '%33%30%30'/],
    ["#v=1&R=150.5&N=", /N ''/],
  ];
  for (const [link, says] of refused) {
    await goTo(english, link);
    shown = await state(english);
    assert.match(shown.note ?? "", says, link);
    assert.equal(shown.link, StartLink, `${link}: nothing of it taken`);
    assert.deepEqual(shown.sliders, [250, 160, 0, 4, -20], `${link}: the controls`);
  }
  // The German note on a German page, its reason in German too, and a good
  // link takes the note away.
  await goTo(page, "#v=1&phi=900&phi=900");
  assert.equal((await state(page)).note, "Der Link in der Adresse wurde nicht übernommen; der Aufbau bleibt, wie er war. " +
               "(der Schlüssel 'phi' steht zweimal da; jeder Schlüssel darf nur einmal vorkommen)");
  await goTo(page, "#v=1&U=401");
  assert.match((await state(page)).note, /\(U '401' wird nicht angenommen; U nimmt ganze Volt von 10 bis 400, schlicht geschrieben/);
  // Every reason of the model, and the words of every key's value.
  const englishWords = /\b(the|is|are|has|takes|whole|steps|tenths|millimetres|given|unknown|e\.g\.|newer|empty)\b/;
  for (const link of ["#v=1&&U=3", "#v=1&U", "#U=1", "#v=2", "#v=x", "#v=1&q=1", "#v=1&cube=2", "#v=1&U=1",
                      "#v=1&B=2000", "#v=1&phi=2000", "#v=1&vx=999", "#v=1&vy=999", "#v=1&w=9", "#v=1&N=0", "#v=1&R=1"]) {
    await goTo(page, link);
    const note = (await state(page)).note ?? "";
    assert.match(note, /^Der Link in der Adresse wurde nicht übernommen/, link);
    assert.doesNotMatch(note, englishWords, `${link}: ${note}`);
  }
  await goTo(english, "#v=1&phi=900");
  shown = await state(english);
  assert.equal(shown.note, null);
  assert.equal(differingPixels(shown.picture.rgb, nativeFrame("#v=1&phi=900", shown.picture.width).rgb), 0);
});

test("copy-link copies the address with the link, or says that the browser refuses", async () => {
  await goTo(page, FullLink);
  // A clipboard that keeps what it is given, then one that refuses.
  await keepClipboard(page);
  await page.press("view-x", "ArrowUp");
  await page.click("copy-link");
  await page.waitFor(() => window.copied.length === 1, [], 5000);
  const [copied, href, note] = await page.evaluate(
    () => [window.copied[0], location.href, document.getElementById("link-note").textContent]);
  assert.equal(copied, href);
  assert.ok(copied.endsWith(FullLink.replace("vx=-30", "vx=-31")), copied);
  assert.equal(note, "Der Link ist kopiert.");

  await page.evaluate(() => {
    Object.defineProperty(navigator, "clipboard", {
      configurable: true,
      value: { writeText: async () => { throw new DOMException("not allowed", "NotAllowedError"); } },
    });
  });
  await page.click("copy-link");
  await page.waitFor(() => document.getElementById("link-note").textContent.startsWith("Der Browser erlaubt"), [], 5000);
});

test("the coil pair and the open lab travel with the link, into the lab's panel and back into the address", async () => {
  const coilFields = () => page.evaluate(() => ["coils", "coil-turns", "coil-radius"].map((id) => document.getElementById(id).value));
  const labHidden = (p) => p.evaluate(() => document.getElementById("lab").hidden);
  // lab=1 opens the panel, as "Messen" does.
  await goTo(page, "#v=1&B=300&N=124&R=147.5&lab=1");
  assert.equal(await labHidden(page), false, "the link opened the lab");
  assert.deepEqual(await coilFields(), ["1", "124", "147,5"], "the second school pair");
  await goTo(page, "#v=1&B=300&N=320&R=200.5&lab=1");
  assert.deepEqual(await coilFields(), ["own", "320", "200,5"], "a pair of one's own");
  await page.select("coils", "0");
  await addressBecomes(page, StartLink.replace("B=160", "B=300") + "&lab=1");
  await page.select("coils", "own");
  await page.focus("coil-turns");
  await page.evaluate(() => document.getElementById("coil-turns").select());
  await page.key("5", "0", "0", "Enter");
  const own = StartLink.replace("B=160", "B=300").replace("N=130", "N=500");
  await addressBecomes(page, own + "&lab=1");
  await page.key("Escape");  // the panel closed again, from inside it
  assert.ok(await labHidden(page));
  await addressBecomes(page, own);
  // A link without the key closes the lab; a fresh page opens with it open.
  await goTo(page, own + "&lab=1");
  assert.equal(await labHidden(page), false);
  await goTo(page, own);
  assert.ok(await labHidden(page), "a link of a closed lab closed it");
  const fresh = await open(own + "&lab=1");
  assert.equal(await labHidden(fresh), false, "a page opened with lab=1 shows the lab");
  assert.equal(await fresh.evaluate(() => location.hash), own + "&lab=1");
});

// The same steps from the start give every engine the same link, and that
// link opens in a fresh page of every engine to the tool's picture.
const CrossLink =
  "#v=1&U=245&B=162&phi=5&vx=4&vy=-180&w=4&cube=1&axes=1&x=1&y=1&z=1&marks=0&arrowv=0&arrowB=0&arrowF=0&N=130&R=150";

test("a link copied in one engine opens the same apparatus in every engine and in kelmaritor-export", async () => {
  await goTo(page, "#v=1");
  await page.press("voltage", "PageUp");
  await page.press("flux", "ArrowRight", "ArrowRight");
  await page.press("angle", "PageDown");
  await page.press("view-y", "Home");
  await page.click("axes");
  await page.click("beam-width-4");
  await keepClipboard(page);
  await page.click("copy-link");
  await page.waitFor(() => window.copied.length === 1, [], 5000);
  const copied = await page.evaluate(() => window.copied[0]);
  const link = copied.slice(copied.indexOf("#"));
  assert.equal(link, CrossLink, "the link the steps give in this engine");
  const here = await expectPicture(page, link, "the page the link was copied from");

  const fresh = await open(link);
  const there = await expectPicture(fresh, link, "a fresh page opened with the copied link");
  assert.equal(differingPixels(here.picture.rgb, there.picture.rgb), 0);
  assert.deepEqual(there.sliders, here.sliders);
});
