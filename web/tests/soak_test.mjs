// The page under thousands of random control events in one browser engine
// (Chromium unless KELMARITOR_ENGINE says otherwise): keys on the sliders,
// pointer and finger drags on the picture, the buttons, the check boxes and
// radio buttons, the electron's speed, the browser window's size and pixel
// ratio, and the lab's buttons where the page has them. At checkpoints the
// page must agree with a fresh model for the settings its controls show: the
// value boxes with `kelmaritor-export texts`, the canvas pixel for pixel with
// `kelmaritor-export frame` (the electron at the sample it stands on, the
// picture at its size). The WebAssembly memory stays as it was once every
// kind of event and every window size has been met, and nothing reaches the
// console or the network.
//
// The run is reproducible: its seed is printed first and is taken from
// KELMARITOR_SOAK_SEED when that is set. KELMARITOR_SOAK_EVENTS sets how many
// events it runs (10000 unless told). Environment as for page_test.mjs.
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

const seed = Number(process.env.KELMARITOR_SOAK_SEED ?? Math.floor(Math.random() * 2 ** 32));
const eventCount = Number(process.env.KELMARITOR_SOAK_EVENTS ?? 10000);
if (!Number.isInteger(seed) || seed < 0 || seed >= 2 ** 32) throw new Error("KELMARITOR_SOAK_SEED: a whole number below 2^32");
if (!Number.isInteger(eventCount) || eventCount < 1) throw new Error("KELMARITOR_SOAK_EVENTS: a whole number from 1");
console.log(`# soak seed ${seed} (KELMARITOR_SOAK_SEED=${seed} replays it), ${eventCount} events`);

// A small, fast generator with 32 bits of state: the same seed, the same run.
function generator(state) {
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
}
const random = generator(seed);
const below = (n) => Math.floor(random() * n);
const pick = (list) => list[below(list.length)];

// Every event in a run between two checkpoints; the window's sizes are all
// visited during the warm-up, so the memory has grown to its largest then.
const CheckpointEvery = 250, WarmUp = 500;
const Windows = [
  { width: 1018, height: 697, ratio: 1 }, { width: 1366, height: 768, ratio: 1.5 }, { width: 768, height: 1024, ratio: 2 },
  { width: 400, height: 760, ratio: 3 },
];
const Sliders = ["voltage", "flux", "angle", "view-x", "view-y", "plate-voltage"];
const SliderKeys = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageUp", "PageDown", "Home", "End"];
const Buttons = ["view-reset", "flux-zero", "angle-zero", "plate-voltage-zero", "info", "electron-pause"];
const Switches = ["axes", "axis-x", "axis-y", "axis-z", "cube", "marks", "electron", "arrow-v", "arrow-b", "arrow-f",
                  "arrow-e", "plates",
                  "beam-width-1", "beam-width-2", "beam-width-3", "beam-width-4", "beam-width-5"];
// The lab's operations, where the page has its panel.
const LabButtons = ["measure", "take-reading", "remove-reading", "clear-readings"];

const folder = mkdtempSync(join(tmpdir(), "kelmaritor-soak-"));
let page;
const recent = [];  // the last events, for a failure's report

before(async () => { page = await openPage({ touch: true }); });
after(async () => {
  await page?.close();
  rmSync(folder, { recursive: true, force: true });
});

// Which controls a user can reach now: shown and enabled.
const reachable = (ids) => page.evaluate((list) => list.filter((id) => {
  const e = document.getElementById(id);
  return e !== null && !e.disabled && e.getClientRects().length > 0 &&
         getComputedStyle(e).visibility !== "hidden" && e.closest("[hidden]") === null;
}), ids);

// The picture's box, for drags that start on it.
async function pictureBox() {
  await page.evaluate(() => document.getElementById("picture").scrollIntoView({ block: "nearest", inline: "nearest" }));
  return page.box("picture");
}

async function randomDrag(touch) {
  const box = await pictureBox();
  const view = await page.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);
  // Within the browser window; a finger stays on the picture too (off it,
  // the browser may take the touch for itself, and Chromium's driver then
  // fails to lift the finger).
  const [left, top, right, bottom] = touch
    ? [Math.max(box.x, 1), Math.max(box.y, 1), Math.min(box.x + box.width, view[0]) - 2, Math.min(box.y + box.height, view[1]) - 2]
    : [1, 1, view[0] - 2, view[1] - 2];
  const inside = (x, y) => [Math.min(Math.max(x, left), right), Math.min(Math.max(y, top), bottom)];
  const at = () => inside(box.x + 2 + below(Math.max(box.width - 4, 1)), box.y + 2 + below(Math.max(box.height - 4, 1)));
  const path = [at()];
  for (let i = 0, n = 1 + below(3); i < n; ++i) {
    const [x, y] = path[path.length - 1];
    path.push([...inside(x + below(121) - 60, y + below(121) - 60), 1 + below(4)]);
  }
  if (touch) {
    // Over the information page a finger scrolls that page, and Chromium's
    // driver then fails to lift it: fingers go where the picture is seen.
    const onPicture = await page.evaluate((points) => points.every(([x, y]) =>
      document.elementFromPoint(x, y) === document.getElementById("picture")), path);
    if (!onPicture) return "finger: the picture is covered";
    await page.touchDrag(path);
  }
  else await page.drag(path, random() < 0.1 ? "right" : "left");
  return `${touch ? "finger" : "pointer"} drag ${JSON.stringify(path)}`;
}

