/*
 * Exercises a list that builds cells only for the items its viewport shows and reuses them as the
 * content moves. Build makes a viewport, a content rectangle anchored to its leading edge and the
 * list, then fills the data and calls ReloadData. Scroll shifts the content and runs a frame so
 * the list can catch up, and Shown reads back what the live cells display. The shared counter
 * made_ tells how many cells the template built, which separates reuse from fresh creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestFixture.h"

namespace {

using namespace engine;
using uitest::Box;

// The item is only a number, so a cell's shown value can be compared directly with an expected
// index.
struct EpisodeData {
  int episode;
};

// A cell that remembers what it was given.
class EpisodeCell : public RecyclingListCell<EpisodeData> {
 public:
  // The binds count rises even when the same item is given again, so a test can tell a needless
  // rebind from none.
  void UpdateContent(const EpisodeData& item) override {
    shown = item.episode;
    ++binds;
    if (auto* label = GetComponentInChildren<Text>(true)) label->set_text("Episode " + std::to_string(item.episode));
  }
  int shown = -1;
  int binds = 0;
};

class EpisodeList : public RecyclingListView<EpisodeData> {};

// Each run of the returned function builds one cell and adds one to *made. The pointer is
// captured, not the count, so the int must outlive the list that holds the template.
Template CellTemplate(Vector2 size, int* made) {
  return [size, made](GameObject& root) {
    ++*made;
    auto* rt = root.AddComponent<RectTransform>();
    rt->set_sizeDelta(size);
    root.AddComponent<EpisodeCell>();
    GameObject* label = GameObject::Create("label", root.transform());
    label->AddComponent<RectTransform>()->Stretch();
    label->AddComponent<Text>();
  };
}

// A 400-unit viewport over cells of 100 with 20 between them.
class UiRecyclingList : public uitest::UiFixture {
 protected:
  void Build(RecyclingListViewBase::Direction direction, int items) {
    Canvas* canvas = MakeCanvas();
    const bool vertical = direction == RecyclingListViewBase::Direction::Vertical;
    RectTransform* view = Box(canvas->transform(), {0, 0}, vertical ? Vector2{300, 400} : Vector2{400, 300}, "viewport");
    content_ = Box(view->transform(), {0, 0}, {0, 0}, "content");
    if (vertical) {
      // The content hangs from the top edge with its pivot there, so raising its y by some amount
      // hides that much of the list's start. The horizontal branch does the same from the left
      // edge, where x must fall instead.
      content_->SetAnchors({0, 1}, {1, 1});
      content_->set_pivot({0.5f, 1});
    } else {
      content_->SetAnchors({0, 0}, {0, 1});
      content_->set_pivot({0, 0.5f});
    }
    content_->set_anchoredPosition({0, 0});
    list_ = view->gameObject()->AddComponent<EpisodeList>();
    list_->set_direction(direction);
    list_->set_content(content_);
    list_->set_cellSize(100);
    list_->set_spacing(20);
    list_->set_cellTemplate(CellTemplate(vertical ? Vector2{300, 100} : Vector2{100, 300}, &made_));
    // Items are numbered by their index, so a correct list shows episode i in the cell for index
    // i.
    for (int i = 0; i < items; ++i) list_->cellData().push_back({i});
    list_->ReloadData();
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(list_->cellData().size()); ++i) {
      // An index without a live cell gives null and is skipped, so the result lists only the
      // existing cells, in index order.
      if (GameObject* cell = list_->CellForIndex(i)) out.push_back(cell->GetComponent<EpisodeCell>()->shown);
    }
    return out;
  }
  // Positive y on a vertical list, or negative x on a horizontal one, brings later items into
  // view. The frame is needed because the cells are compared right after this returns.
  void Scroll(Vector2 by) {
    const Vector3 p = content_->transform()->localPosition();
    content_->transform()->set_localPosition({p.x + by.x, p.y + by.y, p.z});
    Frames(1);
  }

  EpisodeList* list_ = nullptr;
  RectTransform* content_ = nullptr;
  int made_ = 0;
};

TEST_F(UiRecyclingList, OnlyCellsInTheViewportExistAndEachShowsItsItem) {
  Build(RecyclingListViewBase::Direction::Vertical, 100);
  // 400 units show cells 0..3 (the fourth starts at 360).
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(made_, 4);
  // A hundred cells and the 99 gaps between them make 11980, with no gap after the last cell.
  EXPECT_NEAR(content_->rect().height, 100 * 100 + 99 * 20, 1e-3f);
  // Cell 2 sits 240 units below the top of the content.
  Vector3 corners[4];
  list_->CellForIndex(2)->GetComponent<RectTransform>()->GetWorldCorners(corners);
  // The 400-unit viewport is centred, so its top is at y 200. Cell 2 starts two steps of 120 below
  // that, at -40, and ends 100 lower at -140.
  EXPECT_NEAR(corners[1].y, 200.0f - 240.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 200.0f - 340.0f, 1e-3f);
}

struct ScrollCase {
  const char* name;
  float by;
  std::vector<int> shown;
};

TEST_F(UiRecyclingList, ScrollingRebindsReusedCells) {
  // Cell i covers 120 * i to 120 * i + 100, and the window is 400 long. At 6105 cell 50 has ended
  // at 6100, while cell 54 starts at 6480, before the window ends at 6505. At 6090 the window ends
  // at 6490, so 10 units of both cell 50 and cell 54 show and five cells are needed.
  const ScrollCase cases[] = {
      {"a_little", 50, {0, 1, 2, 3}},
      {"past_the_first", 130, {1, 2, 3, 4}},
      {"far_down", 120 * 50, {50, 51, 52, 53}},
      {"from_a_gap", 120 * 50 + 105, {51, 52, 53, 54}},
      {"across_two_gaps", 120 * 50 + 90, {50, 51, 52, 53, 54}},
      {"to_the_end", 100 * 120 - 20 - 400, {96, 97, 98, 99}},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // The count lives in the fixture and outlasts Reset, so it must start again from zero for each
    // case.
    made_ = 0;
    Build(RecyclingListViewBase::Direction::Vertical, 100);
    Scroll({0, c.by});
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_LE(made_, 5);  // cells are reused, never one per item
  }
}

TEST_F(UiRecyclingList, CellsKeepingTheirItemAreNotBoundAgain) {
  Build(RecyclingListViewBase::Direction::Vertical, 100);
  auto* cell0 = list_->CellForIndex(0)->GetComponent<EpisodeCell>();
  auto* cell1 = list_->CellForIndex(1)->GetComponent<EpisodeCell>();
  // Taken before scrolling, so the later comparison counts only the binds that the scroll caused.
  const int before = cell1->binds;
  Scroll({0, 130});
  EXPECT_EQ(list_->CellForIndex(1)->GetComponent<EpisodeCell>(), cell1);
  EXPECT_EQ(cell1->binds, before);
  // The cell that showed item 0 now shows item 4.
  EXPECT_EQ(list_->CellForIndex(4)->GetComponent<EpisodeCell>(), cell0);
  EXPECT_EQ(cell0->shown, 4);
  EXPECT_EQ(list_->createdCellCount(), 4);
  EXPECT_EQ(list_->visibleCount(), 4);
}

TEST_F(UiRecyclingList, ReloadDataRebindsVisibleCellsWithNewItems) {
  Build(RecyclingListViewBase::Direction::Vertical, 100);
  // The indices on screen stay the same here, so only a reload that binds every visible cell again
  // can show the new numbers.
  for (auto& item : list_->cellData()) item.episode += 1000;
  list_->ReloadData();
  EXPECT_EQ(Shown(), (std::vector<int>{1000, 1001, 1002, 1003}));
  auto* label = list_->CellForIndex(0)->GetComponentInChildren<Text>();
  EXPECT_EQ(label->text(), "Episode 1000");
  list_->cellData().resize(2);
  list_->ReloadData();
  EXPECT_EQ(Shown(), (std::vector<int>{1000, 1001}));
  EXPECT_EQ(list_->visibleCount(), 2);
  list_->cellData().clear();
  list_->ReloadData();
  EXPECT_EQ(list_->visibleCount(), 0);
}

TEST_F(UiRecyclingList, HorizontalListsRunLeftToRight) {
  Build(RecyclingListViewBase::Direction::Horizontal, 10);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
  // Moving the content left by one step (as the stage list scrolls to an episode) shows the next items.
  Scroll({-240, 0});
  // The offset of 240 is two steps of 120, so the window runs from 240 to 640. Cell 1 has ended at
  // 220 and cell 5 starts at 600.
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5}));
  Vector3 corners[4];
  list_->CellForIndex(2)->GetComponent<RectTransform>()->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, -200.0f, 1e-3f);
}

TEST_F(UiRecyclingList, AScrollRectDrivesTheList) {
  Build(RecyclingListViewBase::Direction::Vertical, 100);
  auto* scroll = list_->gameObject()->AddComponent<ScrollRect>();
  scroll->set_content(content_);
  scroll->set_horizontal(false);
  // Without inertia the content stays where the pointer left it, so the final offset can be
  // checked against the drag's length.
  scroll->set_inertia(false);
  list_->gameObject()->AddComponent<Image>();
  pointer_.Press(uitest::Screen({0, -150}));
  Frames(1);
  // Ten moves of 26 units add up to 260. The window then runs from 260 to 660, where cell 2 is
  // partly visible until 340 and cell 5 starts at 600.
  for (int i = 1; i <= 10; ++i) {
    pointer_.MoveTo(uitest::Screen({0, -150.0f + 26.0f * static_cast<float>(i)}));
    Frames(1);
  }
  pointer_.Release();
  Frames(2);
  EXPECT_NEAR(content_->anchoredPosition().y, 260.0f, 0.5f);
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5}));
}

}  // namespace
