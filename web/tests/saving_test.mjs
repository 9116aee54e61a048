// The diameter marks, and the picture saved as a file and copied to the
// clipboard, in one browser engine (KELMARITOR_ENGINE, see engines.mjs): the
// marks draw as the native tool draws them and leave the picture as it was
// when switched off; the saved file and the copied picture are PNGs of the
// canvas's pixels at its drawn size; where the browser keeps the clipboard
// from the page, the page says so.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPage } from "./engines.mjs";
import { decodePng, differingPixels } from "./png.mjs";
import { nativeFrame, settingsOf } from "./native_tool.mjs";

let page;
before(async () => {
  page = await openPage();
  // What the page hands on, caught where it leaves: the file's bytes and the
  // clipboard's items. The clipboard is set for each case below.
  await page.evaluate(() => {
    window.caught = { files: [], clipboard: [] };
    const makeUrl = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      const url = makeUrl(blob);
      caught.files.push({ url, blob });
      return url;
    };
    HTMLAnchorElement.prototype.click = function () {
      const file = caught.files.find((f) => f.url === this.href);
      if (file) file.name = this.download;
    };
    window.base64Of = async (blob) => {
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
  });
});
after(async () => { await page?.close(); });

const pngOf = (base64) => decodePng(Buffer.from(base64, "base64"));

async function canvasEqualsNative(what) {
  const canvas = await page.canvasPixels("picture");
  const settings = await settingsOf(page);
  assert.equal(differingPixels(canvas.rgb, nativeFrame(settings, canvas.width)), 0, `${what}: the canvas`);
  return canvas;
}

test("Messmarken draws the diameter marks and, off again, the picture as before", async () => {
  assert.equal((await settingsOf(page)).marks, false, "off at start");
  const before = await canvasEqualsNative("marks off");
  await page.click("marks");
  assert.deepEqual([(await settingsOf(page)).marks, await page.evaluate(() => Module._kel_diameter_marks())], [true, 1]);
  const marked = await canvasEqualsNative("marks on");
  assert.ok(differingPixels(marked.rgb, before.rgb) > 0, "the marks show");
  await page.click("marks");
  const after = await canvasEqualsNative("marks off again");
  assert.equal(differingPixels(after.rgb, before.rgb), 0);
});

// The files saved so far: name and PNG.
const savedFiles = () => page.evaluate(async () =>
  Promise.all(caught.files.map(async (f) => ({ name: f.name, type: f.blob.type, png: await base64Of(f.blob) }))));

test("Bild speichern and Ctrl+S save the canvas's pixels as kelmaritor.png", async () => {
  await page.click("marks");  // something beyond the start to see
  await page.press("view-y", "PageDown");
  const canvas = await canvasEqualsNative("to be saved");
  await page.click("save-picture");
  await page.waitFor(() => caught.files.length === 1 && caught.files[0].name !== undefined);
  await page.focus("voltage");
  await page.key("Control+s");
  await page.waitFor(() => caught.files.length === 2 && caught.files[1].name !== undefined);
  for (const [i, file] of (await savedFiles()).entries()) {
    assert.deepEqual([file.name, file.type], ["kelmaritor.png", "image/png"], `file ${i}`);
    const png = pngOf(file.png);
    assert.deepEqual([png.width, png.height, png.opaque], [canvas.width, canvas.height, true], `file ${i}: its size`);
    assert.equal(differingPixels(png.rgb, canvas.rgb), 0, `file ${i}: its pixels`);
  }
  await page.evaluate(() => { caught.files.length = 0; });
});

// The clipboard as a browser may offer it: taking what it is given, refusing
// the page, or not there at all.
function setClipboard(kind) {
  return page.evaluate((k) => {
    const clipboards = {
      takes: { write: async (items) => { caught.clipboard.push(...items); } },
      refuses: { write: () => Promise.reject(new DOMException("not allowed", "NotAllowedError")) },
      missing: undefined,
    };
    Object.defineProperty(navigator, "clipboard", { value: clipboards[k], configurable: true });
    document.getElementById("picture-message").textContent = "";
  }, kind);
}
const message = () => page.evaluate(() => {
  const m = document.getElementById("picture-message");
  return m.offsetParent !== null && m.textContent !== "" ? m.textContent : "(not shown)";
});
const Copied = "Das Bild ist in der Zwischenablage.";
const Refused = "Dieser Browser lässt die Seite kein Bild in die Zwischenablage legen. " +
                "„Bild speichern“ legt es als PNG-Datei ab.";

