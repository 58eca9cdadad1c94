// The live lists: a member that leaves a slotted list hands its place to the last one,
// whose slot follows; an unslotted list keeps its order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LiveList.h"

namespace eng {
namespace {

struct Member {
    int id = 0;
    size_t slot = LiveList<Member>::kOut;
};

size_t& SlotOf(Member* m) { return m->slot; }

std::vector<int> Ids(const LiveList<Member>& list) {
    std::vector<int> ids;
    for (const Member* m : list.Items()) ids.push_back(m->id);
    return ids;
}

TEST(LiveList, SlottedMembersLeaveInPlaceAndTheMovedOneKeepsItsSlot) {
    Member a{1}, b{2}, c{3};
    LiveList<Member> list;
    for (Member* m : {&a, &b, &c}) list.Add(m, m->slot);
    list.Add(&b, b.slot);  // already in: nothing changes
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));

    list.Remove(&a, a.slot, SlotOf);
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 2}));
    EXPECT_EQ(a.slot, LiveList<Member>::kOut);
    EXPECT_EQ(c.slot, 0u);
    list.Remove(&a, a.slot, SlotOf);  // not in: nothing changes
    list.Remove(&c, c.slot, SlotOf);
    EXPECT_EQ(Ids(list), (std::vector<int>{2}));
    EXPECT_EQ(b.slot, 0u);
}

TEST(LiveList, UnslottedMembersKeepTheirOrder) {
    Member a{1}, b{2}, c{3};
    LiveList<Member> list;
    for (Member* m : {&a, &b, &c}) list.Add(m);
    list.Remove(&a);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(list.Front(), &b);
    list.Remove(&b);
    list.Remove(&c);
    EXPECT_EQ(list.Front(), nullptr);
}

}  // namespace
}  // namespace eng
