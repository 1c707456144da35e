// The pet toy tip, the pet toy status bubble and the timed-object info popup, made from their
// window table rows on the real window controller: what each shows, their open checks, where a
// bubble goes at the screen's edges.
#include <string>
#include <vector>

#include "HudFixture.h"
#include "guests/GuestWindowGround.h"

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQMagicCafeBuffData.h"
#include "data/ObjData.h"
#include "hud/CSNGPettoyInfoWnd.h"
#include "hud/HudBubblePlace.h"
#include "hud/VAZPetToyStatus.h"
#include "hud/VAZPetToyTip.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "player/CSNGObjectInfo.h"
#include "ui/CZQWndTable.h"

namespace {

// A placed object with its own record, as the interior objects hand it over.
class PlacedObject : public CSNGCatInnerObj {
public:
    // Type and charge time are the two values the popups tell objects apart by. The type goes into
    // both the placed info and the record, so the two agree whichever one is read.
    PlacedObject(int type, int chargeTime)
    {
        m_info = new CSNGObjectInfo();
        // The new object starts with one reference and m_info has taken another. Releasing the
        // first leaves the member as the sole owner; the record below is handled the same way.
        m_info->release();
        m_info->setObjType(type);
        m_info->setMapPos({4, 5});
        m_record = new ObjData();
        m_record->release();
        m_record->setType(static_cast<uint8_t>(type));
        m_record->setChargeTime(chargeTime);
    }
    // Both getters give plain pointers to what the members own, so they are good only while this
    // object lives.
    CSNGObjectInfo* getObjInfo() const override { return m_info.get(); }
    ObjData* getObjData() const override { return m_record.get(); }

private:
    engine::RefPtr<CSNGObjectInfo> m_info;
    engine::RefPtr<ObjData> m_record;
};

// Makes the three popups from their rows in the game's window table and records every quest kind
// reported, so the tests can work through the shared windows and the HUD links.
class PetToyPopupsTest : public hudtest::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the set-up would go on without what the base was to prepare.
        if (HasFatalFailure())
            return;
        // The texts name their id; 394 takes the end month and day.
        CZQLocalizaion::DeleteShareLocalizaion();
        // The shared table was dropped just above, so the next text lookup reads this new file.
        // Built the other way round, the old texts would stay in use.
        writeEnciphered("Data/Language_en.csv", std::string(hudtest::kTexts) +
                                                    "393,T393\n394,E394:%d/%d\n395,T395\n3088,T3088\n");
        installHudApi();
        struct Expected {
            WndSlot slot;
            const char* layout;
            int index;
        };
        // The slot is what the search goes by; the layout and index beside it are the values the
        // found row must carry.
        const Expected expected[] = {{WndSlot::Pettoy_InfoWnd, "Data/UI/period_system.UI", 181},
                                     {WndSlot::PetToyTip, "Data/UI/tip_pettoy.UI", 264},
                                     {WndSlot::PetToyStatus, "Data/UI/pettoy_status.UI", 265}};
        for (const Expected& e : expected) {
            bool made = false;
            for (const WndTableRow& r : CZQWndTable::rows(WndBatch::Game))
                if (r.slot == e.slot) {
                    EXPECT_EQ(r.layout, e.layout);
                    EXPECT_EQ(r.index, e.index);
                    // The window comes from the row's own make function and is installed with the
                    // row's layout and index, so the tests run on what the table really describes.
                    windowground::install(controller(), r.make(), r.slot, r.layout, r.index, 30);
                    made = true;
                }
            // A slot without a row would leave its popup unmade, so this stops the set-up with the
            // layout's name before a test uses the window.
            ASSERT_TRUE(made) << "no window table row for " << e.layout;
        }
        // Only the first argument, the quest kind, is kept; the tests compare the list of kinds in
        // order.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { questKinds.push_back(kind); });
    }
    static VAZPetToyTip* tip() { return VAZPetToyTip::shared(); }
    static VAZPetToyStatus* status() { return VAZPetToyStatus::shared(); }
    static CSNGPettoyInfoWnd* info() { return CSNGPettoyInfoWnd::shared(); }

    std::vector<int> questKinds;
};

