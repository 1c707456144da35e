// The friend bus-order help record and its stored copy: what survives a restart, and when.
#include <gtest/gtest.h>

#include <string>

#include "FavourFixture.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"

namespace {

using favourtest::BusHelpTest;

constexpr uint32_t kNow = favourtest::kBusNow;

// Each test puts a record into the manager, saves it and then looks at the stored setting or at
// what a new manager reads back from it.
class BusHelpRecordTest : public BusHelpTest {
protected:
    static tagFRIENDBUSHELPINFO asked(int32_t stayEnd, const std::string& name)
    {
        // The fields get values that differ from those of a reset record, so a field lost on the
        // way to the setting and back shows up. The stay's end and the name are left to the test.
        tagFRIENDBUSHELPINFO r;
        r.requester = 1002;
        r.stayEnd = stayEnd;
        r.helpDeadline = 1700020000;
        r.friendLevel = 9;
        r.titleIndex = 2;
        r.looks = {5, 3, 2, 2, 2, 2, 7};
        r.orderItem = 4;
        r.experience = 30;
        r.gold = 120;
        r.neededCount = 6;
        r.slot = 11;
        r.name = name;
        return r;
    }
    // A restart: a new manager reads the stored copy.
    static std::optional<tagFRIENDBUSHELPINFO> restart()
    {
        // Destroying the manager drops the record in memory, so what the load gives can come from
        // the setting alone.
        CZQFavorInfoAdmin::destroyShared();
        return favours().fnFriendBusOrderHelpLoad();
    }
};

TEST_F(BusHelpRecordTest, ANameHoldingTheSeparatorSurvivesASaveAndALoad)
{
    // The name holds the separator in its middle and at its end. It can survive because it is the
    // last field: what follows the last number, here slot 11, belongs to the name as a whole.
    favours().busHelpRecord() = asked(static_cast<int32_t>(kNow + 600), "Ju^n^");
    favours().fnFriendBusOrderHelpSave();
    const auto back = restart();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "Ju^n^");
    EXPECT_EQ(back->requester, 1002);
    EXPECT_EQ(back->slot, 11) << "the last number before the name";
    EXPECT_EQ(back->looks[6], 7);
    EXPECT_EQ(back->orderItem, 4);
    EXPECT_EQ(back->helpDeadline, 1700020000);
}

TEST_F(BusHelpRecordTest, OnlyACopyWhoseStayEndLiesAheadIsTaken)
{
    struct Case {
        const char* what;
        int64_t stayEnd;
        int32_t requester;
    } cases[] = {
        {.what = "still visiting", .stayEnd = kNow + 1, .requester = 1002},
        {.what = "ended now", .stayEnd = kNow, .requester = 0},
        {.what = "ended yesterday", .stayEnd = kNow - 86400, .requester = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQFavorInfoAdmin::destroyShared();
        favours().busHelpRecord() = asked(static_cast<int32_t>(c.stayEnd), "Jun");
        favours().fnFriendBusOrderHelpSave();
        const auto back = restart();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->requester, c.requester);
    }
}

TEST_F(BusHelpRecordTest, NoCopyWithoutARequesterAndTheResetKeepsOnlyTheDeadline)
{
    // Requester 1 counts as no friend to help, so saving leaves the setting empty.
    tagFRIENDBUSHELPINFO npc = asked(static_cast<int32_t>(kNow + 600), "Cafe");
    npc.requester = 1;
    favours().busHelpRecord() = npc;
    favours().fnFriendBusOrderHelpSave();
    EXPECT_EQ(readSetting(settings_keys::kFriendBusOrderHelp), "");

    favours().busHelpRecord() = asked(static_cast<int32_t>(kNow + 600), "Jun");
    favours().fnFriendBusOrderHelpSave();
    ASSERT_NE(readSetting(settings_keys::kFriendBusOrderHelp), "");
    // The reset empties the stored copy as well, so a restart cannot bring the request back. The
    // help deadline survives in memory while the other fields return to their defaults.
    favours().fnVisitFriendBusOrderHelpInfoInit();
    EXPECT_EQ(readSetting(settings_keys::kFriendBusOrderHelp), "");
    const auto& r = favours().getBusHelpRecord();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->helpDeadline, 1700020000);
    EXPECT_EQ(r->requester, 0);
    EXPECT_EQ(r->slot, 0);
    EXPECT_EQ(r->name, "");
    EXPECT_EQ(r->looks, (std::array<int32_t, 7>{4, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(r->partIds[0], 20);
}

} // namespace
