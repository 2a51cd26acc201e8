/*
 * Checks the generated art set as a whole: which pictures exist, that their pixels reach the atlas
 * pages unchanged, and that levels, looks, bosses and floors can be told apart by measured pixel
 * differences. Nearly all the tests read one set that is built once for the program, fetch
 * pictures by name and compare them through small helpers for difference, coverage and mean
 * colour. The limits on those measurements are bounds and not exact values, so a drawing can
 * change somewhat without breaking a test. Two build tests make sets of their own, to compare
 * thread counts and to try a tiny catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/art/AbilityArt.h"
#include "content/art/ArtPalette.h"
#include "content/art/BackgroundArt.h"
#include "content/art/BossArt.h"
#include "content/art/CreatureArt.h"
#include "content/art/IconArt.h"
#include "engine/art/ImageDiff.h"
#include "game/framework/support/LogCapture.h"
#include "game/stage/BrickKindNames.h"
#include "tests/content/art/SharedArtSet.h"

namespace {

using art_test::Coverage;
using art_test::SharedArtSet;
using engine::art::Image;
using engine::art::ImageDiff;
using Vellmora::content::ArtCategory;
using Vellmora::content::ArtPicture;
using Vellmora::content::ArtSet;

// A missing name is a non-fatal failure and gives an empty image, so the caller can carry on. The
// returned reference stays valid because both the shared set and kEmpty are static.
const Image& Picture(const std::string& name) {
  const ArtPicture* pic = SharedArtSet().FindPicture(name);
  EXPECT_NE(pic, nullptr) << name;
  static const Image kEmpty;
  return pic != nullptr ? pic->image : kEmpty;
}

double MeanDiff(const std::string& a, const std::string& b) {
  return ImageDiff::Compare(Picture(a), Picture(b)).meanChannel;
}

TEST(ArtSetContents, EveryCategoryHasItsCount) {
  struct Case {
    ArtCategory category;
    int count;
  };
  // Enemies come as kinds times two looks times two walk frames, bosses as two walk frames each,
  // and each background as tile, corner, horizontal and vertical. With 5 bosses the expected count
  // is 10.
  const Case cases[] = {
      {ArtCategory::Power, 30},
      {ArtCategory::Speed, 30},
      {ArtCategory::RateOfFire, 30},
      {ArtCategory::HitPoint, 1},
      {ArtCategory::MergeTile, 4},
      {ArtCategory::Shape, 8},
      {ArtCategory::Enemy, Vellmora::BrickKindNames::KIND_COUNT * 2 * 2},
      {ArtCategory::Boss, Vellmora::content::BossArt::BOSS_COUNT * 2},
      {ArtCategory::Episode, Vellmora::content::BackgroundArt::EPISODE_COUNT * 4},
      {ArtCategory::Dungeon, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SharedArtSet().Count(c.category), c.count) << Vellmora::content::ArtCategoryName(c.category);
  }
  // The table above scales with these constants and would still pass if they shrank, so the
  // smallest accepted numbers are held here.
  EXPECT_GE(Vellmora::content::BossArt::BOSS_COUNT, 5);
  EXPECT_GE(Vellmora::content::BackgroundArt::EPISODE_COUNT, 10);
}

TEST(ArtSetContents, NamedPicturesArePresent) {
  std::vector<std::string> names = {
      "effect/hit_spark",  "effect/explosion",    "effect/smoke",      "effect/star",        "effect/coin",
      "effect/jewel",      "effect/chest_closed", "effect/chest_open", "effect/thunder",     "ui/panel/popup",
      "ui/panel/card",     "ui/button/green",     "ui/button/blue",    "ui/button/yellow",   "ui/button/red",
      "ui/tab/active",     "ui/tab/inactive",     "ui/badge/dot",      "ui/badge/count",     "ui/bar/track",
      "ui/bar/fill_green", "thrower/idle",        "thrower/throw",     "thrower/aim_marker", "dungeon/tile",
      "dungeon/corner",    "dungeon/horizontal",  "dungeon/vertical"};
  for (std::string_view icon :
       {"coin", "jewel", "settings", "pause", "sound_on", "sound_off", "close", "lock", "check", "star"}) {
    names.push_back("ui/icon/" + std::string(icon));
  }
  // Find gives the sprite, so a picture that is in the catalogue but has no sprite fails here too.
  for (const std::string& name : names) EXPECT_NE(SharedArtSet().Find(name), nullptr) << name;
}

TEST(ArtSetContents, EveryPictureIsDrawnAndPacked) {
  std::set<std::string> names;
  for (const ArtPicture& pic : SharedArtSet().pictures()) {
    // insert reports false for a name already in the set. Pictures are looked up by name, so a
    // second one with the same name would be ambiguous.
    EXPECT_TRUE(names.insert(pic.name).second) << "twice: " << pic.name;
    ASSERT_FALSE(pic.image.empty()) << pic.name;
    EXPECT_GT(Coverage(pic.image), 0.03) << pic.name << " is nearly blank";
    ASSERT_TRUE(pic.sprite) << pic.name;
    EXPECT_EQ(pic.sprite.rect().width, pic.image.width()) << pic.name;
    EXPECT_EQ(pic.sprite.rect().height, pic.image.height()) << pic.name;
    EXPECT_EQ(pic.sprite.name(), pic.name);
    // The atlas holds exactly the picture's pixels.
    const engine::Texture* page = pic.sprite.texture();
    const engine::art::RectI& r = pic.sprite.rect();
    const auto* px = page->pixels();
    // Mismatches are counted and reported once per picture, which keeps a shifted picture from
    // flooding the log with one failure per pixel.
    int mismatches = 0;
    // Every seventh pixel in each direction is compared, about one in 49, which keeps the test
    // quick.
    for (int y = 0; y < r.height; y += 7)
      for (int x = 0; x < r.width; x += 7) {
        // The page is read row by row with four bytes per pixel. For a rect at (10, 2) on a page
        // 256 wide, x = 7 and y = 0 give (2 * 256 + 17) * 4 = byte 2116.
        const auto* p = px + (static_cast<std::size_t>(r.y + y) * page->width() + (r.x + x)) * 4;
        engine::art::Pixel q = pic.image.At(x, y);
        mismatches += (p[0] != q.r || p[1] != q.g || p[2] != q.b || p[3] != q.a) ? 1 : 0;
      }
    EXPECT_EQ(mismatches, 0) << pic.name;
  }
  EXPECT_LE(SharedArtSet().pages().size(), 3u) << "the set packs into a few pages";
}

// Pieces that stand alone must not be cut by their picture's edge.
TEST(ArtSetContents, FreeStandingPicturesKeepClearOfTheirEdges) {
  // Floors and frames are left out because they have to run to the edge to repeat.
  for (ArtCategory c :
       {ArtCategory::Power, ArtCategory::Speed, ArtCategory::RateOfFire, ArtCategory::HitPoint,
        ArtCategory::Enemy, ArtCategory::Boss, ArtCategory::Effect, ArtCategory::Thrower}) {
    for (const ArtPicture* pic : SharedArtSet().Pictures(c)) {
      const Image& img = pic->image;
      int worst = 0;
      // The top and bottom rows come first, then the left and right columns. The unary plus turns
      // each alpha into an int, since the list given to std::max must have a single type.
      for (int x = 0; x < img.width(); ++x)
        worst = std::max({worst, +img.At(x, 0).a, +img.At(x, img.height() - 1).a});
      for (int y = 0; y < img.height(); ++y)
        worst = std::max({worst, +img.At(0, y).a, +img.At(img.width() - 1, y).a});
      // An alpha of up to 96 may reach the border, which leaves room for a faint glow but not for
      // a solid shape.
      EXPECT_LE(worst, 96) << pic->name << " touches its edge";
    }
  }
}

// The parameter is the part of the picture name before the slash, so "power" with level 3 reads
// "power/3".
class ArtAbilityLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(ArtAbilityLevels, EveryLevelLooksDifferentAndGrowsStronger) {
  const std::string family = GetParam();
  auto name = [&](int level) { return family + "/" + std::to_string(level); };
  // The loop ends one short of LEVEL_COUNT because each pass also reads level + 1. With 30 levels
  // the last pair is 29 and 30.
  for (int level = 1; level < Vellmora::content::AbilityArt::LEVEL_COUNT; ++level) {
    // One added mark on a ball is a small share of the picture; a repeat of a level would read 0.
    EXPECT_GT(MeanDiff(name(level), name(level + 1)), 0.5) << family << " " << level << " vs " << level + 1;
  }
  // Neighbours need to differ only slightly, so a family could pass that check while wandering
  // back to where it began. This compares the two ends.
  EXPECT_GT(MeanDiff(name(1), name(30)), 25.0) << "the top level stands far from the first";
  // Higher levels carry more: rings, spikes, gems and glow take up more of the picture.
  EXPECT_GT(Coverage(Picture(name(30))), Coverage(Picture(name(1))) * 1.3);
  // A pair from inside the range, without a margin, so that the growth is not found at the top
  // level alone.
  EXPECT_GT(Coverage(Picture(name(25))), Coverage(Picture(name(5))));
}

INSTANTIATE_TEST_SUITE_P(Families, ArtAbilityLevels, ::testing::Values("power", "speed", "rate_of_fire"));

// Averages the colour weighted by alpha, so transparent pixels do not pull the result towards the
// colour stored beneath them.
engine::Color MeanColor(const Image& img) {
  double r = 0, g = 0, b = 0, w = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      engine::art::Pixel p = img.At(x, y);
      r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, w += p.a;
    }
  // The factor 255 brings the channels to 0..1: one opaque pixel with r = 255 gives 255 * 255 /
  // (255 * 255) = 1. The lower bound of 1 avoids dividing by zero, so a fully transparent picture
  // comes out black.
  w = std::max(w, 1.0) * 255.0;
  return {static_cast<float>(r / w), static_cast<float>(g / w), static_cast<float>(b / w), 1.0f};
}

TEST(ArtSetContents, EachAbilityKeepsItsOwnColourFamily) {
  // Level 1 of each family: the dominant channel tells the families apart.
  engine::Color power = MeanColor(Picture("power/1")), speed = MeanColor(Picture("speed/1")),
                rate = MeanColor(Picture("rate_of_fire/1"));
  EXPECT_GT(power.r, power.b + 0.2f);
  EXPECT_GT(speed.b, speed.r + 0.2f);
  EXPECT_GT(rate.g, rate.b + 0.1f);
  // Green has to beat red by no fixed margin, so a yellowish green is still accepted.
  EXPECT_GT(rate.g, rate.r);
}

TEST(ArtSetContents, CreaturesWalkAndLooksDiffer) {
  const int kinds = Vellmora::BrickKindNames::KIND_COUNT;
  using Vellmora::content::CreatureArt;
  for (int kind = 0; kind < kinds; ++kind) {
    for (int look = 0; look < CreatureArt::LOOKS_PER_KIND; ++look) {
      // Two walk frames show the same creature slightly moved, so their limit is much lower than
      // the 3.0 asked between looks and between kinds.
      EXPECT_GT(MeanDiff(CreatureArt::Name(kind, look, 0), CreatureArt::Name(kind, look, 1)), 0.5)
          << CreatureArt::Name(kind, look, 0) << ": the walk frames are the same";
    }
    EXPECT_GT(MeanDiff(CreatureArt::Name(kind, 0, 0), CreatureArt::Name(kind, 1, 0)), 3.0)
        << CreatureArt::Name(kind, 0, 0) << ": the two looks are too alike";
    // Kind 0 has no predecessor. Only neighbouring kinds are compared, each by the first frame of
    // its first look.
    if (kind > 0) {
      EXPECT_GT(MeanDiff(CreatureArt::Name(kind - 1, 0, 0), CreatureArt::Name(kind, 0, 0)), 3.0)
          << "kinds " << kind - 1 << " and " << kind << " look alike";
    }
  }
}

TEST(ArtSetContents, BossesAreBiggerThanBricksAndAllDifferent) {
  using Vellmora::content::BossArt;
  const Image& brick = Picture("enemy/NORMAL/0/walk0");
  const engine::Sprite* brickSprite = SharedArtSet().Find("enemy/NORMAL/0/walk0");
  for (int b = 0; b < BossArt::BOSS_COUNT; ++b) {
    const engine::Sprite* boss = SharedArtSet().Find(BossArt::Name(b, 0));
    ASSERT_NE(boss, nullptr);
    // The sprite's size is in world units, not pixels, so this compares the sizes as they appear
    // on the stage.
    EXPECT_GT(boss->size().x, brickSprite->size().x * 2.0f) << "boss " << b;
    EXPECT_GT(MeanDiff(BossArt::Name(b, 0), BossArt::Name(b, 1)), 0.5) << "boss " << b << " does not walk";
    // Each boss is compared with all those before it, so every pair is met once: 5 bosses make 10
    // pairs.
    for (int o = 0; o < b; ++o)
      EXPECT_GT(MeanDiff(BossArt::Name(o, 0), BossArt::Name(b, 0)), 5.0) << o << " " << b;
  }
  EXPECT_GT(brick.width(), 0);
}

// Mean channel step between two columns (or rows) of a picture.
double Step(const Image& img, int a, int b, bool columns) {
  double sum = 0;
  // The walk runs along the line itself: two columns are compared over the height, two rows over
  // the width.
  int n = columns ? img.height() : img.width();
  for (int i = 0; i < n; ++i) {
    engine::art::Pixel p = columns ? img.At(a, i) : img.At(i, a), q = columns ? img.At(b, i) : img.At(i, b);
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
  }
  // Four channels are summed per pixel. If only red differs, by 8 in every pixel, the result is 8n
  // / 4n = 2.
  return sum / (4.0 * n);
}

// Across the wrap the picture changes no more than across the pattern's own
// edges inside it (the third-largest inner step, so one stray line does not count).
void ExpectSeamless(const std::string& name, bool alongX, bool alongY) {
  const Image& img = Picture(name);
  for (bool columns : {true, false}) {
    // Columns are stepped through for a picture that repeats along x, rows for one that repeats
    // along y.
    if ((columns && !alongX) || (!columns && !alongY)) continue;
    int n = columns ? img.width() : img.height();
    std::vector<double> steps;
    for (int i = 0; i + 1 < n; ++i) steps.push_back(Step(img, i, i + 1, columns));
    std::sort(steps.begin(), steps.end(), std::greater<>());
    // Inner steps of 40, 12 and 10 give a limit of 10 * 1.25 + 2 = 14.5, and a flat picture still
    // gets 2 * 1.25 + 2 = 4.5. Reading steps[2] needs at least four pixels along the axis.
    double limit = std::max(steps[2], 2.0) * 1.25 + 2.0;
    EXPECT_LE(Step(img, n - 1, 0, columns), limit) << name << (columns ? " left/right" : " top/bottom");
  }
}

TEST(ArtSetContents, FloorsAndFramesRepeatWithoutSeams) {
  using Vellmora::content::BackgroundArt;
  // Counting starts at -1, which Prefix also accepts, so one more set is tested than there are
  // numbered episodes.
  for (int e = -1; e < BackgroundArt::EPISODE_COUNT; ++e) {
    std::string prefix = BackgroundArt::Prefix(e);
    ExpectSeamless(prefix + "/tile", true, true);
    // A horizontal frame piece repeats only along x and a vertical one only along y, so their
    // other edges are free to differ.
    ExpectSeamless(prefix + "/horizontal", true, false);
    ExpectSeamless(prefix + "/vertical", false, true);
    EXPECT_GT(Coverage(Picture(prefix + "/tile")), 0.99) << prefix << ": the floor has holes";
  }
}

TEST(ArtSetContents, EveryEpisodeHasItsOwnPalette) {
  using Vellmora::content::BackgroundArt;
  std::vector<engine::Color> means;
  for (int e = -1; e < BackgroundArt::EPISODE_COUNT; ++e)
    means.push_back(MeanColor(Picture(BackgroundArt::Prefix(e) + "/tile")));
  // Entry i belongs to episode i - 1, so a failure naming floors 0 and 3 means episodes -1 and 2.
  for (std::size_t i = 0; i < means.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      float d = std::fabs(means[i].r - means[j].r) + std::fabs(means[i].g - means[j].g) +
                std::fabs(means[i].b - means[j].b);
      EXPECT_GT(d, 0.06f) << "floors " << j << " and " << i << " share a palette";
    }
}

TEST(ArtSetContents, BrickColoursAreDistinctAndCoverEveryLook) {
  const auto& colours = Vellmora::content::ArtPalette::BrickColors();
  std::set<std::uint32_t> distinct;
  for (engine::Color c : colours) distinct.insert(c.ToRGBA32());
  // The set is smaller than the list as soon as two colours pack to the same 32-bit value.
  EXPECT_EQ(distinct.size(), colours.size());
  for (int kind = 0; kind < Vellmora::BrickKindNames::KIND_COUNT; ++kind)
    for (int look = 0; look < 2; ++look)
      EXPECT_TRUE(distinct.count(Vellmora::content::CreatureArt::LookColor(kind, look).ToRGBA32())) << kind;
}

TEST(ArtSetContents, StretchablePiecesHaveFittingBorders) {
  // Counting the pieces with a border keeps the test from passing merely because every piece was
  // skipped.
  int sliced = 0;
  for (const ArtPicture* pic : SharedArtSet().Pictures(ArtCategory::Interface)) {
    const engine::SpriteBorder& b = pic->sprite.border();
    if (b.empty()) continue;
    ++sliced;
    // Something must remain between the side borders to stretch: 20 + 20 in a picture 40 wide
    // fails.
    EXPECT_LT(b.left + b.right, static_cast<float>(pic->image.width())) << pic->name;
    // Here the borders may use up the whole height, as for a piece stretched only sideways: 12 +
    // 12 in a height of 24 passes.
    EXPECT_LT(b.top + b.bottom, static_cast<float>(pic->image.height()) + 0.5f) << pic->name;
  }
  EXPECT_GE(sliced, 10);
}

TEST(ArtSetContents, CreaturesAreDrawnAtTwiceTheirWorldSize) {
  const engine::Sprite* s = SharedArtSet().Find("enemy/SHIELD/1/walk1");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 2.0f);
  EXPECT_FLOAT_EQ(s->size().x, Vellmora::content::CreatureArt::PICTURE_SIZE / 2.0f);
}

// Pictures are compared index by index, so besides the pixels, their order and their places on the
// pages must not depend on which thread finishes first.
TEST(ArtSetBuild, SameFromOneThreadOrMany) {
  ArtSet::Options one;
  one.threads = 1;
  ArtSet::Options many;
  many.threads = 6;
  ArtSet a = ArtSet::Build(one), b = ArtSet::Build(many);
  // Both sets are indexed by the same counter below, so unequal sizes have to end the test here.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a.pictures()[i].name, b.pictures()[i].name);
    EXPECT_TRUE(a.pictures()[i].image == b.pictures()[i].image) << a.pictures()[i].name;
    EXPECT_EQ(a.pictures()[i].sprite.rect(), b.pictures()[i].sprite.rect()) << a.pictures()[i].name;
  }
  ASSERT_EQ(a.pages().size(), b.pages().size());
  for (std::size_t p = 0; p < a.pages().size(); ++p) {
    const engine::Texture& x = *a.pages()[p];
    const engine::Texture& y = *b.pages()[p];
    // std::equal takes its length from x alone, so the page sizes must agree before the bytes are
    // compared.
    ASSERT_EQ(x.width(), y.width());
    ASSERT_EQ(x.height(), y.height());
    EXPECT_TRUE(std::equal(x.pixels(), x.pixels() + x.pitch() * x.height(), y.pixels())) << "page " << p;
  }
}

TEST(ArtSetLookup, UnknownNamesAndIndicesGiveEmptySprites) {
  gametest::LogCapture log;
  const ArtSet& set = SharedArtSet();
  EXPECT_EQ(set.Find("power/31"), nullptr);
  EXPECT_EQ(set.FindPicture("no/such/picture"), nullptr);
  EXPECT_FALSE(set.Get("no/such/picture"));
  EXPECT_FALSE(set.Get(ArtCategory::Power, 30));
  EXPECT_FALSE(set.Get(ArtCategory::Power, -1));
  // The three failed Get calls log one error each, while Find and FindPicture stay silent about
  // unknown names.
  EXPECT_EQ(log.errors.size(), 3u);
  EXPECT_EQ(set.Get(ArtCategory::Power, 0), *set.Find("power/1"));
  // Indices count from 0 and levels from 1, so index 29 is level 30 and index 30 is already out of
  // range.
  EXPECT_EQ(set.Get(ArtCategory::Power, 29), *set.Find("power/30"));
}

TEST(ArtSetLookup, IndexWithinCategoryFollowsTheCatalogue) {
  for (ArtCategory c : {ArtCategory::Speed, ArtCategory::Enemy, ArtCategory::Interface}) {
    std::vector<const ArtPicture*> pics = SharedArtSet().Pictures(c);
    for (std::size_t i = 0; i < pics.size(); ++i) {
      // The index restarts at 0 in each category. A position within the whole set would fail here,
      // since at most one of these categories can come first.
      EXPECT_EQ(pics[i]->index, static_cast<int>(i));
      EXPECT_EQ(pics[i]->category, c);
    }
  }
}

TEST(ArtSetBuild, ASmallCatalogueBuildsAlone) {
  Vellmora::content::ArtCatalog catalog;
  catalog.Add("one", ArtCategory::Effect, 8, 8, [](Image& img) { img.Fill(engine::Color::red()); });
  // An entry with no area and nothing to draw it must not stop the build.
  catalog.Add("empty", ArtCategory::Effect, 0, 0, {});
  ArtSet set = ArtSet::Build(catalog, {});
  ASSERT_EQ(set.size(), 2u);
  EXPECT_TRUE(set.Get("one"));
  EXPECT_EQ(set.Find("empty"), nullptr) << "an empty picture has no sprite";
  // The empty picture still counts in the set and in its category, and only its sprite is missing.
  EXPECT_EQ(set.Count(ArtCategory::Effect), 2);
}

}  // namespace
