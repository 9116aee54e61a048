// The WebAssembly build under node against the native (extended) build: the
// same model numbers line by line from kelmaritor-check, and the two export
// tools on a table of command lines (outputs, messages, exit statuses, frames).
//
// Environment: KELMARITOR_NATIVE_CHECK, KELMARITOR_NATIVE_EXPORT (native
// programs), KELMARITOR_WEB_DIR (the folder scripts/web builds).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { chmodSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { decodePng, differingPixels } from "./png.mjs";

const nativeCheck = process.env.KELMARITOR_NATIVE_CHECK;
const nativeExport = process.env.KELMARITOR_NATIVE_EXPORT;
const webDir = process.env.KELMARITOR_WEB_DIR;
for (const [name, path] of [["KELMARITOR_NATIVE_CHECK", nativeCheck], ["KELMARITOR_NATIVE_EXPORT", nativeExport],
                            ["KELMARITOR_WEB_DIR", webDir]])
  if (!path || !existsSync(path)) throw new Error(`${name} must name an existing path (got '${path ?? ""}')`);
const webCheck = join(webDir, "kelmaritor-check.js");
const webExport = join(webDir, "kelmaritor-export.js");

function run(program, args, env = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { env: { ...process.env, ...env } });
    const out = [], err = [];
    child.stdout.on("data", (d) => out.push(d));
    child.stderr.on("data", (d) => err.push(d));
    child.on("error", reject);
    child.on("close", (status) => resolve({ status, stdout: Buffer.concat(out), stderr: Buffer.concat(err).toString() }));
  });
}

const runNative = (args, env) => run(nativeExport, args, env);
const runWeb = (args, env) => run(process.execPath, [webExport, ...args], env);

// Both check programs on the same arguments, side by side; their lines must
// be the same. Returns the number of lines compared.
async function checkBoth(args) {
  const [native, web] = await Promise.all([run(nativeCheck, args), run(process.execPath, [webCheck, ...args])]);
  assert.equal(native.status, 0, `native kelmaritor-check ${args.join(" ")}: ${native.stderr}`);
  assert.equal(web.status, 0, `kelmaritor-check.js ${args.join(" ")}: ${web.stderr}`);
  const a = native.stdout.toString().split("\n"), b = web.stdout.toString().split("\n");
  const differences = [];
  for (let i = 0; i < Math.max(a.length, b.length); ++i)
    if (a[i] !== b[i]) differences.push(`  native: ${a[i]}\n  node:   ${b[i]}`);
  assert.equal(differences.length, 0,
               `${args.join(" ")}: ${differences.length} lines differ, the first:\n${differences.slice(0, 5).join("\n")}`);
  return a.length - 1;
}

test("beams and value-box texts of 2000 random parameter sets", async () => {
  const lines = await checkBoth(["paths", "20240611", "2000"]);
  assert.equal(lines, 2000);
  console.log(`# ${lines} random parameter sets: beams and texts agree`);
});

// One setting prints one coil current: the double build's current rounds as
// the extended build's at the digits the tool writes, at every flux density.
test("the coil current of every flux-density position, for both school pairs", async () => {
  const lines = await checkBoth(["currents"]);
  assert.equal(lines, 2 * 2001);
});

test("texts, gun and field arrow of every flux-density and gun-angle position", async () => {
  const lines = await checkBoth(["positions"]);
  assert.equal(lines, 2001 + 1801);
  console.log(`# all 2001 flux-density and 1801 gun-angle positions agree`);
});

test("every pair of view positions, 361 x 361, of three beams and the whole apparatus", async () => {
  // The start beam, a helix, and a short straight beam that leaves the bulb.
  for (const beam of [["250", "160", "0"], ["150", "400", "300"], ["400", "0", "-850"]]) {
    const lines = await checkBoth(["views", ...beam]);
    assert.equal(lines, 1 + 361);
  }
  console.log("# 3 x 130321 views: turned points and pixels agree");
});

