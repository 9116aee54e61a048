// How the page's build reads its English texts from a .ts file and the
// information picture's source: entities, blanks, unfinished entries, one
// German text translated twice, and the real files.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { englishInformation, englishTexts } from "../page/texts_source.mjs";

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

test("the information picture's English paragraphs, and the project's own files", () => {
  const source = 'const QStringList EnglishParagraphs = {\n    QStringLiteral("A glass|bulb, "\n' +
                 '                   "<b>well</b>."),\n    QStringLiteral("Second."),\n};\n';
  assert.deepEqual(withFile(source, englishInformation), ["A glass|bulb, <b>well</b>.", "Second."]);
  assert.throws(() => withFile("nothing here", englishInformation), /no EnglishParagraphs/);

  const table = englishTexts();
  assert.equal(table["Das Kelmaritor - bewegte Elektronen im Magnetfeld"], "Kelmaritor – moving electrons in a magnetic field");
  assert.equal(table["Messmarken"], "Marks");
  assert.equal(englishInformation().length, 5);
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
