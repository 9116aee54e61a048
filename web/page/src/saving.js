// The picture as a PNG file ("Bild speichern", Ctrl+S) or on the clipboard
// ("Bild kopieren", Ctrl+C), at the size it is drawn: the canvas's pixels,
// which are the model's frame. What the browser refuses is said in a message
// over the picture.
import { say } from "./texts.js";

const byId = (id) => document.getElementById(id);

const FileName = "kelmaritor.png";
const MessageMilliseconds = 6000;
// How long the file's address stays valid: long enough for the browser to
// fetch it, however slowly it asks where to save.
const DownloadMilliseconds = 60000;

export const Messages = Object.freeze({
  copied: "Das Bild ist in der Zwischenablage.",
  copyRefused: "Dieser Browser lässt die Seite kein Bild in die Zwischenablage legen. " +
               "„Bild speichern“ legt es als PNG-Datei ab.",
  saveFailed: "Speichern fehlgeschlagen",
});

// `electronBack` puts a playing electron back on the picture's canvas, which
// then holds the whole frame.
export function wireSaving(electronBack) {
  const picture = byId("picture"), message = byId("picture-message");
  let messageTimer = 0;
  function tell(german) {
    message.textContent = say(german);
    clearTimeout(messageTimer);
    messageTimer = setTimeout(() => { message.textContent = ""; }, MessageMilliseconds);
  }

  const png = () => new Promise((done, fail) => {
    electronBack();
    picture.toBlob((blob) => (blob ? done(blob) : fail(new Error("the canvas gave no PNG"))), "image/png");
  });

  async function savePicture() {
    let blob;
    try {
      blob = await png();
    } catch (error) {
      tell(Messages.saveFailed);
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = FileName;
    link.hidden = true;
    document.body.append(link);  // some browsers follow only a link in the page
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), DownloadMilliseconds);
  }

  // The clipboard takes the PNG as a promise, so the browser still counts the
  // click as the user's while the picture is encoded.
  async function copyPicture() {
    try {
      if (!navigator.clipboard || typeof navigator.clipboard.write !== "function" || typeof ClipboardItem !== "function")
        throw new Error("no clipboard for pictures");
      await navigator.clipboard.write([new ClipboardItem({ "image/png": png() })]);
      tell(Messages.copied);
    } catch (error) {
      tell(Messages.copyRefused);
    }
  }

  byId("save-picture").addEventListener("click", savePicture);
  byId("copy-picture").addEventListener("click", copyPicture);

  // The window's keys: Ctrl+S saves, Ctrl+C copies the picture unless there
  // is text selected to copy.
  document.addEventListener("keydown", (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return;
    const key = event.key.toLowerCase();
    if (key === "s") {
      event.preventDefault();
      savePicture();
    } else if (key === "c" && !textSelected()) {
      event.preventDefault();
      copyPicture();
    }
  });
}

function textSelected() {
  const active = document.activeElement;
  try {
    if (active && typeof active.selectionStart === "number" && active.selectionStart !== active.selectionEnd) return true;
  } catch (error) { /* an input without a text selection */ }
  const selection = window.getSelection();
  return selection !== null && selection.toString() !== "";
}
