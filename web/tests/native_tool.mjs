// The native export tool as the page tests ask it: the frame and the texts
// for the page's control positions. KELMARITOR_NATIVE_EXPORT names the tool.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { decodePng } from "./png.mjs";

const nativeExport = process.env.KELMARITOR_NATIVE_EXPORT;
if (!nativeExport || !existsSync(nativeExport))
  throw new Error(`missing: '${nativeExport ?? ""}' (KELMARITOR_NATIVE_EXPORT names the native export tool)`);

// What the page reads off its controls: slider positions and switches.
export async function settingsOf(page) {
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
      voltage: Number($("voltage").value), flux: Number($("flux").value), angle: Number($("angle").value),
      viewX: Number($("view-x").value), viewY: Number($("view-y").value),
      width: [1, 2, 3, 4, 5].find((w) => $(`beam-width-${w}`).checked),
      cube: $("cube").checked, axes: $("axes").checked, marks: $("marks").checked,
      axisShown: ["axis-x", "axis-y", "axis-z"].map((id) => $(id).checked),
    };
  });
}

// The tool's options for those settings.
function frameOptions(s) {
  const axes = !s.axes ? "none" : ["x", "y", "z"].filter((a, i) => s.axisShown[i]).join(",");
  return ["--voltage", String(s.voltage), "--flux", `${s.flux * 5}e-6`, "--angle", (s.angle / 10).toFixed(1),
          "--view-x", String(s.viewX), "--view-y", String(s.viewY), "--cube", s.cube ? "on" : "off",
          "--axes", axes, "--beam-width", String(s.width), "--marks", s.marks ? "on" : "off"];
}

// The native frame for these settings, `side` pixels square, as RGB bytes.
export function nativeFrame(s, side) {
  const folder = mkdtempSync(join(tmpdir(), "kelmaritor-native-"));
  try {
    const file = join(folder, "frame.png");
    execFileSync(nativeExport, ["frame", ...frameOptions(s), "--size", String(side), "--output", file]);
    return decodePng(readFileSync(file)).rgb;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
