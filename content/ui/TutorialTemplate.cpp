/*
 * Builds the tutorial overlay and binds its parts to TutorialManager. Build makes the canvas
 * first, then the four shades, one hidden phase per lesson, and at the end the arrow and the drag
 * hand, so that later parts are drawn over earlier ones. Phase stores its objects under the
 * lesson's index, the same index that Lessons() uses. Positions here are mostly zero, since the
 * manager places the parts when a lesson shows.
 */
#include "content/ui/TutorialTemplate.h"

#include <string>

#include "content/ui/UiKit.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StringId.h"
#include "game/framework/CommonResource.h"
#include "game/lobby/TutorialManager.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.72f};
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr V2 kBubbleSize{640.0f, 210.0f};

// Lessons whose own text does not already say how to go on.
bool NeedsHint(TutorialManager::E_Phase phase) {
  using P = TutorialManager::E_Phase;
  // These four get the extra "tap to continue" line in Phase, which also makes their main text box
  // shorter.
  return phase == P::AUTO_MERGE_EXPLAIN || phase == P::DRAG_SLOT || phase == P::UNLOCK_SKILL ||
         phase == P::AUTO_MERGE_COMPLETE;
}

// The index must be valid for Lessons() and for the three arrays written at the end; there is no
// check here.
void Phase(TutorialManager& tutorial, engine::GameObject& root, int32_t index) {
  const TutorialManager::Lesson& lesson = TutorialManager::Lessons()[static_cast<std::size_t>(index)];
  engine::GameObject* phase = UiKit::Fill(TutorialManager::PhaseName(lesson.ePhase), root);
  // The button first: a whole-screen one must not hide the text drawn over it.
  engine::Button* button = UiKit::ButtonWith("Button", *phase, {0.0f, 0.0f}, {200.0f, 100.0f}, kClear);
  engine::Image* bubble = UiKit::Panel("Text", *phase, {0.0f, 0.0f}, kBubbleSize, UiKit::kPopupSkin);
  // Neither the bubble nor its texts take rays, so a tap on them reaches a button lying
  // underneath.
  bubble->set_raycastTarget(false);
  const bool hint = NeedsHint(lesson.ePhase);
  // With a hint the text is 130 high and centred at 22, so it ends at -43; the hint's box starts
  // at -105 + 34 + 20 = -51. Without one the text is 170 high and centred.
  const V2 textSize{kBubbleSize.x - 60.0f, kBubbleSize.y - (hint ? 80.0f : 40.0f)};
  LocalizationText* text = UiKit::Caption("Label", *bubble->gameObject(), {0.0f, hint ? 22.0f : 0.0f},
                                          textSize, StringId::TutorialLesson(index), 30);
  text->set_raycastTarget(false);
  text->set_color(UiKit::kInk);
  if (hint) {
    LocalizationText* tap =
        UiKit::Caption("Hint", *bubble->gameObject(), {0.0f, -kBubbleSize.y * 0.5f + 34.0f},
                       {kBubbleSize.x - 80.0f, 40.0f}, StringId::TUTORIAL_TAP_TO_CONTINUE, 24);
    tap->set_color(UiKit::kBlue);
    tap->set_raycastTarget(false);
  }
  // This lesson has two texts in the same place. The second starts hidden, and both are bound so
  // that one can be swapped for the other; showing both would overlap them.
  if (lesson.ePhase == TutorialManager::E_Phase::DRAG_MERGE) {
    LocalizationText* none = UiKit::Caption("NothingToMerge", *bubble->gameObject(), {0.0f, 0.0f}, textSize,
                                            StringId::TUTORIAL_NOTHING_TO_MERGE, 30);
    none->set_raycastTarget(false);
    none->set_color(UiKit::kInk);
    none->gameObject()->SetActive(false);
    tutorial.goMergeText = text->gameObject();
    tutorial.goNothingToMergeText = none->gameObject();
  }
  phase->SetActive(false);
  tutorial.arrPhase[static_cast<std::size_t>(index)] = phase;
  tutorial.arrButton[static_cast<std::size_t>(index)] = button;
  tutorial.arrBubble[static_cast<std::size_t>(index)] = bubble->rectTransform();
}

}  // namespace

// Stores only the function's address; nothing is built until the template is called.
void TutorialTemplate::Register(CommonResource& common_) { common_.templateTutorialManager = &Build; }

void TutorialTemplate::Build(engine::GameObject& root) {
  // Inactive, so the manager wakes on its first lesson with every part bound.
  root.SetActive(false);
  root.set_name("Tutorial");
  const int ui = engine::LayerMask::NameToLayer("UI");
  // A negative number means there is no layer of that name; layer 0 is used then.
  root.set_layer(ui < 0 ? 0 : ui);
  root.AddComponent<engine::Canvas>()->set_sortingOrder(SORTING_ORDER);
  UiKit::MakeFill(root);
  auto* tutorial = root.AddComponent<TutorialManager>();

  // Four shades around the hole take every ray there, so only the hole lets a finger through.
  engine::GameObject* dim = UiKit::Fill("Dim", root);
  const char* sides[] = {"Top", "Bottom", "Left", "Right"};
  // The names are matched to arrDim by index, so the manager must treat the entries as top,
  // bottom, left, right. There are four names: a longer arrDim would read past them.
  for (std::size_t i = 0; i < tutorial->arrDim.size(); ++i) {
    tutorial->arrDim[i] = UiKit::Panel(sides[i], *dim, {0.0f, 0.0f}, {0.0f, 0.0f}, kShade)->rectTransform();
  }
  for (int32_t i = 0; i < TutorialManager::PHASE_COUNT; ++i) Phase(*tutorial, root, i);

  engine::Image* arrow =
      UiKit::Icon("Arrow", root, {0.0f, 0.0f}, {96.0f, 96.0f}, "ui/icon/arrow_right", UiKit::kGold);
  arrow->set_raycastTarget(false);
  arrow->set_color(UiKit::kGold);
  tutorial->rectArrow = arrow->rectTransform();
  arrow->gameObject()->SetActive(false);

  // A pointer whose tip leads: the arrow's picture turned up and to the left.
  engine::GameObject* hand = UiKit::Node("DragHand", root, {0.0f, 0.0f}, {100.0f, 100.0f});
  engine::Image* tip =
      UiKit::Icon("Pointer", *hand, {0.0f, 0.0f}, {100.0f, 100.0f}, "ui/icon/arrow_right", UiKit::kCream);
  tip->set_raycastTarget(false);
  // The picture points right, and a counter-clockwise turn of 135 degrees aims it up and left. The
  // turn is on the child, so the bound hand node keeps an unrotated transform to be moved.
  tip->transform()->set_localRotationZ(135.0f);
  tutorial->transDragHand = hand->transform();
  hand->SetActive(false);
}

}  // namespace Vellmora::content
