// The site edition (build-web/site/) in one browser engine (KELMARITOR_ENGINE,
// see engines.mjs), served by a plain static server of our own on 127.0.0.1
// from a school server's kind of subfolder: the page works there as the one
// file does, to the pixel; where the engine has service workers, the worker
// takes the page over on the first visit, and with the network cut the page
// opens again, runs and takes setup links; a new build replaces the old
// cache and the open page says once that it should be reloaded. In Chromium
// also the manifests with their icons, as an installing browser reads them.
//
// Environment: KELMARITOR_NATIVE_EXPORT (the native tool), and what
// engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { engine, openPage } from "./engines.mjs";
import { decodePng, differingPixels } from "./png.mjs";

const webDir = process.env.KELMARITOR_WEB_DIR ?? "";
const siteDir = join(webDir, "site");
const nativeExport = process.env.KELMARITOR_NATIVE_EXPORT;
for (const path of [join(siteDir, "index.html"), join(siteDir, "sw.js"), nativeExport ?? ""])
  if (!existsSync(path)) throw new Error(`missing: '${path}' (scripts/web builds the site; KELMARITOR_NATIVE_EXPORT names the native tool)`);

const folder = mkdtempSync(join(tmpdir(), "kelmaritor-site-"));
const served = join(folder, "served");
cpSync(siteDir, served, { recursive: true });

// A static server as a school has one: files by their path under a
// subfolder, each with its type, nothing else. `down` cuts the network: every
// connection is dropped unanswered.
const Prefix = "/schule/physik/kelmaritor/";
const Types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };
const server = { down: false, requests: [] };
const http = createServer((request, response) => {
  if (server.down) { request.socket.destroy(); return; }
  const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
  server.requests.push(path);
  let file = path.startsWith(Prefix) ? normalize(path.slice(Prefix.length)) : null;
  if (file === "" || file === ".") file = "index.html";
  if (file === null || file.startsWith("..") || !existsSync(join(served, file)) || file.endsWith("/")) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "content-type": Types[extname(file)] ?? "application/octet-stream" });
  response.end(readFileSync(join(served, file)));
});
let base;
before(async () => {
  await new Promise((done) => http.listen(0, "127.0.0.1", done));
  base = `http://127.0.0.1:${http.address().port}${Prefix}`;
});

const opened = [];
async function open(options) {
  const page = await openPage(options);
  opened.push(page);
  return page;
}
after(async () => {
  for (const page of opened) await page.close();
  http.closeAllConnections();
  http.close();
  rmSync(folder, { recursive: true, force: true });
});

// A link with other values than the start's in every key.
const Link = "v=1&U=300&B=-240&phi=255&vx=-30&vy=70&w=4&cube=0&axes=1&x=1&y=0&z=1&marks=1&arrowv=1&arrowB=0&arrowF=1&N=124&R=147.5";

function nativeFrame(link, side) {
  const file = join(folder, "native.png");
  execFileSync(nativeExport, ["frame", "--setup", `#${link}`, "--size", String(side), "--output", file]);
  return decodePng(readFileSync(file));
}

// The page's picture against the native tool's for the link, at the size it is drawn.
async function showsLink(page, link, what) {
  const shown = await page.canvasPixels("picture");
  assert.equal(differingPixels(shown, nativeFrame(link, shown.width)), 0, `${what}: every pixel as the native tool's`);
  return shown;
}