TEST_F(PetToyPopupsTest, ThePetMatchingHouseShowsItsRewardAndWholeHours)
{
    // The last case shows that hours are not rounded to the nearest: 3419 s is 0.9497 h and shows
    // as 0. The results fit rounding to one decimal and then dropping it, so 1.95 becomes 2.0 and
    // shows 2, while 0.9497 becomes 0.9 and shows 0.
    struct Case {
        int reward, seconds;
        const char* shown;
    };
    // 7020 s is 1.95 h, which shows as 2 h like 7199 s.
    const Case cases[] = {{12000, 7199, "12,000 / 2h"}, {12000, 7020, "12,000 / 2h"}, {500, 3600, "500 / 1h"},
                          {1234567, 3419, "1,234,567 / 0h"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::RefPtr<CSNGCatOutObj> house(new CSNGCatOutObj());
        house->release();
        engine::RefPtr<CSNGOutObjectInfo> placed(new CSNGOutObjectInfo());
        placed->release();
        engine::RefPtr<ObjData> row(new ObjData());
        row->release();
        row->setRewardGold(c.reward);
        row->setChargeTime(c.seconds);
        // The house needs both parts before the show: the placed info and the record that holds
        // the reward and the time.
        house->setVazObjInfo(placed.get());
        house->setVazObjData(row.get());
        hudApi().VAZPetToyStatus.fnPetMatchingObjShow(true, house.get());
        ASSERT_TRUE(status()->isVisible());
        EXPECT_EQ(windowground::labelOf(status(), VAZPetToyStatus::kHouseText), c.shown);
        EXPECT_TRUE(windowground::shownIn(status(), VAZPetToyStatus::kHousePanel));
        EXPECT_FALSE(windowground::shownIn(status(), VAZPetToyStatus::kToyButton));
        // The bubble serves houses and toys with one window, so showing a house must set the house
        // and leave the object null.
        EXPECT_EQ(status()->getHouse(), house.get());
        EXPECT_EQ(status()->getObject(), nullptr);
        // Hiding ends each round before the house goes out of scope, so the shared bubble is not
        // left open on a released house.
        hudApi().VAZPetToyStatus.fnPetMatchingObjShow(false, nullptr);
    }
}

TEST_F(PetToyPopupsTest, OpenChecksGoFromOneToTwoAndBackToZeroOnHiding)
{
    engine::RefPtr<PlacedObject> toy(new PlacedObject(2, 600));
    toy->release();
    // Holds references to the links of one popup, so the same steps run for the tip and for the
    // status bubble and a failure names which one it was.
    struct Bubble {
        const char* what;
        engine::Link<void(bool, engine::Node*)>& show;
        engine::Link<int()>& check;
        engine::Link<void(int)>& setCheck;
        engine::Link<bool()>& visible;
    };
    HudApi& api = hudApi();
    Bubble bubbles[] = {
        {"tip", api.VAZPetToyTip.fnSetShow, api.VAZPetToyTip.getOpenCheck, api.VAZPetToyTip.setOpenCheck,
         api.VAZPetToyTip.isVisible},
        {"status", api.VAZPetToyStatus.fnSetShow, api.VAZPetToyStatus.getOpenCheck,
         api.VAZPetToyStatus.setOpenCheck, api.VAZPetToyStatus.isVisible},
    };
    for (Bubble& b : bubbles) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(b.check(), 0);
        b.show(true, toy.get());
        EXPECT_TRUE(b.visible());
        // The show itself sets the check to 1. The later step to 2 comes from the caller, and only
        // hiding puts it back to 0.
        EXPECT_EQ(b.check(), 1);
        // The end of the touch that opened it raises the check; the bubble stays.
        b.setCheck(2);
        EXPECT_EQ(b.check(), 2);
        EXPECT_TRUE(b.visible());
        b.show(false, nullptr);
        EXPECT_FALSE(b.visible());
        EXPECT_EQ(b.check(), 0);
        // Shown without an object: it stays hidden.
        b.show(true, nullptr);
        // The previous hide matters here: the bubble is closed and a show without an object may
        // not open it.
        EXPECT_FALSE(b.visible());
    }
    // The info popup's check: set by the world view, cleared by its hide.
    api.CSNGPettoyInfoWnd.setOpenCheck(2);
    EXPECT_EQ(api.CSNGPettoyInfoWnd.getOpenCheck(), 2);
    // Hiding clears the check even though this popup was never shown in the test.
    api.CSNGPettoyInfoWnd.setShow_PettoyInfo(false, nullptr);
    EXPECT_EQ(api.CSNGPettoyInfoWnd.getOpenCheck(), 0);
}

TEST_F(PetToyPopupsTest, TheTipExplainsTimedToysApartAndCountsItsQuestKind)
{
    // The timed panel needs both a pet toy and a play time. Type 2 with 600 has it, type 2 with 0
    // does not, and type 73 with the same 600 does not either. The quest kind follows the type
    // alone: 99 for type 2, 98 for type 73 and none for type 5.
    struct Case {
        const char* what;
        int type, chargeTime;
        bool timedPanel;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"a pet toy with a play time", 2, 600, true, {99}},
        {"a pet toy without one", 2, 0, false, {99}},
        {"an attraction", 73, 600, false, {98}},
        {"another object", 5, 600, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list belongs to the fixture and keeps growing, so each case starts it empty.
        questKinds.clear();
        engine::RefPtr<PlacedObject> object(new PlacedObject(c.type, c.chargeTime));
        object->release();
        // The quest kind is reported by the show, once for each opening.
        tip()->fnSetShow(true, object.get());
        ASSERT_TRUE(tip()->isVisible());
        EXPECT_EQ(windowground::shownIn(tip(), VAZPetToyTip::kTimedToy), c.timedPanel);
        EXPECT_EQ(windowground::shownIn(tip(), VAZPetToyTip::kOther), !c.timedPanel);
        EXPECT_EQ(questKinds, c.kinds);
        // Any release hides it, the back key's too.
        EXPECT_EQ(tip()->EventPro(windowground::ended(VAZPetToyTip::kBack)), 1);
        EXPECT_FALSE(tip()->isVisible());
        EXPECT_EQ(tip()->getOpenCheck(), 0);
    }
}

