/*
 * Collects the sprite entries of each subject in one list and hands them to the library with name,
 * size and painter; paint is moved, so the list is spent afterwards.
 */
#include "game/art/Art.h"

#include <utility>
#include <vector>

#include "game/art/Painting.h"

namespace Korvane::Art {

void RegisterGameArt(eng::SpriteLibrary& lib) {
    std::vector<Painting::Entry> entries;
    Painting::AddShipArt(entries);
    Painting::AddEnemyArt(entries);
    Painting::AddShotArt(entries);
    Painting::AddPickupArt(entries);
    Painting::AddSceneryArt(entries);
    Painting::AddInterfaceArt(entries);
    Painting::AddExplosionArt(entries);
    for (Painting::Entry& e : entries) lib.Register(e.name, e.w, e.h, std::move(e.paint));
}

}  // namespace Korvane::Art
