// The page speaks the browser's first preferred language as the window speaks
// the locale's: English for "en", "en-US", "en-GB", ..., German for every
// other. The markup holds the German texts; the English ones are the
// window's, taken from translations/kelmaritor_en.ts when the page is built,
// and put in place before the page is first shown. Ids stay the same.
import { English, EnglishInformation } from "kelmaritor-texts";

const browserLanguage = (navigator.languages && navigator.languages[0]) || navigator.language || "";
export const inEnglish = /^en(?![a-z])/i.test(browserLanguage);

// A German text of the page in the page's language.
export function say(german) {
  return inEnglish && Object.prototype.hasOwnProperty.call(English, german) ? English[german] : german;
}

// The page's German for one of its English texts (the inverse of say), for
// the model's English words; a text without one stays as it is.
let germanTexts = null;
export function german(english) {
  if (germanTexts === null) germanTexts = new Map(Object.entries(English).map(([de, en]) => [en, de]));
  return germanTexts.get(english) ?? english;
}

// Every text node, accessible name and tooltip under `root` in the page's
// language; a text keeps the blanks around it.
export function speak(root) {
  if (!inEnglish) return;
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  for (let node = walker.currentNode; node; node = walker.nextNode()) {
    if (node.nodeType === Node.TEXT_NODE) {
      const text = node.nodeValue, core = text.trim();
      if (core && core !== say(core)) node.nodeValue = text.replace(core, say(core));
      continue;
    }
    for (const name of ["aria-label", "title"])
      if (node.hasAttribute(name)) node.setAttribute(name, say(node.getAttribute(name)));
  }
}

// The whole page in English, the information page's English paragraphs from
// resources/information.txt ("|" where a word may break), as the German
// ones are put in when the page is built.
export function speakEnglish() {
  if (!inEnglish) return;
  document.documentElement.lang = "en";
  document.title = say(document.title);
  const infoPage = document.getElementById("info-page");
  infoPage.innerHTML = "<h1>Kelmaritor</h1>" +
    EnglishInformation.map((paragraph) => "<p>" + paragraph.replace(/\|/g, "&shy;") + "</p>").join("") +
    "<div class=\"end\"></div>";
  speak(document.getElementById("window"));
}

// The decimal separator of the browser's language: a comma for German.
export function decimalSeparator() {
  try {
    const decimal = new Intl.NumberFormat(navigator.language).formatToParts(0.5).find((p) => p.type === "decimal");
    if (decimal) return decimal.value;
  } catch (e) { /* an unknown language keeps the point */ }
  return ".";
}
