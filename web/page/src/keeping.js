// The lab's table kept in the browser's storage for this page, so that a
// reload, a closed tab or a pull-to-refresh loses no reading: written after
// every change and read back at the start. A kept table the model refuses
// (changed by hand, damaged) is set aside under another key, a note says why,
// and the page starts with an empty table. Where the browser refuses storage
// (private mode, file:// limits), leaving the page with readings that were
// neither saved nor copied asks first.
import { say } from "./texts.js";

const Key = "kelmaritor-readings:" + location.pathname;
const AsideKey = Key + ":refused";

// The model's reasons, by their number, in the window's words.
const Reasons = ["sie ist keine Messwerttabelle dieses Programms",
  "sie hat die Version %1, dieses Programm liest Version %2", "sie bricht in Zeile %1 ab",
  "Zeile %1 hat nicht %2 Felder", "Zeile %1: „%2“ ist kein Wert, den das Labor messen kann",
  "sie hat mehr als %1 Zeilen"];

const fill = (text, ...args) => text.replace(/%([1-9])/g, (whole, n) => String(args[n - 1] ?? whole));

// The browser's storage, or null where it is refused.
function openStorage() {
  try {
    const storage = window.localStorage;
    const probe = Key + ":probe";
    storage.setItem(probe, "1");
    storage.removeItem(probe);
    return storage;
  } catch (error) {
    return null;
  }
}

// Reads the kept table back into the model; says on `tell` why one was
// refused. Returns keep(), which writes the table when it changed.
export function wireKeeping(model, tell) {
  const lab = model.lab;
  const storage = openStorage();
  let refused = storage === null;  // the last write did not happen
  if (storage !== null) {
    let text = null;
    try { text = storage.getItem(Key); } catch (error) { text = null; }
    if (text !== null) {
      const refusal = lab.restore(text);
      if (refusal !== null) {
        const [kind, line, field, number] = refusal;  // number: the version, or the fields a row has
        const [readVersion, mostRows] = lab.keptLimits();
        const args = [[], [number, readVersion], [line], [line, number], [line, field], [mostRows]][Number(kind)] ?? [];
        const why = fill(say(Reasons[Number(kind)] ?? Reasons[0]), ...args);
        try {
          storage.setItem(AsideKey, text);
          storage.removeItem(Key);
        } catch (error) { /* the next write replaces it */ }
        tell(fill(say("Die im Browser gespeicherte Messwerttabelle wurde nicht übernommen (%1); die Tabelle beginnt leer."),
                  why));
      }
    }
  }
  let kept = lab.tableChanges();

  function keep() {
    if (lab.tableChanges() === kept) return;
    kept = lab.tableChanges();
    if (storage === null) return;
    try {
      storage.setItem(Key, lab.kept());
      refused = false;
    } catch (error) {
      refused = true;
    }
  }

  window.addEventListener("beforeunload", (event) => {
    keep();
    if (!refused || !lab.unsaved()) return;
    event.preventDefault();
    event.returnValue = "";
  });
  // For tests: whether the browser's storage took the table.
  window.kelmaritorKeeping = () => ({ storage: storage !== null, refused, key: Key });
  return keep;
}
