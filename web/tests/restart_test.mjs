// A browser or driver that does not start, in one browser engine
// (KELMARITOR_ENGINE): the test's driver starts it once more and notes that
// second start where scripts/test reads it; one that fails twice fails the
// test with the words of both attempts. The engine's program is replaced by a
// small script that refuses to start as often as a file says, then runs the
// real one.
//
// Environment: what engines.mjs reads.
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const engineName = process.env.KELMARITOR_ENGINE ?? "chromium";
const Real = {
  chromium: ["KELMARITOR_CHROMIUM", "/usr/bin/chromium"],
  firefox: ["KELMARITOR_FIREFOX", "/usr/bin/firefox-esr"],
  webkit: ["KELMARITOR_WEBKIT_DRIVER", "/usr/bin/WebKitWebDriver"],
}[engineName];
const folder = mkdtempSync(join(tmpdir(), "kelmaritor-restart-"));
after(() => rmSync(folder, { recursive: true, force: true }));
const refusals = join(folder, "refusals"), log = join(folder, "restarts.log"), stand = join(folder, "stand-in");
writeFileSync(stand, `#!/bin/sh
left=$(cat "${refusals}")
if [ "$left" -gt 0 ]; then
  echo $((left - 1)) > "${refusals}"
  echo "refused on purpose, $left left" >&2
  exit 3
fi
exec "${process.env[Real[0]] ?? Real[1]}" "$@"
`);
chmodSync(stand, 0o755);
process.env[Real[0]] = stand;
process.env.KELMARITOR_RESTART_LOG = log;
process.env.KELMARITOR_TEST_NAME = `restart test in ${engineName}`;
const { openPage } = await import("./engines.mjs");
const noted = () => readFileSync(log, { encoding: "utf8", flag: "a+" });

test("a browser that starts at once is started once, and nothing is noted", async () => {
  writeFileSync(refusals, "0");
  const page = await openPage();
  await page.close();
  assert.equal(noted(), "");
});

test("a browser that fails its first start is started again, and that is noted", async () => {
  writeFileSync(refusals, "1");
  const page = await openPage();
  try {
    assert.equal(await page.evaluate(() => document.body.dataset.ready), "1");
  } finally {
    await page.close();
  }
  const lines = noted().trim().split("\n");
  assert.equal(lines.length, 1, noted());
  assert.match(lines[0], new RegExp(`^restart test in ${engineName}: .+ started again after: .+`));
  assert.equal(readFileSync(refusals, "utf8").trim(), "0", "the second start ran the real program");
});

test("a browser that fails twice fails the test with both attempts' words", async () => {
  writeFileSync(refusals, "2");
  await assert.rejects(openPage(), (error) => {
    assert.match(error.message, /started twice; the first time: /);
    return true;
  });
  assert.equal(noted().trim().split("\n").length, 2, "the second start of this test is noted too");
});
