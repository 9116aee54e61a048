// The page's texts from the window's sources, read when the page is built:
// the German → English table from translations/kelmaritor_en.ts, the
// information page's paragraphs in both languages from
// resources/information.txt, which the information pictures are set from.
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

// The information page's paragraphs that `edition` ("page" or "window")
// shows, in German and English, from resources/information.txt (which says
// how it is written): { de: [...], en: [...] }, "|" marking where a word may
// break. A malformed file stops the build.
export function information(edition = "page", file = new URL("resources/information.txt", root)) {
  const lines = readFileSync(file, "utf8").split("\n");
  const found = { de: [], en: [] };
  let paragraph = null, current = null;
  const fail = (number, what) => { throw new Error(`information.txt:${number}: ${what}`); };
  const finish = (number) => {
    if (paragraph && (!paragraph.de || !paragraph.en)) fail(number, "a paragraph lacks its de: or en:");
    if (paragraph?.editions.includes(edition)) for (const language of ["de", "en"]) found[language].push(paragraph[language]);
    paragraph = current = null;
  };
  lines.forEach((line, i) => {
    const number = i + 1;
    if (line.startsWith("#")) return;
    if (!line.trim()) return finish(number);
    if (line.startsWith("for:")) {
      if (paragraph) fail(number, "for: inside a paragraph");
      paragraph = { editions: line.slice(4).split(" ").filter(Boolean), de: "", en: "" };
    } else if (/^(de|en):/.test(line)) {
      if (!paragraph) fail(number, "text before its for: line");
      current = line.slice(0, 2);
      paragraph[current] = line.slice(3).trim();
    } else if (line.startsWith(" ") && current) {
      paragraph[current] += " " + line.trim();
    } else {
      fail(number, "neither for:, de:, en:, an indented line, a comment nor blank");
    }
  });
  finish(lines.length);
  if (found.de.length === 0) fail(lines.length, `no paragraph for the ${edition}`);
  return found;
}

// The English information page's paragraphs of the page.
export function englishInformation(file) {
  return information("page", file).en;
}
