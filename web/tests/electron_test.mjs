// The moving electron in one browser engine (KELMARITOR_ENGINE, see
// engines.mjs): a tick redraws only what moved, on a small canvas of its own
// over the picture while it plays, yet the screen shows at every moment the
// whole frame, and the paused canvas is that frame. Paused at chosen moments, through speed changes,
// view turns, parameter changes and arrows switched mid-run, the canvas shows
// pixel for pixel what kelmaritor-export draws with --setup and the page's
// own link, which holds the paused electron (e=K); and that link opened
// afresh shows the same moment.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, engine } from "./engines.mjs";
import { nativeFrames } from "./native_frames.mjs";
import { differingPixels } from "./png.mjs";

const native = nativeFrames("electron");

// Lets the electron run until the model has drawn `ticks` more frames.
const runTicks = (page, ticks) =>
  page.evaluate((n) => new Promise((done, fail) => {
    const from = window.Module._kel_work(2);
    const started = performance.now();
    (function wait() {
      if (window.Module._kel_work(2) - from >= n) done();
      else if (performance.now() - started > 20000) fail(new Error("the electron does not move"));
      else setTimeout(wait, 5);
    })();
  }), ticks);

// Pauses the electron, waits for the address to hold it, and compares the
// canvas with the native frame of the page's link.
async function pauseAndCompare(page, what, paused = false) {
  if (!paused) await page.click("electron-pause");
  await page.waitFor(() => window.Module._kel_electron(1) === 0, [], 5000);
  // The page shows its frames in animation frames: let some pass.
  const settle = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await settle();
  const modelLink = () => page.evaluate(() => window.Module.UTF8ToString(window.Module._kel_link()));
  const link = await modelLink();
  assert.match(link, /&e=\d+$/, `${what}: the paused electron is in the link`);
  await page.waitFor((want) => location.hash === want, [link], 5000);
  const picture = await page.canvasPixels("picture");
  assert.equal(await modelLink(), link, `${what}: nothing changed while the canvas was read`);
  const frame = native.frame(link, picture.width);
  assert.equal(frame.width, picture.width, `${what}: the size`);
  assert.equal(differingPixels(picture.rgb, frame.rgb), 0, `${what}: the canvas differs from the frame of ${link}`);
  return { link, picture };
}

for (const ratio of [1, 2]) {
  test(`at pixel ratio ${ratio} the running electron's canvas is the whole frame at every pause`, async (t) => {
    const page = await openPage({ width: 1018, height: 697, ratio,
                                  hash: "v=1&axes=1&electron=1&speed=16&arrowv=1&arrowB=1&arrowF=1" });
    native.opened(page);
    const side = await page.evaluate(() => document.getElementById("picture").width);
    if (ratio !== 1 && side < 1000) {
      t.skip(`${engine} does not show this page at pixel ratio ${ratio}`);
      return;
    }
    const steps = [
      ["after the first ticks", async () => {}],
      ["after a speed change", async () => page.select("electron-speed", "4")],
      ["after a view turn", async () => page.press("view-x", "ArrowUp", "ArrowUp")],
      ["after a voltage step", async () => {
        await page.press("voltage", "ArrowRight");
        await page.waitFor(() => window.Module._kel_setting(0) === 251, [], 5000);
      }],
      ["with the arrow B off", async () => page.click("arrow-b")],
      ["at the slow pace", async () => page.select("electron-speed", "1")],
    ];
    let last;
    for (const [what, change] of steps) {
      await change();
      await runTicks(page, 7);
      last = await pauseAndCompare(page, what);
      await page.click("electron-pause");  // plays again
    }
    // The paused moment as a link: opened afresh, the same picture.
    const again = await openPage({ width: 1018, height: 697, ratio, hash: last.link.slice(1) });
    native.opened(again);
    const picture = await again.canvasPixels("picture");
    assert.equal(differingPixels(picture.rgb, last.picture.rgb), 0, "the link opens the paused moment");
    assert.equal(await again.evaluate(() => location.hash), last.link);
  });
}

// Holds the electron where it is, still playing: its ticks do nothing until
// released, so the page keeps the electron on its own canvas.
const hold = (page) => page.evaluate(() => new Promise((done) => {
  window.heldAdvance = window.Module._kel_advance_electron;
  window.Module._kel_advance_electron = () => {};
  requestAnimationFrame(() => requestAnimationFrame(done));
}));
const release = (page) => page.evaluate(() => { window.Module._kel_advance_electron = window.heldAdvance; });

// The pause button, wherever the page scrolled it (MiniBrowser's driver
// clicks only what is in view).
const pressPause = (page) => page.evaluate(() => document.getElementById("electron-pause").click());

test("while the electron plays, the screen shows the whole frame through its own canvas at every pixel ratio",
     async (t) => {
  const hash = "v=1&axes=1&electron=1&speed=16&arrowv=1&arrowB=1&arrowF=1&U=220&B=160";
  let page = await openPage({ width: 1366, height: 768, ratio: 1, hash });
  native.opened(page);
  // Landscape screens at 1 and 1.5, a phone upright (the picture pinned) at 2
  // (MiniBrowser is no narrower than 447 there) and at 2.625; each a new size,
  // which the page lays itself out for.
  for (const [width, height, ratio] of [[1366, 768, 1], [1280, 800, 1.5], [460, 900, 2], [412, 915, 2.625]]) {
    const what = `${width} x ${height} at ratio ${ratio}`;
    let on = page;
    const set = await page.setViewport({ width, height, ratio });
    if (set !== true) {
      if (!Number.isInteger(ratio)) {
        t.diagnostic(`skipped ${what}: ${set}`);
        continue;
      }
      on = await openPage({ width, height, ratio, hash });
      native.opened(on);
    }
    // A new ratio alone reaches the page through its own media query.
    await on.waitFor((r) => {
      const picture = document.getElementById("picture");
      return Math.abs(picture.width - picture.getBoundingClientRect().width * r) < 0.5;
    }, [ratio], 5000);
    await runTicks(on, 10);
    await hold(on);
    const v = await on.evaluate(() => {
      window.scrollTo(0, 0);
      const picture = document.getElementById("picture"), box = picture.getBoundingClientRect();
      return { left: box.left, top: box.top, css: box.width, pixels: picture.width,
               overlay: !document.getElementById("electron-picture").hidden };
    });
    assert.ok(v.overlay, `${what}: the playing electron is on its own canvas`);
    const screen = await on.screenshot({ x: v.left, y: v.top, width: v.css, height: v.css });
    // Paused, the picture's canvas alone holds the frame of the page's link.
    await pressPause(on);
    await release(on);
    await on.waitFor(() => document.getElementById("electron-picture").hidden, [], 5000);
    const { link, picture } = await pauseAndCompare(on, what, true);
    assert.equal(`${screen.width}x${screen.height}`, `${picture.width}x${picture.height}`, `${what}: the screenshot's size`);
    assert.equal(differingPixels(screen.rgb, picture.rgb), 0, `${what}: the screen while it played differs from ${link}`);
    await pressPause(on);  // plays again
  }
});
