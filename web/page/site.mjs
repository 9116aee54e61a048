// The site edition: the page as a folder for a web server, to be installed
// on tablets and phones and to run offline once it has been opened. It holds
// the one-file page's own script and style as files of their own (the
// WebAssembly inside the script, as there), a manifest in German and one in
// English, the program's icon, and a service worker that keeps every file
// of this build for offline use under a cache named after the build.
// Every address in it is relative, so the folder works at any path of any
// static server.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { englishTexts } from "./texts_source.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));

// The icons, made from resources/icon-256.png with ImageMagick and kept in
// icons/: 192 and 512 pixels (each pixel of the pixel-art icon widened with
// -filter point), and a maskable 512 with the icon in the middle 256 on its
// own dark grey, inside the circle a launcher may cut out.
const Icons = [
  { src: "icons/icon-192.png", sizes: "192x192", type: "image/png", purpose: "any" },
  { src: "icons/icon-512.png", sizes: "512x512", type: "image/png", purpose: "any" },
  { src: "icons/icon-maskable-512.png", sizes: "512x512", type: "image/png", purpose: "maskable" },
];

// The scene's background from render/palette.h, as "#rrggbb": the bar over
// an installed page takes it.
function themeColour() {
  const palette = readFileSync(resolve(here, "../../render/palette.h"), "utf8");
  const match = /Rgb Background\{(\d+), (\d+), (\d+)\}/.exec(palette);
  if (!match) throw new Error("render/palette.h: no Background colour");
  return "#" + match.slice(1).map((c) => Number(c).toString(16).padStart(2, "0")).join("");
}

function manifest(lang, name, colour) {
  return JSON.stringify({
    lang, dir: "ltr", name, short_name: "Kelmaritor", id: "./", start_url: "./", scope: "./",
    display: "standalone", orientation: "any", theme_color: colour, background_color: colour, icons: Icons,
  }, null, 2) + "\n";
}

export function writeSite(folder, { markup, style, script, siteScript }) {
  const colour = themeColour();
  const title = /<title>(.*?)<\/title>/s.exec(markup)[1];
  const englishTitle = englishTexts()[title.trim()];
  if (!englishTitle) throw new Error(`kelmaritor_en.ts: no English for the title '${title}'`);

  const head = '<link rel="stylesheet" href="style.css">';
  const page = markup
    .replace(head, head + '\n<link rel="manifest" href="manifest.webmanifest">' +
             `\n<meta name="theme-color" content="${colour}">` +
             '\n<link rel="icon" type="image/png" sizes="192x192" href="icons/icon-192.png">' +
             '\n<link rel="apple-touch-icon" href="icons/icon-192.png">')
    .replace("<script>/* kelmaritor-bundle */</script>",
             '<script src="kelmaritor.js"></script>\n<script src="site.js"></script>');

  // Every file but the service worker, by its address relative to the folder.
  const files = new Map([
    ["index.html", page],
    ["style.css", style],
    ["kelmaritor.js", script],
    ["site.js", siteScript],
    ["manifest.webmanifest", manifest("de", title, colour)],
    ["manifest-en.webmanifest", manifest("en", englishTitle, colour)],
  ]);
  for (const icon of Icons) files.set(icon.src, readFileSync(resolve(here, icon.src)));

  // The build's version: a hash of everything it serves. A new build with
  // any file changed has a new service worker, which browsers fetch on the
  // next visit, and a new cache beside which the old is deleted.
  const hash = createHash("sha256");
  for (const [name, content] of [...files].sort(([a], [b]) => (a < b ? -1 : 1))) hash.update(name).update("\0").update(content).update("\0");
  const worker = readFileSync(resolve(here, "service_worker.js"), "utf8");
  hash.update(worker);
  const version = hash.digest("hex").slice(0, 16);
  files.set("sw.js", worker
    .replace('"kelmaritor-version"', JSON.stringify(version))
    .replace('["kelmaritor-files"]', JSON.stringify([...files.keys()])));

  // Written beside and renamed, so a failed build leaves no half site.
  const partial = folder + ".partial";
  rmSync(partial, { recursive: true, force: true });
  mkdirSync(join(partial, "icons"), { recursive: true });
  for (const [name, content] of files) writeFileSync(join(partial, name), content);
  rmSync(folder, { recursive: true, force: true });
  renameSync(partial, folder);
}
