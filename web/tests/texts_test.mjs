// Every text the page shows, in every state a user reaches, in one browser
// engine (KELMARITOR_ENGINE, see engines.mjs): under German each is a German
// source of translations/kelmaritor_en.ts (or has no words to translate),
// under English it is that source's translation, and no German is left.
//
// Environment: what engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPage } from "./engines.mjs";
import { englishInformation, englishTexts } from "../page/texts_source.mjs";

const English = englishTexts();
// Texts without words of a language: numbers, signs, single letters (the
// arrows v, B and F, "B =", U with its index a), and the program's name.
const wordless = (text) => !/\p{L}\p{L}/u.test(text) || text === "Kelmaritor";
const plain = (text) => text.replace(/\u00a0/g, " ").trim();

let german, english;
before(async () => {
  [german, english] = await Promise.all([openPage({ languages: ["de-DE", "de"] }),
                                         openPage({ languages: ["en-US", "en"] })]);
});
after(async () => {
  await german?.close();
  await english?.close();
});

// Every text of the page but its script's and style's, where it stands: the
// title, text nodes, the names, tooltips and value texts read to a screen
// reader; the information page's paragraphs apart.
function textsOf(page) {
  return page.evaluate(() => {
    const items = [{ where: "title", text: document.title }];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
      acceptNode: (n) => (["SCRIPT", "STYLE"].includes(n.nodeName) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT),
    });
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (!node.nodeValue.trim() || node.parentElement.closest("#info-page p")) continue;
        items.push({ where: `text in ${node.parentElement.closest("[id]")?.id}`, text: node.nodeValue });
      } else {
        for (const name of ["aria-label", "title", "placeholder", "alt", "aria-valuetext"])
          if (node.hasAttribute(name)) items.push({ where: `${node.id || node.tagName} ${name}`, text: node.getAttribute(name) });
      }
    }
    return { lang: document.documentElement.lang, items,
             information: [...document.querySelectorAll("#info-page p")].map((p) => p.textContent) };
  });
}

// The German page's texts are sources with a translation, or wordless; the
// English page says each in English at the same place.
async function expectTranslated(state) {
  const [de, en] = await Promise.all([textsOf(german), textsOf(english)]);
  assert.deepEqual([de.lang, en.lang], ["de", "en"], `${state}: <html lang>`);
  const values = (items) => items.map((i) => `${i.where}: ${plain(i.text)}`);
  // A value text is a number and a unit word: the unit is what is said, and
  // English writes the decimal point.
  const said = (text) => {
    const [, number, unit] = /^(-?[\d.,]+) (.+)$/.exec(text) ?? [null, null, null];
    if (!unit) return English[text] ?? text;
    return `${number.replace(",", ".")} ${English[unit] ?? `(no English for '${unit}')`}`;
  };
  const untranslated = de.items.map((i) => plain(i.text))
    .filter((t) => !wordless(t) && !(t in English) && !/^-?[\d.,]+ (.+)$/.test(t));
  assert.deepEqual(untranslated, [], `${state}: German texts without an English one`);
  assert.deepEqual(values(en.items), values(de.items.map((i) => ({ ...i, text: said(plain(i.text)) }))),
                   `${state}: the English page`);
  // Under German nothing English that differs from its source shows.
  const englishOnly = new Set(Object.entries(English).filter(([g, e]) => g !== e && !(e in English)).map(([, e]) => e));
  assert.deepEqual(de.items.map((i) => plain(i.text)).filter((t) => englishOnly.has(t)), [], `${state}: English in German`);
  return { de, en };
}

const onBoth = (fn, ...args) => Promise.all([german, english].map((p) => p.evaluate(fn, ...args)));
const clickOnBoth = (id) => Promise.all([german, english].map((p) => p.click(id)));

test("at start, with the information page, the axes, the marks and the paused electron", async () => {
  const { en } = await expectTranslated("start");
  assert.equal(en.items[0].text, "Kelmaritor – moving electrons in a magnetic field");
  assert.deepEqual(en.information, englishInformation().map((p) => p.replace(/\|/g, "\u00ad").replace(/<[^>]*>/g, "")));

  await clickOnBoth("info");
  await expectTranslated("information page open");
  await clickOnBoth("info");
  for (const id of ["axes", "marks", "electron", "electron-pause"]) await clickOnBoth(id);
  const paused = await expectTranslated("axes, marks, electron paused");
  assert.ok(paused.en.items.some((i) => i.text === "Play"), "the paused electron's button says Play");
  for (const id of ["electron-pause", "electron"]) await clickOnBoth(id);
});

test("the messages about the clipboard", async () => {
  for (const clipboard of ["takes", "refuses"]) {
    await onBoth((kind) => {
      const write = kind === "takes" ? async () => {} : () => Promise.reject(new DOMException("no", "NotAllowedError"));
      Object.defineProperty(navigator, "clipboard", { value: { write }, configurable: true });
      document.getElementById("picture-message").textContent = "";
    }, clipboard);
    await clickOnBoth("copy-picture");
    for (const page of [german, english])
      await page.waitFor(() => document.getElementById("picture-message").textContent !== "");
    const { de } = await expectTranslated(`a clipboard that ${clipboard}`);
    assert.ok(de.items.some((i) => i.where === "text in picture-message"), "the message is a text of the page");
  }
});

test("nothing in the console, nothing from the network", async () => {
  for (const page of [german, english]) {
    assert.deepEqual(await page.consoleErrors(), []);
    assert.deepEqual(await page.requests(), []);
  }
});
