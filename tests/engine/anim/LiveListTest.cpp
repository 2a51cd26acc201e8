#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/LiveList.h"

namespace {

struct Member {
  int id = 0;
  int slot = -1;
};

// Each case: members removed (by id) while the pass reaches a given id, and
// whether the prepared pass is used.
TEST(AnimLiveList, APreparedPassSeesEveryMemberOnceAndPreparesEachAheadOfIt) {
  struct Case {
    const char* name;
    int members;
    int removeAt;     // the id whose turn removes...
    int removeWhich;  // ...this member (-1: none)
  };
  const Case cases[] = {
      {"short list", 3, -1, -1},
      {"long list", 20, -1, -1},
      {"a later member leaves", 20, 2, 9},
      {"an earlier member leaves", 20, 12, 3},
  };
  for (const Case& c : cases) {
    std::vector<Member> members(static_cast<std::size_t>(c.members));
    engine::LiveList<Member> list(4);
    for (int i = 0; i < c.members; ++i) {
      members[static_cast<std::size_t>(i)].id = i;
      list.Add(&members[static_cast<std::size_t>(i)], &members[static_cast<std::size_t>(i)].slot);
    }
    std::vector<int> seen;
    std::vector<int> preparedBefore(static_cast<std::size_t>(c.members), 0);
    list.ForEach(
        [&](Member& m) {
          seen.push_back(m.id);
          if (m.id == c.removeAt) list.Remove(&members[static_cast<std::size_t>(c.removeWhich)].slot);
        },
        [&](const Member& m, int stage) {
          EXPECT_TRUE(stage == 0 || stage == 1);
          // Prepared only before its own turn.
          for (int id : seen) EXPECT_NE(id, m.id) << c.name;
          ++preparedBefore[static_cast<std::size_t>(m.id)];
        });
    std::vector<int> expected;
    for (int i = 0; i < c.members; ++i) {
      const bool gone = i == c.removeWhich && c.removeWhich > c.removeAt;
      if (!gone) expected.push_back(i);
    }
    EXPECT_EQ(seen, expected) << c.name;
    // Members eight or more places in are prepared at both stages.
    for (int i = 8; i < c.members; ++i) {
      if (i == c.removeWhich) continue;
      EXPECT_EQ(preparedBefore[static_cast<std::size_t>(i)], 2) << c.name << " member " << i;
    }
    EXPECT_EQ(list.size(), static_cast<std::size_t>(c.members - (c.removeWhich >= 0 ? 1 : 0))) << c.name;
  }
}

}  // namespace