TEST_F(PetToyPopupsTest, TheStatusButtonOpensTheTipAndOtherControlsAreNotTaken)
{
    engine::RefPtr<PlacedObject> toy(new PlacedObject(2, 600));
    toy->release();
    status()->fnSetShow(true, toy.get());
    ASSERT_TRUE(status()->isVisible());
    EXPECT_TRUE(windowground::shownIn(status(), VAZPetToyStatus::kToyButton));
    EXPECT_FALSE(windowground::shownIn(status(), VAZPetToyStatus::kHousePanel));
    // The result 0 leaves the event to others, and the bubble must stay as it was. The toy button
    // below gives 1.
    EXPECT_EQ(status()->EventPro(windowground::ended(VAZPetToyStatus::kHousePanel)), 0);
    EXPECT_TRUE(status()->isVisible());
    EXPECT_FALSE(tip()->isVisible());
    EXPECT_EQ(status()->EventPro(windowground::ended(VAZPetToyStatus::kToyButton)), 1);
    EXPECT_FALSE(status()->isVisible());
    // The button swaps one popup for the other: the bubble closes and the tip opens with its check
    // at 1, just as if it had been shown directly.
    EXPECT_TRUE(tip()->isVisible());
    EXPECT_EQ(tip()->getOpenCheck(), 1);
}

TEST_F(PetToyPopupsTest, TheHouseButtonOpensHelpPageTen)
{
    std::vector<int> pages;
    // Only calls that show the help are recorded, so a call that hides it would not disturb the
    // expected list.
    eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData.link([&](bool show, int page) {
        if (show)
            pages.push_back(page);
    });
    engine::RefPtr<CSNGCatOutObj> house(new CSNGCatOutObj());
    house->release();
    engine::RefPtr<CSNGOutObjectInfo> placed(new CSNGOutObjectInfo());
    placed->release();
    house->setVazObjInfo(placed.get());
    // This house has its placed info but no ObjData, unlike the one in the reward test; the bubble
    // has to show all the same.
    status()->fnPetMatchingObjShow(true, house.get());
    ASSERT_TRUE(status()->isVisible());
    EXPECT_EQ(status()->EventPro(windowground::ended(VAZPetToyStatus::kHouseButton)), 1);
    EXPECT_EQ(pages, std::vector<int>{10});
    EXPECT_FALSE(status()->isVisible());
    EXPECT_FALSE(tip()->isVisible());
}

TEST_F(PetToyPopupsTest, AMagicCafeBuffShowsItsEndMonthAndDay)
{
    engine::RefPtr<ObjData> row(new ObjData());
    row->release();
    row->setQScore(7);
    tagMAGICCAFEOBJBUFF buff;
    // The end date is one number with the year in front. Its last four digits, 0315, give month 3
    // and day 15, shown without the leading zero; the year is not shown.
    buff.nEndDate = 20240315;
    info()->setShow_MagicCafe(row.get(), &buff);
    ASSERT_TRUE(info()->isVisible());
    EXPECT_EQ(info()->getWindType(), 5);
    EXPECT_EQ(windowground::labelOf(info(), CSNGPettoyInfoWnd::kEndDate), "E394:3/15");
    // The test sets no rate, so the 50% comes from none of its own values, while the score below
    // is the 7 given to the row.
    EXPECT_EQ(windowground::labelOf(info(), CSNGPettoyInfoWnd::kRate), "50%");
    EXPECT_EQ(windowground::labelOf(info(), CSNGPettoyInfoWnd::kScore), "7");
    EXPECT_EQ(windowground::labelOf(info(), CSNGPettoyInfoWnd::kEndCaption), "T393");
    EXPECT_TRUE(windowground::shownIn(info(), CSNGPettoyInfoWnd::kMagicPanel));
    EXPECT_FALSE(windowground::shownIn(info(), CSNGPettoyInfoWnd::kExplain));
    // Without the buff the popup hides.
    info()->setShow_MagicCafe(row.get(), nullptr);
    // The popup was visible just before, so a missing buff has to close it and not merely keep it
    // from opening.
    EXPECT_FALSE(info()->isVisible());
}

