// Every text the page shows, in every state a user reaches, in one browser
// engine (KELMARITOR_ENGINE, see engines.mjs): under German each text in
// words is a German source of translations/kelmaritor_en.ts and under English
// that source's translation at the same place; in texts composed with
// numbers (values, readings) no German word is left under English.
//
// Environment: what engines.mjs reads.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPage } from "./engines.mjs";
import { englishInformation, englishTexts } from "../page/texts_source.mjs";

const English = englishTexts();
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

// Words of two letters or more, and those that only German sources hold.
const words = (text) => text.match(/\p{L}{2,}/gu) ?? [];
const englishWords = new Set(Object.values(English).flatMap(words));
const germanWords = new Set(Object.keys(English).flatMap(words).filter((w) => !englishWords.has(w)));

// Under German each text in words is a source of the table, said in English
// at the same place under English. A text with numbers in it (a value, a
// reading, a coil pair) is composed: the English page's has no German word.
async function expectTranslated(state) {
  const [de, en] = await Promise.all([textsOf(german), textsOf(english)]);
  assert.deepEqual([de.lang, en.lang], ["de", "en"], `${state}: <html lang>`);
  assert.deepEqual(en.items.map((i) => i.where), de.items.map((i) => i.where), `${state}: the same places`);
  const wrong = [];
  de.items.forEach((item, i) => {
    const g = plain(item.text), e = plain(en.items[i].text);
    const composed = /\d/.test(g) || !words(g).some((w) => germanWords.has(w));
    if (composed) {
      const left = words(e).filter((w) => germanWords.has(w));
      if (left.length > 0) wrong.push(`${item.where}: '${e}' keeps German ${left.join(", ")}`);
    } else if (!(g in English)) {
      wrong.push(`${item.where}: '${g}' has no English text`);
    } else if (e !== English[g]) {
      wrong.push(`${item.where}: '${e}', not '${English[g]}'`);
    }
  });
  assert.deepEqual(wrong, [], `${state}: the English page`);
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

test("the e/m lab open, readings taken", async () => {
  await clickOnBoth("measure");
  await expectTranslated("the lab open");
  for (const voltage of [200, 300]) {
    await onBoth((v) => {
      const slider = document.getElementById("voltage");
      slider.value = String(v);
      slider.dispatchEvent(new Event("input", { bubbles: true }));
    }, voltage);
    await clickOnBoth("take-reading");
  }
  const { de } = await expectTranslated("the lab with two readings");
  assert.equal(de.items.filter((i) => i.where === "text in readings").length > 0, true, "the table's cells");
  await clickOnBoth("measure");
});

test("nothing in the console, nothing from the network", async () => {
  for (const page of [german, english]) {
    assert.deepEqual(await page.consoleErrors(), []);
    assert.deepEqual(await page.requests(), []);
  }
});
