// The page's English texts from the window's sources, read when the page is
// built: the German → English table from translations/kelmaritor_en.ts, the
// information page's English paragraphs from tools/make_info_picture.cpp.
import { readFileSync } from "node:fs";

const root = new URL("../../", import.meta.url);

const Entities = { lt: "<", gt: ">", amp: "&", quot: '"', apos: "'" };
function xmlText(text) {
  return text.replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, (whole, name) => {
    if (name[0] === "#") return String.fromCodePoint(Number(name[1] === "x" || name[1] === "X" ? "0" + name.slice(1) : name.slice(1)));
    if (!(name in Entities)) throw new Error(`kelmaritor_en.ts: unknown entity ${whole}`);
    return Entities[name];
  });
}

// German source → English translation, each without the blanks around it
// (the window pads a caption or two). Unfinished translations are left out;
// one source with two different translations stops the build, as the page
// could show only one of them.
export function englishTexts(file = new URL("translations/kelmaritor_en.ts", root)) {
  const ts = readFileSync(file, "utf8");
  const table = {};
  for (const [, message] of ts.matchAll(/<message[^>]*>(.*?)<\/message>/gs)) {
    const source = /<source>(.*?)<\/source>/s.exec(message);
    const translation = /<translation(\s[^>]*)?>(.*?)<\/translation>/s.exec(message);
    if (!source || !translation || /type="(unfinished|vanished|obsolete)"/.test(translation[1] ?? "")) continue;
    const german = xmlText(source[1]).trim(), english = xmlText(translation[2]).trim();
    if (!german || !english) continue;
    if (german in table && table[german] !== english)
      throw new Error(`kelmaritor_en.ts: '${german}' has two translations: '${table[german]}' and '${english}'`);
    table[german] = english;
  }
  if (Object.keys(table).length === 0) throw new Error("kelmaritor_en.ts holds no finished translation");
  return table;
}

// The English information page's paragraphs as the information picture sets
// them: "|" marks where a word may break.
export function englishInformation(file = new URL("tools/make_info_picture.cpp", root)) {
  const source = readFileSync(file, "utf8");
  const start = source.indexOf("EnglishParagraphs = {");
  if (start < 0) throw new Error("make_info_picture.cpp: no EnglishParagraphs");
  const paragraphs = source.slice(start, source.indexOf("};", start)).split("QStringLiteral(").slice(1)
    .map((literals) => [...literals.matchAll(/"([^"\\]*)"/g)].map((m) => m[1]).join(""));
  if (paragraphs.length === 0 || paragraphs.some((p) => !p)) throw new Error("make_info_picture.cpp: empty paragraphs");
  return paragraphs;
}
