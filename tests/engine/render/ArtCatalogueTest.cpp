// The game's sprite catalogue painted by the sprite library: every sprite there, painted,
// shaped (not a filled box) and the same on every run.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "game/art/Art.h"

namespace Korvane {
namespace {

const eng::SpriteLibrary& Catalogue() {
    // Painted once, on the first call, and shared by the tests as a constant, so each sprite is
    // generated a single time for most of the checks.
    static const eng::SpriteLibrary lib = [] {
        eng::SpriteLibrary l;
        Art::RegisterGameArt(l);
        l.GenerateAll();
        return l;
    }();
    return lib;
}

TEST(ArtCatalogue, HasEveryNamedSprite) {
    std::vector<const char*> named = {
        Art::PlayerShip, Art::PlayerFlame, Art::Asteroid, Art::Bomber, Art::HeavyFighter, Art::Fighter, Art::Cruiser,
        Art::Boss, Art::EnemyFlame, Art::ShotPlasma, Art::ShotMultiPlasma, Art::ShotRocket, Art::ShotAstroMissile,
        Art::ShotBlackHole, Art::ShotLaser, Art::ShotLaserFlare, Art::EnemyPlasma, Art::EnemyMissile,
        Art::MissileMarker, Art::Puff, Art::Spark, Art::Shockwave, Art::ItemExperience, Art::ItemGold,
        Art::ItemHealth, Art::ItemMagnet, Art::ItemEnergy, Art::ItemMysteryEgg, Art::ItemPearl,
        Art::BackgroundSpace, Art::StarsFar, Art::StarsNear, Art::Nebula, Art::Planet, Art::Panel, Art::Button,
        Art::ButtonPressed, Art::ButtonGreen, Art::ButtonRed, Art::ButtonGold, Art::ButtonWhite, Art::Circle,
        Art::Ring, Art::Glow, Art::IconFrame, Art::BarBack, Art::BarFill, Art::WhitePixel, Art::IconPlasma,
        Art::IconMultiPlasma, Art::IconRocket, Art::IconAstroMissile, Art::IconBlackHole, Art::IconLaser,
        Art::IconHealth, Art::IconHealthRecharge, Art::IconShield, Art::IconShieldRecharge, Art::IconCollectRange,
        Art::IconSpeed, Art::IconExperience, Art::IconDamage, Art::IconCriticalDamage, Art::IconCriticalChance,
        Art::IconDropChance};
    // The explosion frames live in an array of their own and have to join the list, or the count
    // below would not match.
    for (const char* frame : Art::ExplosionFrames) named.push_back(frame);
    const std::set<std::string> unique(named.begin(), named.end());
    // Three checks work together. If the names are unique, the library holds exactly as many
    // sprites, and each name is found, then the two sets are the same. Without the uniqueness
    // check, a name listed twice could hide a sprite that has no constant.
    EXPECT_EQ(unique.size(), named.size()) << "two constants share a name";
    EXPECT_EQ(Catalogue().Count(), named.size()) << "a sprite without a constant in Art.h";
    for (const char* name : named) EXPECT_TRUE(Catalogue().Has(name)) << name;
}

TEST(ArtCatalogue, EverySpriteIsPaintedAndShaped) {
    // Opaque by design: the backdrop and the white pixel fill their whole image.
    const std::set<std::string> full = {Art::BackgroundSpace, Art::WhitePixel};
    for (const std::string& name : Catalogue().Names()) {
        const eng::Image* img = Catalogue().Pixels(name);
        // This stops the test, because the image is dereferenced straight after.
        ASSERT_NE(img, nullptr) << name;
        const eng::Vec2 size = Catalogue().NativeSize(name);
        EXPECT_EQ(img->Width(), int(size.x)) << name;
        EXPECT_EQ(img->Height(), int(size.y)) << name;
        const size_t all = size_t(img->Width()) * size_t(img->Height());
        // Counts pixels against a low alpha threshold of 8, so faint glow counts as painted but
        // almost invisible residue does not.
        const size_t painted = img->CountOpaque(8);
        if (name == Art::StarsFar || name == Art::StarsNear) {
            EXPECT_GT(painted, 200u) << name;  // sparse by nature
            // Star layers leave here, before the coverage rule: a few scattered dots would not
            // reach the twentieth of the image asked of other sprites.
            continue;
        }
        if (full.count(name)) {
            EXPECT_EQ(img->CountOpaque(254), all) << name;
            continue;
        }
        // A twentieth is a low bar: an image of 64 by 64 has 4096 pixels and needs more than 204
        // painted. The next check uses a high threshold, so soft edges and holes count as not
        // filled.
        EXPECT_GT(painted, all / 20) << name << " is nearly empty";
        EXPECT_LT(img->CountOpaque(250), all) << name << " fills its whole box";
        // Nothing is cut off by its box: the outermost rows and columns stay (nearly) clear,
        // except for sprites made to be stretched or sliced edge to edge.
        // Flames start at the nozzle, on their image's edge, by design.
        if (name == Art::ShotLaser || name == Art::BarBack || name == Art::BarFill || name == Art::PlayerFlame ||
            name == Art::EnemyFlame)
            continue;
        // Collects the highest alpha found on the four borders; corners are visited twice, which
        // does not alter a maximum. A limit of 40 out of 255 lets a faint glow reach the border
        // but not a solid shape.
        int edge = 0;
        for (int x = 0; x < img->Width(); ++x) edge = std::max({edge, int(img->At(x, 0).a), int(img->At(x, img->Height() - 1).a)});
        for (int y = 0; y < img->Height(); ++y) edge = std::max({edge, int(img->At(0, y).a), int(img->At(img->Width() - 1, y).a)});
        EXPECT_LT(edge, 40) << name << " touches the edge of its image";
    }
}

TEST(ArtCatalogue, PaintsTheSameWhateverTheThreads) {
    eng::SpriteLibrary single;
    Art::RegisterGameArt(single);
    // Paints a second library with the thread argument set to 1 and compares it with the shared
    // one, which was generated with the default argument.
    single.GenerateAll(1);
    for (const std::string& name : Catalogue().Names()) {
        const eng::Image* a = single.Pixels(name);
        const eng::Image* b = Catalogue().Pixels(name);
        ASSERT_TRUE(a && b) << name;
        // The sizes have to be equal before the bytes are compared: std::equal is given no end for
        // the second range and reads as many bytes from b as a holds.
        ASSERT_EQ(a->ByteSize(), b->ByteSize()) << name;
        EXPECT_TRUE(std::equal(a->Bytes(), a->Bytes() + a->ByteSize(), b->Bytes())) << name;
    }
}

}  // namespace
}  // namespace Korvane
