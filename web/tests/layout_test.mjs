// The page on screens from a phone to a desktop, with a mouse and with a
// finger, in one browser engine (KELMARITOR_ENGINE, see engines.mjs): nothing
// scrolls sideways, no control overlaps another or leaves the screen, every
// control is at least 44 CSS pixels to a finger; a finger's drag on the
// picture turns the view as the mouse's does, without scrolling or zooming
// the page, and the picture is then the native one.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPage } from "./engines.mjs";
import { differingPixels } from "./png.mjs";
import { nativeFrame, settingsOf } from "./native_tool.mjs";

// Phones and tablets upright, a tablet and small windows on their side, and
// the window's own size.
const Screens = [
  { name: "360 upright", width: 360, height: 740 },
  { name: "390 upright", width: 390, height: 844 },
  { name: "768 upright", width: 768, height: 1024 },
  { name: "1024 x 768", width: 1024, height: 768 },
  { name: "1018 x 697", width: 1018, height: 697 },
  { name: "phone on its side", width: 844, height: 390 },
  { name: "small landscape", width: 640, height: 360 },
];
const FingerSize = 44;

let mouse, finger;
before(async () => {
  mouse = await openPage({ touch: false });
  finger = await openPage({ touch: true });
  // Every control offered: the axes' check boxes and the electron's controls.
  for (const page of [mouse, finger]) await page.evaluate(() => {
    for (const id of ["axes", "electron"]) document.getElementById(id).click();
    document.getElementById("electron-pause").click();
  });
});
after(async () => {
  await mouse?.close();
  await finger?.close();
});

// After a resize the browser dispatches its event before the next rendering:
// two animation frames later the page has laid itself out anew.
const settled = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// Every control the page offers, as the box a finger aims at (a check box's
// or a radio button's label), where it stands with the page scrolled to its
// top, whether it stays fixed on the screen, and the page's widths.
function controlsOf(page) {
  return page.evaluate(() => {
    window.scrollTo(0, 0);
    const root = document.documentElement;
    const scrollRoom = root.scrollHeight - root.clientHeight;
    const controls = [];
    for (const element of document.querySelectorAll("main input, main button, main select, #picture, #lab input, " +
                                                    "#lab button, #lab select")) {
      const target = element.type === "checkbox" || element.type === "radio" ? element.closest("label") : element;
      const box = target.getBoundingClientRect();
      if (box.width === 0 || box.height === 0) continue;  // not offered now
      const fixed = getComputedStyle(target).position === "fixed";
      // A button's caption of words stays on one line inside it.
      const fits = element.tagName !== "BUTTON" || element.textContent.trim().length < 2 ||
                   (element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight);
      controls.push({ id: element.id, left: box.left, top: box.top, right: box.right, bottom: box.bottom, fixed, fits });
    }
    return { controls, scrollRoom, width: root.clientWidth, scrollWidth: root.scrollWidth, layout: document.body.className,
             finger: matchMedia("(pointer: coarse)").matches };
  });
}

// Sets the screen's size; false, with the reason told, where the engine cannot.
async function resized(page, screen, t) {
  let answer;
  try {
    answer = await page.setViewport(screen);
  } catch (error) {
    answer = error.message;
  }
  if (answer !== true) {
    t.diagnostic(`${page.engine} cannot show ${screen.name ?? `${screen.width} x ${screen.height}`}: ${answer}`);
    return false;
  }
  await settled(page);
  return true;
}

function checkLayout(seen, screen, what) {
  assert.ok(seen.scrollWidth <= seen.width, `${what}: scrolls sideways (${seen.scrollWidth} > ${seen.width})`);
  assert.ok(seen.controls.length >= 30, `${what}: only ${seen.controls.length} controls`);
  const Slack = 0.5;
  for (const c of seen.controls) {
    assert.ok(c.left >= -Slack && c.right <= seen.width + Slack && c.top >= -Slack,
              `${what}: ${c.id} leaves the screen: ${JSON.stringify(c)}`);
    assert.ok(c.fits, `${what}: ${c.id}'s caption runs out of its box`);
  }
  for (let i = 0; i < seen.controls.length; ++i)
    for (let j = i + 1; j < seen.controls.length; ++j) {
      const a = seen.controls[i], b = seen.controls[j];
      // A fixed control meets a scrolling one anywhere its box passes over.
      const reach = (c, other) => c.bottom + (c.fixed && !other.fixed ? seen.scrollRoom : 0);
      const across = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const down = Math.min(reach(a, b), reach(b, a)) - Math.max(a.top, b.top);
      assert.ok(across <= Slack || down <= Slack, `${what}: ${a.id} and ${b.id} overlap`);
    }
}

const setLab = (page, open) => page.evaluate((o) => {
  if (document.getElementById("lab").hidden === o) document.getElementById("measure").click();
}, open);

test("with a mouse, on every screen, nothing is cut off, overlaps or scrolls sideways", async (t) => {
  for (const labOpen of [false, true]) {
    await setLab(mouse, labOpen);
    let shown = 0;
    for (const screen of Screens) {
      if (!(await resized(mouse, screen, t))) continue;
      ++shown;
      const what = `mouse, ${screen.name}${labOpen ? ", the lab open" : ""}`;
      const seen = await controlsOf(mouse);
      checkLayout(seen, screen, what);
      // The window's own layout where it fits, the flowing one elsewhere.
      const windowLike = screen.width > screen.height && screen.width >= 1018 && screen.height >= 697;
      if (!labOpen) assert.equal(seen.layout.includes("flow"), !windowLike, `${what}: ${seen.layout}`);
    }
    assert.ok(shown >= 4, `only ${shown} screens shown`);
  }
  await setLab(mouse, false);
});

