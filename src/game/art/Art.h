#pragma once
// The game's sprite catalogue: every picture the game draws, painted procedurally at
// start in one style (dark space, bright ships, glowing shots, translucent panels).
//
// Conventions
// - Every ship, shot and flame points up its own up axis (nose to the top of the image):
//   the game turns enemies (180 degrees to fly down the screen) and aims their shots by
//   rotation. Flames hang down from the nozzle at the top of their image.
// - Sprites named *_glow, shots, flames, sparks and explosions are made to be drawn with
//   additive blending (DrawBlend::Additive) but also look right with plain alpha.
// - UI sprites that end in _white, and ui_circle, ui_ring, ui_glow, ui_white, ui_bar_fill,
//   ui_icon_frame, fx_puff, fx_spark and fx_ring, are white or grey so a tint colours them.
// - Panels, buttons, frames and bars are drawn nine-sliced: DrawCmd::slice = the
//   k*Slice constants of InterfaceArt.h keep their corners round at any size.
// - Native sizes (pixels) are in each subject's table and can be asked of the library.
//
// The sprites are kept by subject, each subject's names in its own header:
// ShipArt.h, EnemyArt.h, ShotArt.h (shots and effects), PickupArt.h, SceneryArt.h and
// InterfaceArt.h; the painters are in the subjects' .cpp files. This header brings them
// all.
#include "engine/render/SpriteLibrary.h"
#include "game/art/EnemyArt.h"
#include "game/art/InterfaceArt.h"
#include "game/art/PickupArt.h"
#include "game/art/SceneryArt.h"
#include "game/art/ShipArt.h"
#include "game/art/ShotArt.h"

namespace Korvane::Art {

// Adds every sprite of the catalogue to the library (sizes at once, pixels when it
// generates).
void RegisterGameArt(eng::SpriteLibrary& library);

}  // namespace Korvane::Art
