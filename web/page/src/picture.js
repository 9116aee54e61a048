// The picture: the model's frame on the canvas, the page's layout around it,
// full screen, and dragging to turn the view.

const byId = (id) => document.getElementById(id);

// The model's pictures are 240 to 2400 pixels square.
const MinSide = 240, MaxSide = 2400, Margin = 8;
// The room the controls take beside and below the picture, and the side
// panel's and the designed window's heights.
const RoomBeside = 418, RoomBelow = 97, SidePanelHeight = 681, DesignedHeight = 697;
// The least side the picture keeps when the e/m lab opens beside it.
const LeastSideBesideLab = 360;

const whole = (x) => Math.abs(x - Math.round(x)) < 1e-6;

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

export function wirePicture(model, refresh) {
  const picture = byId("picture");
  const context = picture.getContext("2d");
  let framesShown = -1;

  // Puts the model's frame on the canvas when it composed a new one.
  function showFrame() {
    const draws = model.work(2);
    if (draws === framesShown) return;
    framesShown = draws;
    context.putImageData(model.frame(), 0, 0);
  }

  // The picture is the largest square that fits the browser window: beside
  // the controls while the window is wider than tall, above them while it is
  // taller, alone and centred in full screen. Its canvas has its CSS size
  // times devicePixelRatio pixels, composed by the model at that size and
  // shown one canvas pixel per device pixel.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
    const fullScreen = document.fullscreenElement != null;
    document.body.classList.toggle("full-screen", fullScreen);
    let side, windowWidth, windowHeight;
    if (fullScreen) {
      side = fittingSide(Math.min(width, height), ratio);
      let left = Math.max(Math.floor((width - side) / 2), 0), top = Math.max(Math.floor((height - side) / 2), 0);
      for (let i = 0; i < 8 && !whole(left * ratio) && left > 0; ++i) --left;
      for (let j = 0; j < 8 && !whole(top * ratio) && top > 0; ++j) --top;
      place("picture", left, top, side, side);
      windowWidth = width;
      windowHeight = height;
    } else {
      const portrait = height > width;
      // The open e/m lab goes beside the controls where the picture keeps
      // LeastSideBesideLab beside it, else under everything.
      const lab = byId("lab");
      const labRoom = lab && !lab.hidden ? lab.offsetWidth + 2 * Margin : 0;
      let roomBeside = width - RoomBeside;
      if (!portrait && labRoom > 0 && roomBeside - labRoom >= LeastSideBesideLab) roomBeside -= labRoom;
      side = fittingSide(Math.min(portrait ? width - 2 * Margin - 18 : roomBeside, height - RoomBelow), ratio);
      const edge = Margin + side;  // just right of the picture, and just below it
      place("picture", Margin, Margin, side, side);
      place("view-x", edge + 2, Margin, 16, side - 2);
      place("view-y", Margin, edge + 2, side - 2, 16);
      place("view-reset", edge, edge + 2);
      place("buttons", Margin, edge + 24, side + 17, 57);
      place("info-page", Margin, Margin, side + 18, side + 20);
      if (portrait) {
        place("side", Margin, edge + RoomBelow - Margin);
        windowWidth = Math.max(edge + 26, RoomBeside - 24);
        windowHeight = edge + RoomBelow - Margin + SidePanelHeight + Margin;
      } else {
        place("side", edge + 24, Margin);
        windowWidth = side + RoomBeside;
        windowHeight = Math.max(side + RoomBelow, DesignedHeight);
      }
    }
    byId("window").style.width = windowWidth + "px";
    byId("window").style.height = windowHeight + "px";
    const pixels = Math.min(Math.max(Math.round(side * ratio), MinSide), MaxSide);
    if (picture.width !== pixels || model.pictureSide() !== pixels) {
      picture.width = picture.height = pixels;  // clears the canvas
      model.setPictureSize(pixels);
      framesShown = -1;
      showFrame();
    }
  }
  // Every change of the window's size or zoom, of the screen's pixel ratio
  // (a window moved to another screen) and of full screen.
  window.addEventListener("resize", layOut);
  document.addEventListener("fullscreenchange", layOut);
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
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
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

  return { showFrame, layOut };
}
