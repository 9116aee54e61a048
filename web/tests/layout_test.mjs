// The page on screens from a phone to a desktop, with a mouse and with a
// finger, in one browser engine (KELMARITOR_ENGINE, see engines.mjs): nothing
// scrolls sideways, no control overlaps another or leaves the screen, every
// control is at least 44 CSS pixels to a finger; a finger's drag on the
// picture turns the view as the mouse's does, without scrolling or zooming
// the page, and the picture is then the native one. On phones and tablets,
// with the lab open, the picture, the U, B and angle sliders, the live e/m
// and "Messwert übernehmen" are on the screen at once and no column of the
// table is cut; in full screen a tap or a key brings the sliders and the
// electron's play and pause, and the line of values is large enough.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { fullScreenLaidOut, openPage } from "./engines.mjs";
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
    const shownGround = document.getElementById("pin-ground");
    const ground = shownGround && getComputedStyle(shownGround).display !== "none" ? shownGround.getBoundingClientRect() : null;
    for (const element of document.querySelectorAll("main input, main button, main select, #picture, #lab input, " +
                                                    "#lab button, #lab select")) {
      const target = element.type === "checkbox" || element.type === "radio" ? element.closest("label") : element;
      const box = target.getBoundingClientRect();
      if (box.width === 0 || box.height === 0) continue;  // not offered now
      let fixed = false;
      for (let e = target; e && !fixed; e = e.parentElement) fixed = getComputedStyle(e).position === "fixed";
      // Pinned: fixed on the ground that whatever scrolls passes under.
      const pinned = fixed && ground !== null && box.left >= ground.left && box.right <= ground.right &&
                     box.bottom <= ground.bottom;
      // A button's caption of words stays on one line inside it.
      const fits = element.tagName !== "BUTTON" || element.textContent.trim().length < 2 ||
                   (element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight);
      controls.push({ id: element.id, left: box.left, top: box.top, right: box.right, bottom: box.bottom, fixed, pinned, fits });
    }
    return { controls, scrollRoom, ground: ground && { left: ground.left, right: ground.right, bottom: ground.bottom }, width: root.clientWidth, scrollWidth: root.scrollWidth, layout: document.body.className,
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
  // What scrolls starts below the pinned ground, never under it.
  for (const c of seen.controls)
    if (seen.ground && !c.fixed && c.right > seen.ground.left + Slack && c.left < seen.ground.right - Slack)
      assert.ok(c.top >= seen.ground.bottom - Slack, `${what}: ${c.id} starts under the pinned controls`);
  for (let i = 0; i < seen.controls.length; ++i)
    for (let j = i + 1; j < seen.controls.length; ++j) {
      const a = seen.controls[i], b = seen.controls[j];
      // A fixed control meets a scrolling one anywhere its box passes over,
      // but for a pinned one: what scrolls passes under its ground.
      const reach = (c, other) => c.bottom + (c.fixed && !c.pinned && !other.fixed ? seen.scrollRoom : 0);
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

// Phones upright and on their side, tablets both ways, with the lab open as
// "Messen" opens it: the picture, the three sliders, the live e/m and the
// take button are each on the screen and uncovered (the topmost element at
// their centre); after a few readings every cell of the table ends inside
// the table's box and the screen, the table keeping U, B, d and e/m and
// telling a tapped row's other columns under it. A mouse on a phone or a
// tablet upright too; a mouse on a 1024 × 768 screen has the window's layout.
const LabScreens = [
  { name: "phone 360 x 640", width: 360, height: 640, mouse: true },
  { name: "phone 390 x 844", width: 390, height: 844, mouse: true },
  { name: "phone on its side 844 x 390", width: 844, height: 390, mouse: true },
  { name: "phone on its side 740 x 360", width: 740, height: 360, mouse: true },
  { name: "tablet 768 x 1024", width: 768, height: 1024, mouse: true },
  { name: "tablet on its side 1024 x 768", width: 1024, height: 768, mouse: false },
];
const KeyIds = ["picture", "voltage", "flux", "angle", "reading-specific-charge", "take-reading"];

// Where each of `ids` stands and whether it is the topmost element at its
// centre, with the screen's size.
const inView = (page, ids) => page.evaluate((list) => {
  const root = document.documentElement;
  return { width: root.clientWidth, height: root.clientHeight, items: list.map((id) => {
    const element = document.getElementById(id), box = element.getBoundingClientRect();
    const top = document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    return { id, left: box.left, top: box.top, right: box.right, bottom: box.bottom,
             uncovered: top !== null && (top === element || element.contains(top)) };
  }) };
}, ids);

// Each cell's right edge against the table's box and the screen, the shown
// headers, and the note under the table.
const tableSeen = (page) => page.evaluate(() => {
  const table = document.getElementById("readings"), box = table.parentElement.getBoundingClientRect();
  table.scrollIntoView({ block: "nearest" });
  const cut = [];
  for (const cell of table.querySelectorAll("th, td")) {
    const b = cell.getBoundingClientRect();
    if (b.width === 0) continue;
    if (b.right > box.right + 0.5 || b.right > document.documentElement.clientWidth + 0.5) cut.push(cell.textContent);
  }
  const shown = [...table.tHead.rows[0].cells].filter((c) => c.getBoundingClientRect().width > 0).map((c) => c.textContent);
  const all = [...table.tHead.rows[0].cells].map((c) => c.textContent);
  const details = document.getElementById("reading-details");
  return { cut, shown, all, details: details.hidden ? null : details.textContent };
});

async function takeReadings(page, count) {
  await page.evaluate((n) => {
    const set = (id, value) => {
      const slider = document.getElementById(id);
      slider.value = String(value);
      slider.dispatchEvent(new Event("input", { bubbles: true }));
    };
    // Closed circles in the bulb.
    set("voltage", 250);
    for (let i = 0; i < n; ++i) {
      set("flux", 140 + 20 * i);
      document.getElementById("take-reading").click();
    }
  }, count);
}

test("on phones and tablets the picture, the sliders, the live e/m and the take button are in view, no column cut",
     async (t) => {
  const fingerCoarse = (await controlsOf(finger)).finger;
  let checked = 0;
  for (const [page, who] of [[finger, "finger"], [mouse, "mouse"]]) {
    if (who === "finger" && !fingerCoarse) continue;
    for (const screen of LabScreens) {
      if (who === "mouse" && !screen.mouse) continue;
      await setLab(page, false);
      if (!(await resized(page, screen, t))) continue;
      await setLab(page, true);
      await settled(page);
      const what = `${who}, ${screen.name}`;
      const seen = await inView(page, KeyIds);
      for (const item of seen.items) {
        assert.ok(item.left >= -0.5 && item.top >= -0.5 && item.right <= seen.width + 0.5 && item.bottom <= seen.height + 0.5,
                  `${what}: ${item.id} is not on the screen: ${JSON.stringify(item)}`);
        assert.ok(item.uncovered, `${what}: ${item.id} is covered`);
      }
      // Readings in the table, one chosen: no cell cut; narrowed, the other
      // columns of the chosen row under it.
      if (await page.evaluate(() => document.getElementById("readings").tBodies[0].rows.length) === 0) await takeReadings(page, 3);
      await page.evaluate(() => document.getElementById("readings").tBodies[0].rows[1].click());
      await settled(page);
      const table = await tableSeen(page);
      assert.deepEqual(table.cut, [], `${what}: cells cut`);
      const quantity = (header) => header.split(" in ")[0];
      assert.ok(["U", "B", "d", "e/m"].every((q) => table.shown.map(quantity).includes(q)), `${what}: ${table.shown}`);
      if (table.shown.length < table.all.length) {
        const left = table.all.filter((h) => !table.shown.includes(h));
        assert.ok(left.every((h) => !["U", "B", "d", "e/m"].includes(quantity(h))), `${what}: ${left} left out`);
        assert.ok(table.details !== null && left.every((h) => table.details.includes(h)),
                  `${what}: the chosen row's other columns: ${table.details}`);
      } else {
        assert.equal(table.details, null, `${what}: the whole table, no note`);
      }
      ++checked;
    }
    await setLab(page, false);
  }
  // WebKitGTK shows no window narrower than about 447 pixels: its phones are on their side.
  assert.ok(checked >= 3, `only ${checked} screens checked`);
});

// Full screen: the strip hidden at first, shown by a tap on the picture and by
// Tab, with the sliders and the electron's play and pause uncovered and
// working; gone again a while later. The line of values under the picture,
// its letters 2 % of the picture's height at least, with the boxes' values.
test("in full screen a tap or a key brings the sliders and play and pause; the line of values is large enough", async (t) => {
  const page = mouse;
  const allowed = page.fullScreen();
  if (allowed !== true) {
    t.skip(`full screen: ${allowed}`);
    return;
  }
  assert.ok(await resized(page, { width: 1366, height: 768 }, t));
  await page.click("full-screen");
  await fullScreenLaidOut(page);
  await settled(page);
  const strip = ["voltage", "flux", "angle", "electron", "electron-pause"];
  const shown = () => page.evaluate(() => document.body.classList.contains("strip-shown"));
  await page.waitFor(() => !document.body.classList.contains("strip-shown"), [], 8000);
  const line = await page.evaluate(() => {
    const values = document.getElementById("full-screen-values"), picture = document.getElementById("picture");
    const v = values.getBoundingClientRect(), p = picture.getBoundingClientRect();
    return { letters: parseFloat(getComputedStyle(values).fontSize), side: p.height, pictureBottom: p.bottom,
             top: v.top, bottom: v.bottom, height: innerHeight, text: values.textContent,
             voltage: document.getElementById("voltage-text").value };
  });
  assert.ok(line.letters >= 0.02 * line.side, `letters of ${line.letters} px under a picture of ${line.side} px`);
  assert.ok(line.top >= line.pictureBottom - 0.5 && line.bottom <= line.height + 0.5, `the line under the picture: ${JSON.stringify(line)}`);
  assert.ok(line.text.includes(`= ${line.voltage} `), `the line says the voltage: ${line.text}`);

  // A tap on the picture.
  const box = await page.box("picture");
  await page.clickAt(Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2));
  assert.ok(await shown(), "a tap shows the strip");
  if (!(await page.evaluate(() => document.getElementById("electron").checked))) await page.click("electron");
  const reach = await inView(page, strip);
  for (const item of reach.items) assert.ok(item.uncovered && item.top >= 0, `${item.id} is not to be reached in the strip`);
  const caption = () => page.evaluate(() => document.getElementById("electron-pause").textContent);
  const playing = await caption();
  await page.click("electron-pause");
  assert.notEqual(await caption(), playing, "play and pause work from the strip");
  const before = await page.evaluate(() => Number(document.getElementById("voltage").value));
  await page.press("voltage", "ArrowRight");
  assert.equal(await page.evaluate(() => Number(document.getElementById("voltage").value)), before + 1, "the slider moves");
  assert.ok((await page.evaluate(() => document.getElementById("full-screen-values").textContent)).includes(`= ${before + 1} `),
            "the line follows the slider");
  // Left alone (the focus and the pointer elsewhere), it goes; Tab brings it back.
  await page.evaluate(() => document.activeElement.blur());
  await page.clickAt(Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2));
  await page.waitFor(() => !document.body.classList.contains("strip-shown"), [], 10000);
  await page.key("Tab");
  assert.ok(await shown(), "Tab shows the strip");
  assert.ok(await page.evaluate(() => document.getElementById("parameter-group").contains(document.activeElement)),
            "Tab goes into the strip");
  await page.click("electron");

  // The plates' group joins the strip, under the sliders, and the line their
  // voltage, only while the plates are in the bulb.
  const plates = () => page.evaluate(() => {
    const group = document.getElementById("plates-group"), g = group.getBoundingClientRect();
    return { shown: getComputedStyle(group).display !== "none", top: g.top,
             slidersBottom: document.getElementById("parameter-group").getBoundingClientRect().bottom,
             line: document.getElementById("full-screen-values").textContent };
  });
  let seen = await plates();
  assert.ok(!seen.shown && !seen.line.includes("U_P"), `no plates, no group: ${JSON.stringify(seen)}`);
  await page.evaluate(() => {
    const slider = document.getElementById("plate-voltage");
    slider.value = "75";
    slider.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await page.clickAt(Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2));
  assert.ok(await shown(), "a tap shows the strip");
  seen = await plates();
  assert.ok(seen.shown && seen.top >= seen.slidersBottom && seen.line.endsWith("U_P = 75 Volt"), JSON.stringify(seen));
  for (const item of (await inView(page, ["plate-voltage", "plate-voltage-zero"])).items)
    assert.ok(item.uncovered && item.top >= 0, `${item.id} is not to be reached in the strip`);
  await page.click("plate-voltage-zero");
  seen = await plates();
  assert.ok(!seen.shown && !seen.line.includes("U_P"), `"Null" takes the plates out: ${JSON.stringify(seen)}`);
  await page.evaluate(() => document.exitFullscreen());
  await page.waitFor(() => !document.body.classList.contains("full-screen"));
});
