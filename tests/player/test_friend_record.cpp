/*
 * Checks the friend record by itself: the values it holds before anything is filled in, and how a
 * text of look codes changes its seven look slots.
 */
#include <gtest/gtest.h>

#include <array>

#include "player/CSNGFriendMgr.h"
#include "player/FriendInfo.h"

namespace {

std::array<int, 7> looksOf(const FriendInfo& r)
{
    std::array<int, 7> out{};
    for (int s = 0; s < 7; ++s)
        out[static_cast<std::size_t>(s)] = r.getLookValue(s);
    return out;
}

TEST(FriendRecord, UnfilledRecordHoldsItsDefaults)
{
    const FriendInfo r;
    EXPECT_EQ(r.getIndex(), -1);
    EXPECT_EQ(r.getLevel(), 1);
    EXPECT_TRUE(r.getProfileShow());
    EXPECT_EQ(r.getCafeStatus(), 0);
    EXPECT_EQ(r.getFriendTitleIndex(), 0);
    EXPECT_EQ(r.getCafeId(), 0);
    EXPECT_FALSE(r.getbBlocked());
    EXPECT_TRUE(r.getKaKaoNickName().empty());
    EXPECT_TRUE(r.getKaKaoImgUrl().empty());
    EXPECT_TRUE(r.getKaKaoId().empty());
    EXPECT_TRUE(r.getKaKaoImgRealUrl().empty());
    EXPECT_TRUE(r.getDownUrl().empty());
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(r.getLookKind(s), 20 + s) << "slot " << s;
    EXPECT_EQ(looksOf(r), (std::array<int, 7>{4, 2, 2, 2, 2, 2, 2}));
}

// A code splits at the thousands: 3012 gives kind 19 + 3 = 22, which is slot 2, and the value 12.
// Codes that name no part leave the defaults, 4 in slot 0 and 2 in the others.
TEST(FriendRecord, LookCodesSetThePartTheyName)
{
    const struct {
        const char* ai;
        std::array<int, 7> looks;  // parts 20 to 26
    } cases[] = {
        {"1005^3012", {5, 2, 12, 2, 2, 2, 2}},
        {"3015", {4, 2, 15, 2, 2, 2, 2}},
        {"7009", {4, 2, 2, 2, 2, 2, 9}},
        // Kinds 19 and 27 name no part.
        {"5^8003", {4, 2, 2, 2, 2, 2, 2}},
        {"", {4, 2, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ai);
        // A fresh record for each case keeps the codes of one case out of the next.
        FriendInfo r;
        CSNGFriendMgr::applyLooks(c.ai, r);
        EXPECT_EQ(looksOf(r), c.looks);
    }
}

} // namespace
