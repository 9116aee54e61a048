// One small driver for every page test, the same in three browser engines:
// Debian's Chromium (puppeteer-core over the DevTools protocol), Firefox ESR
// (puppeteer-core over WebDriver BiDi) and WebKitGTK (WebKitWebDriver driving
// MiniBrowser under an Xvfb of our own, through selenium-webdriver). Nothing
// here downloads a browser.
//
//   import { openPage, engine, pageFile } from "./engines.mjs";
//   const page = await openPage({ width: 1018, height: 697, ratio: 1, touch: false,
//                                 languages: ["de-DE", "de"], hash: "", resizeTo: null });
//
// openPage loads build-web/kelmaritor.html from file:// (with `hash`, without
// the "#"), or the address `url` when one is given, in a browser of its own with these preferred languages and waits
// until the page says it is ready; with resizeTo ({ width, height }) the
// window takes that size as soon as the page has loaded, while the page may
// still be starting. firstLanguage(languages) is what navigator.languages[0]
// says for them in this engine. The page object:
//
//   engine                       "chromium", "firefox" or "webkit"
//   puppeteerPage                puppeteer's own page (Chromium and Firefox)
//   evaluate(fn, ...args)        runs fn in the page (args and result as JSON;
//                                a promise is awaited)
//   waitFor(fn, args, timeout)   until fn(...args) in the page is truthy
//   title()
//   focus(id), click(id)         click: a real left click at the element's centre
//   clickAt(x, y, button)        button "left" or "right", CSS pixels of the viewport
//   key(...keys)                 presses on what has the focus: "ArrowRight",
//                                "PageUp", "Home", "End", "Tab", "Space", letters;
//                                "Control+m" holds the modifier
//   press(id, ...keys)           focus(id), then key(...keys)
//   drag(path, button)           the pointer down at path[0], through each later
//                                [x, y, steps] in `steps` even moves, up at the end
//   touchDrag(path)              the same with one finger
//   select(id, value)            chooses an option of a <select>, as a user does
//   box(id)                      { x, y, width, height } in CSS pixels
//   setViewport({ width, height, ratio })
//                                true, or a sentence why this engine cannot
//   fullScreen()                 true where the browser lets the page go full
//                                screen, or a sentence why not
//   screenshot(clip)             the screen's pixels in the CSS-pixel clip
//                                { x, y, width, height }, decoded ({ width, height, rgb })
//   canvasPixels(id)             the canvas's pixels through its own PNG encoder
//                                ({ width, height, rgb, opaque })
//   accessibleNames()            [{ role, name, description }] of the
//                                accessibility tree, or a sentence why not
//   consoleErrors()              console errors and warnings, uncaught errors and
//                                unhandled rejections, failed loads, so far
//   requests()                   every request for anything but the page file
//                                itself and the data: URLs it holds (its
//                                WebAssembly); the page needs none
//   close()
//
// The engine comes from KELMARITOR_ENGINE (chromium unless set);
// KELMARITOR_WEB_DIR is the folder scripts/web builds. KELMARITOR_CHROMIUM,
// KELMARITOR_FIREFOX and KELMARITOR_WEBKIT_DRIVER override the browsers'
// paths. A driver that does not answer fails the test with a message naming
// it instead of hanging the suite; a browser, driver or Xvfb that does not
// start is started once more, and that second start is noted in
// KELMARITOR_RESTART_LOG (as KELMARITOR_TEST_NAME, which CTest sets).
//
// What each engine covers how:
// - Chromium and Firefox: console, page errors and requests from the
//   protocol's own events; the viewport and its device pixel ratio from
//   the protocol (Emulation.setDeviceMetricsOverride, browsingContext.setViewport);
//   touch by touch events of the protocol (input.performActions with a touch
//   pointer in Firefox).
// - WebKitGTK: the preferred language is one, from the locale (LC_ALL);
//   WebKitWebDriver has no console and no way to run a script before the
//   page's own, so the page must reach its ready state (anything thrown or
//   rejected on its way leaves it unready, and openPage fails naming the
//   time it waited); then a hook on console.error, console.warn, uncaught
//   errors and unhandled rejections records the rest; requests from the page's own
//   resource timing entries (every fetch, image or script load leaves one);
//   the viewport is the window's inner size; MiniBrowser's device pixel ratio
//   is GTK's whole-number scale, GDK_SCALE, fixed when it starts, so a page
//   opened with ratio 2 starts its own MiniBrowser at that scale and other
//   ratios are refused by setViewport; touch by WebDriver actions with a touch
//   pointer; the accessibility names by WebDriver's computed role and label.
import { execFileSync, spawn } from "node:child_process";
import { appendFileSync, existsSync } from "node:fs";
import { createServer } from "node:net";
import { basename, join } from "node:path";
import { pathToFileURL } from "node:url";
import { decodePng } from "./png.mjs";

