// How the page's build reads its English texts from a .ts file and the
// information page's text file: entities, blanks, unfinished entries, one
// German text translated twice, and the real files.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { englishInformation, englishTexts, information } from "../page/texts_source.mjs";

function withFile(text, read) {
  const folder = mkdtempSync(join(tmpdir(), "kelmaritor-texts-"));
  try {
    const file = join(folder, "file");
    writeFileSync(file, text);
    return read(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const ts = (...messages) => `<?xml version="1.0" encoding="utf-8"?>\n<TS version="2.1" language="en">\n` +
  messages.map(([context, body]) => `<context>\n    <name>${context}</name>\n${body}</context>\n`).join("") + "</TS>\n";
const message = (source, translation, attributes = "") =>
  `    <message>\n        <source>${source}</source>\n        <translation${attributes}>${translation}</translation>\n    </message>\n`;

test("sources and translations, their entities decoded and their blanks trimmed", () => {
  const table = withFile(ts(["MainWindow", message("links &lt;-&gt; rechts", "left &lt;-&gt; right") +
                                           message("Titel        ", "Title") +
                                           message("Das &quot;Ding&quot; &amp; &apos;so&apos;&#x2013;&#32;", "it") +
                                           message("Offen", "Open", ' type="unfinished"') +
                                           message("Leer", "")],
                            ["WebPage", message("Grad", "degrees") + message("Titel", "Title")]), englishTexts);
  assert.deepEqual(table, { "links <-> rechts": "left <-> right", "Titel": "Title", "Das \"Ding\" & 'so'–": "it",
                            "Grad": "degrees" });
});

test("a German text with two translations, an unknown entity or no translation at all stops the build", () => {
  for (const [file, error] of [
    [ts(["A", message("Null", "Zero")], ["B", message("Null", "Nought")]), /'Null' has two translations/],
    [ts(["A", message("&nbsp;", "x")]), /unknown entity &nbsp;/],
    [ts(["A", message("Offen", "Open", ' type="unfinished"')]), /no finished translation/],
  ])
    assert.throws(() => withFile(file, englishTexts), error);
});

test("the information page's text: paragraphs for each edition in both languages, and the project's own file", () => {
  const text = "# a comment\n\nfor: window page\nde: Ein Glas|kolben,\n  <b>gut</b>.\nen: A glass|bulb,\n" +
               "  <b>well</b>.\n\n# only the page\nfor: page\nde: Link.\nen: Link.\n\nfor: window\nde: Fenster.\nen: Window.\n";
  assert.deepEqual(withFile(text, (file) => information("page", file)),
                   { de: ["Ein Glas|kolben, <b>gut</b>.", "Link."], en: ["A glass|bulb, <b>well</b>.", "Link."] });
  assert.deepEqual(withFile(text, (file) => information("window", file)),
                   { de: ["Ein Glas|kolben, <b>gut</b>.", "Fenster."], en: ["A glass|bulb, <b>well</b>.", "Window."] });
  for (const [bad, error] of [
    ["for: page\nde: Nur Deutsch.\n", /:3: a paragraph lacks its de: or en:/],
    ["de: Ohne for.\n", /:1: text before its for: line/],
    ["for: page\nde: a\nfor: window\n", /:3: for: inside a paragraph/],
    ["for: page\nde: a\nen: b\nstray\n", /:4: neither/],
    ["# nothing\n", /no paragraph for the page/],
  ])
    assert.throws(() => withFile(bad, (file) => information("page", file)), error);

  const table = englishTexts();
  assert.equal(table["Das Kelmaritor - bewegte Elektronen im Magnetfeld"], "Kelmaritor – moving electrons in a magnetic field");
  assert.equal(table["Messmarken"], "Marks");
  // The page tells of the link, which the window has not; both of the
  // electron, its arrows and the lab with its keys.
  const page = information("page"), window = information("window");
  assert.equal(page.de.length, window.de.length + 1);
  assert.deepEqual(englishInformation(), page.en);
  for (const { de, en } of [page, window]) {
    assert.equal(de.length, en.length);
    for (const words of [/Elek\|?tron zeigen/, /<b>v<\/b>, <b>B<\/b> und <b>F<\/b>/, /Strg\+M/, /Strg\+S/, /Strg\+C/])
      assert.ok(de.some((p) => words.test(p)), `${words} in German`);
    for (const words of [/Show elec\|?tron/, /<b>v<\/b>, <b>B<\/b> and <b>F<\/b>/, /Ctrl\+M/, /Ctrl\+S/, /Ctrl\+C/])
      assert.ok(en.some((p) => words.test(p)), `${words} in English`);
  }
});

// web/page_texts.h gives lupdate the page's own texts: each is one the page
// shows, and each text of the page's contexts in the .ts file is there, or
// update_translations would drop it.
test("web/page_texts.h lists every text of the page's own contexts, each in use", () => {
  const root = new URL("../../", import.meta.url);
  const header = readFileSync(new URL("web/page_texts.h", root), "utf8");
  const listed = [...header.matchAll(/QT_TRANSLATE_NOOP\(\s*"(Web\w+)",((?:\s*"[^"]*")+)\)/g)]
    .map(([, context, literals]) => [context, [...literals.matchAll(/"([^"]*)"/g)].map((m) => m[1]).join("")]);
  assert.ok(listed.length > 0);
  const page = ["web/page/index.html", ...readdirSync(new URL("web/page/src/", root)).map((f) => `web/page/src/${f}`)]
    .map((file) => readFileSync(new URL(file, root), "utf8")).join("\n").replace(/"\s*\+\s*"/g, "");
  // The reasons of a refused link come from the model, in English.
  const table = englishTexts(), model = readFileSync(new URL("lab/setup_link.cpp", root), "utf8");
  for (const [context, text] of listed)
    assert.ok(page.includes(text) || model.includes(`"${table[text]}"`), `${context}: neither in the page nor the model: ${text}`);
  const ts = readFileSync(new URL("translations/kelmaritor_en.ts", root), "utf8");
  const own = [...ts.matchAll(/<context>\s*<name>(Web\w+)<\/name>(.*?)<\/context>/gs)]
    .flatMap(([, context, body]) => [...body.matchAll(/<source>(.*?)<\/source>/gs)].map((m) => [context, m[1]]));
  const decode = (text) => text.replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&lt;/g, "<").replace(/&gt;/g, ">")
    .replace(/&amp;/g, "&");
  assert.deepEqual(own.map(([context, text]) => [context, decode(text)]).sort(), [...listed].sort());
});
