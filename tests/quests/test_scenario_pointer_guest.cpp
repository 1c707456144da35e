// Pointer steps on a guest: the arrow on the guest of the step's guest index, shown while that
// guest sits, with the tutorial NPC dressed as a listed guest and standing at the screen's centre beside it; and
// tutorial quest 33's save, which first brings guest 2 into the cafe.
#include "guests/GuestMgrFixture.h"

#include "PointerQuestTable.h"
#include "data/CZQSprPacker.h"
#include "quests/CurrentQuestInfo.h"

namespace {

using pointerquest::arrow;
using pointerquest::fresh;

class ScenarioPointerGuestTest : public guestmgrtest::GuestMgrTest {
protected:
    void SetUp() override
    {
        GuestMgrTest::SetUp();
        if (HasFatalFailure())
            return;
        view->setContentSize({VAZPanZoomLayer::kWorldWidth, VAZPanZoomLayer::kWorldHeight});
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(engine::Point{400, 240});
        // The arrow's sprite and the guests' parts, as the loading reads them.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        appApi().CZQGameLayer.getbInitEnd.link([] { return true; });
        build();
        ASSERT_EQ(CZQGuestMgr::shared(), mgr.get());
        fresh();
    }
    void TearDown() override
    {
        fresh();
        GuestMgrTest::TearDown();
    }
    void run(const std::string& step, int quest = 14, int saved = 14)
    {
        fresh();
        user->getUserData()->setQIdx_Tuto(saved);
        writeResource(CSNGNew_QuestData::kFile, pointerquest::table(quest, step));
    }
    CZQGuest* seat(int guestIndex)
    {
        CZQGuest* guest = mgr->CreateGuest_AtIndex(guestIndex, false);
        EXPECT_NE(guest, nullptr);
        if (guest)
            guest->setState(GUEST_SEATED);
        return guest;
    }
    CurrentQuestInfo* tutorial() const { return CSNGNew_QuestMgr::getInstance()->getCurrentQuestInfo(0); }
    // Guests of that index in the cafe.
    int inCafe(int guestIndex) const
    {
        int n = 0;
        for (const auto* g : mgr->getCafeGuests())
            n += g->getGuestIndex() == guestIndex ? 1 : 0;
        return n;
    }
};

TEST_F(ScenarioPointerGuestTest, TheArrowGoesOnTheSeatedGuestWithTheNpcAtTheCentre)
{
    CZQGuest* guest = seat(guestmgrtest::kVipRosa);
    ASSERT_NE(guest, nullptr);
    run("Target=\"4\" TgType=\"" + std::to_string(guestmgrtest::kVipRosa) + "\" NPCIndex=\"" +
        std::to_string(guestmgrtest::kVipHale) + "\"");
    CZQBaseSprite* marker = arrow();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), guest);
    EXPECT_EQ(marker->getTag(), CZQGuest::kTagTutorialMarker);
    EXPECT_TRUE(marker->isVisible());

    CZQGuest* npc = tutorial()->getSDNpcNode();
    ASSERT_NE(npc, nullptr);
    EXPECT_NE(npc, guest);
    EXPECT_EQ(npc->getParent(), view);
    EXPECT_TRUE(npc->isVisible());
    // SD position (0, 0) stands for the screen's centre.
    const engine::Point shown = view->convertToWorldSpace(npc->getPosition());
    EXPECT_NEAR(shown.x, 400, 0.5);
    EXPECT_NEAR(shown.y, 240, 0.5);
    // A look that is not built in copies the guest list's entry of that guest index.
    const GUEST_LIST* entry = mgr->getGuest_List(guestmgrtest::kVipHale);
    ASSERT_NE(entry, nullptr);
    int dressed = 0;
    for (std::size_t i = 0; i < GUEST_LIST::kLooks; ++i)
        if (entry->looks[i] > 0) {
            EXPECT_EQ(npc->GetLooks(GUEST_LIST::kLookParts[i]), entry->looks[i]) << "column " << i;
            ++dressed;
        }
    EXPECT_GT(dressed, 0);
    EXPECT_EQ(CSNGNew_QuestMgr::getInstance()->getSDNpc(0, 0), npc) << "look 0 gives the NPC as it is";
}

TEST_F(ScenarioPointerGuestTest, AGuestNotSeatedHidesTheArrowAndTheNpc)
{
    CZQGuest* guest = mgr->CreateGuest_AtIndex(guestmgrtest::kVipRosa, false);
    ASSERT_NE(guest, nullptr);
    guest->setState(GUEST_TO_CHAIR);
    run("Target=\"4\" TgType=\"" + std::to_string(guestmgrtest::kVipRosa) + "\" NPCIndex=\"101\"");
    CZQBaseSprite* marker = arrow();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), guest);
    EXPECT_FALSE(marker->isVisible());
    ASSERT_NE(tutorial()->getSDNpcNode(), nullptr);
    EXPECT_FALSE(tutorial()->getSDNpcNode()->isVisible());
}

TEST_F(ScenarioPointerGuestTest, TheSaveOfQuest33BringsGuestTwoInOnce)
{
    run("Target=\"4\" TgType=\"2\"", 33, 33);
    ASSERT_EQ(CSNGNew_QuestMgr::getInstance()->getCurrentQuestIndex(0), 33);
    EXPECT_EQ(inCafe(2), 1) << "guest 2 came in before the save";
    CSNGNew_QuestMgr::getInstance()->SaveQuestIndex(0);
    EXPECT_EQ(inCafe(2), 1) << "a guest 2 already in is not made again";
}

} // namespace
