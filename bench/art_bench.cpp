// Procedural art: what a typical brick, ball and background cost to draw, and
// how long packing a level's worth of sprites into atlas pages takes. Heap
// allocations per item show that drawing reuses its scratch buffers.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/art/AtlasPacker.h"
#include "engine/art/ColorTools.h"
#include "engine/art/Image.h"
#include "engine/art/Painter.h"
#include "support/CountingAllocator.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

// The body covers x 8 to 120 and y 6 to 114 of a 128 x 128 image; the wider space below leaves
// room for the shadow, which is shifted down by 4. Layers go from back to front, so the outline
// covers the edge of the fill.
void DrawBrick(Image& img) {
  const RectF body{8, 6, 112, 108};
  const Color base = Color::Hex(0xff8a3d);
  Painter p(img);
  p.Shadow({0, 4}, 6, Color::Bytes(0, 0, 0, 90))
      .FillRoundRect(body, 18, VerticalGradient(body, Lighten(base, 0.35f), Darken(base, 0.15f)));
  // The fill is fully transparent, so this pass adds only the glow along the inside of the edge.
  p.InnerGlow(8, Color::Bytes(255, 255, 255, 90)).FillRoundRect(body, 18, Color::clear());
  p.StrokeRoundRect(body, 18, 4, Color::Hex(0x2a1a4a));
  p.Shadow({0, 2}, 3, Color::Bytes(0, 0, 0, 80)).FillStar(body.center(), 5, 34, 15, Color::Hex(0xfff3a0));
  p.StrokeStar(body.center(), 5, 34, 15, 3, Color::Hex(0x2a1a4a));
}

// The gradient and the highlight sit up and left of the centre, which makes the disc look lit from
// there.
void DrawBall(Image& img) {
  const Vector2 c{32, 30};
  Painter p(img);
  p.Shadow({0, 3}, 4, Color::Bytes(0, 0, 0, 100))
      .FillCircle(c, 26, RadialGradient({24, 22}, 36, Color::Hex(0x9be7ff), Color::Hex(0x1560bd)));
  p.StrokeCircle(c, 26, 3, Color::Hex(0x0b2a55));
  p.FillEllipse({24, 20}, {9, 5}, Color::white().WithAlpha(0.7f));
}

// The picture and its size are template arguments, so one body serves the brick, the ball and the
// background.
template <void (*Draw)(Image&), int W, int H>
void BM_Draw(benchmark::State& state) {
  Image img(W, H);
  Draw(img);  // warm the painter's scratch buffers
  std::uint64_t allocations = bench::AllocationCount();
  for (auto _ : state) {
    // The pictures contain translucent layers, so without clearing they would build up from one
    // iteration to the next. The clear is part of the measured time.
    img.Clear();
    Draw(img);
    benchmark::DoNotOptimize(img.data());
  }
  state.counters["allocs_per_item"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - allocations), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Draw<DrawBrick, 128, 128>)->Name("BM_Brick128");
BENCHMARK(BM_Draw<DrawBall, 64, 64>)->Name("BM_Ball64");

// The twelve bands start at y 80, 100 apart, and are 60 high, so the last runs from 1180 to 1240,
// inside the 1280 rows.
void DrawBackground(Image& img) {
  const RectF all{0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())};
  Painter p(img);
  p.FillRect(all, VerticalGradient(all, Color::Hex(0x3b2a6b), Color::Hex(0x1a1030)));
  for (int i = 0; i < 12; ++i) {
    float y = 80.0f + 100.0f * static_cast<float>(i);
    p.FillRoundRect({40, y, 640, 60}, 24, Color::white().WithAlpha(0.06f));
  }
}
BENCHMARK(BM_Draw<DrawBackground, 720, 1280>)->Name("BM_Background720x1280");

// The fixed seed gives both atlas cases the same sprite sizes, so their times can be compared.
std::vector<Image> Sprites(int count) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> side(16, 96);
  std::vector<Image> sprites;
  for (int i = 0; i < count; ++i) sprites.emplace_back(side(rng), side(rng), Color::Hex(0x40a0ff));
  return sprites;
}

void BM_AtlasLayout500(benchmark::State& state) {
  std::vector<Image> sprites = Sprites(500);
  std::vector<SizeI> sizes;
  for (const Image& s : sprites) sizes.push_back({s.width(), s.height()});
  AtlasPacker packer;
  std::size_t pages = 0;
  for (auto _ : state) {
    Result<AtlasLayout> layout = packer.Layout(sizes);
    // A failed layout shows up as 0 pages in the report.
    pages = layout.ok() ? layout->pages.size() : 0;
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
  // Counts 500 sprites per iteration as a rate and inverts it into seconds per sprite: a 10 ms
  // layout reports 20 microseconds.
  state.counters["s_per_sprite"] = benchmark::Counter(500.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_AtlasLayout500)->Unit(benchmark::kMillisecond);

void BM_AtlasBuild500(benchmark::State& state) {
  std::vector<Image> sprites = Sprites(500);
  AtlasPacker packer;
  for (auto _ : state) {
    Result<Atlas> atlas = packer.Build(sprites);
    benchmark::DoNotOptimize(atlas.ok());
  }
  state.counters["s_per_sprite"] = benchmark::Counter(500.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_AtlasBuild500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