test("frames of random settings, running and first", async () => {
  const lines = await checkBoth(["frames", "77", "300"]);
  assert.equal(lines, 300);
  console.log(`# ${lines} random frames agree`);
});

// ---------------------------------------------------------------------------
// The two export tools as a teacher runs them.

async function sameRun(args, env = {}) {
  const [native, web] = await Promise.all([runNative(args, env), runWeb(args, env)]);
  const what = `kelmaritor-export ${args.join(" ")}`;
  assert.equal(web.status, native.status, `${what}: exit status`);
  assert.equal(web.stderr, native.stderr, `${what}: messages`);
  assert.ok(web.stdout.equals(native.stdout), `${what}: output differs`);
  return native;
}

test("export tools: the same outputs, messages and exit statuses", async () => {
  const table = [
    [],
    ["--help"],
    ["texts", "--voltage", "300", "-h"],
    ["measure"],
    ["measure", "--voltage", "250", "--flux", "0.0008", "--coils", "124/147.5", "--separator", ","],
    ["measure", "--flux", "0"],
    ["measure", "--flux", "0.00255"],  // once ...132 against ...133 in the 15th digit
    ["measure", "--angle", "45", "--coils", "320/200"],
    ["measure", "--voltage", "400", "--flux", "-0.005"],
    ["measure", "--coils", "0/150"],
    ["measure", "--coils", "130/150.0001"],
    ["measure", "--voltage", "185", "--flux", "0.0026", "--angle", "-38.5"],
    ["table", "--reading", "250,0.0013", "--reading", "300,0.0014", "--reading", "250,0.005,45", "--separator", ","],
    ["table", "--reading", "250,0.0013", "--coils", "124/147.5", "--separator", "."],
    ["table", "--reading", "250,0.0013", "--reading", "185,0.00255,-38.5"],
    ["table"],
    ["table", "--reading", "250,0.0013,1,2"],
    ["path"],
    ["path", "--voltage", "400", "--flux", "-0.005", "--angle", "-90"],
    ["path", "--voltage=10", "--flux=2.5e-5", "--angle=89.9"],
    ["path", "--flux", "0"],
    ["texts"],
    ["texts", "--separator", ",", "--flux", "-0.000005", "--angle", "0.1", "--view-x", "180", "--view-y", "-180"],
    ["texts", "--separator", "→", "--angle", "-45.5", "--flux", "5E-3"],
    ["texts", "--separator", "ab"],
    ["path", "--view-x", "3"],
    ["texts", "--voltage"],
    ["texts", "--voltage", "9"],
    ["texts", "--voltage", "250.5"],
    ["texts", "--flux", "0.0000025"],
    ["texts", "--angle", "90.01"],
    ["texts", "--view-y", "1e400"],
    ["frame"],
    ["frame", "--beam-width", "6", "--output", "x.png"],
    ["frame", "--axes", "x,x", "--output", "x.png"],
    ["frame", "--cube", "maybe", "--output", "x.png"],
    ["frame", "--output", ""],
    ["frame", "--scale", "5", "--output", "x.png"],
    ["frame", "--size", "239", "--output", "x.png"],
    ["frame", "--size", "2401", "--output", "x.png"],
    ["frame", "--size", "1040.5", "--output", "x.png"],
    ["frame", "--electron", "0", "--output", "x.png"],
    ["frame", "--flux", "0", "--electron", "130", "--output", "x.png"],
    ["frame", "--marks", "maybe", "--output", "x.png"],
    // Setup links: the same settings, and the same one-line refusals.
    ["measure", "--setup", "#v=1&B=300&phi=-150&N=124&R=147.5", "--separator", ","],
    ["texts", "--setup", "https://school.example/kelmaritor.html#v=1&U=77&B=-5&phi=123&vx=-7&vy=90"],
    ["path", "--voltage", "300", "--setup", "v=1&B=-999&phi=1"],
    ["table", "--setup", "#v=1&N=320&R=200.5", "--reading", "250,0.0013", "--reading", "300,0.002"],
    ["frame", "--setup", "#v=1&U=401", "--output", "x.png"],
    ["path", "--setup", "#v=2&U=300"],
    ["texts", "--setup", "#v=1&U=0300"],
    ["measure", "--setup", "#v=1&R=150.1234"],
    ["texts", "--setup", "#v=1&vx=4&vx=4"],
    ["texts", "--setup", "#v=1&U=%32"],
    // The deflection plates: at the balance, off it, onto a plate, and refused.
    ["measure", "--plate-voltage", "75", "--separator", ","],
    ["measure", "--plate-voltage", "-119", "--voltage", "100", "--flux", "-0.002"],
    ["measure", "--plate-voltage", "20", "--flux", "0"],
    ["measure", "--setup", "#v=1&plates=1"],
    ["path", "--plate-voltage", "75"],
    ["path", "--plate-voltage", "25", "--flux", "0"],
    ["path", "--plate-voltage", "1", "--voltage", "10", "--flux", "0.005"],
    ["path", "--plate-voltage", "-300", "--angle", "30"],
    // A gun at +-90 degrees: its y speed is a rounding residue of either sign.
    ["path", "--plate-voltage", "-400", "--voltage", "11", "--flux", "0", "--angle", "-90"],
    ["path", "--plate-voltage", "400", "--voltage", "11", "--flux", "0", "--angle", "90"],
    ["texts", "--plate-voltage", "-4"],
    ["texts", "--plate-voltage", "401"],
    // Readings by compensation in the table, beside the circle's, and refused off the balance.
    ["table", "--reading", "250,0.001,0,94", "--reading", "250,0.0013", "--reading", "300,-0.0015,0,-154",
     "--separator", ","],
    ["table", "--plate-voltage", "-119", "--reading", "100,-0.002", "--reading", "100,-0.002,0,-118", "--reading",
     "250,0.005,45,0"],
    ["table", "--reading", "250,0.001,10,93", "--setup", "#v=1&UP=50", "--separator", "."],
    ["table", "--reading", "250,0.0013", "--reading", "250,0.001,0,80"],
    ["table", "--reading", "250,0,0,94"],
    ["table", "--reading", "250,0.001,0,401"],
    ["path", "--setup", "#v=1&UP=75&UP=75"],
  ];
  for (const args of table) await sameRun(args);
  // The separator from the environment, as the locale names it.
  for (const env of [{ LC_ALL: "de_DE.UTF-8" }, { LC_ALL: "C" }, { LC_ALL: "", LC_NUMERIC: "", LANG: "de_DE.UTF-8" },
                     { LC_ALL: "", LC_NUMERIC: "C", LANG: "de_DE.UTF-8" }]) {
    const native = await sameRun(["texts", "--flux", "0.0012", "--angle", "12.3"], env);
    const comma = (env.LC_ALL || env.LC_NUMERIC || env.LANG).startsWith("de");
    assert.match(native.stdout.toString(), comma ? /flux-density\t0,0012/ : /flux-density\t0\.0012/);
  }
  // Random settings, written as a teacher would write them.
  let seed = 12345;
  const next = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  for (let i = 0; i < 40; ++i) {
    const flux = next(2001) - 1000, angle = next(1801) - 900;
    const args = ["--voltage", String(10 + next(391)), "--flux", `${flux * 5}e-6`, "--angle", (angle / 10).toFixed(1)];
    await sameRun(["path", ...args]);
    await sameRun(["measure", ...args, "--separator", i % 2 ? "," : "."]);
    await sameRun(["texts", ...args, "--view-x", String(next(361) - 180), "--view-y", String(next(361) - 180),
                   "--separator", i % 2 ? "," : "."]);
  }
});

