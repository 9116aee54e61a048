// The picture: the model's frame on the canvas, the page's layout around it,
// full screen, and dragging to turn the view.
import { wirePinning } from "./pinning.js";
import { FrameUpdate } from "./model.js";

const byId = (id) => document.getElementById(id);

// The model's pictures are 240 to 2400 pixels square.
const MinSide = 240, MaxSide = 2400, Margin = 8;
// The window's layout: the room its controls take beside and below the
// picture, the side panel's and the designed window's heights, and the
// picture's side from which on it fits (600 in a window of 1018 x 697).
const RoomBeside = 418, RoomBelow = 97, SidePanelHeight = 681, DesignedHeight = 697, WindowLayoutSide = 600;
// The plates' group under the side panel, and the gap above it.
const PlatesGroupHeight = 48;
// Where "Messen", saving and copying stand in the side panel's foot.
const ActionsLeft = 8;
// The flowing layout: the view sliders' thickness for a mouse and for a
// finger, and the narrowest column of controls beside the picture.
const SliderThickness = 16, FingerThickness = 44, ControlsColumn = 378;
// The least side the picture keeps when the e/m lab opens beside it.
const LeastSideBesideLab = 360;
// Under the pinned picture and sliders, room for the live e/m and
// "Messwert übernehmen" at least.
const PinReserve = 128;
const whole = (x) => Math.abs(x - Math.round(x)) < 1e-6;
// The electron's own canvas stands on whole CSS pixels that are whole device
// pixels too: the smallest such step, in device pixels (0 where none is this
// small, and the electron stays on the picture).
const LargestGridStep = 32;
function overlayGrid(ratio) {
  for (let css = 1; css <= LargestGridStep; ++css)
    if (whole(css * ratio)) return Math.round(css * ratio);
  return 0;
}

// Of the 32 sides up to the one that fits, the largest whose device size is
// whole, where there is one.
function fittingSide(room, ratio) {
  const side = Math.max(Math.min(room, Math.floor(MaxSide / ratio + 1e-6)), Math.ceil(MinSide / ratio - 1e-6));
  for (let candidate = side; candidate > side - 32 && candidate > 0; --candidate)
    if (whole(candidate * ratio)) return candidate;
  return side;
}

function place(id, left, top, width, height) {
  const style = byId(id).style;
  style.left = left + "px";
  style.top = top + "px";
  if (width !== undefined) style.width = width + "px";
  if (height !== undefined) style.height = height + "px";
}

// The panels placed for the window's layout flow again.
function unplace(id) {
  const style = byId(id).style;
  style.left = style.top = style.width = style.height = "";
}

