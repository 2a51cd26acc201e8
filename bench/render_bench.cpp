// Renderer: one frame of 2,000 sprites (mixed rotation and scale, turning every
// frame), 200 text labels (half world text, half UI, a few changing each frame)
// and 50 UI images, with the offscreen (software), null and window backends. Reports
// time per frame, draw calls per frame and heap allocations per frame in the
// steady state.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/art/Painter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowBackend.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using namespace engine;

// Returns eight pictures, a 64 x 32 brick and then a 24 x 24 ball for each colour, so even indices
// are bricks and odd ones balls. Build names them p0 to p7 in this order and picks them with i %
// 8, so a change in their number has to be made there too.
std::vector<art::Image> Pictures() {
  std::vector<art::Image> out;
  const Color colors[] = {Color::Hex(0xe53935), Color::Hex(0x1e88e5), Color::Hex(0x43a047), Color::Hex(0xfdd835)};
  for (Color c : colors) {
    art::Image brick(64, 32);
    // The shape stays inside its image: 2 + 60 leaves 2 of the 64 pixels clear on the right, and 2
    // + 28 leaves 2 of the 32 below.
    art::Painter(brick).FillRoundRect({2, 2, 60, 28}, 8, art::VerticalGradient({2, 2, 60, 28}, Color::white(), c));
    out.push_back(std::move(brick));
    art::Image ball(24, 24);
    art::Painter(ball).FillCircle({12, 12}, 11, art::RadialGradient({9, 8}, 14, Color::white(), c));
    out.push_back(std::move(ball));
  }
  return out;
}

// Turns every sprite a little each frame, as a busy stage would.
class Spin : public Behaviour {
 public:
  // Filled by Build in sprite order and never pruned, so a listed transform has to outlive the
  // updates.
  std::vector<Transform*> targets;
  void Update() override {
    // Parity here matches the picture parity in Build: bricks turn by 1.5 and balls by -2.0.
    for (std::size_t i = 0; i < targets.size(); ++i) targets[i]->Rotate(i % 2 == 0 ? 1.5f : -2.0f);
  }
};

// Rewrites a few counters each frame (short numbers, as scores and timers are).
class Counters : public Behaviour {
 public:
  std::vector<Text*> labels;
  int frame = 0;
  void Update() override {
    ++frame;
    // The number grows by one per update, so a label never gets the same text twice running: label
    // 3 shows 4 after the first update and 5 after the second.
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->set_text(std::to_string(frame + static_cast<int>(i)));
  }
};

struct Scene {
  std::vector<art::Image> pictures = Pictures();
  SpriteAtlas atlas;
};

