// The timer gauge's further kinds and rules: the pet matching house's cool time (its name by skin,
// time, price, progress and finish-now), a finished build's effect box, the reversed numbers of
// the Persian countdown; against the local game server.
#include <algorithm>
#include <functional>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "hud/ShortageFixture.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/OutsideLayers.h"
#include "quests/QuestsApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using namespace shortagetest;
using ordertest::kCafe;
using ordertest::kNow;

using G = CSNGBuildGageWnd;

// Puts one built matching house of type 79 into the view, with half of its hour's rest left and
// 1000 coupons at hand. The tests change coolLeft, houseRow or info and then show or tick the
// gauge again, so they rely on the house keeping these same objects.
class HouseGaugeTest : public TimerGaugeTest {
protected:
    void SetUp() override
    {
        TimerGaugeTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the house would be built on a half-made fixture.
        if (HasFatalFailure())
            return;
        auto& house = outsideApi().VAZCatOut_PetMatchingHouse;
        // The lambda reads coolLeft at the moment of the call, so a test moves the clock by
        // assigning the member, with no new link.
        house.fnCoolTime.link([this](engine::Node*) { return coolLeft; });
        house.create_pet_order_with_coupon.link([this](engine::Node* h) { couponOrders.push_back(h); });
        // The house's row: an hour's rest; a skin row of group 80.
        houseRow = engine::RefPtr<ObjData>(new ObjData());
        // The RefPtr holds its own reference, so this gives up the one from new and leaves the
        // RefPtr as owner. The other objects made here follow the same pattern.
        houseRow->release();
        houseRow->setType(79);
        houseRow->setName("Matching house");
        houseRow->setChargeTime(3600);
        info = engine::RefPtr<CSNGOutObjectInfo>(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(8100);
        info->setObjType(79);
        // True stands for a finished house: finish-now then ends its rest. With false the same
        // press completes the construction.
        info->setisBuilding(true);
        house_ = engine::RefPtr<CSNGCatOutObj>(new CSNGCatOutObj());
        house_->release();
        house_->setVazObjInfo(info.get());
        house_->setVazObjData(houseRow.get());
        // The house needs a parent: the gauge's place is worked out through it, and a house taken
        // off its parent ends the gauge.
        view->addChild(house_.get());
        accept = true;
        coupons = 1000;
    }
    void TearDown() override
    {
        // house_ is still null when SetUp stopped early, yet TearDown runs all the same.
        if (house_)
            house_->removeFromParentAndCleanup(true);
        house_ = nullptr;
        TimerGaugeTest::TearDown();
    }
    std::string timeText() const { return windowground::labelOf(gauge(), G::kTime); }

    long long coolLeft = 1800;
    std::vector<engine::Node*> couponOrders;
    engine::RefPtr<ObjData> houseRow;
    engine::RefPtr<CSNGOutObjectInfo> info;
    engine::RefPtr<CSNGCatOutObj> house_;
};

TEST_F(HouseGaugeTest, TheCoolTimeShowsItsRestPriceAndProgressAndEndsAtZero)
{
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    ASSERT_TRUE(gauge()->isVisible());
    EXPECT_EQ(gauge()->getKind(), G::Kind::PetMatching);
    EXPECT_EQ(windowground::labelOf(gauge(), G::kName), "Matching house");
    EXPECT_EQ(timeText(), "30 min 0 s");
    // Progress is the part of the rest already gone: (3600 - 1800) / 3600 = 50 percent.
    EXPECT_FLOAT_EQ(gauge()->getProgressPercent(), 50.0f);
    EXPECT_EQ(gauge()->getPrice(), CZQObjectTables::getObjTables()->getNeedRibbonAtOrderTime(1800));
    EXPECT_GT(gauge()->getPrice(), 0);
    // It hangs a gauge height lower than the other kinds, then 25 higher.
    const engine::Point at = house_->getParent()->convertToWorldSpace(house_->getPosition());
    // The house's position is in its parent's space, so the parent has to convert it before it can
    // be compared with the gauge's.
    EXPECT_FLOAT_EQ(gauge()->getPositionY(), at.y + gauge()->getContentSize().height + 25);

    coolLeft = 90;
    // A tick of zero seconds passes no time itself; the gauge asks for the cool time again and
    // finds 90, which gives (3600 - 90) / 3600 = 97.5 percent.
    gauge()->tick(0);
    EXPECT_EQ(timeText(), "1 min 30 s");
    EXPECT_FLOAT_EQ(gauge()->getProgressPercent(), 97.5f);

    // Over (the house reports a past end as negative): hidden.
    coolLeft = -5;
    gauge()->tick(0);
    EXPECT_FALSE(gauge()->isVisible());
}

TEST_F(HouseGaugeTest, AHouseWithoutACoolTimeInItsRowIsRestedAndAGoneHouseEndsTheGauge)
{
    // coolLeft is still 1800 here, so it is the row's zero, the divisor of the progress, that
    // keeps the gauge hidden.
    houseRow->setChargeTime(0);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    EXPECT_FALSE(gauge()->isVisible()) << "no division by a zero rest";

    houseRow->setChargeTime(3600);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    ASSERT_TRUE(gauge()->isVisible());
    // house_ still holds a reference, so the object lives on; the tick has to notice the lost
    // parent, not a destroyed house.
    house_->removeFromParent();
    gauge()->tick(0);
    EXPECT_FALSE(gauge()->isVisible());
}

TEST_F(HouseGaugeTest, AHouseInASkinIsNamedByTheSkin)
{
    // The table's skin 2 of group 80.
    const ObjData* skin = objectTable->FindObjData(80, 2, 0);
    ASSERT_NE(skin, nullptr);
    // With an empty skin name the comparison below could pass on a blank label.
    ASSERT_FALSE(skin->getName().empty());
    // The sprite frame is the skin's number, the same 2 that was looked up in the table above.
    info->setObjSpriteFrame(2);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    EXPECT_EQ(windowground::labelOf(gauge(), G::kName), skin->getName());
    // Skin 0 is the house's own look.
    info->setObjSpriteFrame(0);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    EXPECT_EQ(windowground::labelOf(gauge(), G::kName), "Matching house");
}

TEST_F(HouseGaugeTest, FinishNowOfABuiltHouseEndsTheRestForCouponsAndOfAnUnbuiltOneCompletesIt)
{
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    gauge()->EventPro(windowground::ended(G::kFinish, 1));
    ASSERT_EQ(charges.size(), 1u);
    // The pair is the prompt's kind, 7 for finish-now, and the price asked.
    EXPECT_EQ(charges[0], (std::pair<int, int>{7, gauge()->getPrice()}));
    EXPECT_EQ(couponOrders, std::vector<engine::Node*>{house_.get()});
    // Pending work is let through first, so that the zero count below does not merely come too
    // early for a late command.
    settle();
    EXPECT_EQ(sent("outcafe_objs/complete_system_obj_with_ribbon"), 0u);

    // An unbuilt house finishes its construction instead.
    info->setisBuilding(false);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    gauge()->EventPro(windowground::ended(G::kFinish, 1));
    ASSERT_TRUE(answered("outcafe_objs/complete_system_obj_with_ribbon", 1));
    // 8100 is the house's id from SetUp.
    EXPECT_EQ(lastP("outcafe_objs/complete_system_obj_with_ribbon"), "1001,8100");
    // Still the one order from the first press: the unbuilt house did not take the coupon road as
    // well.
    EXPECT_EQ(couponOrders.size(), 1u);
}

TEST_F(HouseGaugeTest, WhileLockedTheHouseGaugeNeitherShowsNorHides)
{
    gauge()->setUILock(true);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    EXPECT_FALSE(gauge()->isVisible());
    gauge()->setUILock(false);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, house_.get());
    // The lock is set after the gauge is up, so this half tests that a hide request is ignored, as
    // the first half did for a show request.
    gauge()->setUILock(true);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(false, nullptr);
    EXPECT_TRUE(gauge()->isVisible());
}