test("Bild kopieren puts the canvas's PNG on the clipboard where the browser lets it, else says so", async () => {
  const canvas = await canvasEqualsNative("to be copied");
  const withItems = await page.evaluate(() => typeof ClipboardItem === "function");
  await setClipboard("takes");
  await page.click("copy-picture");
  await page.waitFor(() => document.getElementById("picture-message").textContent !== "");
  if (withItems) {
    assert.equal(await message(), Copied);
    const copied = await page.evaluate(async () =>
      Promise.all(caught.clipboard.map(async (item) => [item.types, await base64Of(await item.getType("image/png"))])));
    assert.equal(copied.length, 1);
    assert.deepEqual(copied[0][0], ["image/png"]);
    assert.equal(differingPixels(pngOf(copied[0][1]).rgb, canvas.rgb), 0, "the copied pixels");
  } else {
    assert.equal(await message(), Refused, "a browser without ClipboardItem");
  }

  for (const kind of ["refuses", "missing"]) {
    await setClipboard(kind);
    await page.click("copy-picture");
    await page.waitFor(() => document.getElementById("picture-message").textContent !== "");
    assert.equal(await message(), Refused, `a clipboard that ${kind === "missing" ? "is missing" : kind}`);
  }
});

test("Ctrl+C copies the picture unless text is selected", async () => {
  await setClipboard("takes");
  await page.evaluate(() => { caught.clipboard.length = 0; });
  await page.focus("voltage");
  await page.key("Control+c");
  await page.waitFor(() => document.getElementById("picture-message").textContent !== "");
  // A value box's text selected: Ctrl+C is the browser's own copy.
  await setClipboard("takes");
  await page.evaluate(() => {
    caught.clipboard.length = 0;
    const box = document.getElementById("voltage-text");
    box.focus();
    box.select();
  });
  await page.key("Control+c");
  await new Promise((done) => setTimeout(done, 300));
  assert.equal(await message(), "(not shown)");
  assert.equal(await page.evaluate(() => caught.clipboard.length), 0);
});

test("saved while the electron plays, the file holds the frame with the electron where it stands", async () => {
  await page.evaluate(() => { caught.files.length = 0; });
  const still = await page.canvasPixels("picture");
  await page.click("electron");
  // Runs some ticks, then holds the electron where it is, still playing.
  await page.evaluate(() => new Promise((done) => {
    const from = Module._kel_work(2);
    (function wait() {
      if (Module._kel_work(2) - from < 10) return setTimeout(wait, 5);
      window.heldAdvance = Module._kel_advance_electron;
      Module._kel_advance_electron = () => {};
      requestAnimationFrame(() => requestAnimationFrame(done));
    })();
  }));
  assert.equal(await page.evaluate(() => document.getElementById("electron-picture").hidden), false,
               "the electron plays on its own canvas");
  await page.click("save-picture");
  await page.waitFor(() => caught.files.length === 1 && caught.files[0].name !== undefined);
  const saved = pngOf((await savedFiles())[0].png);
  // Saving put the electron back on the picture's canvas: the file is that canvas.
  assert.equal(await page.evaluate(() => document.getElementById("electron-picture").hidden), true);
  const canvas = await page.canvasPixels("picture");
  assert.equal(differingPixels(saved.rgb, canvas.rgb), 0, "the file is the frame");
  assert.ok(differingPixels(saved.rgb, still.rgb) > 0, "the electron is in it");
  await page.evaluate(() => { Module._kel_advance_electron = window.heldAdvance; caught.files.length = 0; });
  await page.click("electron");
});

test("nothing in the console, nothing from the network", async () => {
  assert.deepEqual(await page.consoleErrors(), []);
  assert.deepEqual(await page.requests(), []);
});