TEST_F(PetToyPopupsTest, AnEndDateTextThatAsksForAWordIsNotFormatted)
{
    CZQLocalizaion::DeleteShareLocalizaion();
    // The text now has %s before %d. Formatting the month with it would read a number as a pointer
    // to characters, so the popup must notice the mismatch and leave the label empty.
    writeEnciphered("Data/Language_en.csv", "Index,Text\n394,Ends %s on %d\n");
    engine::RefPtr<ObjData> row(new ObjData());
    row->release();
    tagMAGICCAFEOBJBUFF buff;
    buff.nEndDate = 20240315;
    info()->setShow_MagicCafe(row.get(), &buff);
    // The bad text costs only the one label; the popup itself still opens.
    ASSERT_TRUE(info()->isVisible());
    EXPECT_EQ(windowground::labelOf(info(), CSNGPettoyInfoWnd::kEndDate), "");
}

TEST_F(PetToyPopupsTest, APetMatchingItemShowsOnlyItsExplanation)
{
    // Without a row there is nothing to explain, so the popup stays hidden. The same call with a
    // row then opens it.
    info()->setShow_PetMatchingObj(nullptr);
    EXPECT_FALSE(info()->isVisible());
    engine::RefPtr<ObjData> row(new ObjData());
    row->release();
    row->setExplain("Brings two pets together.");
    info()->setShow_PetMatchingObj(row.get());
    ASSERT_TRUE(info()->isVisible());
    EXPECT_EQ(windowground::labelOf(info(), CSNGPettoyInfoWnd::kExplain), "Brings two pets together.");
    EXPECT_FALSE(windowground::shownIn(info(), CSNGPettoyInfoWnd::kMagicPanel));
}

TEST(BubblePlacement, ABubblePastAnEdgeComesBackAndTheMapMovesByTheRest)
{
    // The wished corner p, the margin kept at the sides, the corner after clamping and the
    // distance cut off. In every case at plus overflow gives p again.
    struct Case {
        const char* what;
        engine::Point p;
        float sideMargin;
        engine::Point at, overflow;
    };
    // A bubble 100 x 50 on an 800 x 480 screen; its corner is its top-left. Windows kept 50
    // points from the sides have those sides move in; top and bottom stay.
    const Case cases[] = {
        {"inside", {300, 200}, 0, {300, 200}, {0, 0}},
        {"past the left edge", {-40, 200}, 0, {0, 200}, {-40, 0}},
        {"past the right edge", {730, 200}, 0, {700, 200}, {30, 0}},
        {"above the top", {300, 500}, 0, {300, 480}, {0, 20}},
        {"below the bottom", {300, 30}, 0, {300, 50}, {0, -20}},
        {"a corner", {-10, 490}, 0, {0, 480}, {-10, 10}},
        {"inside the margins", {50, 200}, 50, {50, 200}, {0, 0}},
        {"into the left margin", {20, 200}, 50, {50, 200}, {-30, 0}},
        {"into the right margin", {680, 200}, 50, {650, 200}, {30, 0}},
        {"below the bottom, with margins", {300, 30}, 50, {300, 50}, {0, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The y axis points up, so the bubble reaches from its corner down. At y 30 it would end
        // at 30 - 50 = -20, so it is lifted to 50 with an overflow of -20. At x 730 it would end
        // at 830, so it moves to 700 with 30 left over. With margins of 50 the largest x is 800 -
        // 50 - 100 = 650.
        const BubbleSpot spot = clampBubble(c.p, {100, 50}, {800, 480}, c.sideMargin);
        EXPECT_FLOAT_EQ(spot.at.x, c.at.x);
        EXPECT_FLOAT_EQ(spot.at.y, c.at.y);
        EXPECT_FLOAT_EQ(spot.overflow.x, c.overflow.x);
        EXPECT_FLOAT_EQ(spot.overflow.y, c.overflow.y);
    }
}

TEST_F(PetToyPopupsTest, WithoutAWorldViewABubbleStaysWhereItWas)
{
    engine::RefPtr<PlacedObject> toy(new PlacedObject(2, 600));
    toy->release();
    // The bubble is hidden before it is moved, so the show that follows is a fresh one and would
    // place it anew if it could.
    status()->fnSetShow(false, nullptr);
    status()->setPosition({123, 321});
    status()->fnSetShow(true, toy.get());
    ASSERT_TRUE(status()->isVisible());
    // Both coordinates must be exactly those set before the show; with no world view to place it
    // by, the bubble is opened but not moved.
    EXPECT_FLOAT_EQ(status()->getPositionX(), 123);
    EXPECT_FLOAT_EQ(status()->getPositionY(), 321);
}

} // namespace