test("export tools: the same frames, and a failed write leaves nothing", async () => {
  const folder = mkdtempSync(join(tmpdir(), "kelmaritor-web-"));
  try {
    const settings = [
      [],
      ["--axes", "all", "--beam-width", "5"],
      ["--voltage", "300", "--flux", "0.0012", "--axes", "x,z", "--cube", "off"],
      ["--flux", "0", "--view-x", "-90", "--view-y", "180", "--beam-width", "1"],
      ["--voltage", "37", "--flux", "-0.00305", "--angle", "-33.3", "--view-x", "60", "--view-y", "-120", "--axes", "y"],
      ["--angle", "90", "--flux", "0.005", "--view-x", "30", "--view-y", "150", "--beam-width", "3"],
      ["--marks", "on", "--axes", "all", "--electron", "465"],
      ["--scale", "2", "--marks", "on", "--view-x", "45", "--electron", "100", "--beam-width", "4"],
      ["--scale", "4", "--voltage", "120", "--angle", "20"],
      ["--size", "1040", "--axes", "all", "--flux", "-0.0021", "--view-x", "-63", "--view-y", "141"],
      ["--size", "241", "--marks", "on", "--electron", "300", "--beam-width", "5"],
      ["--scale", "3", "--size", "1333", "--angle", "45", "--cube", "off"],
      ["--setup", "#v=1&U=300&B=-400&phi=255&vx=-30&vy=70&w=4&cube=0&axes=1&x=1&y=0&z=1&marks=1&arrowB=1", "--electron",
       "40", "--size", "480"],
      ["--plate-voltage", "75", "--axes", "all"],
      ["--setup", "#v=1&plates=1&U=300&B=-400&vy=70", "--scale", "2"],
      // The forces F_E and F_B at the balance and E across the gap; F_E alone without a field.
      ["--plate-voltage", "75", "--electron", "40", "--arrows", "all", "--view-y", "30"],
      ["--plate-voltage", "-150", "--flux", "0", "--electron", "25", "--arrows", "f,e", "--size", "1040"],
    ];
    for (const [i, s] of settings.entries()) {
      const nativeFile = join(folder, `native-${i}.png`), webFile = join(folder, `web-${i}.png`);
      const [native, web] = await Promise.all([runNative(["frame", ...s, "--output", nativeFile]),
                                               runWeb(["frame", ...s, "--output", webFile])]);
      assert.equal(native.status, 0, native.stderr);
      assert.equal(web.status, 0, web.stderr);
      assert.equal(web.stdout.length + native.stdout.length, 0);
      const a = decodePng(readFileSync(nativeFile)), b = decodePng(readFileSync(webFile));
      const side = s.includes("--size") ? Number(s[s.indexOf("--size") + 1])
                 : s.includes("--scale") ? 600 * Number(s[s.indexOf("--scale") + 1]) : 600;
      assert.equal(b.width, side);
      assert.equal(b.height, side);
      assert.equal(differingPixels(a.rgb, b.rgb), 0, `frame ${s.join(" ")}: pixels differ`);
    }
    // An existing file is replaced whole and keeps its permissions; a new
    // one gets those of the file-creation mask.
    const existing = join(folder, "existing.png");
    for (const tool of [runNative, runWeb]) {
      writeFileSync(existing, "old");
      chmodSync(existing, 0o640);
      assert.equal((await tool(["frame", "--output", existing])).status, 0);
      assert.equal(decodePng(readFileSync(existing)).width, 600);
      assert.equal(statSync(existing).mode & 0o777, 0o640);
    }
    const modes = [];
    for (const [tool, name] of [[runNative, "new-native.png"], [runWeb, "new-web.png"]]) {
      assert.equal((await tool(["frame", "--output", join(folder, name)])).status, 0);
      modes.push(statSync(join(folder, name)).mode & 0o777);
    }
    assert.equal(modes[1], modes[0]);

    // Where nothing can be written: the same message and status, and no file
    // (not even a temporary one) left behind.
    const before = readdirSync(folder).sort();
    for (const output of [join(folder, "missing", "x.png"), folder, join(existing, "x.png")]) {
      const native = await sameRun(["frame", "--output", output]);
      assert.equal(native.status, 1);
      assert.match(native.stderr, /^kelmaritor-export: cannot write /);
    }
    assert.deepEqual(readdirSync(folder).sort(), before);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