export const engine = process.env.KELMARITOR_ENGINE ?? "chromium";
if (!["chromium", "firefox", "webkit"].includes(engine))
  throw new Error(`KELMARITOR_ENGINE is '${engine}'; use chromium, firefox or webkit`);
export const pageFile = join(process.env.KELMARITOR_WEB_DIR ?? "", "kelmaritor.html");
const browsers = {
  chromium: process.env.KELMARITOR_CHROMIUM ?? "/usr/bin/chromium",
  firefox: process.env.KELMARITOR_FIREFOX ?? "/usr/bin/firefox-esr",
  webkit: process.env.KELMARITOR_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver",
};
const MiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
for (const path of [pageFile, browsers[engine], ...(engine === "webkit" ? [MiniBrowser] : [])])
  if (!existsSync(path)) throw new Error(`missing: '${path}' (see the environment engines.mjs reads)`);

const StartTimeout = 60000, ReadyTimeout = 30000;

// A promise that fails with `what` when it takes longer than `ms`.
function within(ms, what, promise) {
  let timer;
  return Promise.race([promise, new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`${what}: no answer within ${ms / 1000} s`)), ms);
  })]).finally(() => clearTimeout(timer));
}

const pageUrl = (hash) => pathToFileURL(pageFile).href + (hash ? `#${hash}` : "");
const ownRequest = (url) => url.startsWith("data:") || url.split("#")[0] === pathToFileURL(pageFile).href;
const decodeDataUrl = (url) => decodePng(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));

// Every child process we start ends with this process, however it ends, and
// with it whatever it started itself (MiniBrowser and its web processes under
// WebKitWebDriver): each child leads a process group of its own.
const children = new Set();
const killGroup = (child, signal) => { try { process.kill(-child.pid, signal); } catch { /* gone already */ } };
process.on("exit", () => { for (const child of children) killGroup(child, "SIGKILL"); });
for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => process.exit(128 + (signal === "SIGINT" ? 2 : 15)));
function started(command, args, options) {
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"], detached: true, ...options });
  children.add(child);
  child.on("exit", () => children.delete(child));
  return child;
}

// A browser, driver or X server that does not start is stopped and started
// once more: such a start fails now and then on a loaded machine, for reasons
// of its own. The first attempt's words stay in the message if the second
// fails too, and a second start is noted in KELMARITOR_RESTART_LOG, which
// scripts/test prints at its end, so that a growing rate shows. A failure
// after the start (the page's load, its ready state) is the page's own and
// fails at once.
const testName = process.env.KELMARITOR_TEST_NAME ?? `${basename(process.argv[1] ?? "test")} in ${engine}`;
async function startTwice(what, start) {
  try {
    return await start();
  } catch (first) {
    if (process.env.KELMARITOR_RESTART_LOG)
      appendFileSync(process.env.KELMARITOR_RESTART_LOG,
                     `${testName}: ${what} started again after: ${first.message.replace(/\s+/g, " ").slice(0, 400)}\n`);
    try {
      return await start();
    } catch (second) {
      throw new Error(`${second.message} (started twice; the first time: ${first.message})`);
    }
  }
}

// `starting` within `ms`; a start that answers after we gave up is ended.
async function startWithin(ms, what, starting, end) {
  try {
    return await within(ms, what, starting);
  } catch (error) {
    starting.then(end, () => {});
    throw error;
  }
}

// Interpolates a path as puppeteer's mouse.move does with `steps`.
function pathPoints(path) {
  const points = [[path[0][0], path[0][1]]];
  for (const [x, y, steps = 1] of path.slice(1)) {
    const [fromX, fromY] = points[points.length - 1];
    for (let i = 1; i <= steps; ++i) points.push([fromX + ((x - fromX) * i) / steps, fromY + ((y - fromY) * i) / steps]);
  }
  return points;
}

// ---------------------------------------------------------------- puppeteer