// In the window's layout the row of "Messen", "Bild speichern", "Bild
// kopieren" and "Link kopieren" stays inside the side panel, and both view
// sliders show a track beside the page's colour, away from their thumbs.
test("the buttons' row inside its panel, the view sliders' tracks visible", async (t) => {
  if (!(await resized(mouse, { width: 1018, height: 697 }, t))) return;
  const boxes = await mouse.evaluate(() => Object.fromEntries(["side", "actions", "measure", "save-picture", "copy-picture",
    "copy-link", "view-x", "view-y"].map((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return [id, { left: box.left, top: box.top, right: box.right, bottom: box.bottom }];
  })));
  for (const id of ["measure", "save-picture", "copy-picture", "copy-link"])
    assert.ok(boxes[id].left >= boxes.side.left && boxes[id].right <= boxes.side.right, `${id} leaves the panel`);
  const background = [38, 74, 74];
  for (const [id, across] of [["view-x", false], ["view-y", true]]) {
    const b = boxes[id];
    // A strip across the slider a quarter of its length from its start (the thumb stands near the middle).
    const clip = across ? { x: Math.round(b.left + (b.right - b.left) / 4), y: Math.round(b.top), width: 1, height: Math.round(b.bottom - b.top) }
                        : { x: Math.round(b.left), y: Math.round(b.top + (b.bottom - b.top) / 4), width: Math.round(b.right - b.left), height: 1 };
    const shot = await mouse.screenshot(clip);
    let marked = 0;
    for (let i = 0; i + 2 < shot.rgb.length; i += 3)
      if (Math.abs(shot.rgb[i] - background[0]) + Math.abs(shot.rgb[i + 1] - background[1]) + Math.abs(shot.rgb[i + 2] - background[2]) > 60)
        ++marked;
    assert.ok(marked >= 2, `${id}: no track to be seen`);
  }
});

test("with a finger, on every screen, every control is 44 pixels at least", async (t) => {
  if (!(await controlsOf(finger)).finger) {
    t.skip(`${finger.engine} emulates no coarse pointer for a touch screen`);
    return;
  }
  for (const labOpen of [false, true]) {
    await setLab(finger, labOpen);
    for (const screen of Screens) {
      if (!(await resized(finger, screen, t))) continue;
      const what = `finger, ${screen.name}${labOpen ? ", the lab open" : ""}`;
      const seen = await controlsOf(finger);
      checkLayout(seen, screen, what);
      const small = seen.controls.filter((c) => Math.min(c.right - c.left, c.bottom - c.top) < FingerSize - 0.5)
        .map((c) => `${c.id} ${(c.right - c.left).toFixed(1)} x ${(c.bottom - c.top).toFixed(1)}`);
      assert.deepEqual(small, [], `${what}: smaller than ${FingerSize} pixels`);
    }
  }
  await setLab(finger, false);
});

// A drag over the picture from its centre, right and down, in steps.
async function dragOver(page, how) {
  const box = await page.box("picture");
  const x = Math.round(box.x + box.width / 2), y = Math.round(box.y + box.height / 2);
  const path = [[x, y], [x + 24, y + 10, 6], [x + 40, y - 15, 5]];
  if (how === "finger") await page.touchDrag(path);
  else await page.drag(path);
}

const where = (page) => page.evaluate(() => ({ scrollX, scrollY, scale: window.visualViewport?.scale ?? 1 }));

test("a finger's drag turns the view as the mouse's does, without moving the page", async (t) => {
  // A phone, or a tablet where the engine shows no window that narrow.
  let screen = { width: 390, height: 844 };
  if (!(await resized(mouse, screen, t))) screen = { width: 768, height: 1024 };
  for (const page of [mouse, finger]) {
    assert.ok(await resized(page, screen, t));
    // The electron hidden: the native frame here has none.
    await page.evaluate(() => {
      window.scrollTo(0, 0);
      if (document.getElementById("electron").checked) document.getElementById("electron").click();
      document.getElementById("view-reset").click();
    });
  }
  await dragOver(mouse, "mouse");
  const before = await where(finger);
  await dragOver(finger, "finger");
  assert.deepEqual(await where(finger), before, "the page stays where it was, unzoomed");
  const turned = await settingsOf(finger);
  assert.deepEqual(turned, await settingsOf(mouse), "finger and mouse turn alike");
  assert.notDeepEqual([turned.viewX, turned.viewY], [0, 0], "the view turned");
  const canvas = await finger.canvasPixels("picture");
  assert.equal(differingPixels(canvas.rgb, nativeFrame(turned, canvas.width)), 0,
               `the canvas differs from the native frame --size ${canvas.width}`);
});

test("a finger moves a slider", async () => {
  // From the slider's knob most of the way to its right end.
  await finger.evaluate(() => document.getElementById("voltage").scrollIntoView({ block: "center" }));
  const box = await finger.box("voltage");
  const y = box.y + box.height / 2;
  const [from, min, max] = await finger.evaluate(() => ["value", "min", "max"].map((a) => Number(document.getElementById("voltage")[a])));
  const knob = box.x + 8 + ((box.width - 16) * (from - min)) / (max - min);
  await finger.touchDrag([[knob, y], [box.x + box.width * 0.9, y, 8]]);
  const moved = await finger.evaluate(() => ({
    slider: Number(document.getElementById("voltage").value), model: Module._kel_setting(0),
    text: document.getElementById("voltage-text").value,
  }));
  assert.ok(moved.slider > from, `the slider stands at ${moved.slider}, was ${from}`);
  assert.deepEqual([moved.model, moved.text], [moved.slider, String(moved.slider)]);
});

test("nothing in the console, nothing from the network", async () => {
  for (const page of [mouse, finger]) {
    assert.deepEqual(await page.consoleErrors(), []);
    assert.deepEqual(await page.requests(), []);
  }
});