void Build(Scene& s) {
  std::vector<SpriteSource> sources;
  // The sources point into s.pictures, which must not be resized before the atlas is built.
  for (std::size_t i = 0; i < s.pictures.size(); ++i) sources.push_back({"p" + std::to_string(i), &s.pictures[i]});
  s.atlas = SpriteAtlas::Build(sources);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform()->set_position({0, 0, -10});
  cam->AddComponent<Camera>();
  auto* spin = GameObject::Create("spin")->AddComponent<Spin>();
  for (int i = 0; i < 2000; ++i) {
    GameObject* go = GameObject::Create("sprite");
    // The multipliers scatter the sprites without a random generator, so each run draws the same
    // layout: x runs from -340 to 339 and y from -620 to 619. Sprite 100 lands at (-40, -280) with
    // z 2.
    go->transform()->set_position({static_cast<float>((i * 37) % 680 - 340), static_cast<float>((i * 53) % 1240 - 620),
                                   static_cast<float>(i % 7)});
    go->transform()->set_localRotationZ(static_cast<float>((i * 29) % 360));
    const float scale = 0.6f + static_cast<float>(i % 5) * 0.2f;
    go->transform()->set_localScale({scale, scale, 1});
    go->AddComponent<SpriteRenderer>()->set_sprite(s.atlas.Get("p" + std::to_string(i % 8)));
    spin->targets.push_back(go->transform());
  }
  for (int i = 0; i < 100; ++i) {
    GameObject* go = GameObject::Create("damage");
    // At z -1 the text is nearer to the camera at z -10 than the sprites, whose z is 0 to 6.
    go->transform()->set_position({static_cast<float>((i * 71) % 600 - 300), static_cast<float>((i * 97) % 1100 - 550), -1});
    auto* tm = go->AddComponent<TextMesh>();
    tm->set_text("-" + std::to_string(100 + i * 7));
    tm->set_fontSize(28);
  }
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* counters = canvasGo->AddComponent<Counters>();
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("panel", canvasGo->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_sizeDelta({120, 60});
    // Five columns 140 apart and ten rows 120 apart keep the 120 x 60 panels from overlapping;
    // panel 7 sits at (0, -440).
    rt->set_anchoredPosition({static_cast<float>((i % 5) * 140 - 280), static_cast<float>((i / 5) * 120 - 560)});
    auto* image = go->AddComponent<Image>();
    image->set_sprite(s.atlas.Get("p" + std::to_string(i % 8)));
    for (int k = 0; k < 2; ++k) {
      GameObject* label = GameObject::Create("label", go->transform());
      auto* lrt = label->AddComponent<RectTransform>();
      lrt->Stretch();
      auto* text = label->AddComponent<Text>();
      text->set_text(k == 0 ? "LV." + std::to_string(i) : "x" + std::to_string(i * 3));
      text->set_fontSize(22);
      text->set_alignment(k == 0 ? TextAnchor::UpperCenter : TextAnchor::LowerCenter);
      // Only the lower labels of the first ten panels change, which leaves the other 90 UI texts
      // constant.
      if (i < 10 && k == 1) counters->labels.push_back(text);
    }
  }
}

void RunFrames(benchmark::State& state, std::unique_ptr<RenderBackend> backend) {
  Log::SetConsoleLevel(Log::Level::Error);
  // Checked before the runtime and scene are built, so an unavailable backend costs no set-up.
  if (backend == nullptr) {
    state.SkipWithError("no such backend here");
    return;
  }
  RuntimeOptions o;
  o.dataDir = bench::RunFolder::Path();
  o.seed = 1;
  Runtime rt(o);
  RenderSystem render(std::move(backend));
  rt.AddSystem(&render, RenderSystem::kOrder);
  {
    Scene scene;
    Build(scene);
    rt.StepFrames(30, 1.0 / 60.0);  // warm up: glyphs, uploads, buffer growth
    // Read after the warm-up, so the allocations of set-up and first use stay out of the count.
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
      rt.Step(1.0 / 60.0);
      ++frames;
    }
    const auto n = static_cast<double>(frames);
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / n;
    // These figures are read once after the last frame and not divided by n, unlike the
    // allocations.
    state.counters["drawcalls/frame"] = render.stats().drawCalls;
    state.counters["batches"] = render.stats().batches;
    state.counters["renderers"] = render.stats().renderers;
  }
  // render is declared after rt and so is destroyed first; without this call the runtime would
  // still have it registered at that point.
  rt.RemoveSystem(&render);
}

void BM_FrameOffscreen(benchmark::State& state) { RunFrames(state, OffscreenBackend::Create(720, 1280)); }
BENCHMARK(BM_FrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_FrameNullBackend(benchmark::State& state) { RunFrames(state, std::make_unique<NullBackend>()); }
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMillisecond);

// The window's renderer (GPU, or whatever SDL finds); skipped without a display.
void BM_FrameWindow(benchmark::State& state) {
  WindowOptions options;
  // With vsync on, a frame could wait for the display, and the time would show the refresh rate
  // instead of the work.
  options.vsync = false;
  RunFrames(state, WindowBackend::Create(options));
}
BENCHMARK(BM_FrameWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