// Firefox under WebDriver BiDi hands a pressed Space to the page (keydown,
// keypress, keyup, trusted) but never activates the focused button, check
// box or radio button from it: its window has no focus under the driver
// (document.hasFocus() stays false, headless or not). The driver does what
// Space does there: one click on that control.
function activateFocused() {
  const e = document.activeElement;
  if (e && (e.tagName === "BUTTON" || (e.tagName === "INPUT" && (e.type === "checkbox" || e.type === "radio")))) e.click();
}

async function openWithPuppeteer({ width, height, ratio, touch, languages, hash, resizeTo, url }) {
  const { default: puppeteer } = await import("puppeteer-core");
  const launch = () => (engine === "chromium"
    ? puppeteer.launch({
      executablePath: browsers.chromium, headless: true, protocolTimeout: StartTimeout,
      // Headless Chromium runs as root only without its sandbox; any other
      // user keeps it.
      args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
             `--lang=${languages[0]}`, `--accept-lang=${languages.join(",")}`],
    })
    : puppeteer.launch({
      browser: "firefox", executablePath: browsers.firefox, headless: true, protocolTimeout: StartTimeout,
      extraPrefsFirefox: { "intl.accept_languages": languages.join(","), "intl.locale.requested": languages[0],
                           // The page goes full screen at once, as in Chromium.
                           "full-screen-api.allow-trusted-requests-only": false,
                           "full-screen-api.transition-duration.enter": "0 0",
                           "full-screen-api.transition-duration.leave": "0 0",
                           "full-screen-api.warning.timeout": 0,
                           // Scroll bars over the page, taking no room, as
                           // puppeteer's Chromium has them (--hide-scrollbars)
                           // and as tablets show them.
                           "ui.useOverlayScrollbars": 1,
                           // The clock to the microsecond, as in Chromium, so
                           // that a benchmark times a tick of a millisecond.
                           "privacy.reduceTimerPrecision": false },
    }));
  // The browser with its first tab at the asked size.
  const start = async () => {
    const browser = await startWithin(StartTimeout, `starting ${engine}`, launch(), (b) => b.close());
    try {
      const page = await within(StartTimeout, `${engine} opening its first tab`,
                                (async () => (await browser.pages())[0] ?? browser.newPage())());
      await within(StartTimeout, `${engine} sizing its first tab`,
                   page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: false }));
      return { browser, page };
    } catch (error) {
      await within(10000, `closing ${engine}`, browser.close()).catch(() => {});
      throw error;
    }
  };
  const { browser, page } = await startTwice(engine, start);
  // The browser leads a process group of its own, as our other children do:
  // it ends with this process however this process ends.
  const browserProcess = browser.process();
  if (browserProcess) {
    children.add(browserProcess);
    browserProcess.on("exit", () => children.delete(browserProcess));
  }
  const problems = [], requests = [];
  try {
    page.on("console", (m) => { if (m.type() === "error" || m.type() === "warn") problems.push(`console ${m.type()}: ${m.text()}`); });
    page.on("pageerror", (e) => problems.push(`page error: ${e.message ?? e}`));
    page.on("requestfailed", (r) => problems.push(`request failed: ${r.url().slice(0, 80)}`));
    page.on("request", (r) => { if (!ownRequest(r.url())) requests.push(r.url().slice(0, 120)); });
    await within(ReadyTimeout, `${engine} loading the page`, page.goto(url ?? pageUrl(hash), { waitUntil: "domcontentloaded" }));
    if (resizeTo)
      await page.setViewport({ width: resizeTo.width, height: resizeTo.height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: false });
    await page.waitForFunction(() => document.body.dataset.ready === "1", { timeout: ReadyTimeout });
  } catch (error) {
    await browser.close().catch(() => {});
    throw error;
  }
  const mouseButton = (button) => (button === "right" ? "right" : "left");
  const keyName = (key) => (key === "Space" ? " " : key);
  const self = {
    engine,
    puppeteerPage: page,
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    waitFor: (fn, args = [], timeout = 10000) => page.waitForFunction(fn, { timeout }, ...args),
    title: () => page.title(),
    focus: (id) => page.evaluate((i) => document.getElementById(i).focus(), id),
    click: (id) => page.click(`#${id}`),
    clickAt: (x, y, button = "left") => page.mouse.click(x, y, { button: mouseButton(button) }),
    async key(...keys) {
      for (const key of keys) {
        const [modifier, plain] = key.includes("+") ? key.split("+") : [null, key];
        if (modifier) await page.keyboard.down(modifier);
        await page.keyboard.press(keyName(plain));
        if (modifier) await page.keyboard.up(modifier);
        if (engine === "firefox" && key === "Space") await page.evaluate(activateFocused);
      }
    },
    async press(id, ...keys) { await self.focus(id); await self.key(...keys); },
    async drag(path, button = "left") {
      await page.mouse.move(path[0][0], path[0][1]);
      await page.mouse.down({ button: mouseButton(button) });
      for (const [x, y, steps = 1] of path.slice(1)) await page.mouse.move(x, y, { steps });
      await page.mouse.up({ button: mouseButton(button) });
    },
    async touchDrag(path) {
      const points = pathPoints(path);
      await page.touchscreen.touchStart(points[0][0], points[0][1]);
      for (const [x, y] of points.slice(1)) await page.touchscreen.touchMove(x, y);
      await page.touchscreen.touchEnd();
    },
    select: (id, value) => page.select(`#${id}`, value),
    async box(id) {
      const b = await (await page.$(`#${id}`)).boundingBox();
      return { x: b.x, y: b.y, width: b.width, height: b.height };
    },
    async setViewport({ width: w, height: h, ratio: r = 1 }) {
      await page.setViewport({ width: w, height: h, deviceScaleFactor: r, hasTouch: touch, isMobile: false });
      // The page has its new size, and two frames later it has laid itself
      // out for it: a busy browser may answer before its window is resized.
      await page.waitForFunction((ww, hh, want) => window.devicePixelRatio === want && innerWidth === ww && innerHeight === hh,
                                 { timeout: 10000 }, w, h, r);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      return true;
    },
    // Firefox refuses full screen to a window without focus ("Fullscreen
    // request denied"), and under the driver its window never has it.
    fullScreen: () => (engine === "firefox" ? "Firefox under WebDriver BiDi has no focused window to go full screen" : true),
    async screenshot(clip) {
      return decodePng(Buffer.from(await page.screenshot({ clip })));
    },
    async canvasPixels(id = "picture") {
      return decodeDataUrl(await page.evaluate((i) => document.getElementById(i).toDataURL("image/png"), id));
    },
    async accessibleNames() {
      if (engine !== "chromium") return "puppeteer over WebDriver BiDi reads no accessibility tree from Firefox";
      const flat = [];
      (function visit(node) {
        flat.push({ role: node.role, name: node.name ?? "", description: node.description ?? "" });
        for (const child of node.children ?? []) visit(child);
      })(await page.accessibility.snapshot());
      return flat;
    },
    consoleErrors: async () => [...problems],
    requests: async () => [...requests],
    close: () => browser.close(),
  };
  return self;
}