// One of the lab's operations that the page offers now: its buttons, Ctrl+M,
// a coil pair chosen, coil data typed (also refused ones).
async function labEvent() {
  const offered = await reachable([...LabButtons, "coils", "coil-turns", "coil-radius"]);
  const choice = random();
  if (offered.length === 0 || choice < 0.1) {
    await page.key("Control+m");
    return "lab Ctrl+M";
  }
  const id = pick(offered);
  if (id === "coils") {
    const values = await page.evaluate(() => [...document.getElementById("coils").options].map((o) => o.value));
    const value = pick(values);
    await page.select(id, value);
    return `lab coils ${value}`;
  }
  if (id === "coil-turns" || id === "coil-radius") {
    if (await page.evaluate((i) => document.getElementById(i).readOnly, id)) return `lab ${id} read-only`;
    const typed = String(id === "coil-turns" ? below(12001) : (below(11000) / 10).toFixed(1)).replace(".", ",");
    await page.evaluate((i) => document.getElementById(i).select(), id);
    await page.press(id, ...typed.split(""), "Enter");
    return `lab ${id} ${typed}`;
  }
  await page.click(id);
  return `lab ${id}`;
}

// One random event; returns what it did.
async function randomEvent(index) {
  const kind = random();
  if (kind < 0.4) {
    const slider = pick(Sliders), key = pick(SliderKeys);
    await page.press(slider, key);
    return `${key} on ${slider}`;
  }
  if (kind < 0.55) return randomDrag(false);
  if (kind < 0.65) return randomDrag(true);
  if (kind < 0.8) {
    const choices = await reachable(Switches);
    const id = pick(choices);
    if (random() < 0.5) await page.click(id);
    else await page.press(id, "Space");
    return `switch ${id}`;
  }
  if (kind < 0.9) {
    const id = pick(await reachable(Buttons));
    if (id === undefined) return "no button to press";
    await page.click(id);
    return `button ${id}`;
  }
  if (kind < 0.93) {
    const speed = pick(["1", "4", "16"]);
    if ((await reachable(["electron-speed"])).length === 0) return "no speed to choose";
    await page.select("electron-speed", speed);
    return `speed ${speed}`;
  }
  if (kind < 0.97) return labEvent();
  // A new size of the browser window; the warm-up meets every one.
  const size = index < WarmUp ? Windows[Math.floor(index / 50) % Windows.length] : pick(Windows);
  const set = await page.setViewport(size);
  if (set !== true) return `window ${JSON.stringify(size)} refused: ${set}`;
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return `window ${JSON.stringify(size)}`;
}

// The page's state in one go, so the moving electron cannot step between
// its parts.
const state = () => page.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  // What the screen shows of the picture: its canvas, and the playing
  // electron's own canvas over it where that is shown, which must stand on
  // whole device pixels.
  function shownPicture(picture, overlay) {
    if (overlay.hidden) return picture.toDataURL("image/png");
    const moved = /translate\(([-\d.e]+)px(?:, ([-\d.e]+)px)?\)/.exec(overlay.style.transform);
    const [dx, dy] = moved ? [Number(moved[1]), Number(moved[2] ?? 0)] : [0, 0];
    const x = (parseFloat(overlay.style.left) + dx - parseFloat(picture.style.left)) * devicePixelRatio;
    const y = (parseFloat(overlay.style.top) + dy - parseFloat(picture.style.top)) * devicePixelRatio;
    const width = parseFloat(overlay.style.width) * devicePixelRatio, height = parseFloat(overlay.style.height) * devicePixelRatio;
    const whole = (v) => Math.abs(v - Math.round(v)) < 1e-6;
    if (![x, y, width, height].every(whole) || Math.round(width) !== overlay.width || Math.round(height) !== overlay.height)
      throw new Error(`the electron's canvas (${overlay.width} x ${overlay.height}) stands at ${x}, ${y} and ` +
                      `${width} x ${height} device pixels`);
    const shown = document.createElement("canvas");
    shown.width = picture.width;
    shown.height = picture.height;
    const context = shown.getContext("2d");
    context.drawImage(picture, 0, 0);
    context.drawImage(overlay, Math.round(x), Math.round(y));
    return shown.toDataURL("image/png");
  }
  const canvas = $("picture");
  return {
    settings: {
      voltage: Number($("voltage").value), flux: Number($("flux").value), angle: Number($("angle").value),
      viewX: Number($("view-x").value), viewY: Number($("view-y").value),
      width: [1, 2, 3, 4, 5].find((w) => $(`beam-width-${w}`).checked),
      cube: $("cube").checked, axes: $("axes").checked, marks: $("marks").checked,
      axisShown: ["axis-x", "axis-y", "axis-z"].map((id) => $(id).checked),
      plateVoltage: Number($("plate-voltage").value), plates: $("plates").checked,
    },
    electron: { shown: $("electron").checked, sample: Module._kel_electron(3),
                arrows: ["arrow-v", "arrow-b", "arrow-f", "arrow-e"].map((id) => $(id).checked) },
    // The plate voltage's box joins them while the plates are in the bulb, as its line in `texts`.
    texts: [$("voltage-text").value, $("flux-text").value, $("angle-text").value, $("view-x-text").value,
            $("view-y-text").value,
            ...(Number($("plate-voltage").value) !== 0 || $("plates").checked ? [$("plate-voltage-text").value] : [])],
    side: canvas.width,
    png: shownPicture(canvas, $("electron-picture")),
    memory: Module.HEAPU8.buffer.byteLength,
  };
});