TEST_F(TimerGaugeTest, ABuildThatPassesItsTimeHidesAndItsBoxShowsTheFinishedFrame)
{
    // The pack is read before SetObjEffect, which needs the box's sprite from it.
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    machine->getObjData()->setWorkspaceX(2);
    machine->getObjData()->setWorkspaceY(2);
    machine->SetObjEffect(12);
    ASSERT_NE(machine->getEffectBox(), nullptr) << "the build's box (delivery_box22.spr)";
    // The arguments are the build's length and the seconds already gone: 300 of 600 leaves half,
    // while 601 further down is one second past the end.
    building(600, 300);
    gauge()->ShowBuildGage(machine.get(), "", true);
    ASSERT_TRUE(gauge()->isVisible());
    EXPECT_EQ(machine->getEffectBox()->getCurFrame(), 0);
    building(600, 601);
    gauge()->tick(0);
    EXPECT_FALSE(gauge()->isVisible());
    EXPECT_EQ(machine->getEffectBox()->getCurFrame(), 1);
}

// An accepted finish-now with enough coupons sends the command of what the gauge is over; the
// pet toy's also closes its status bubble.
TEST_F(TimerGaugeTest, FinishNowAcceptedSendsTheCommandOfTheObjectsKind)
{
    accept = true;
    coupons = 1000;
    std::vector<bool> statusShows;
    hudApi().VAZPetToyStatus.fnSetShow.link([&statusShows](bool show, engine::Node*) { statusShows.push_back(show); });
    // The expansion: half of an hour's work left.
    appApi().CZQGameLayer.getCountDownExpentTime.link([] { return 1800; });
    appApi().CZQGameLayer.getNeedExpentTime.link([] { return 3600; });
    engine::RefPtr<CSNGCatInnerObj> toy(new CSNGCatInnerObj());
    toy->release();
    engine::RefPtr<CSNGObjectInfo> toyInfo(new CSNGObjectInfo());
    toyInfo->release();
    toyInfo->setObjsId(501);
    toyInfo->setObjType(2);
    toyInfo->setObjSubType(1);
    toy->CreateInnerObj(toyInfo.get());
    // The toy's time ends 200 seconds after the test's clock, so it counts as in use and has a
    // price to finish.
    toyInfo->setGoAttrTime(static_cast<int32_t>(kNow + 200));
    layer0->AddObject(toy.get());

    // showGauge is a function because the cases share one machine: its type and times must be set
    // when the case runs, not when the table is built.
    struct Case {
        const char* what;
        std::function<void()> showGauge;
        std::string command;
        std::string params;
        bool statusClosed;
    };
    const Case cases[] = {
        {"a pet toy in use", [&] { gauge()->ShowPetToyGage(toy.get(), true); }, "pettoy/go_pettoy_objs_with_ribbon",
         "1001,501", true},
        {"the expansion site",
         [&] {
             // The server's side of the running expansion the client counts down.
             server.queueAnswer("cafe/complete_expand_cafe_map_with_ribbon",
                                "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
             machine->getObjInfo()->setObjType(53);
             gauge()->ShowExpentGage(machine.get(), true);
         },
         "cafe/complete_expand_cafe_map_with_ribbon", "1001", false},
        {"a build",
         [&] {
             // Undoes the type 53 that the expansion case left on the same machine; otherwise it
             // would still pass for the expansion site.
             machine->getObjInfo()->setObjType(4);
             building(3600, 60);
             gauge()->ShowBuildGage(machine.get(), "", true);
         },
         "incafe_objs/complete_system_obj_with_ribbon", "1001,500", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        statusShows.clear();
        c.showGauge();
        ASSERT_TRUE(gauge()->isVisible());
        // Read before the press, since the accepted command hides the gauge.
        const int price = gauge()->getPrice();
        EXPECT_GT(price, 0);
        gauge()->EventPro(windowground::ended(G::kFinish, 1));
        ASSERT_FALSE(charges.empty());
        // charges is not cleared between cases, unlike statusShows, so the newest entry is the one
        // to compare.
        EXPECT_EQ(charges.back(), (std::pair<int, int>{7, price}));
        ASSERT_TRUE(answered(c.command, 1));
        EXPECT_EQ(lastP(c.command), c.params);
        EXPECT_FALSE(gauge()->isVisible());
        // The toy's case expects exactly one call, with false; the other two expect that the
        // bubble is not touched at all.
        EXPECT_EQ(statusShows, c.statusClosed ? std::vector<bool>{false} : std::vector<bool>{});
    }
    // One command each: nothing went to another object's road.
    EXPECT_EQ(sent("incafe_objs/complete_system_obj_with_ribbon"), 1u);
    EXPECT_EQ(sent("pettoy/go_pettoy_objs_with_ribbon"), 1u);
    EXPECT_EQ(sent("cafe/complete_expand_cafe_map_with_ribbon"), 1u);
    // The toy was put on the layer by this test, so it is taken off again by its id.
    layer0->removeObject(501);
}

// A prompt closed without accepting leaves the objects pending: the next press checks the coupons
// first, and on a construction site with too few it locks the gauge and moves the tutorial on.
TEST_F(TimerGaugeTest, ASecondPressWithTooFewCouponsOnASiteLocksAndAdvancesTheTutorial)
{
    std::vector<engine::Node*> scenario;
    questsApi().CSNGNew_QuestMgr.setNextScenario.link([&scenario](engine::Node* n) { scenario.push_back(n); });
    appApi().CZQGameLayer.getCountDownExpentTime.link([] { return 1800; });
    appApi().CZQGameLayer.getNeedExpentTime.link([] { return 3600; });
    engine::RefPtr<engine::Node> pointer(new engine::Node());
    pointer->release();
    // 201 is the child's tag. The test expects this very node to be handed to setNextScenario at
    // the end.
    machine->addChild(pointer.get(), 0, 201);
    machine->getObjInfo()->setObjType(53);
    gauge()->ShowExpentGage(machine.get(), true);
    // The first press has coupons enough, so the prompt does open; refusing it leaves the gauge
    // unlocked and the objects pending for the second press.
    accept = false;
    coupons = 1000;
    gauge()->EventPro(windowground::ended(G::kFinish, 1));
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_FALSE(gauge()->getUILock());
    coupons = 0;
    gauge()->EventPro(windowground::ended(G::kFinish, 1));
    // Only the offer to buy coupons opens; the finish-now prompt (kind 7) does not open again.
    EXPECT_EQ(std::count_if(charges.begin(), charges.end(), [](const auto& c) { return c.first == 7; }), 1);
    EXPECT_TRUE(gauge()->getUILock());
    // One entry proves that the tutorial moved on once, at the second press, and with the tagged
    // child as its argument.
    EXPECT_EQ(scenario, std::vector<engine::Node*>{pointer.get()});
    settle();
    EXPECT_EQ(sent("cafe/complete_expand_cafe_map_with_ribbon"), 0u);
}

TEST_F(TimerGaugeTest, InPersianTheTwoNumbersOfTheCountdownSwap)
{
    useTexts("4,%d h %d min\n");
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_fa");
    // Dropping the shared instance makes the next use build it anew under the language just set.
    CZQLocalizaion::DeleteShareLocalizaion();
    // 1 h 5 min left: 5 first, then 1.
    building(7200, 7200 - 3900);
    gauge()->ShowBuildGage(machine.get(), "", true);
    // The words of the format keep their places and the numbers alone trade theirs, so 1 h 5 min
    // reads as 5 h 1 min.
    EXPECT_EQ(windowground::labelOf(gauge(), G::kTime), "5 h 1 min");
    // The settings store is shared by the whole process, so the language goes back to English for
    // the tests that follow.
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
    CZQLocalizaion::DeleteShareLocalizaion();
}

// In Persian the price label shows Persian digits: the prompt gets the price as a number.
TEST_F(TimerGaugeTest, InPersianFinishNowAsksThePriceNotTheLabelsDigits)
{
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_fa");
    CZQLocalizaion::DeleteShareLocalizaion();
    accept = true;
    coupons = 1000;
    building(3600, 60);
    gauge()->ShowBuildGage(machine.get(), "", true);
    const int price = gauge()->getPrice();
    ASSERT_GT(price, 0);
    CZQLabelTTFWnd* label = gauge()->label(G::kPrice);
    ASSERT_TRUE(label && label->getLabelTTF());
    // If label and number read the same, the check of the charge below could not tell which of
    // them the prompt was given.
    ASSERT_NE(label->getLabelTTF()->getString(), std::to_string(price)) << "the label's digits are Persian";
    gauge()->EventPro(windowground::ended(G::kFinish, 1));
    // Comparing the whole list also proves that the press opened a single prompt.
    EXPECT_EQ(charges, (std::vector<std::pair<int, int>>{{7, price}}));
    EXPECT_TRUE(answered("incafe_objs/complete_system_obj_with_ribbon", 1));
    engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
    CZQLocalizaion::DeleteShareLocalizaion();
}

} // namespace
