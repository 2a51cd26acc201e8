/*
 * Exercises the smooth path through a list of points, first by itself and then as the route of a
 * tween. The early tests sample the curve by its raw parameter and compare its length with sums of
 * many short chords. The middle ones check that equal fractions of length are equal distances,
 * using a separate, much finer measurement as the judge. The last three let the fixture step
 * frames of 1/64 second and compare where a transform ends up with the path's own answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"

namespace {

using engine::CatmullRomPath;
using engine::Ease;
using engine::Easing;
using engine::GameObject;
using engine::Tween;
using engine::Vector3;

// Deliberately uneven: a short hop, a long sweep, a sharp turn.
const std::vector<Vector3> kUneven = {{0, 0, 0}, {10, 0, 0}, {200, 50, 0}, {220, 300, 0}};

// Arc length of the true curve between two fractions, by fine chords over the parameter.
float FineLength(const CatmullRomPath& path, float t0, float t1) {
  // Sums 4000 straight chords. Chords cut corners, so the sum comes up to the true length from
  // below, and a finer division only brings it closer.
  float len = 0.0f;
  Vector3 prev = path.PointAtParameter(t0);
  for (int i = 1; i <= 4000; ++i) {
    Vector3 p = path.PointAtParameter(t0 + (t1 - t0) * static_cast<float>(i) / 4000.0f);
    len += Vector3::Distance(prev, p);
    prev = p;
  }
  return len;
}

TEST(AnimPath, PassesThroughEveryPointAndMeasuresTenSamplesASegment) {
  CatmullRomPath path;
  path.Build(kUneven);
  ASSERT_EQ(path.segmentCount(), 3);
  // Four points make three segments of equal parameter width, so point i lies at i/3 however far
  // apart the points are.
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = path.PointAtParameter(static_cast<float>(i) / 3.0f);
    EXPECT_NEAR(p.x, kUneven[static_cast<std::size_t>(i)].x, 1e-3f);
    EXPECT_NEAR(p.y, kUneven[static_cast<std::size_t>(i)].y, 1e-3f);
  }
  // The straight lines between these points already add up to about 457 units, so half a unit
  // allows roughly a tenth of a percent.
  EXPECT_NEAR(path.length(), FineLength(path, 0.0f, 1.0f), 0.5f);
}

// Where a point lies along the curve, as a fraction of its length, from a fine
// walk over the parameter; the search only moves forward, as travel does.
class ArcMeter {
 public:
  // Fills two parallel arrays: entry i holds the point at parameter i/kSteps and the length
  // travelled up to it. Both start with an entry for parameter 0, so the last length is that of
  // the whole curve.
  explicit ArcMeter(const CatmullRomPath& path) {
    pos_.push_back(path.PointAtParameter(0.0f));
    arc_.push_back(0.0f);
    for (int i = 1; i <= kSteps; ++i) {
      pos_.push_back(path.PointAtParameter(static_cast<float>(i) / kSteps));
      arc_.push_back(arc_.back() + Vector3::Distance(pos_[pos_.size() - 2], pos_.back()));
    }
  }
  // Finds the stored sample nearest to p and returns its share of the total length. Calls must
  // come in order of travel, because each search begins where the last one ended.
  float FractionOf(Vector3 p) {
    std::size_t best = from_;
    float bestDistance = 1e30f;
    // The window is an eighth of the samples, 12500 of them. It keeps a curve that passes near
    // itself from matching a much later stretch, but a query further ahead than that would be
    // missed.
    for (std::size_t i = from_; i < std::min(pos_.size(), from_ + kSteps / 8); ++i) {
      const float d = Vector3::Distance(pos_[i], p);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    from_ = best;
    return arc_[best] / arc_.back();
  }
  float length() const { return arc_.back(); }

 private:
  static constexpr int kSteps = 100000;
  std::vector<Vector3> pos_;
  std::vector<float> arc_;
  // Carried from one call to the next, so each path needs a meter of its own.
  std::size_t from_ = 0;
};

// Paths shaped like the game's flights: a dip, then a long pull to the target.
const std::vector<std::vector<Vector3>> kFlights = {
    {{0, 0, 0}, {-150, -100, 0}, {200, 600, 0}},
    {{0, 0, 0}, {50, -100, 0}, {300, 200, 0}, {-50, 400, 0}},
    {{0, 0, 0}, {100, 50, 0}, {200, 200, 0}, {400, 250, 0}},
};

TEST(AnimPath, EqualFractionsOfLengthAreEqualDistancesAlongTheCurve) {
  for (const auto& pts : kFlights) {
    CatmullRomPath path;
    path.Build(pts);
    ArcMeter meter(path);
    EXPECT_NEAR(path.length(), meter.length(), meter.length() * 1e-3f);
    for (int i = 1; i < 64; ++i) {
      const float f = static_cast<float>(i) / 64.0f;
      // Stops at the first miss, since a wrong match would also move the starting place of the
      // following searches.
      ASSERT_NEAR(meter.FractionOf(path.PointAtDistanceFraction(f)), f, 1e-3f)
          << pts.size() << " points, " << i;
    }
  }
}

// Both steps span 0.02 of the parameter. The first lies in the 10 unit hop and the second in the
// sweep of nearly 200 units, so the same span covers very different distances.
TEST(AnimPath, TheUniformParameterAloneWouldNotKeepTheSpeed) {
  CatmullRomPath path;
  path.Build(kUneven);
  const float shortStep = Vector3::Distance(path.PointAtParameter(0.0f), path.PointAtParameter(0.02f));
  const float longStep = Vector3::Distance(path.PointAtParameter(0.5f), path.PointAtParameter(0.52f));
  EXPECT_GT(longStep, shortStep * 3.0f);
}

TEST(AnimPath, EndsHoldAndDuplicatePointsAreDropped) {
  CatmullRomPath path;
  const std::vector<Vector3> pts = {{0, 0, 0}, {0, 0, 0}, {100, 0, 0}, {100, 0, 0}};
  path.Build(pts);
  // Each repeated point would add a segment of no length; four points with two repeats leave one
  // segment.
  EXPECT_EQ(path.segmentCount(), 1);
  EXPECT_NEAR(path.length(), 100.0f, 1e-3f);
  // Fractions outside 0 to 1 are held at the ends rather than carried on past them.
  EXPECT_EQ(path.PointAtDistanceFraction(-0.5f), (Vector3{0, 0, 0}));
  EXPECT_EQ(path.PointAtDistanceFraction(1.5f), (Vector3{100, 0, 0}));
  EXPECT_NEAR(path.PointAtDistanceFraction(0.25f).x, 25.0f, 1e-3f);

  CatmullRomPath single;
  single.Build(std::vector<Vector3>{{3, 4, 0}});
  EXPECT_EQ(single.PointAtDistanceFraction(0.5f), (Vector3{3, 4, 0}));
  // One point gives a length of zero, and asking for a fraction must still return that point.
  EXPECT_EQ(single.length(), 0.0f);
}

using AnimPathTween = animtest::AnimFixture;

TEST_F(AnimPathTween, TravelsFromTheCurrentPositionAtTheEasedFractionOfItsLength) {
  GameObject* go = GameObject::Create("flyer");
  go->transform()->set_position(kUneven[0]);
  // As the effects do: the first point is where the object already is.
  bool arrived = false;
  Tween::Path(go->transform(), kUneven, 1.0f).SetEase(Ease::InQuart).OnComplete([&] { arrived = true; });
  CatmullRomPath reference;
  reference.Build(kUneven);
  for (int frame = 1; frame <= 63; ++frame) {
    Step(1);
    const float t = static_cast<float>(frame) / 64.0f;
    // The ease is applied to the fraction of length, not to the curve parameter. At frame 32, t is
    // 0.5 and InQuart gives 0.0625, so the object has covered a sixteenth of the way.
    const Vector3 expected = reference.PointAtDistanceFraction(Easing::Evaluate(Ease::InQuart, t));
    ASSERT_NEAR(go->transform()->position().x, expected.x, 1e-2f) << frame;
    ASSERT_NEAR(go->transform()->position().y, expected.y, 1e-2f) << frame;
  }
  // One second is 64 frames: after 63 the callback must still be waiting, and the next frame both
  // lands and reports.
  EXPECT_FALSE(arrived);
  Step(1);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(go->transform()->position(), kUneven.back());
}

TEST_F(AnimPathTween, LinearPathsCoverEqualDistancesEachFrame) {
  GameObject* go = GameObject::Create("flyer");
  const std::vector<Vector3> pts = {
      {100, 50, 0}, {200, 200, 0}, {400, 250, 0}};  // starts away from the object
  Tween::Path(go->transform(), pts, 0.5f).SetEase(Ease::Linear);
  // Taken before the first frame, so the list of steps includes the stretch from the object to the
  // first given point. A jump straight to that point would be over 100 units and stand out from
  // the others.
  Vector3 prev = go->transform()->position();
  std::vector<float> steps;
  for (int i = 0; i < 32; ++i) {
    Step(1);
    steps.push_back(Vector3::Distance(prev, go->transform()->position()));
    prev = go->transform()->position();
  }
  const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  // The steps are measured as straight lines while the path bends, so they may differ by up to one
  // percent.
  EXPECT_LT(*hi - *lo, *hi * 0.01f);
  EXPECT_EQ(go->transform()->position(), pts.back());
}

TEST_F(AnimPathTween, LocalPathsMoveTheLocalPosition) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_position({1000, 1000, 0});
  GameObject* go = GameObject::Create("child", parent->transform());
  const std::vector<Vector3> pts = {{0, 100, 0}, {100, 100, 0}};
  Tween::Path(go->transform(), pts, 0.25f, true);
  Step(16);
  // The local and world results differ by the parent's 1000 units, which shows which of the two
  // the flag selects.
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{100, 100, 0}));
  EXPECT_EQ(go->transform()->position(), (Vector3{1100, 1100, 0}));
}

}  // namespace
