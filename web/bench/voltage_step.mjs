// A voltage step and a view step in the page, in Debian's Chromium, beside
// the native BM_RebuildScene and BM_DrawScene/2 in the same run:
//
//   node web/bench/voltage_step.mjs [build-web/kelmaritor.html] [build/bench/kelmaritor-bench]
//
// The page's step runs from the slider's input event to the frame handed to
// the canvas (model, value boxes, putImageData), on the full scene that the
// native benchmarks draw: cube and coordinate system on, start view, beam
// width 2. Both are wall-clock times, taken one after the other on the same
// machine; a benchmark, not a test.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
const pageFile = resolve(process.argv[2] ?? join(root, "build-web", "kelmaritor.html"));
const bench = resolve(process.argv[3] ?? join(root, "build", "bench", "kelmaritor-bench"));
for (const path of [pageFile, bench, "/usr/bin/chromium"])
  if (!existsSync(path)) {
    console.error(`voltage_step: ${path} is missing (scripts/web and scripts/build make the first two)`);
    process.exit(2);
  }

const Steps = 200;

async function pageTimes() {
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
                                           args: process.getuid?.() === 0 ? ["--no-sandbox"] : [] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1018, height: 697, deviceScaleFactor: 1 });
    await page.goto(pathToFileURL(pageFile).href);
    await page.waitForFunction(() => document.body.dataset.ready === "1");
    await page.click("#axes");
    return await page.evaluate((steps) => {
      const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
      const mean = (a) => a.reduce((x, y) => x + y, 0) / a.length;
      const measure = (id, first, second) => {
        const slider = document.getElementById(id);
        const times = [];
        for (let i = 0; i < steps + 10; ++i) {
          const start = performance.now();
          slider.value = String(i % 2 === 0 ? second : first);
          slider.dispatchEvent(new Event("input"));
          if (i >= 10) times.push(performance.now() - start);  // the first ten warm up
        }
        slider.value = String(first);
        slider.dispatchEvent(new Event("input"));
        return { mean: mean(times), median: median(times) };
      };
      const before = window.kelmaritorWork();
      const voltage = measure("voltage", 250, 251);
      const view = measure("view-x", 4, 5);
      const after = window.kelmaritorWork();
      return { voltage, view, integrations: after.trajectories - before.trajectories };
    }, Steps);
  } finally {
    await browser.close();
  }
}

function nativeTimes() {
  const out = execFileSync(bench, ["--benchmark_filter=^BM_(RebuildScene|DrawScene/2)$", "--benchmark_format=json"]);
  const results = JSON.parse(out.toString()).benchmarks;
  const inMs = (b) => (b.time_unit === "us" ? 1e-3 : b.time_unit === "ns" ? 1e-6 : 1);
  const find = (name) => {
    const b = results.find((r) => r.name === name);
    return { real: b.real_time * inMs(b), cpu: b.cpu_time * inMs(b) };
  };
  return { rebuild: find("BM_RebuildScene"), draw: find("BM_DrawScene/2") };
}

const web = await pageTimes();
const native = nativeTimes();
if (web.integrations !== Steps + 10) throw new Error(`expected one integration per voltage step, got ${web.integrations}`);
const ms = (v) => `${v.toFixed(3)} ms`;
console.log(`voltage step  page: mean ${ms(web.voltage.mean)}, median ${ms(web.voltage.median)}   ` +
            `native BM_RebuildScene: ${ms(native.rebuild.real)} (cpu ${ms(native.rebuild.cpu)})   ` +
            `ratio page/native: ${(web.voltage.mean / native.rebuild.real).toFixed(2)}`);
console.log(`view step     page: mean ${ms(web.view.mean)}, median ${ms(web.view.median)}   ` +
            `native BM_DrawScene/2:  ${ms(native.draw.real)} (cpu ${ms(native.draw.cpu)})   ` +
            `ratio page/native: ${(web.view.mean / native.draw.real).toFixed(2)}`);
