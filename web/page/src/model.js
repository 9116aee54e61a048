// The experiment model in WebAssembly, as the page's modules see it: the one
// place that knows the module's exports, ccall and the views of its memory.
// Every other module calls these operations and shows what they return.
import createKelmaritor from "kelmaritor-wasm";

// The numbering of kel_set and kel_setting.
export const Control = Object.freeze({
  Voltage: 0, FluxDensity: 1, GunAngle: 2, ViewX: 3, ViewY: 4, BeamWidth: 5,
  Axes: 6, AxisX: 7, AxisY: 8, AxisZ: 9, Cube: 10, PlateVoltage: 11, Plates: 12,
});

// What kel_electron reports.
export const ElectronState = Object.freeze({ Shown: 0, Playing: 1, Speed: 2, Sample: 3, ArrowShown: 4 });

// The value boxes in the model's order.
export const ValueBoxCount = 5;
// How the model's frame is brought to the canvases: the changes since the
// last update, the whole frame, or the changes with a playing electron put
// back on the picture.
export const FrameUpdate = Object.freeze({ Changes: 0, Whole: 1, ElectronBack: 2 });

// Loads the WebAssembly (it travels inside the page) and starts the apparatus
// as the window starts it, with the browser's decimal separator.
export async function openModel(separator) {
  const wasm = await createKelmaritor({
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  });
  wasm.ccall("kel_start", null, ["string"], [separator]);
  // Tests and benchmarks reach the exports under the name the page has
  // always given them.
  window.Module = wasm;

  // The frame as an ImageData over the model's bytes, made anew when the
  // bytes move, the picture's size changes or the memory grows under them
  // (growth detaches the old buffer).
  let image = null;
  let imagePointer = 0;
  // What the last update puts where: how many boxes, then for each its
  // left and top on its canvas, width, height, first row in the part and 1
  // for the electron's own canvas (0 for the picture), `putFields` numbers a
  // box; from `overlayAt` on the electron's canvas: shown, its left and top
  // on the picture, its width and height.
  const change = new Array(wasm._kel_frame_change_length()).fill(0);
  const putFields = wasm._kel_frame_change_put_fields(), overlayAt = wasm._kel_frame_change_overlay_at();
  // The changed boxes one under the other, as an ImageData over the model's
  // bytes, made anew as `image` is.
  let part = null;
  let partPointer = 0;

  // Several numbers in one text, between tabs.
  const fields = (text) => text.split("\t");

  return {
    activate: () => wasm._kel_activate(),
    paint: () => wasm._kel_paint(),
    set: (control, value) => wasm._kel_set(control, value),
    setting: (control) => wasm._kel_setting(control),
    turn: (dx, dy) => wasm._kel_turn(dx, dy),
    resetView: () => wasm._kel_reset_view(),
    resetFluxDensity: () => wasm._kel_reset_flux_density(),
    resetGunAngle: () => wasm._kel_reset_gun_angle(),
    resetPlateVoltage: () => wasm._kel_reset_plate_voltage(),
    // One bit per value box whose text changed since last asked.
    changedTexts: () => wasm._kel_changed_texts(),
    text: (box) => wasm.UTF8ToString(wasm._kel_text(box)),
    // 0 rebuilds, 1 beam integrations, 2 frames.
    work: (kind) => wasm._kel_work(kind),
    showDiameterMarks: (shown) => wasm._kel_show_diameter_marks(shown ? 1 : 0),
    diameterMarks: () => wasm._kel_diameter_marks() !== 0,
    setPictureSize: (side) => wasm._kel_set_size(side),
    pictureSide: () => wasm._kel_picture_side(),

    showElectron: (shown) => wasm._kel_show_electron(shown ? 1 : 0),
    playElectron: (playing) => wasm._kel_play_electron(playing ? 1 : 0),
    setElectronSpeed: (speed) => wasm._kel_set_electron_speed(speed),
    advanceElectron: () => wasm._kel_advance_electron(),
    showForceArrow: (arrow, shown) => wasm._kel_show_force_arrow(arrow, shown ? 1 : 0),
    electron: (what) => wasm._kel_electron(what),
    electronMoving: () => wasm._kel_electron(ElectronState.Shown) !== 0 && wasm._kel_electron(ElectronState.Playing) !== 0,
    electronTickMilliseconds: () => wasm._kel_electron_tick_milliseconds(),

    // The setup as a link, "#v=1&U=...", always the same text for the same
    // setup; with the lab's panel open it says so.
    link: (labOpen = false) => wasm.UTF8ToString(wasm._kel_link(labOpen ? 1 : 0)),
    // Whether the link last taken has the lab's panel open.
    linkLabOpen: () => wasm._kel_link_lab_open() === 1,
    // Changes exactly when the setup has changed since it was last asked.
    setupChanges: () => wasm._kel_setup_changes(),
    // Brings the apparatus to a link's setup: "" when taken, else why not,
    // "English pattern<TAB>piece<TAB>...", and nothing changed. The link goes through the
    // model's own buffer, however long the address.
    applyLink(text) {
      const bytes = new TextEncoder().encode(text);
      const at = wasm._kel_link_input(bytes.length);
      wasm.HEAPU8.set(bytes, at);
      return wasm.UTF8ToString(wasm._kel_apply_link());
    },

    // The last frame, pictureSide() pixels square, as RGBA ImageData, and in
    // `change` what to put where to show it: the boxes that changed since the
    // last call (all of it for FrameUpdate.Whole), on the picture or, while
    // the electron plays, on its own canvas over it. FrameUpdate.ElectronBack
    // puts the electron back on the picture, which then alone shows the frame.
    frame(how = FrameUpdate.Whole) {
      wasm._kel_frame_update(how);
      const pointer = wasm._kel_rgba();
      const side = wasm._kel_picture_side();
      const buffer = wasm.HEAPU8.buffer;
      if (image === null || pointer !== imagePointer || image.width !== side || image.data.buffer !== buffer) {
        imagePointer = pointer;
        image = new ImageData(new Uint8ClampedArray(buffer, pointer, side * side * 4), side, side);
      }
      for (let i = 0; i < change.length; ++i) change[i] = wasm._kel_frame_change(i);
      return image;
    },
    // After frame(), short of the whole frame: the changed boxes one under
    // the other, each box's rows from its first row in `change` on.
    part() {
      const pointer = wasm._kel_part(), width = wasm._kel_part_width(), height = wasm._kel_part_height();
      const buffer = wasm.HEAPU8.buffer;
      if (part === null || pointer !== partPointer || part.width !== width || part.height !== height ||
          part.data.buffer !== buffer) {
        partPointer = pointer;
        part = new ImageData(new Uint8ClampedArray(buffer, pointer, width * height * 4), width, height);
      }
      return part;
    },
    change,
    putFields,
    overlayAt,
    // The electron's canvas takes places and sizes in multiples of `grid`
    // pixels; 0 keeps the electron on the picture.
    setOverlayGrid: (grid) => wasm._kel_set_overlay_grid(grid),

    // The e/m lab beside the apparatus (web/page_lab.cpp). Several numbers
    // come as one text, between tabs.
    lab: {
      schoolPair: (index) => fields(wasm.ccall("kel_lab_school_pair", "string", ["number"], [index])),
      chooseCoils: (index) => wasm._kel_lab_choose_coils(index),
      coilChoice: () => wasm._kel_lab_coil_choice(),
      coils: () => fields(wasm.UTF8ToString(wasm._kel_lab_coils())),
      // 0 taken; else bit 1 the turns, bit 2 the radius are not accepted.
      typeCoils: (turns, radius) => wasm.ccall("kel_lab_type_coils", "number", ["string", "string"], [turns, radius]),
      coilLimits: () => fields(wasm.UTF8ToString(wasm._kel_lab_coil_limits())),
      // How often the lab has measured; the rows changed when this did.
      read: () => wasm._kel_lab_read(),
      value: (row) => wasm.UTF8ToString(wasm._kel_lab_value(row)),
      note: (row) => wasm._kel_lab_note(row),
      canTake: () => wasm._kel_lab_can_take() !== 0,
      // Whether the deflection plates are in the bulb at the last reading.
      plates: () => wasm._kel_lab_plates() !== 0,
      take: () => wasm._kel_lab_take() !== 0,
      rows: () => wasm._kel_lab_rows(),
      remove: (row) => wasm._kel_lab_remove(row),
      clear: () => wasm._kel_lab_clear(),
      headers: () => fields(wasm.UTF8ToString(wasm._kel_lab_headers())),
      row: (row) => fields(wasm.UTF8ToString(wasm._kel_lab_row(row))),
      // Row `row` by compensation (else of the circle).
      byCompensation: (row) => wasm._kel_lab_method(row) === 1,
      // Whether a row is of the circle ("circle") or by compensation.
      anyOf: (method) => wasm._kel_lab_any_method(method === "circle" ? 0 : 1) !== 0,
      // Null before the first row (of the method: "circle", "compensation", or all rows when left out).
      evaluation: (method) => {
        const of = method === undefined ? -1 : method === "circle" ? 0 : 1;
        const text = wasm.UTF8ToString(wasm._kel_lab_evaluation(of));
        return text === "" ? null : fields(text);
      },
      // "csv" or "tabs", in the page's language.
      tableText: (english, form) => wasm.UTF8ToString(wasm._kel_lab_table_text(english ? 1 : 0, form === "tabs" ? 2 : 0)),
      // The CSV file's bytes, the byte order mark first.
      savedCsv: (english) => {
        const pointer = wasm._kel_lab_table_text(english ? 1 : 0, 1);
        return wasm.HEAPU8.slice(pointer, pointer + wasm._kel_lab_text_size());
      },
      // Point `row` (axis 0 across, 1 up); row = rows() the line's far end.
      plot: (row, axis) => wasm._kel_lab_plot(row, axis),
      // With both methods, the up end of the compensation readings' line; else NaN.
      compensationLine: () => wasm._kel_lab_compensation_line(),
      // The axis as [top, step between ticks, decimals of their labels].
      plotAxis: (axis) => fields(wasm.UTF8ToString(wasm._kel_lab_plot_axis(axis))).map(Number),
      // A tick's label as the model writes numbers: the page's decimal separator.
      tickLabel: (value, decimals) => value.toFixed(decimals).replace(".", separator),
      anyHelix: () => wasm._kel_lab_any_helix() !== 0,
      // The table as the page keeps it, and a kept table put in its place:
      // null when taken, else why not as [kind, line, field, version].
      kept: () => wasm.UTF8ToString(wasm._kel_lab_kept()),
      restore: (text) => {
        const refusal = wasm.ccall("kel_lab_restore", "string", ["string"], [text]);
        return refusal === "" ? null : fields(refusal);
      },
      unsaved: () => wasm._kel_lab_unsaved() !== 0,
      markSaved: () => wasm._kel_lab_mark_saved(),
      tableChanges: () => wasm._kel_lab_table_changes(),
      // What the refusals name: a row's fields, the version read, the most rows.
      keptLimits: () => [wasm._kel_lab_kept_version(), wasm._kel_lab_kept_rows()],
    },

    // A number typed into value box `box` (0 U, 1 B, 2 the angle): [status,
    // position], status 0 taken, 1 no number, 2 out of range.
    typeValue: (box, text) => fields(wasm.ccall("kel_type_value", "string", ["number", "string"], [box, text])).map(Number),
    // The ends of the box's range as its message names them: least, most,
    // for B least and most in mT, and the example "1,2 mT".
    typedRange: (box) => fields(wasm.UTF8ToString(wasm._kel_typed_range(box))),
  };
}