function nativeOptions(s) {
  return ["--voltage", String(s.voltage), "--flux", `${s.flux * 5}e-6`, "--angle", (s.angle / 10).toFixed(1),
          "--view-x", String(s.viewX), "--view-y", String(s.viewY), "--plate-voltage", String(s.plateVoltage),
          // The plates' switch travels in a link.
          ...(s.plates ? ["--setup", `#v=1&plates=1&U=${s.voltage}&B=${s.flux}&phi=${s.angle}&vx=${s.viewX}&vy=${s.viewY}` +
                                     `&UP=${s.plateVoltage}`] : [])];
}

// A fresh model's texts and frame for what the page's controls show.
function nativeView(st) {
  const s = st.settings;
  const texts = execFileSync(nativeExport, ["texts", ...nativeOptions(s), "--separator", ","]).toString()
    .trim().split("\n").map((line) => line.split("\t")[1]);
  const axes = !s.axes ? "none" : ["x", "y", "z"].filter((a, i) => s.axisShown[i]).join(",") || "none";
  const electron = [];
  if (st.electron.shown) {
    const arrows = ["v", "b", "f", "e"].filter((a, i) => st.electron.arrows[i]).join(",") || "none";
    electron.push("--electron", String(st.electron.sample), "--arrows", arrows);
  }
  const file = join(folder, "native.png");
  execFileSync(nativeExport, ["frame", ...nativeOptions(s), "--cube", s.cube ? "on" : "off", "--axes", axes,
                              "--beam-width", String(s.width), "--marks", s.marks ? "on" : "off",
                              "--size", String(st.side), ...electron, "--output", file]);
  return { texts, rgb: decodePng(readFileSync(file)).rgb };
}

async function checkpoint(what) {
  const st = await state();
  const native = nativeView(st);
  const where = `${what} (seed ${seed}); the last events:\n  ${recent.join("\n  ")}\n`;
  assert.deepEqual(st.texts, native.texts, `${where}the value boxes differ from a fresh model's`);
  const canvas = decodePng(Buffer.from(st.png.slice(st.png.indexOf(",") + 1), "base64"));
  assert.ok(canvas.opaque, `${where}a pixel of the canvas is not opaque`);
  assert.equal(differingPixels(canvas.rgb, native.rgb), 0,
               `${where}the canvas (${st.side} pixels, ${JSON.stringify(st.settings)}, electron ${JSON.stringify(st.electron)}) differs from a fresh model's frame`);
  return st;
}

test(`${eventCount} random control events agree with a fresh model, in flat memory, without a word in the console`,
     async (t) => {
  const started = Date.now();
  const first = await checkpoint("at the start");
  let memoryAfterWarmUp = null, kinds = new Map();
  for (let i = 0; i < eventCount; ++i) {
    let what;
    try {
      what = await randomEvent(i);
    } catch (error) {
      error.message = `event ${i} (seed ${seed}): ${error.message}; the events before:\n  ${recent.join("\n  ")}`;
      throw error;
    }
    recent.push(`${i}: ${what}`);
    if (recent.length > 30) recent.shift();
    const kind = what.split(" ")[0];
    kinds.set(kind, (kinds.get(kind) ?? 0) + 1);
    if ((i + 1) % CheckpointEvery === 0 || i + 1 === eventCount) {
      const st = await checkpoint(`after event ${i}`);
      if (i + 1 >= WarmUp) {
        memoryAfterWarmUp ??= st.memory;
        assert.equal(st.memory, memoryAfterWarmUp, `after event ${i} (seed ${seed}): the WebAssembly memory grew after the warm-up`);
      }
      assert.deepEqual(await page.consoleErrors(), [], `after event ${i} (seed ${seed}): the console`);
      console.log(`# ${i + 1} events, ${((Date.now() - started) / 1000).toFixed(0)} s`);
    }
  }
  assert.deepEqual(await page.requests(), [], "requests beyond the page");
  const seconds = ((Date.now() - started) / 1000).toFixed(0);
  t.diagnostic(`${eventCount} events in ${seconds} s (seed ${seed}): ${[...kinds].map(([k, n]) => `${k} ${n}`).join(", ")}`);
  t.diagnostic(`WebAssembly memory: ${first.memory} bytes at the start, ${memoryAfterWarmUp ?? first.memory} after the warm-up and at the end`);
});