// ------------------------------------------------------------------ WebKitGTK

let display = null;  // one Xvfb for every MiniBrowser of this process

async function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.unref();
    server.on("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

function tryDisplay() {
  // Xvfb picks a free display number itself and writes it to the pipe.
  const xvfb = started("Xvfb", ["-displayfd", "1", "-screen", "0", "4000x3000x24", "-nolisten", "tcp"]);
  const shown = new Promise((done, fail) => {
    let text = "", said = "";
    xvfb.stderr.on("data", (d) => { said = (said + d).slice(-300); });
    xvfb.stdout.on("data", (d) => {
      text += d;
      if (!text.includes("\n")) return;
      // It lives as long as this process, and keeps it from ending no longer.
      xvfb.stdout.destroy();
      xvfb.stderr.destroy();
      xvfb.unref();
      done(`:${text.trim()}`);
    });
    xvfb.on("exit", (code) => fail(new Error(`Xvfb ended with ${code}: ${said.trim()}`)));
  });
  return startWithin(StartTimeout, "starting Xvfb", shown, () => killGroup(xvfb, "SIGKILL"))
    .catch((error) => { killGroup(xvfb, "SIGKILL"); throw error; });
}

async function startDisplay() {
  display ??= startTwice("Xvfb", tryDisplay);
  return display;
}

// Records what the page's console and its uncaught errors say from now on.
function watchProblems() {
  if (window.kelmaritorProblems) return;
  const problems = (window.kelmaritorProblems = []);
  for (const kind of ["error", "warn"]) {
    const original = console[kind];
    console[kind] = (...args) => {
      problems.push(`console ${kind}: ${args.join(" ")}`);
      original.apply(console, args);
    };
  }
  window.addEventListener("error", (e) => problems.push(`page error: ${e.message}`));
  window.addEventListener("unhandledrejection", (e) => problems.push(`page error: ${e.reason?.message ?? e.reason}`));
}

// WebKitGTK takes the page's one preferred language from the C library's
// locale (a locale that is not generated makes it en-US): the language's
// own region where the tag names none.
const Regions = { de: "DE", en: "US", es: "ES", fr: "FR" };
const webKitLocale = (tag) => (tag.includes("-") ? tag.replace("-", "_") : `${tag}_${Regions[tag] ?? tag.toUpperCase()}`);
let locales = null;
function installedLocales() {
  locales ??= execFileSync("locale", ["-a"]).toString().toLowerCase().split("\n");
  return locales;
}

// The language navigator.languages[0] says for these preferred languages.
export const firstLanguage = (languages) => (engine === "webkit" ? webKitLocale(languages[0]).replace("_", "-") : languages[0]);

// WebDriver's names for the keys.
const WebDriverKeys = {
  ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015", PageUp: "\uE00E",
  PageDown: "\uE00F", Home: "\uE011", End: "\uE010", Tab: "\uE004", Space: " ", Enter: "\uE007",
  Escape: "\uE00C", Control: "\uE009", Shift: "\uE008", Alt: "\uE00A",
};

async function openWithWebKit({ width, height, ratio, touch, languages, hash, resizeTo, url }) {
  if (ratio !== 1 && ratio !== 2)
    throw new Error(`WebKitGTK shows whole-number pixel ratios only; ${ratio} was asked for`);
  const { Builder, Origin } = await import("selenium-webdriver");
  const x = await startDisplay();
  // MiniBrowser takes its languages from the environment, as any GTK program.
  const locale = webKitLocale(languages[0]);
  if (!installedLocales().includes(`${locale.toLowerCase()}.utf8`))
    throw new Error(`WebKitGTK takes its language from the locale, and ${locale}.UTF-8 is not generated (scripts/bootstrap does it)`);
  const capabilities = {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": {
      binary: MiniBrowser,
      args: ["--automation", "--enable-fullscreen=true"],
    },
  };
  // WebKitWebDriver on a free port with a session of its own, MiniBrowser in it.
  const start = async () => {
    const port = await freePort();
    const driverProcess = started(browsers.webkit, [`--port=${port}`], {
      env: { ...process.env, ...(process.env.KELMARITOR_WEBKIT_ENV ? JSON.parse(process.env.KELMARITOR_WEBKIT_ENV) : {}), DISPLAY: x, GDK_SCALE: String(ratio), GDK_DPI_SCALE: "1",
             LANGUAGE: "", LANG: "", LC_ALL: `${locale}.UTF-8`,
             },
    });
    let said = "";
    driverProcess.stderr.on("data", (d) => { said = (said + d).slice(-300); });
    driverProcess.stdout.resume();
    let driver = null;
    try {
      // Asks for its status until it answers, ends, or the time is up; then
      // asks no more, so that nothing keeps this process from ending.
      let asking = true;
      await within(StartTimeout, `WebKitWebDriver on port ${port} starting`, new Promise((done, fail) => {
        const poll = async () => {
          if (!asking) return;
          try {
            await fetch(`http://127.0.0.1:${port}/status`);
            done();
          } catch { setTimeout(poll, 100); }
        };
        driverProcess.on("exit", (code) => fail(new Error(`WebKitWebDriver ended with ${code}: ${said.trim()}`)));
        poll();
      })).finally(() => { asking = false; });
      // A new session hangs where MiniBrowser finds no X display.
      driver = await startWithin(StartTimeout, `WebKitWebDriver's new session (display ${x})`,
                                 new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build(),
                                 (late) => late.quit().catch(() => {}));
      const session = `http://127.0.0.1:${port}/session/${(await driver.getSession()).getId()}`;
      await within(StartTimeout, "WebKitWebDriver setting its time limits",
                   driver.manage().setTimeouts({ script: 60000, pageLoad: 60000 }));
      return { driverProcess, driver, session };
    } catch (error) {
      await within(10000, "closing WebKitWebDriver's session", driver?.quit() ?? Promise.resolve()).catch(() => {});
      killGroup(driverProcess, "SIGKILL");
      throw error;
    }
  };
  const { driverProcess, driver, session } = await startTwice("WebKitWebDriver with MiniBrowser", start);
  const stop = async () => {
    await within(10000, "closing WebKitWebDriver's session", driver.quit()).catch(() => {});
    killGroup(driverProcess, "SIGTERM");
  };
  try {
    await within(ReadyTimeout, "WebKit sizing the window", sizeWindow(driver, width, height));
    await within(ReadyTimeout, "WebKit loading the page", driver.get(url ?? pageUrl(hash)));
    if (resizeTo) {
      const outer = await driver.manage().window().getRect();
      await driver.manage().window().setRect({ x: 0, y: 0, width: outer.width + resizeTo.width - width, height: outer.height + resizeTo.height - height });
    }
    await waitFor(() => document.body.dataset.ready === "1", [], ReadyTimeout);
    await evaluate(watchProblems);
  } catch (error) {
    await stop();
    throw error;
  }

  async function evaluate(fn, ...args) {
    return within(70000, "WebKit running a script", driver.executeScript(
      `return (${fn.toString()}).apply(null, arguments);`, ...args));
  }
  // WebKitWebDriver now and then answers a script run while the page starts
  // with "Could not parse script result" (once in a whole run of the suite):
  // a wait only reads, so it asks again, and says so if the time runs out.
  async function waitFor(fn, args = [], timeout = 10000) {
    const end = Date.now() + timeout;
    let unparsed = "";
    for (;;) {
      try {
        if (await evaluate(fn, ...args)) return;
      } catch (error) {
        if (!/Could not parse script result/.test(error.message)) throw error;
        unparsed = ` (the driver's last answer: ${error.message})`;
      }
      if (Date.now() > end) throw new Error(`waited ${timeout / 1000} s in WebKit for ${fn.toString().slice(0, 120)}${unparsed}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  const element = (id) => driver.findElement({ id });
  const buttonNumber = (button) => (button === "right" ? 2 : 0);
  const perform = async (build, what) => within(30000, `WebKit ${what}`, build(driver.actions({ async: true })).perform());
  const move = (actions, x, y) => actions.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 });

  const self = {
    engine,
    evaluate,
    waitFor,
    title: () => driver.getTitle(),
    focus: (id) => evaluate((i) => document.getElementById(i).focus(), id),
    async click(id) {
      const b = await self.box(id);
      await self.clickAt(b.x + b.width / 2, b.y + b.height / 2);
    },
    clickAt: (x, y, button = "left") =>
      perform((a) => move(a, x, y).press(buttonNumber(button)).release(buttonNumber(button)), "clicking"),
    async key(...keys) {
      for (const key of keys) {
        const [modifier, plain] = key.includes("+") ? key.split("+") : [null, key];
        const code = WebDriverKeys[plain] ?? plain;
        await perform((a) => {
          if (modifier) a = a.keyDown(WebDriverKeys[modifier]);
          a = a.keyDown(code).keyUp(code);
          return modifier ? a.keyUp(WebDriverKeys[modifier]) : a;
        }, `pressing ${key}`);
      }
    },
    async press(id, ...keys) { await self.focus(id); await self.key(...keys); },
    drag: (path, button = "left") => perform((a) => {
      const points = pathPoints(path);
      a = move(a, ...points[0]).press(buttonNumber(button));
      for (const p of points.slice(1)) a = move(a, ...p);
      return a.release(buttonNumber(button));
    }, "dragging"),
    async touchDrag(path) {
      const points = pathPoints(path);
      const finger = { type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions: [
        { type: "pointerMove", x: Math.round(points[0][0]), y: Math.round(points[0][1]), origin: "viewport", duration: 0 },
        { type: "pointerDown", button: 0 },
        ...points.slice(1).map(([x, y]) => ({ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0 })),
        { type: "pointerUp", button: 0 }] };
      await within(30000, "WebKit touching", webDriverCall(session, "POST", "/actions", { actions: [finger] }));
    },
    select: (id, value) => evaluate((i, v) => {
      const e = document.getElementById(i);
      e.value = v;
      e.dispatchEvent(new Event("input", { bubbles: true }));
      e.dispatchEvent(new Event("change", { bubbles: true }));
    }, id, value),
    box: (id) => evaluate((i) => {
      const r = document.getElementById(i).getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    }, id),
    async setViewport({ width: w, height: h, ratio: r = 1 }) {
      if (r !== ratio)
        return `MiniBrowser's pixel ratio is GTK's scale, fixed at its start (${ratio} here, ${r} asked for)`;
      await within(ReadyTimeout, "WebKit sizing the window", sizeWindow(driver, w, h));
      return true;
    },
    fullScreen: () => true,
    async screenshot(clip) {
      const shot = decodePng(Buffer.from(await within(30000, "WebKit taking a screenshot", driver.takeScreenshot()), "base64"));
      const scale = shot.width / (await evaluate(() => document.documentElement.clientWidth));
      const [x0, y0, w, h] = [clip.x, clip.y, clip.width, clip.height].map((v) => Math.round(v * scale));
      const rgb = Buffer.alloc(w * h * 3);
      for (let y = 0; y < h; ++y) shot.rgb.copy(rgb, y * w * 3, ((y0 + y) * shot.width + x0) * 3, ((y0 + y) * shot.width + x0 + w) * 3);
      return { width: w, height: h, rgb };
    },
    async canvasPixels(id = "picture") {
      return decodeDataUrl(await evaluate((i) => document.getElementById(i).toDataURL("image/png"), id));
    },
    async accessibleNames() {
      // Every element of the body that the accessibility tree keeps: its
      // computed role and label; WebDriver has no description.
      const elements = await driver.findElements({ css: "body *:not(script)" });
      const flat = [];
      for (const e of elements) {
        // An element outside the tree (not rendered) has no role to compute.
        const role = await webDriverCall(session, "GET", `/element/${await e.getId()}/computedrole`).catch(() => null);
        if (!role || role === "none" || role === "presentation" || role === "generic") continue;
        flat.push({ role, name: await webDriverCall(session, "GET", `/element/${await e.getId()}/computedlabel`), description: "" });
      }
      return flat;
    },
    consoleErrors: () => evaluate(() => [...window.kelmaritorProblems]),
    async requests() {
      const names = await evaluate(() => performance.getEntriesByType("resource").map((r) => r.name));
      return names.filter((name) => !ownRequest(name)).map((name) => name.slice(0, 120));
    },
    close: stop,
  };
  return self;
}

// The window's inner size (the viewport) made width x height CSS pixels:
// MiniBrowser's window has a frame and a toolbar around its view. Once the
// view has the size, two frames more, after which the page has laid itself
// out for it: the size shows before the page's resize event has come.
async function sizeWindow(driver, width, height) {
  const laidOut = () => driver.executeScript(
    "return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));");
  for (let attempt = 0; attempt < 4; ++attempt) {
    const inner = await driver.executeScript("return [window.innerWidth, window.innerHeight];");
    if (inner[0] === width && inner[1] === height) return laidOut();
    const outer = await driver.manage().window().getRect();
    await driver.manage().window().setRect({ x: 0, y: 0, width: outer.width + width - inner[0], height: outer.height + height - inner[1] });
    await new Promise((done) => setTimeout(done, 100));
  }
  const inner = await driver.executeScript("return [window.innerWidth, window.innerHeight];");
  if (inner[0] !== width || inner[1] !== height)
    throw new Error(`MiniBrowser's view is ${inner[0]} x ${inner[1]}, not ${width} x ${height}`);
  await laidOut();
}

// A WebDriver command selenium has no method for, on the session.
async function webDriverCall(session, method, path, body) {
  const response = await fetch(`${session}${path}`, {
    method, headers: { "content-type": "application/json" }, body: body ? JSON.stringify(body) : undefined,
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(answer.value).slice(0, 200)}`);
  return answer.value;
}

export async function openPage({ width = 1018, height = 697, ratio = 1, touch = false, languages = ["de-DE", "de"],
                                 hash = "", resizeTo = null, url = null } = {}) {
  const options = { width, height, ratio, touch, languages, hash, resizeTo, url };
  return engine === "webkit" ? openWithWebKit(options) : openWithPuppeteer(options);
}

// Until the page is full screen and laid out for the window's full-screen
// size: its picture the largest square (to a grid step) above the line of
// values. A window may grow to that size only after the page learnt it is
// full screen and laid itself out for the old size (WebKit under load: its
// resize then comes after fullscreenchange).
export const fullScreenLaidOut = (page) => page.waitFor(() => {
  const root = document.documentElement, line = document.getElementById("full-screen-values").offsetHeight;
  const room = Math.min(root.clientWidth, root.clientHeight - line);
  const side = document.getElementById("picture").getBoundingClientRect().width;
  return document.fullscreenElement !== null && document.body.classList.contains("full-screen") && line > 0 &&
         side <= room && side > room - 32;
});
