// The setup as a link: the page's address (#v=1&U=...) follows the apparatus
// as it changes, a link opened or typed into the address brings the
// apparatus there, and copy-link copies the address. The link's text, its
// reading and its application are the model's; a link it refuses changes
// nothing and is named in a note over the picture.
import { german, inEnglish, say } from "./texts.js";

const byId = (id) => document.getElementById(id);

// The address is rewritten at most this often: a slider dragged across its
// range changes the setup hundreds of times, and browsers refuse (WebKit) or
// warn about (Chromium) more than about a hundred rewrites in ten seconds.
const RewriteMilliseconds = 250;
// A note about copying goes away after this long; one about a refused link
// stays until it is clicked or the address holds a new link.
const CopyNoteMilliseconds = 6000;

// The model's reason for refusing a link, in the page's language: its
// pattern, and the words among its pieces, said in German where the page
// speaks German; %1 ... filled in once each.
function reasonText(refusal) {
  const [pattern, ...pieces] = refusal.split("\t");
  const words = (english) => (inEnglish ? english : german(english));
  return words(pattern).replace(/%([1-9])/g, (whole, n) => (n <= pieces.length ? words(pieces[n - 1]) : whole));
}

// Reads the address's link, if it holds one, into the model before the
// first paint; then keeps the address and the model together. Returns the
// function that shows the model's setup in the address.
export function wireLink(model, refresh) {
  const note = byId("link-note"), copyButton = byId("copy-link");
  // The lab's panel belongs to the setup: a link says whether it is open.
  const labShown = () => !byId("lab").hidden;
  const currentLink = () => model.link(labShown());
  let noteTimer = null;
  function showNote(text, refused) {
    clearTimeout(noteTimer);
    note.textContent = text;
    note.classList.toggle("refused", refused);
    note.hidden = false;
    if (!refused) noteTimer = setTimeout(hideNote, CopyNoteMilliseconds);
  }
  function hideNote() {
    clearTimeout(noteTimer);
    note.hidden = true;
  }
  note.addEventListener("click", hideNote);

  // The setup the address stands for: what the model wrote last, or the
  // link it was opened with (which may be written otherwise, keys left out).
  let inAddress = "";
  let rewriteTimer = null;
  // The address's fragment as the page last read or wrote it. Another one
  // there is a link just typed or opened, whose hashchange is still on its
  // way: the page's own rewrite must not overwrite it.
  let addressHash = location.hash;

  // Takes the link of the address; a refused one leaves the apparatus and
  // the address as they are and says why.
  function takeAddress() {
    const hash = location.hash;
    addressHash = hash;
    if (hash === "" || hash === "#") return;
    const refusal = model.applyLink(hash);
    if (refusal) {
      showNote(say("Der Link in der Adresse wurde nicht übernommen; der Aufbau bleibt, wie er war.") + " (" +
               reasonText(refusal) + ")", true);
    } else {
      hideNote();
      // "Messen" opens or closes the panel as a click would, once the
      // apparatus has been drawn (at the start, the same task draws it first).
      const labOpen = model.linkLabOpen();
      queueMicrotask(() => { if (labOpen !== labShown()) byId("measure").click(); });
    }
    inAddress = currentLink();
  }

  function rewriteAddress() {
    clearTimeout(rewriteTimer);
    rewriteTimer = null;
    const link = currentLink();
    if (link === inAddress || location.hash !== addressHash) return;
    inAddress = link;
    // Replaced, not pushed: the back button leaves the page, not each step.
    history.replaceState(history.state, "", link);
    addressHash = location.hash;
    if (note.classList.contains("refused")) hideNote();
  }

  takeAddress();
  // Without a link the address stays as it is until the setup changes.
  if (inAddress === "") inAddress = currentLink();

  window.addEventListener("hashchange", () => {
    clearTimeout(rewriteTimer);
    rewriteTimer = null;
    takeAddress();
    refresh();
  });

  copyButton.addEventListener("click", async () => {
    rewriteAddress();
    // The start apparatus has no link in the address yet: copy it with one.
    if (location.hash === "") {
      history.replaceState(history.state, "", currentLink());
      addressHash = location.hash;
    }
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText) throw new Error("no clipboard");
      await navigator.clipboard.writeText(location.href);
      showNote(say("Der Link ist kopiert."), false);
    } catch (error) {
      const refused = "Der Browser erlaubt das Kopieren hier nicht. Der Link steht im Adressfeld und kann von dort kopiert werden.";
      showNote(say(refused), false);
    }
  });

  // Called on every event and animation tick: the link is written only when
  // the setup or the lab's panel has changed since the last call.
  let shownChanges = -1, shownLab = null;
  function showLink() {
    const changes = model.setupChanges(), lab = labShown();
    if (changes === shownChanges && lab === shownLab) return;
    shownChanges = changes;
    shownLab = lab;
    if (rewriteTimer === null && currentLink() !== inAddress)
      rewriteTimer = setTimeout(rewriteAddress, RewriteMilliseconds);
  }
  // The coil pair is chosen in the lab's panel, whose events show nothing
  // else of the page: the address follows them when they have bubbled up.
  for (const type of ["change", "keydown", "click"]) document.addEventListener(type, showLink);
  return showLink;
}
