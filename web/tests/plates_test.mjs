// The deflection plates' group in one browser engine (KELMARITOR_ENGINE, see
// engines.mjs): the plate voltage's slider, its box, "Null", the switch
// "Ablenkplatten" and the arrow E drive the model as the window's controls
// do; a link with the plates opens with the controls where it puts them and
// the canvas pixel for pixel as kelmaritor-export draws that link, the forces
// F_E and F_B at the balance and E across the gap among it; and the page's
// own link after the changes holds them.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage } from "./engines.mjs";
import { nativeFrames } from "./native_frames.mjs";
import { differingPixels } from "./png.mjs";

const native = nativeFrames("plates");

// The page's numbers for the plate voltage and the plates' switch (kel_setting).
const PlateVoltage = 11, Plates = 12;
const setting = (page, control) => page.evaluate((c) => window.Module._kel_setting(c), control);
const value = (page, id) => page.evaluate((i) => document.getElementById(i).value, id);
const checked = (page, id) => page.evaluate((i) => document.getElementById(i).checked, id);
const modelLink = (page) => page.evaluate(() => window.Module.UTF8ToString(window.Module._kel_link()));

test("the plates' controls drive the model, and the model's state shows on them", async () => {
  const page = await openPage({ width: 1018, height: 760 });
  native.opened(page);
  assert.equal(await setting(page, PlateVoltage), 0);
  assert.equal(await value(page, "plate-voltage-text"), "0");
  assert.equal(await checked(page, "plates"), false);

  // The window's keys on the slider: Home and End to the ends, a line step.
  const steps = [["End", 400, "400"], ["Home", -400, "-400"], ["ArrowRight", -399, "-399"], ["PageDown", -394, "-394"]];
  for (const [key, volts, text] of steps) {
    await page.press("plate-voltage", key);
    await page.waitFor((v) => window.Module._kel_setting(11) === v, [volts], 5000);
    assert.equal(await value(page, "plate-voltage-text"), text, `after ${key}`);
  }
  // "Null" through the model; the beam without plates is the start beam again.
  await page.click("plate-voltage-zero");
  await page.waitFor(() => window.Module._kel_setting(11) === 0, [], 5000);
  assert.equal(await value(page, "plate-voltage"), "0");
  assert.equal(await value(page, "plate-voltage-text"), "0");
  assert.doesNotMatch(await modelLink(page), /UP=|plates=/);

  await page.click("plates");
  await page.waitFor(() => window.Module._kel_setting(12) === 1, [], 5000);
  assert.match(await modelLink(page), /&plates=1/);
  // E is offered while the electron is shown, and its switch goes into the link.
  assert.equal(await page.evaluate(() => document.getElementById("arrow-e").disabled), true);
  await page.click("electron");
  await page.waitFor(() => !document.getElementById("arrow-e").disabled, [], 5000);
  await page.click("arrow-e");
  await page.waitFor(() => window.Module._kel_electron(7) === 1, [], 5000);
  assert.match(await modelLink(page), /&plates=1&arrowE=1/);
  await page.click("plates");
  await page.waitFor(() => window.Module._kel_setting(12) === 0, [], 5000);
  assert.equal(await setting(page, Plates), 0);
});

// The balance at the start's 250 V and 0.8 mT lies at 75 V; the electron
// paused half way along the plates.
const Links = [
  "v=1&UP=75&arrowF=1&arrowE=1&electron=1&e=40&vx=0&vy=0",
  "v=1&B=0&UP=-150&plates=1&arrowF=1&arrowE=1&electron=1&e=30",
  "v=1&UP=400&plates=1",
];
for (const hash of Links) {
  test(`the link ${hash} opens with its plates on the controls and in the picture`, async () => {
    const page = await openPage({ width: 1018, height: 760, hash });
    native.opened(page);
    const volts = Number(/UP=(-?\d+)/.exec(hash)[1]);
    assert.equal(await setting(page, PlateVoltage), volts);
    assert.equal(await value(page, "plate-voltage"), String(volts));
    assert.equal(await value(page, "plate-voltage-text"), String(volts));
    assert.equal(await checked(page, "plates"), hash.includes("plates=1"));
    assert.equal(await checked(page, "arrow-e"), hash.includes("arrowE=1"));
    const picture = await page.canvasPixels("picture");
    const frame = native.frame(`#${hash}`, picture.width);
    assert.equal(differingPixels(picture.rgb, frame.rgb), 0, `the canvas differs from the frame of #${hash}`);
    // The model's own link holds the same setup.
    const link = await modelLink(page);
    assert.match(link, new RegExp(`UP=${volts}`));
  });
}
