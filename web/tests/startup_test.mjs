// The page's start, load after load, in one browser engine: every load
// reaches its ready state and shows its first picture, equal pixel for pixel
// to the native frame at the size the window gives it, with nothing in the
// console. The loads differ in what races the start: a window whose first
// picture makes the WebAssembly memory grow, pixel ratios, and a window
// resized while the page is still starting. The WebAssembly memory is the
// same in every load, whatever the picture: it never grows, so no engine
// takes its path of growing the memory under the running page. KELMARITOR_STARTUP_ROUNDS sets
// how often the table runs (three times in WebKitGTK, where a start once
// failed one load in four, once elsewhere). Environment as for page_test.mjs.
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { engine, openPage } from "./engines.mjs";
import { decodePng, differingPixels } from "./png.mjs";

const nativeExport = process.env.KELMARITOR_NATIVE_EXPORT;
if (!nativeExport || !existsSync(nativeExport))
  throw new Error(`missing: '${nativeExport ?? ""}' (KELMARITOR_NATIVE_EXPORT names the native export tool)`);
const rounds = Number(process.env.KELMARITOR_STARTUP_ROUNDS ?? (engine === "webkit" ? 3 : 1));

let memory = null;  // the first load's WebAssembly memory, in bytes
const folder = mkdtempSync(join(tmpdir(), "kelmaritor-start-"));
after(() => rmSync(folder, { recursive: true, force: true }));

// The window's start settings, in the native tool's options.
function nativeFrame(side) {
  const file = join(folder, `start-${side}.png`);
  execFileSync(nativeExport, ["frame", "--size", String(side), "--output", file]);
  return decodePng(readFileSync(file)).rgb;
}

// WebKitGTK's pixel ratio is a whole number, fixed when the browser starts.
const Loads = [
  { what: "the designed window", width: 1018, height: 697, ratio: 1 },
  { what: "a first picture of 2400 pixels, the largest", width: 1800, height: 1300, ratio: 2 },
  { what: "a window made small while the page starts", width: 1800, height: 1300, ratio: 2, resizeTo: { width: 800, height: 600 } },
  { what: "a window made large while the page starts", width: 800, height: 600, ratio: engine === "webkit" ? 2 : 1.5,
    resizeTo: { width: 1800, height: 1300 } },
  { what: "a portrait window", width: 768, height: 1024, ratio: 1 },
];

for (let round = 1; round <= rounds; ++round) {
  for (const load of Loads) {
    test(`load ${round}: ${load.what}`, async () => {
      const page = await openPage(load);
      try {
        const final = load.resizeTo ?? load;
        await page.waitFor((w) => document.documentElement.clientWidth === w, [final.width], 10000);
        // After two animation frames the page has laid itself out for the last resize.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const seen = await page.evaluate(() => ({
          side: document.getElementById("picture").width, modelSide: Module._kel_picture_side(),
          ratio: window.devicePixelRatio, draws: Module._kel_work(2), memory: Module.HEAPU8.buffer.byteLength,
        }));
        memory ??= seen.memory;
        assert.equal(seen.memory, memory, "the WebAssembly memory never grows");
        assert.equal(seen.ratio, load.ratio, "the pixel ratio");
        assert.equal(seen.side, seen.modelSide, "the canvas has the model's picture size");
        assert.ok(seen.draws >= 2, `the model composed its frames (${seen.draws})`);
        const canvas = await page.canvasPixels();
        assert.ok(canvas.opaque, "every pixel of the first picture is drawn");
        assert.equal(differingPixels(canvas.rgb, nativeFrame(seen.side)), 0, `the picture of ${seen.side} pixels`);
        assert.deepEqual(await page.consoleErrors(), []);
        assert.deepEqual(await page.requests(), []);
      } finally {
        await page.close();
      }
    });
  }
}
