// The moving electron in the page, in one browser engine (KELMARITOR_ENGINE:
// chromium, firefox or webkit, as web/tests/engines.mjs drives them):
//
//   KELMARITOR_WEB_DIR=build-web KELMARITOR_ENGINE=firefox node web/bench/electron_tick.mjs [seconds]
//
// The picture at 1040 device pixels (a landscape window of 1458 x 1137, as
// full screen on a 1920 x 1080 projector gives it) and at 2080 (the same at
// pixel ratio 2), with the coordinate system and the arrows v, B and F on, the
// electron at 16x. For each: the time per animation callback that ran ticks,
// from its start to its end, putImageData included (median and 95th
// percentile), the ticks per second of the 50 the timer asks for, and the CPU
// time per tick of the page's main thread (in the process that runs its
// script and canvas calls) and of all the browser's processes, from /proc:
// the machine's load does not inflate them. A benchmark, not a test.
import { readFileSync, readdirSync } from "node:fs";
import { engine, openPage } from "../tests/engines.mjs";

const seconds = Number(process.argv[2] ?? 10);
const ClockTicks = 100;  // USER_HZ: /proc's unit of CPU time

// The CPU time of every process on the machine (/proc, in seconds), and of
// each one's main thread, with its command line. A process is told by its pid
// and start time, so that a pid taken again is a new process.
const statFields = (stat) => stat.slice(stat.lastIndexOf(")") + 2).split(" ");  // from the state on
function processTimes() {
  const processes = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const own = statFields(stat);
      const main = statFields(readFileSync(`/proc/${entry}/task/${entry}/stat`, "utf8"));
      processes.set(`${entry}@${own[19]}`, {
        pid: Number(entry), parent: Number(own[1]),
        cpu: (Number(own[11]) + Number(own[12])) / ClockTicks,
        main: (Number(main[11]) + Number(main[12])) / ClockTicks,
        // Chromium writes its arguments over its first, spaces between them.
        command: readFileSync(`/proc/${entry}/cmdline`, "utf8").replaceAll("\0", " "),
        name: stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")),
      });
    } catch {
      // gone meanwhile
    }
  }
  return processes;
}

// The process that runs the page's script and its canvas calls: Chromium's
// renderer (not the one of its own user interface), Firefox's content process
// (its main thread is named for what it shows: "file:// Content" here), WebKit's
// web process.
const isPageProcess = ({ command, name }) =>
  (command.includes("--type=renderer") && !command.includes("--top-chrome-webui")) ||
  (command.includes("-contentproc") && name.endsWith("Content")) || command.includes("WebKitWebProcess");

// What our own process's descendants (the browser, its helpers and drivers)
// spent between two readings: all their processes, and the main threads of
// the processes that run the page. A process the first reading does not hold
// started in between and counts whole; one that ended in between is missed.
function spentBetween(before, after) {
  const byPid = new Map([...after.values()].map((p) => [p.pid, p]));
  const ours = (p) => {
    for (let up = p.parent; up > 1; up = byPid.get(up)?.parent ?? 0) if (up === process.pid) return true;
    return false;
  };
  let all = 0, page = 0;
  for (const [key, p] of after) {
    if (!ours(p)) continue;
    const was = before.get(key);
    all += p.cpu - (was?.cpu ?? 0);
    if (isPageProcess(p)) page += p.main - (was?.main ?? 0);
  }
  return { all, page };
}

const quantile = (values, q) => {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

async function measure(ratio) {
  const page = await openPage({ width: 1458, height: 1137, ratio, hash: "v=1&axes=1&arrowv=1&arrowB=1&arrowF=1" });
  try {
    // Through the controls, as a teacher starts it (and as every build of the page can).
    await page.click("electron");
    await page.select("electron-speed", "16");
    const side = await page.evaluate(() => document.getElementById("picture").width);
    // Every animation callback timed from its start to its end; those that
    // ran ticks (the frame count moved) are kept.
    await page.evaluate(() => {
      window.tickTimes = [];
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => {
        const draws = window.Module._kel_work(2);
        const start = performance.now();
        callback(time);
        if (window.Module._kel_work(2) !== draws) window.tickTimes.push(performance.now() - start);
      });
    });
    await new Promise((done) => setTimeout(done, 1000));  // the wrapped loop takes over, the page settles
    const timesBefore = processTimes();
    const start = await page.evaluate(() => {
      window.tickTimes = [];
      return { draws: window.Module._kel_work(2), time: performance.now() };
    });
    await new Promise((done) => setTimeout(done, seconds * 1000));
    const end = await page.evaluate(() => ({ draws: window.Module._kel_work(2), time: performance.now(),
                                             times: window.tickTimes }));
    const spent = spentBetween(timesBefore, processTimes());
    const ticks = end.draws - start.draws;
    return {
      side, ticks, callbacks: end.times.length,
      median: quantile(end.times, 0.5), p95: quantile(end.times, 0.95),
      perSecond: ticks / ((end.time - start.time) / 1000),
      cpuPerTick: ticks > 0 ? (spent.all * 1000) / ticks : NaN,
      mainPerTick: ticks > 0 ? (spent.page * 1000) / ticks : NaN,
    };
  } finally {
    await page.close();
  }
}

for (const ratio of [1, 2]) {
  const r = await measure(ratio);
  console.log(`${engine} picture ${r.side}: per tick callback median ${r.median?.toFixed(2)} ms, ` +
              `95th percentile ${r.p95?.toFixed(2)} ms; ${r.perSecond.toFixed(1)} ticks/s ` +
              `(${r.ticks} ticks in ${r.callbacks} callbacks); CPU per tick: the page's main thread ` +
              `${r.mainPerTick.toFixed(2)} ms, the browser's processes ${r.cpuPerTick.toFixed(2)} ms`);
}
