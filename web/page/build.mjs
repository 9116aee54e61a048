// Writes the page, one self-contained file: the markup, the style and one
// script bundled by esbuild from src/main.js, the WebAssembly's glue (the
// module inside it as base64) and the English texts, which come from the
// window's translations/kelmaritor_en.ts, and the information page's
// paragraphs in both languages, from resources/information.txt as the
// window's information pictures are, so both editions keep one source of texts.
// With SITE, the site edition too, in that folder: see site.mjs.
//
//   node web/page/build.mjs GLUE.mjs OUTPUT.html [SITE]
import { build } from "esbuild";
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { englishTexts, information } from "./texts_source.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const [glue, output, site] = process.argv.slice(2);
if (!glue || !output) {
  console.error("usage: node build.mjs GLUE.mjs OUTPUT.html [SITE]");
  process.exit(2);
}

// The two modules that exist only at build time: the WebAssembly's glue and
// the English texts.
const paragraphs = information("page");
const generated = {
  name: "kelmaritor-generated",
  setup(b) {
    b.onResolve({ filter: /^kelmaritor-wasm$/ }, () => ({ path: resolve(glue) }));
    b.onResolve({ filter: /^kelmaritor-texts$/ }, () => ({ path: "kelmaritor-texts", namespace: "generated" }));
    b.onLoad({ filter: /.*/, namespace: "generated" }, () => ({
      contents: `export const English = ${JSON.stringify(englishTexts())};\n` +
                `export const EnglishInformation = ${JSON.stringify(paragraphs.en)};\n`,
      loader: "js",
    }));
  },
};

// One script of the page; the site's own script is bundled the same way.
const bundle = async (entry) => (await build({
  entryPoints: [resolve(here, entry)],
  bundle: true,
  write: false,
  format: "iife",
  platform: "browser",
  target: ["es2020"],
  minify: true,
  // The licence notices of what is bundled (Chart.js: MIT) stay in the page.
  legalComments: "eof",
  // The glue asks for its own address only to find a .wasm beside it; the
  // module is inside, so there is none to find.
  define: { "import.meta.url": "undefined" },
  plugins: [generated],
  logLevel: "warning",
})).outputFiles[0].text;
const script = await bundle("src/main.js");
// esbuild writes "</script" in strings as "<\/script"; the page relies on it.
if (/<\/script/i.test(script)) throw new Error("the bundle would end the page's <script> early");

// The German information page, as the English one is put in (texts.js): a
// "|" becomes a soft hyphen.
const informationPlace = /<!-- kelmaritor-information:[^>]*-->/;
const indexMarkup = readFileSync(resolve(here, "index.html"), "utf8");
if (!informationPlace.test(indexMarkup)) throw new Error("index.html lacks the place of the information page's text");
const markup = indexMarkup.replace(informationPlace, () =>
  paragraphs.de.map((p) => "<p>" + p.replace(/\|/g, "&shy;") + "</p>").join("\n    "));
const style = readFileSync(resolve(here, "style.css"), "utf8");
const parts = markup.split('<link rel="stylesheet" href="style.css">');
const scriptParts = (parts[1] ?? "").split("<script>/* kelmaritor-bundle */</script>");
if (parts.length !== 2 || scriptParts.length !== 2) throw new Error("index.html lacks the places of the style and the script");
const page = parts[0] + "<style>\n" + style + "</style>" + scriptParts[0] + "<script>" + script + "</script>" + scriptParts[1];

// Written beside and renamed, so a failed build leaves no half page.
const partial = output + ".partial";
writeFileSync(partial, page);
renameSync(partial, output);

if (site) {
  const { writeSite } = await import("./site.mjs");
  writeSite(site, { markup, style, script, siteScript: await bundle("src/site.js") });
}
