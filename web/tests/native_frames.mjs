// A page test that compares the canvas with the native export tool's frames
// (KELMARITOR_NATIVE_EXPORT): the tool's frame of a link at a size, drawn in
// a temporary folder of the test's own; and the pages it opens, whose
// consoles must have stayed clean when the test file ends and which are then
// closed with the folder.
import { after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { decodePng } from "./png.mjs";

export function nativeFrames(name) {
  const nativeExport = process.env.KELMARITOR_NATIVE_EXPORT;
  if (!nativeExport || !existsSync(nativeExport))
    throw new Error(`missing: '${nativeExport ?? ""}' (KELMARITOR_NATIVE_EXPORT names the native export tool)`);
  const folder = mkdtempSync(join(tmpdir(), `kelmaritor-${name}-`));
  const opened = [];
  after(async () => {
    for (const page of opened) {
      assert.deepEqual(await page.consoleErrors(), [], "no console error or warning");
      await page.close();
    }
    rmSync(folder, { recursive: true, force: true });
  });
  return {
    // Keeps a page to be checked and closed at the end; gives it back.
    opened: (page) => (opened.push(page), page),
    // The native frame of `link` (with or without its "#"), `side` pixels square.
    frame(link, side) {
      const file = join(folder, "native.png");
      execFileSync(nativeExport, ["frame", "--setup", link, "--size", String(side), "--output", file]);
      return decodePng(readFileSync(file));
    },
  };
}