// Loads `url` in the page's own browser (a reload keeps its service worker
// and caches) and waits until the new page is ready.
async function navigate(page, url) {
  await page.evaluate((u) => { window.kelmaritorOldPage = true; setTimeout(() => location.assign(u), 50); }, url);
  const end = Date.now() + 30000;
  for (;;) {
    try {
      if (await page.evaluate(() => !window.kelmaritorOldPage && document.body?.dataset.ready === "1")) return;
    } catch (error) { /* the page is being replaced */ }
    if (Date.now() > end) throw new Error(`${engine}: ${url} was not ready within 30 s`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

const workerState = (page) => page.evaluate(async () => ({
  supported: "serviceWorker" in navigator,
  controlled: Boolean(navigator.serviceWorker?.controller),
  caches: "caches" in window ? await caches.keys() : [],
}));

// Whether the page runs: a step of the voltage's slider recomputes the beam
// and shows the new value; the moving electron moves; the lab opens with its
// plot and takes a reading; the information page opens and closes.
async function works(page) {
  const before = await page.evaluate(() => [document.getElementById("voltage").value, window.kelmaritorWork().rebuilds]);
  await page.press("voltage", "ArrowRight");
  await page.waitFor((v) => document.getElementById("voltage").value !== v, [before[0]]);
  const after = await page.evaluate(() => window.kelmaritorWork().rebuilds);
  assert.ok(after > before[1], "the step rebuilt the beam");
  // Clicked from the page: on a tablet's height the buttons lie below the
  // fold, where WebKit's driver does not scroll.
  const click = (id) => page.evaluate((i) => document.getElementById(i).click(), id);
  await click("electron");
  const draws = await page.evaluate(() => window.kelmaritorWork().draws);
  await page.waitFor((d) => window.kelmaritorWork().draws > d + 2, [draws]);
  await click("electron");
  await page.evaluate(() => { if (document.getElementById("lab").hidden) document.getElementById("measure").click(); });
  await page.waitFor(() => !document.getElementById("lab").hidden && window.kelmaritorPlot() !== null);
  const rows = await page.evaluate(() => document.getElementById("readings").rows.length);
  assert.ok(await page.evaluate(() => !document.getElementById("take-reading").disabled), "a closed circle to measure");
  await click("take-reading");
  await page.waitFor((r) => document.getElementById("readings").rows.length > r, [rows]);
  await click("measure");
  await click("info");
  await page.waitFor(() => !document.getElementById("info-page").hidden);
  await click("info");
}

test("the site's page shows the one-file page's pixels for the same link", async () => {
  const file = await open({ hash: Link });
  const site = await open({ url: `${base}#${Link}` });
  const one = await showsLink(file, Link, "one file");
  const other = await showsLink(site, Link, "site");
  assert.equal(differingPixels(one, other), 0, "the one file's pixels and the site's alike");
  assert.deepEqual(await site.consoleErrors(), [], "no console error or warning on the site");
  const requested = new Set(server.requests.map((p) => p.slice(Prefix.length)));
  for (const name of ["", "style.css", "kelmaritor.js", "site.js"]) assert.ok(requested.has(name), `fetched '${name}'`);
});

test("the manifests and icons, as an installing browser reads them", { skip: engine !== "chromium" && "the manifest is read through Chromium's DevTools" }, async () => {
  for (const [languages, file, name] of [
    [["de-DE", "de"], "manifest.webmanifest", "Das Kelmaritor - bewegte Elektronen im Magnetfeld"],
    [["en-GB", "en"], "manifest-en.webmanifest", "Kelmaritor – moving electrons in a magnetic field"],
  ]) {
    const page = await open({ url: base, languages, width: 768, height: 1024, touch: true });
    const session = await page.puppeteerPage.createCDPSession();
    const manifest = await session.send("Page.getAppManifest");
    assert.equal(manifest.url, base + file);
    assert.deepEqual(manifest.errors, [], "the manifest parses");
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, name);
    assert.equal(data.short_name, "Kelmaritor");
    assert.equal(data.display, "standalone");
    assert.match(data.theme_color, /^#[0-9a-f]{6}$/);
    const sizes = await page.evaluate((icons) => Promise.all(icons.map((icon) => new Promise((done) => {
      const image = new Image();
      image.onload = () => done(`${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => done("broken");
      image.src = new URL(icon.src, document.querySelector('link[rel="manifest"]').href).href;
    }))), data.icons);
    assert.deepEqual(sizes, data.icons.map((icon) => icon.sizes), "every icon loads at its size");
    assert.deepEqual(data.icons.map((icon) => icon.purpose).sort(), ["any", "any", "maskable"]);
    await page.waitFor(() => navigator.serviceWorker.controller !== null, [], 20000);
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "Chromium would install it");
  }
});

test("offline after the first visit, and a new build replaces the old", async (t) => {
  server.down = false;
  const page = await open({ url: base, width: 768, height: 1024, touch: true });
  const first = await workerState(page);
  if (!first.supported) {
    t.diagnostic(`${engine}: no service workers on this page; it works online only`);
    await works(page);
    return;
  }
  await page.waitFor(() => navigator.serviceWorker.controller !== null, [], 20000);
  const cached = await workerState(page);
  assert.equal(cached.caches.length, 1, "one cache");
  t.diagnostic(`${engine}: the worker controls the page after the first load; cache ${cached.caches[0]}`);
  assert.ok(await page.evaluate(() => document.getElementById("link-note").hidden), "no note on the first visit");

  // The network cut: the server drops everything (and Chromium is offline too).
  server.down = true;
  if (engine === "chromium") await page.puppeteerPage.setOfflineMode(true);
  await navigate(page, base);
  await works(page);
  // A link opened offline, under another address of the folder.
  await navigate(page, `${base}index.html?klasse=9b#${Link}`);
  await showsLink(page, Link, "a link offline");
  // Pasted into the address offline.
  await page.evaluate(() => { location.hash = "#v=1&U=120"; });
  await page.waitFor(() => document.getElementById("voltage").value === "120");
  t.diagnostic(`${engine}: the page opens, runs and takes links with the network cut`);

  // A new build on the server: another version, another page.
  const worker = readFileSync(join(served, "sw.js"), "utf8");
  const oldVersion = /const Version = "([0-9a-f]+)"/.exec(worker)[1];
  writeFileSync(join(served, "sw.js"), worker.replace(oldVersion, "0123456789abcdef"));
  writeFileSync(join(served, "index.html"),
                readFileSync(join(served, "index.html"), "utf8").replace("<head>", '<head>\n<meta name="build" content="2">'));
  if (engine === "chromium") await page.puppeteerPage.setOfflineMode(false);
  server.down = false;
  await page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
  await page.waitFor(() => !document.getElementById("link-note").hidden, [], 20000);
  assert.equal(await page.evaluate(() => document.getElementById("link-note").textContent),
               "Eine neue Fassung des Kelmaritors ist da. Bitte die Seite neu laden.");
  await page.waitFor(async () => (await caches.keys()).join() === "kelmaritor-0123456789abcdef", [], 20000);
  // Told once: another update check changes nothing.
  await page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
  // The reload shows the new build, offline too.
  server.down = true;
  await navigate(page, base);
  assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')?.content), "2");
  assert.ok(await page.evaluate(() => document.getElementById("link-note").hidden), "no note after the reload");
  await works(page);
  server.down = false;
  t.diagnostic(`${engine}: a new build replaced cache ${cached.caches[0]}`);
});
