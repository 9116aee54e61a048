#pragma once

#include "render/canvas.h"
#include "render/draw_scene.h"
#include "render/force_arrows.h"
#include "render/picture_size.h"
#include "scene/scene.h"
#include "scene/view.h"

namespace kelmaritor {

// The electron and its arrows as the frame draws them over the apparatus,
// last of everything: the electron's point on the picture, the arrows as
// composed on the SceneSize picture, and a box that holds every pixel they
// can paint, their letters wherever they are placed included (clipped to the
// picture; empty when nothing is drawn). Since nothing is drawn after them
// and every stroke only paints, the apparatus's pixels of that box are all a
// tick needs to take them off.
struct ElectronLayer {
  int count = 0;  // what is drawn: the electron and its arrows; 0: nothing
  PictureSize size{};
  Pixel electron{};  // on the picture
  ComposedArrows arrows;
  PixelRect box;
  PixelRect shapes;  // the electron and the arrows' shafts and heads, their letters left out
};

// The layer of the frame `in` on a picture `side` pixels square: the
// electron at in.ElectronSample and the arrows in.ForceArrowsShown, placed
// from the view lists as the frame turned them (SceneLists::ForceArrows is
// turned here). Nothing when the frame draws no electron.
void ComposeElectronLayer(SceneLists& scene, const DrawInputs& in, int side, ElectronLayer& out);

// Paints the electron, then every arrow's shaft and solid head, then the
// letters, each placed clear of what the canvas shows by then. Returns where
// the letters went.
ArrowLetterBoxes DrawElectronLayer(Canvas& canvas, const ElectronLayer& layer);

// The box of the pixels the layer painted, its letters where they went
// included: within `layer.box`, and on a tick usually much smaller, since a
// letter takes one of its places, not all of them.
PixelRect PaintedBox(const ElectronLayer& layer, const ArrowLetterBoxes& letters);

}  // namespace kelmaritor