export function wirePicture(model, refresh) {
  const picture = byId("picture");
  const context = picture.getContext("2d");
  const pinning = wirePinning();
  let framesShown = -1;

  // The playing electron's own small canvas over the picture, placed on
  // whole device pixels: the picture then stays as it is while it plays. It
  // stands at the picture's corner and moves by a translation, which costs
  // the page no new layout.
  const overlay = byId("electron-picture");
  const overlayContext = overlay.getContext("2d");
  let ratioShown = 1;
  function placeOverlay() {
    const at = model.overlayAt, change = model.change;
    if (change[at] === 0) {
      overlay.hidden = true;
      return;
    }
    if (overlay.width !== change[at + 3] || overlay.height !== change[at + 4]) {
      overlay.width = change[at + 3];  // clears it: the model then puts all of it
      overlay.height = change[at + 4];
    }
    place("electron-picture", parseFloat(picture.style.left), parseFloat(picture.style.top),
          change[at + 3] / ratioShown, change[at + 4] / ratioShown);
    overlay.style.transform = `translate(${change[at + 1] / ratioShown}px, ${change[at + 2] / ratioShown}px)`;
    overlay.hidden = false;
  }

  // Puts the model's frame on the canvases when it composed a new one: only
  // the boxes that changed since they last showed it (the electron's old and
  // new place on a tick), all of it after a new canvas. The boxes come from
  // the model's part buffer, which holds just them: some engines copy the
  // whole source of putImageData whatever part of it is asked for.
  function showFrame() {
    const draws = model.work(2);
    const electronStopped = !overlay.hidden && !model.electronMoving();
    if (draws === framesShown && !electronStopped) return;
    putFrame(framesShown === -1 ? FrameUpdate.Whole : FrameUpdate.Changes);
    framesShown = draws;
  }
  function putFrame(how) {
    const image = model.frame(how);
    const change = model.change;
    placeOverlay();
    if (change[0] === 0) return;
    // One box, the whole picture, on the picture: the frame itself.
    if (change[0] === 1 && change[1 + 5] === 0 && change[3] === image.width && change[4] === image.height) {
      context.putImageData(image, 0, 0);
      return;
    }
    const part = model.part();
    for (let at = 1; at < 1 + model.putFields * change[0]; at += model.putFields) {
      const row = change[at + 4];
      (change[at + 5] ? overlayContext : context)
        .putImageData(part, change[at], change[at + 1] - row, 0, row, change[at + 2], change[at + 3]);
    }
  }
  // The picture alone showing the frame, as when it is saved or copied.
  function electronBack() {
    if (!overlay.hidden) putFrame(FrameUpdate.ElectronBack);
  }

  // The picture is the largest square that fits the browser window. Where
  // the window's layout fits (a mouse, a landscape window of 1018 x 697 or
  // more) the controls stand beside and below it as in the window; on other
  // screens and for a finger they flow beside the picture or below it; in
  // full screen the picture is alone and centred. Its canvas has its CSS size
  // times devicePixelRatio pixels, composed by the model at that size and
  // shown one canvas pixel per device pixel.
  const fingerQuery = window.matchMedia("(pointer: coarse)");
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    ratioShown = ratio;
    model.setOverlayGrid(overlayGrid(ratio));
    const fullScreen = document.fullscreenElement != null;
    const finger = fingerQuery.matches;
    // The open e/m lab goes beside everything where the picture keeps
    // LeastSideBesideLab beside it, else under everything.
    const lab = byId("lab");
    if (lab) lab.style.marginLeft = lab.style.maxWidth = "";
    const labRoom = lab && !lab.hidden ? lab.offsetWidth + 2 * Margin : 0;
    const labBeside = labRoom > 0 && !fullScreen && innerWidth > innerHeight &&
                      innerWidth - labRoom - RoomBeside >= LeastSideBesideLab ? labRoom : 0;
    const windowLayout = !fullScreen && !finger && innerWidth > innerHeight &&
                         Math.min(innerWidth - labBeside - RoomBeside, innerHeight - RoomBelow) >= WindowLayoutSide;
    const flow = !fullScreen && !windowLayout;
    // The flowing page keeps the room of its scroll bar, so that a bar coming
    // with a longer page does not narrow the width it was laid out for.
    const root = document.documentElement;
    root.style.overflowY = flow ? "scroll" : "";
    const width = root.clientWidth - labBeside, height = root.clientHeight;
    document.body.classList.toggle("full-screen", fullScreen);
    document.body.classList.toggle("flow", flow);
    document.body.classList.toggle("coarse", finger);
    let beside = false;
    const frame = byId("window").style;
    let side;
    if (fullScreen) {
      // The picture over the line of values, centred in the room above it.
      pinning.pin(null);
      const line = pinning.valueLineHeight(width, Math.min(width, height));
      side = fittingSide(Math.min(width, height - line), ratio);
      let left = Math.max(Math.floor((width - side) / 2), 0), top = Math.max(Math.floor((height - line - side) / 2), 0);
      for (let i = 0; i < 8 && !whole(left * ratio) && left > 0; ++i) --left;
      for (let j = 0; j < 8 && !whole(top * ratio) && top > 0; ++j) --top;
      place("picture", left, top, side, side);
      place("full-screen-values", 0, height - line);
      frame.width = width + "px";
      frame.height = height + "px";
      frame.minHeight = frame.paddingLeft = frame.paddingTop = "";
    } else if (windowLayout) {
      pinning.pin(null);
      side = fittingSide(Math.min(width - RoomBeside, height - RoomBelow), ratio);
      const edge = placePictureBlock(side, SliderThickness);
      place("buttons", Margin, edge + 24, side + 17, 57);
      place("side", edge + 24, Margin);
      place("actions", edge + 24 + ActionsLeft, Margin + SidePanelHeight - 32);
      place("plates-group", edge + 24, DesignedHeight);
      frame.width = side + RoomBeside + "px";
      frame.height = Math.max(side + RoomBelow, DesignedHeight + PlatesGroupHeight + Margin) + "px";
      frame.minHeight = frame.paddingLeft = frame.paddingTop = "";
    } else {
      for (const panel of ["side", "buttons", "actions", "plates-group"]) unplace(panel);
      // Beside the picture while a column of controls fits there, else below.
      const thickness = finger ? FingerThickness : SliderThickness;
      const block = 2 * Margin + thickness + 2;  // the picture's margins and its view slider
      const besideRoom = Math.min(width - block - ControlsColumn - 2 * Margin, height - block);
      beside = width > height && besideRoom >= MinSide;
      side = fittingSide(beside ? besideRoom : Math.min(width - block, height - RoomBelow), ratio);
      // With the lab beside everything (a wide screen) all stays in view unpinned.
      const pinned = labBeside > 0 ? null : pinnedPlace(beside, side, thickness, width, height, ratio);
      pinning.pin(pinned);
      if (pinned) side = pinned.side;
      const edge = placePictureBlock(side, thickness);
      const extent = edge + 2 + thickness + Margin;
      frame.width = labBeside > 0 ? width + "px" : "";
      frame.height = "";
      frame.minHeight = extent + "px";
      frame.paddingLeft = beside ? extent + "px" : "";
      frame.paddingTop = pinned ? pinned.groundBottom + "px" : beside ? "" : extent + "px";
      // Under the page, the lab too stands beside the picture, which stays.
      if (lab && beside && !labBeside) {
        lab.style.marginLeft = extent + Margin + "px";
        lab.style.maxWidth = width - extent - 2 * Margin + "px";
      }
    }
    document.body.classList.toggle("beside", beside);
    pinning.fitTable();
    const pixels = Math.min(Math.max(Math.round(side * ratio), MinSide), MaxSide);
    if (picture.width !== pixels || model.pictureSide() !== pixels) {
      picture.width = picture.height = pixels;  // clears the canvas
      model.setPictureSize(pixels);
      framesShown = -1;
      showFrame();
    } else if (!overlay.hidden) {
      placeOverlay();  // the picture may have moved
    }
  }
  // The parameters' sliders pinned where the picture keeps MinSide and
  // PinReserve stays free below them: upright, across the screen under the
  // picture, which shrinks for them; on its side, over the column of controls
  // beside the picture. In two rows each where they fit so, else one row
  // each; null where neither fits.
  function pinnedPlace(beside, side, thickness, width, height, ratio) {
    const block = 2 * Margin + thickness + 2;
    for (const compact of [false, true]) {
      if (beside) {
        const left = Margin + side + 2 + thickness + Margin, across = width - left - Margin;
        const tall = pinning.parameterHeight(across, compact);
        if (height - tall - 2 * Margin >= PinReserve)
          return { compact, side, left, top: Margin, width: across, groundLeft: left - Margin, groundBottom: tall + 2 * Margin };
      } else {
        const across = width - 2 * Margin, tall = pinning.parameterHeight(across, compact);
        const room = height - PinReserve - block - Margin - tall;
        if (room < MinSide) continue;
        const pinnedSide = fittingSide(Math.min(width - block, room), ratio);
        return { compact, side: pinnedSide, left: Margin, top: pinnedSide + block, width: across, groundLeft: 0,
                 groundBottom: pinnedSide + block + tall + Margin };
      }
    }
    return null;
  }
  // The picture, its view sliders (`thickness` thick) right of it and below
  // it, the reset between them, the information page over them and the
  // messages over the picture's foot and top; returns the edge just right of and
  // below the picture.
  function placePictureBlock(side, thickness) {
    const edge = Margin + side;
    place("picture", Margin, Margin, side, side);
    place("view-x", edge + 2, Margin, thickness, side - 2);
    place("view-x-track", edge + 2 + Math.round(thickness / 2) - 2, Margin + 8, 4, side - 18);
    place("view-y", Margin, edge + 2, side - 2, thickness);
    place("view-reset", edge + (thickness > SliderThickness ? 2 : 0), edge + 2);
    place("info-page", Margin, Margin, side + thickness + 2, side + thickness + 4);
    place("picture-message", 2 * Margin, edge - 48, side - 2 * Margin);
    place("link-note", Margin, Margin, side);
    return edge;
  }
  // Every change of the window's size or zoom, of the screen's pixel ratio
  // (a window moved to another screen) and of full screen.
  window.addEventListener("resize", layOut);
  document.addEventListener("fullscreenchange", layOut);
  fingerQuery.addEventListener("change", layOut);
  (function followRatio() {
    const query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", function changed() {
      query.removeEventListener("change", changed);
      layOut();
      followRatio();
    });
  })();

  // "Bild im Vollbild" and a double-click on the picture show the picture
  // alone, full screen; Esc, the button's key again or a double-click return.
  function toggleFullScreen() {
    // A browser may refuse full screen (no user gesture, a policy): the page
    // then stays as it is, with no error left unhandled.
    // Older engines return no promise.
    const settle = (request) => Promise.resolve(request).catch(() => {});
    if (document.fullscreenElement) settle(document.exitFullscreen());
    else if (document.documentElement.requestFullscreen) settle(document.documentElement.requestFullscreen());
  }
  byId("full-screen").addEventListener("click", toggleFullScreen);
  picture.addEventListener("dblclick", toggleFullScreen);

  // Dragging the picture with the left button turns the view, one degree per
  // pixel: down turns about the x axis, right turns left/right. Positions are
  // rounded before they are subtracted, so the steps add up to the movement.
  let dragging = false, lastX = 0, lastY = 0;
  function pointerPosition(event) {
    const box = picture.getBoundingClientRect();
    return [Math.round(event.clientX - box.left), Math.round(event.clientY - box.top)];
  }
  function stopDragging() {
    dragging = false;
    picture.classList.remove("dragging");
  }
  picture.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    dragging = true;
    [lastX, lastY] = pointerPosition(event);
    picture.setPointerCapture(event.pointerId);
    picture.classList.add("dragging");
    event.preventDefault();
  });
  picture.addEventListener("pointermove", (event) => {
    if (!dragging) return;
    if ((event.buttons & 1) === 0) {  // the button came up where its release did not reach us
      stopDragging();
      return;
    }
    const [x, y] = pointerPosition(event);
    const dx = x - lastX, dy = y - lastY;
    lastX = x;
    lastY = y;
    if (dx === 0 && dy === 0) return;
    model.turn(dx, dy);
    refresh();
  });
  function endDrag(event) {
    if (!dragging || (event.type === "pointerup" && event.button !== 0)) return;
    stopDragging();
  }
  picture.addEventListener("pointerup", endDrag);
  picture.addEventListener("pointercancel", endDrag);

  return { showFrame, electronBack, showValues: pinning.showValues, layOut };
}
