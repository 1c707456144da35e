// The overlays of an interior object: one status effect at a time with its holders, the favour
// colour of an object's wear, the repair look of a system building from the player's timers, the
// truck garage's count, the billboard picture and the effect's outline going with its object.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "CafeFixture.h"
#include "ui/CZQWndControler.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQOutLine.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "outside/OutsideApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "world/WorldApi.h"

namespace {

using cafetest::CafeTest;
using cafetest::Row;

// Rows of this test: system buildings repaired in 60 s (subtype 5 from level 10), the garden in
// 1800 s from level 15, a timed pet toy living 2 days, the mailbox, the billboard and the stand.
struct Extra {
    int type, subtype;
    int buildTime;
    int reqLevel;
    int maxQueue;
};
constexpr Extra kExtras[] = {
    {42, 5, 60, 10, 0}, {42, 13, 60, 0, 0}, {42, 3, 60, 0, 0}, {42, 1, 60, 0, 0},
    {56, 1, 1800, 15, 0}, {2, 1, 0, 0, 2},
};

std::string rowsCsv()
{
    std::string csv = cafetest::kHeader;
    for (Row r : cafetest::sampleRows()) {
        int reqLevel = 0;
        int maxQueue = 0;
        for (const Extra& e : kExtras)
            if (e.type == r.type && e.subtype == r.subtype) {
                r.buildTime = e.buildTime;
                reqLevel = e.reqLevel;
                maxQueue = e.maxQueue;
            }
        if (r.type == 2)
            r.chargeTime = 60;
        std::string line = cafetest::csvRow(r);
        // Cells 15 (reqlevel) and 43 (MaxQueue) are not in the shared row.
        std::vector<std::string> cells;
        std::size_t from = 0;
        line.resize(line.size() - 2);
        for (std::size_t at; (at = line.find(',', from)) != std::string::npos; from = at + 1)
            cells.push_back(line.substr(from, at - from));
        cells.push_back(line.substr(from));
        cells[15] = std::to_string(reqLevel);
        cells[43] = std::to_string(maxQueue);
        line.clear();
        for (std::size_t i = 0; i < cells.size(); ++i)
            line += (i ? "," : "") + cells[i];
        csv += line + "\r\n";
    }
    csv += cafetest::csvRow({"Mailbox", 20, 1, 1, 0});
    return csv;
}

std::string lookOf(const engine::Node* node)
{
    std::string look;
    if (node)
        node->describe(look);
    return look;
}

class EffectTest : public CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        writeResource("Data/ObjectData.csv", cafetest::enciphered(rowsCsv()));
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        // The game layer keeps the registry of packed scripts and reads both packs at start.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        registry->release();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);

        user = CSNGUser::create();
        auto* record = new UserData();
        record->setLevel(20);
        user->setUserData(record);
        record->release();
        CSNGDeliveryMgr::resetDeleiveryMgr();
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
        appApi().CZQGameLayer.getisFriendMap.link([this] { return visiting; });
        worldApi().VAZPanZoomLayer.getSelectObject.link([this] { return picked.get(); });
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
    }
    void TearDown() override
    {
        CSNGDeliveryMgr::resetDeleiveryMgr();
        registry = nullptr;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        CafeTest::TearDown();
    }

    engine::RefPtr<CSNGCatInnerObj> make(int type, int subtype = 1, uint32_t buildTime = 0)
    {
        return cafetest::boundObject(type, subtype, 0, buildTime);
    }
    // An object standing on the shown cafe's layer 0.
    CSNGCatInnerObj* place(int id, int type, int subtype)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(static_cast<uint32_t>(id));
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setMapPos({static_cast<float>(id % 10), 2});
        EXPECT_TRUE(manager()->CreateObject(info.get()));
        return manager()->getInnerObj_atId(id);
    }
    UserData* record() const { return user->getUserData(); }

    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<engine::Node> picked;
    bool visiting = false;
};

// --- status effects --------------------------------------------------------------------------

// Each id builds its holder from its own script; ids that only clear leave every holder empty.
TEST_F(EffectTest, EachStatusEffectFillsItsHolderFromItsScript)
{
    enum Holder { None, Effect, Box, Spoil, Garden, Update, PetMatch, Redesign };
    const struct {
        int id;
        Holder holder;
        const char* script;
    } cases[] = {
        {1, Effect, "pet_match_pet"},      {5, Effect, "balloon_c"},          {11, Effect, "mailbox_alarm"},
        {12, Box, "delivery_box21"},       {14, Effect, "pettoy_arrow"},      {15, Box, "Indicator"},
        {16, Effect, "eff_album"},         {19, Spoil, "eff_petbasket"},      {20, Effect, "object_complete"},
        {27, Garden, "Indicator"},         {30, Effect, "mailbox_alarm"},     {31, Effect, "drop_icon"},
        {32, Redesign, "Indicator_mission"}, {34, Update, "errand_bubble"},   {35, PetMatch, "pet_match_pet"},
        {2, None, nullptr},  {3, None, nullptr},  {4, None, nullptr},  {7, None, nullptr},  {8, None, nullptr},
        {9, None, nullptr},  {10, None, nullptr}, {13, None, nullptr}, {37, None, nullptr}, {120, None, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The counter's row (2 x 1 tiles) names the construction box.
        auto o = make(4);
        o->SetObjEffect(c.id);
        const CZQBaseSprite* held[] = {nullptr, o->getEffect(), o->getEffectBox(), o->getSpoil(), o->getEffectGarden(),
                                       o->getEffectUpdate(), o->getPetMatchEffect(), o->getRedesignEffect()};
        for (int h = Effect; h <= Redesign; ++h) {
            SCOPED_TRACE(h);
            ASSERT_EQ(held[h] != nullptr, h == c.holder);
        }
        if (c.holder == None)
            continue;
        EXPECT_EQ(held[c.holder]->getParent(), o.get());
        EXPECT_NE(lookOf(held[c.holder]).find(c.script), std::string::npos) << lookOf(held[c.holder]);
    }
}

// One status effect at a time: the next id takes the old overlay out of the object with its
// children, the replacing holders swap their sprite, and the removal ids empty theirs.
TEST_F(EffectTest, TheNextEffectTakesTheOldOneAwayAndReplacingHoldersSwap)
{
    auto o = make(4);
    o->SetObjEffect(5);
    engine::RefPtr<CZQBaseSprite> balloon(o->getEffect());
    ASSERT_TRUE(balloon);
    ASSERT_EQ(balloon->getChildrenCount(), 1u) << "the bus help inside the balloon";

    o->SetObjEffect(12);
    EXPECT_EQ(o->getEffect(), nullptr);
    EXPECT_EQ(balloon->getParent(), nullptr);
    EXPECT_EQ(balloon->getChildrenCount(), 0u);
    engine::RefPtr<CZQBaseSprite> firstBox(o->getEffectBox());
    ASSERT_TRUE(firstBox);
    o->SetObjEffect(12);
    EXPECT_EQ(firstBox->getParent(), nullptr);
    ASSERT_NE(o->getEffectBox(), nullptr);
    EXPECT_NE(o->getEffectBox(), firstBox.get());
    EXPECT_EQ(o->getEffectBox()->getParent(), o.get());

    // The setting ids of the other holders leave the box alone.
    o->SetObjEffect(35);
    o->SetObjEffect(32);
    EXPECT_NE(o->getEffectBox(), nullptr);
    const struct {
        int id;
        CZQBaseSprite* (CSNGCatInnerObj::*holder)() const;
    } removals[] = {
        {36, &CSNGCatInnerObj::getPetMatchEffect},
        {33, &CSNGCatInnerObj::getRedesignEffect},
    };
    for (const auto& r : removals) {
        SCOPED_TRACE(r.id);
        engine::RefPtr<CZQBaseSprite> held((o.get()->*r.holder)());
        ASSERT_TRUE(held);
        o->SetObjEffect(r.id);
        EXPECT_EQ((o.get()->*r.holder)(), nullptr);
        EXPECT_EQ(held->getParent(), nullptr);
    }
    // 29 and 0 take the favour mark away; nothing wears without the upgrade data, and an object
    // that can still take a favour shows the purple mark.
    socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return 1; });
    for (int id : {29, 0}) {
        SCOPED_TRACE(id);
        o->SetObjEffect(28);
        engine::RefPtr<CZQBaseSprite> mark(o->getEffectFavorIng());
        ASSERT_TRUE(mark);
        o->SetObjEffect(id);
        EXPECT_EQ(o->getEffectFavorIng(), nullptr);
        EXPECT_EQ(mark->getParent(), nullptr);
    }
}

// On the own cafe the status effect hides while an object is picked up for moving; the event
// marks keep their own visibility, and a friend's cafe keeps each case's own rule.
TEST_F(EffectTest, StatusEffectsHideWhileAnObjectIsPickedUp)
{
    eventsApi().CSNGEventMgr.getisEventCheck.link([] { return true; });
    eventsApi().CSNGEventMgr.getisEventCheck2.link([] { return true; });
    const struct {
        const char* what;
        int id;
        bool visiting, moving;
        bool visible;
    } cases[] = {
        {"own cafe, nothing picked", 14, false, false, true},
        {"own cafe, an object picked", 14, false, true, false},
        {"created hidden, shown on the own cafe", 1, false, false, true},
        {"created hidden, stays so on a friend's cafe", 1, true, false, false},
        {"the mailbox alarm shows on a friend's cafe", 11, true, true, true},
        {"the event mark keeps its look while moving", 17, false, true, true},
        {"the second event mark too", 18, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        visiting = c.visiting;
        picked = c.moving ? engine::RefPtr<engine::Node>(engine::Node::create()) : nullptr;
        auto o = make(4);
        o->SetObjEffect(c.id);
        ASSERT_NE(o->getEffect(), nullptr);
        EXPECT_EQ(o->getEffect()->isVisible(), c.visible);
    }
    // Without a running event the marks are not made.
    picked = nullptr;
    visiting = false;
    eventsApi().CSNGEventMgr.getisEventCheck.link([] { return false; });
    eventsApi().CSNGEventMgr.getisEventCheck2.link([] { return false; });
    auto o = make(4);
    for (int id : {17, 18}) {
        o->SetObjEffect(id);
        EXPECT_EQ(o->getEffect(), nullptr) << id;
    }
}

// The ready mark of a pet toy: none on a friend's cafe (the flag stays as it was) nor for an
// expired toy; otherwise the icon carries the bubble and the flag is set.
TEST_F(EffectTest, ThePetToyReadyMarkNeedsTheOwnCafeAndALivingToy)
{
    const uint32_t now = testsupport::kServedClock;
    const struct {
        const char* what;
        bool visiting;
        uint32_t bought;  // the toy's row lives two days
        bool shown;
    } cases[] = {
        {"own cafe, bought today", false, now - 100, true},
        {"own cafe, at the last second of its life", false, now - 2 * 86400, true},
        {"own cafe, expired", false, now - 2 * 86400 - 1, false},
        {"a friend's cafe", true, now - 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        visiting = c.visiting;
        auto o = make(2, 1, c.bought);
        o->SetObjEffect(31);
        ASSERT_EQ(o->getEffect() != nullptr, c.shown);
        EXPECT_EQ(o->getErrandBubble(), c.shown);
        if (c.shown) {
            EXPECT_NE(lookOf(o->getEffect()->getChildren().at(0)).find("errand_bubble"), std::string::npos);
        }
    }
    // A pet-toy arrow only for a toy no pet holds.
    auto toy = make(2, 1, now);
    toy->getObjInfo()->setCropObjId(5);
    visiting = false;
    toy->SetObjEffect(14);
    EXPECT_EQ(toy->getEffect(), nullptr);
}

// Status effect 28: the colour of the wear left, with a maximum of 100.
TEST_F(EffectTest, TheFavourColourFollowsTheWearLeft)
{
    int wear = 0;
    int favour = 0;
    outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax.link([](int) { return 100; });
    outsideApi().ZQUpgradeObjectData.fnDurabilityValue.link([&wear](engine::Node*, int) { return wear; });
    socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([&favour](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return favour; });
    const struct {
        int wear;
        int favour;
        const char* script;  // null: no mark
    } cases[] = {
        {20, 0, "eff_favor_green"},  {39, 0, "eff_favor_green"},  {40, 0, "eff_favor_yellow"},
        {50, 0, "eff_favor_yellow"}, {79, 0, "eff_favor_yellow"}, {80, 0, "eff_favor_red"},
        {85, 0, "eff_favor_red"},    {100, 0, "eff_favor_red"},   {9, 1, "eff_favor_purple"},
        {5, 1, "eff_favor_purple"},  {5, 0, nullptr},             {101, 1, "eff_favor_purple"},
        {101, 2, nullptr},
    };
    auto o = make(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wear);
        wear = c.wear;
        favour = c.favour;
        o->SetObjEffect(28);
        ASSERT_EQ(o->getEffectFavorIng() != nullptr, c.script != nullptr);
        if (c.script) {
            EXPECT_NE(lookOf(o->getEffectFavorIng()).find(c.script), std::string::npos) << lookOf(o->getEffectFavorIng());
        }
    }
    // A maximum near the int range does not wrap: nothing worn is past the green band.
    outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax.link([](int) { return std::numeric_limits<int>::max(); });
    wear = 0;
    favour = 0;
    o->SetObjEffect(28);
    EXPECT_EQ(o->getEffectFavorIng(), nullptr);
    wear = std::numeric_limits<int>::max() / 2;
    o->SetObjEffect(28);
    ASSERT_NE(o->getEffectFavorIng(), nullptr);
    EXPECT_NE(lookOf(o->getEffectFavorIng()).find("eff_favor_yellow"), std::string::npos);
}

// --- repair look -----------------------------------------------------------------------------

// The magic cafe (subtype 5, 60 s, from level 10) from the player's magic timer.
TEST_F(EffectTest, TheRepairLookComesFromThePlayersFacilityTimer)
{
    const uint32_t now = testsupport::kServedClock;
    const struct {
        const char* what;
        uint32_t timer;
        int level;
        int state;
        int frame;  // the before-look's; -1 none
        bool builder;
    } cases[] = {
        {"never repaired", 0, 20, CSNGCatInnerObj::kRepairLocked, 0, false},
        {"working", 1, 20, CSNGCatInnerObj::kRepairWorking, -1, false},
        {"repair started 10 s ago", now - 10, 20, CSNGCatInnerObj::kRepairing, 1, true},
        {"repair started ahead of the clock", now + 50, 20, CSNGCatInnerObj::kRepairing, 1, true},
        {"repair time over", now - 60, 20, CSNGCatInnerObj::kRepaired, 2, false},
        {"long repaired", now - 6000, 20, CSNGCatInnerObj::kRepaired, 2, false},
        {"locked by level even while working", 1, 9, CSNGCatInnerObj::kRepairLocked, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        record()->setMagicTime(c.timer);
        record()->setLevel(static_cast<uint16_t>(c.level));
        auto o = make(42, 5);
        o->setRepair_Effect(false);
        EXPECT_EQ(o->getRepairState(), c.state);
        EXPECT_EQ(o->getObjInfo()->getBuildTime(), c.timer) << "the record takes the player's timer";
        const auto* before = dynamic_cast<CZQBaseSprite*>(o->getChildByTag(CSNGCatInnerObj::kTagBeforeLook));
        ASSERT_EQ(before != nullptr, c.frame >= 0);
        EXPECT_EQ(o->getOpacity(), c.frame < 0 ? 255 : 0) << "the building itself shows only while working";
        if (before) {
            EXPECT_EQ(before->getOpacity(), 255);
            EXPECT_NE(lookOf(before).find("magiccafe_before"), std::string::npos);
            EXPECT_EQ(before->getCurFrame(), c.frame);
            EXPECT_EQ(before->getPosition().x, o->getContentSize().width / 2 + 5);
        }
        const bool repairing = c.state == CSNGCatInnerObj::kRepairing;
        const engine::Node* builder = o->getChildByTag(CSNGCatInnerObj::kTagBuilder);
        ASSERT_EQ(builder != nullptr, c.builder);
        if (builder) {
            const engine::Size bs = before->getContentSize();
            EXPECT_FLOAT_EQ(builder->getPosition().x, 0.25f * bs.width);
            EXPECT_FLOAT_EQ(builder->getPosition().y, 0.1f * bs.height - 30);
        }
        EXPECT_EQ(o->isUnderConstruction(), repairing);
        EXPECT_EQ(o->isUpdateScheduled(), repairing);
    }
}

// The repair runs out: the same building looks repaired, and the builder leaves.
TEST_F(EffectTest, ARepairRunningOutShowsTheRepairedLookWithoutTheBuilder)
{
    const uint32_t now = testsupport::kServedClock;
    record()->setMagicTime(now - 10);
    auto o = make(42, 5);
    o->setRepair_Effect(false);
    ASSERT_NE(o->getChildByTag(CSNGCatInnerObj::kTagBuilder), nullptr);
    CZQTimer::getShareLocalizaion()->ServerTime = now + 50;
    o->setRepair_Effect(false);
    EXPECT_EQ(o->getRepairState(), CSNGCatInnerObj::kRepaired);
    EXPECT_EQ(o->getChildByTag(CSNGCatInnerObj::kTagBuilder), nullptr);
    const auto* before = dynamic_cast<CZQBaseSprite*>(o->getChildByTag(CSNGCatInnerObj::kTagBeforeLook));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getCurFrame(), 2);
    EXPECT_FALSE(o->isUpdateScheduled());
    // Opened: the before-look goes, and the finishing burst shows the building again once it
    // is nearly over (0.6 s of frames, less 0.4 s).
    engine::Director::reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    scene->addChild(o.get());
    record()->setMagicTime(1);
    o->setRepair_Effect(true);
    EXPECT_EQ(o->getChildByTag(CSNGCatInnerObj::kTagBeforeLook), nullptr);
    EXPECT_EQ(o->getOpacity(), 0);
    for (int i = 0; i < 6; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(o->getOpacity(), 0);
    for (int i = 0; i < 4; ++i)
        engine::Director::instance().mainLoop(0.025f);
    EXPECT_EQ(o->getOpacity(), 255);
    scene->removeAllChildren();
}

// Which timer a building reads, and which rows have no repair look at all.
TEST_F(EffectTest, EachFacilityReadsItsOwnTimer)
{
    const uint32_t now = testsupport::kServedClock;
    record()->setMagicTime(1);
    record()->setDressShopTime(now - 10);
    record()->setSecretGardenTime(0);
    auto dressShop = make(42, 13);
    dressShop->setRepair_Effect(false);
    EXPECT_EQ(dressShop->getRepairState(), CSNGCatInnerObj::kRepairing);
    // The garden is locked below its level 15 whatever its timer.
    record()->setLevel(14);
    record()->setSecretGardenTime(1);
    auto garden = make(56);
    garden->setRepair_Effect(false);
    EXPECT_EQ(garden->getRepairState(), CSNGCatInnerObj::kRepairLocked);
    EXPECT_NE(lookOf(garden->getChildByTag(CSNGCatInnerObj::kTagBeforeLook)).find("secretgarden_before"),
              std::string::npos);
    // A subtype without a timer works; a row that builds in 0 s has no repair look.
    auto other = make(42, 3);
    other->setRepair_Effect(false);
    EXPECT_EQ(other->getRepairState(), CSNGCatInnerObj::kRepairWorking);
    EXPECT_EQ(other->getObjInfo()->getBuildTime(), 1u);
    auto bus = make(42, 2);
    bus->setRepair_Effect(false);
    EXPECT_EQ(bus->getRepairState(), -1);
}

// A repaired building lowers the guide focus only when it stands above its step.
TEST_F(EffectTest, ARepairedBuildingLowersTheGuideFocus)
{
    int focus = 21;
    appApi().CZQGameLayer.getFocusIndex.link([&focus] { return focus; });
    appApi().CZQGameLayer.setFocusIndex.link([&focus](int f) { focus = f; });
    record()->setMagicTime(testsupport::kServedClock - 600);
    for (int before : {21, 7, 6, 3}) {
        SCOPED_TRACE(before);
        focus = before;
        make(42, 5)->setRepair_Effect(false);
        EXPECT_EQ(focus, before > 6 ? 6 : before);
    }
}

// --- stands ----------------------------------------------------------------------------------

// The truck garage's count: the free trucks for -1, a flash only when the text changes so.
TEST_F(EffectTest, TheTruckNumberShowsTheTrucksAndFlashesOnAChange)
{
    record()->setMaxTruckCount(2);
    CSNGCatInnerObj* garage = place(31, 42, 1);
    ASSERT_NE(garage, nullptr);
    const auto label = [garage] { return dynamic_cast<engine::LabelTTF*>(garage->getChildByTag(CSNGCatInnerObj::kTagTruckCount)); };
    const auto flashes = [garage] {
        int n = 0;
        for (engine::Node* child : garage->getChildren())
            n += child->getTag() == CSNGCatInnerObj::kTagTruckFlash ? 1 : 0;
        return n;
    };
    garage->setTruckNumber(0);
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(label()->getString(), "0");
    EXPECT_EQ(flashes(), 0) << "a new label does not flash";
    garage->setTruckNumber(-1);
    EXPECT_EQ(label()->getString(), "2");
    EXPECT_EQ(flashes(), 1);
    garage->setTruckNumber(-1);
    EXPECT_EQ(flashes(), 1) << "the same text does not flash again";
    // The delivery manager's link: none shows 0 without a flash.
    cafeApi().CSNGCatInnerObj.setTruckNumber(true);
    EXPECT_EQ(label()->getString(), "0");
    EXPECT_EQ(flashes(), 1);
    cafeApi().CSNGCatInnerObj.setTruckNumber(false);
    EXPECT_EQ(label()->getString(), "2");
    EXPECT_EQ(flashes(), 2);
}

// The delivery stand: its snack box while goods wait, none after; hidden when no truck is free.
TEST_F(EffectTest, TheDeliveryStandShowsItsBoxWhileGoodsWait)
{
    record()->setMaxTruckCount(1);
    CSNGCatInnerObj* stand = place(32, 43, 1);
    ASSERT_NE(stand, nullptr);
    // Building the stand makes its parts; asking again adds none.
    stand->create_StandTruck();
    const std::size_t parts = stand->getChildrenCount();
    stand->create_StandTruck();
    EXPECT_EQ(stand->getChildrenCount(), parts);
    EXPECT_TRUE(stand->isVisible()) << "a player with a truck sees the stand";
    for (int tag : {13, 14, 15, 17, 18})
        EXPECT_NE(stand->getChildByTag(tag), nullptr) << tag;
    cafeApi().CSNGCatInnerObj.update_StendTruck(true);
    const engine::Node* box = stand->getChildByTag(CSNGCatInnerObj::kTagSnackBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getChildrenCount(), 1u) << "the glitter";
    cafeApi().CSNGCatInnerObj.update_StendTruck(false);
    EXPECT_EQ(stand->getChildByTag(CSNGCatInnerObj::kTagSnackBox), nullptr);
    EXPECT_TRUE(stand->isVisible());
    record()->setMaxTruckCount(0);
    stand->update_StendTruck(false);
    EXPECT_FALSE(stand->isVisible());
    stand->update_StendTruck(true);
    EXPECT_TRUE(stand->isVisible());
}

// --- billboard -------------------------------------------------------------------------------

TEST_F(EffectTest, TheBillboardPictureNeedsItsScriptAndFrame)
{
    bool favourGiven = true;
    int check = 3;
    socialApi().CZQFavorInfoAdmin.fnCheckGetFavor.link([&favourGiven](int, int) { return favourGiven; });
    socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([&check](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return check; });
    socialApi().CZQFavorInfoAdmin.fnGetFavorName.link([](int, int) { return std::string("Mira"); });
    const struct {
        const char* what;
        int vip, frame;
        bool picture;
    } cases[] = {
        {"a picture of VIP 3", 3, 2, true},
        {"a frame past the script's", 3, 3, false},
        {"no script for VIP 9", 9, 0, false},
        {"a frame below 0", 3, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto board = make(70);
        board->fnNPCBillBoardEffect(c.vip, c.frame);
        ASSERT_EQ(board->getNPCBillBoardEffect() != nullptr, c.picture);
        EXPECT_EQ(board->getNPCBillBoardVIPNum(), c.picture ? c.vip : 0);
        EXPECT_EQ(board->getNPCBillBoardFrame(), c.picture ? c.frame : 0);
        EXPECT_EQ(board->getEffect() != nullptr, c.picture) << "a friend's favour balloon only with a picture";
        if (c.picture) {
            EXPECT_NE(lookOf(board->getEffect()).find("profile_balloon"), std::string::npos);
            EXPECT_EQ(board->getObjInfo()->getFavorName(), "Mira");
            EXPECT_TRUE(board->isUpdateScheduled());
        }
    }
    // Not to be favoured: no balloon; favourable: the favour mark instead.
    favourGiven = false;
    auto board = make(70);
    board->fnNPCBillBoardEffect(3, 0);
    EXPECT_EQ(board->getEffect(), nullptr);
    favourGiven = true;
    check = 1;
    board->fnNPCBillBoardEffect(3, 0);
    EXPECT_EQ(board->getEffect(), nullptr);
    ASSERT_NE(board->getEffectFavorIng(), nullptr);
    EXPECT_NE(lookOf(board->getEffectFavorIng()).find("eff_favor_green"), std::string::npos);
}

// The friend's balloon carries the giver's portrait, clipped and scaled into its round, loaded
// from the favour list of the object or, for a billboard, of its VIP.
TEST_F(EffectTest, TheFavourBalloonCarriesTheGiversPortrait)
{
    int check = 0;
    int vipCheck = 0;
    socialApi().CZQFavorInfoAdmin.fnCheckGetFavor.link([](int, int) { return true; });
    socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([&](int kind, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return kind == 2 ? vipCheck : check; });
    struct Load {
        int kind, cafeId;
        engine::Node* photo;
    };
    std::vector<Load> loads;
    socialApi().CZQFavorInfoAdmin.fnSetAvataPhoto.link(
        [&loads](int kind, int id, engine::Node* photo) { loads.push_back({kind, id, photo}); });
    const auto portraitOf = [](CZQBaseSprite* balloon) -> engine::Node* {
        for (engine::Node* child : balloon->getChildren())
            if (child->kindName() == "CZQAvataPhoto")
                return child;
        return nullptr;
    };
    const struct {
        const char* what;
        int type;
        int check, vipCheck;
        int kind, cafeId;  // kind -1: nothing loaded
    } cases[] = {
        {.what = "an object favoured by cafe 3", .type = 4, .check = 3, .vipCheck = 0, .kind = 0, .cafeId = 3},
        {.what = "a favour not yet given", .type = 4, .check = 1, .vipCheck = 0, .kind = -1, .cafeId = 0},
        {.what = "a billboard VIP favoured by cafe 8", .type = 70, .check = 5, .vipCheck = 8, .kind = 2, .cafeId = 8},
        {.what = "a billboard without its VIP's favour", .type = 70, .check = 5, .vipCheck = 1, .kind = 0, .cafeId = 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        check = c.check;
        vipCheck = c.vipCheck;
        loads.clear();
        auto o = make(c.type);
        o->getObjInfo()->setObjsId(31);
        o->SetObjEffect(6);
        engine::RefPtr<CZQBaseSprite> balloon(o->getEffect());
        ASSERT_TRUE(balloon);
        engine::Node* photo = portraitOf(balloon.get());
        ASSERT_NE(photo, nullptr);
        EXPECT_FLOAT_EQ(photo->getScale(), 0.697674f);
        EXPECT_EQ(photo->getPosition(), engine::Point(43, -40));
        EXPECT_EQ(photo->getZOrder(), 3001) << "one above the portrait's background";
        std::string look;
        photo->describe(look);
        EXPECT_NE(look.find("clip=1"), std::string::npos) << "clipped to its round: " << look;
        if (c.kind < 0) {
            EXPECT_TRUE(loads.empty());
            continue;
        }
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].kind, c.kind);
        EXPECT_EQ(loads[0].cafeId, c.cafeId);
        EXPECT_EQ(loads[0].photo, photo);
    }
}

// While the storage-full hint shows, the balloon's object gets a pointer from the world view.
TEST_F(EffectTest, TheFavourBalloonPointsToItsObjectWhileTheStorageHintShows)
{
    bool hint = false;
    std::vector<int> asked;
    questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType.link([&](int type) {
        asked.push_back(type);
        return hint;
    });
    struct Navi {
        int type, subtype, frame;
        std::string look;
    };
    std::vector<Navi> navis;
    worldApi().VAZPanZoomLayer.setSystemNavi.link([&navis](int type, int subtype, CZQBaseSprite* pointer, int frame) {
        navis.push_back({type, subtype, frame, lookOf(pointer)});
        return true;
    });
    auto o = make(4);
    o->getObjInfo()->setFavorId(12);
    o->getObjInfo()->setFavorFriend_url("Data/images/aUI/profile_default_pic.png");
    o->setFavor_Effect();
    EXPECT_NE(o->getChildByTag(CSNGCatInnerObj::kTagFavorBalloon), nullptr);
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_TRUE(navis.empty()) << "no hint, no pointer";
    hint = true;
    o->setFavor_Effect();
    ASSERT_EQ(navis.size(), 1u);
    EXPECT_EQ(navis[0].type, 4);
    EXPECT_EQ(navis[0].subtype, 1);
    EXPECT_EQ(navis[0].frame, 0);
    EXPECT_NE(navis[0].look.find("Indicator"), std::string::npos) << navis[0].look;
}

// --- mailbox, sell stand, expansion ----------------------------------------------------------

// The basket swings and the view comes to the mailbox while a present waits; off, it hides still.
TEST_F(EffectTest, TheMailboxBasketSwingsWhileAPresentWaits)
{
    std::vector<float> zooms;
    worldApi().VAZPanZoomLayer.MoveMap.link([&zooms](float zoom, engine::Point) { zooms.push_back(zoom); });
    make(4)->setEff_MailBox_Basket(true);
    EXPECT_TRUE(zooms.empty()) << "nothing to swing without a basket";
    auto mailbox = make(20);
    mailbox->SetObjEffect(19);
    CZQBaseSprite* basket = mailbox->getSpoil();
    ASSERT_NE(basket, nullptr);
    EXPECT_FALSE(basket->isVisible());
    cafeApi().CSNGCatInnerObj.fnMailBoxEffect(mailbox.get());
    EXPECT_TRUE(basket->isVisible());
    EXPECT_EQ(basket->numberOfRunningActions(), 1u);
    EXPECT_EQ(zooms, std::vector<float>{1.0f});
    mailbox->setEff_MailBox_Basket(false);
    EXPECT_FALSE(basket->isVisible());
    EXPECT_EQ(basket->numberOfRunningActions(), 0u);
    EXPECT_EQ(zooms.size(), 1u);
}

// The sell stand's mark: made hidden once, shown and hidden on a change only; showing it brings
// the guide focus down to 17.
TEST_F(EffectTest, TheSellStandMarkShowsOnAChangeAndLowersTheFocus)
{
    int focus = 21;
    appApi().CZQGameLayer.getFocusIndex.link([&focus] { return focus; });
    appApi().CZQGameLayer.setFocusIndex.link([&focus](int f) { focus = f; });
    auto stand = make(42, 3);
    stand->setSellStandObjEffect(false);
    const auto* mark = dynamic_cast<CZQBaseSprite*>(stand->getChildByTag(CSNGCatInnerObj::kTagSnackBox));
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(lookOf(mark).find("exclam_sellstand"), std::string::npos);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(focus, 21);
    stand->setSellStandObjEffect(true);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(focus, 17);
    focus = 12;
    stand->setSellStandObjEffect(true);
    EXPECT_EQ(focus, 12);
    stand->setSellStandObjEffect(false);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(stand->getChildByTag(CSNGCatInnerObj::kTagSnackBox), mark) << "one mark, kept";
}

// The finished expansion: the gather effect plays, the balloon rises away, and after 1.5 s the
// site hides and the lock opens (the edge pieces' effects: the map-wide effect tests).
TEST_F(EffectTest, AFinishedExpansionOpensItsTilesAndTheLock)
{
    std::vector<int> demands;
    worldApi().VAZPanZoomLayer.getCurMapSize.link([] { return engine::Size(20, 20); });
    questsApi().CSNGNew_QuestMgr.getCurrentQuest.link([](int kind) { return kind == 5; });
    questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([&demands](int d) { demands.push_back(d); });
    engine::Director::reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    auto site = make(4);
    scene->addChild(site.get());
    site->SetObjEffect(5);
    engine::RefPtr<CZQBaseSprite> balloon(site->getEffect());
    ASSERT_TRUE(balloon);
    const float balloonY = balloon->getPosition().y;
    site->setCompleteExpandCafeMapLock(true);
    site->fnBallonEffeft();
    EXPECT_EQ(demands, std::vector<int>{25});
    const auto frames = [](float seconds) {
        for (float t = 0; t < seconds; t += 0.025f)
            engine::Director::instance().mainLoop(0.025f);
    };
    frames(1.4f);
    EXPECT_TRUE(site->getCompleteExpandCafeMapLock());
    EXPECT_TRUE(site->isVisible());
    frames(0.2f);
    EXPECT_FALSE(site->getCompleteExpandCafeMapLock());
    EXPECT_FALSE(site->isVisible());
    frames(1.6f);
    EXPECT_NEAR(balloon->getPosition().y, balloonY + 300, 0.5f);
    EXPECT_EQ(balloon->getOpacity(), 0);
    for (engine::Node* child : site->getChildren())
        EXPECT_EQ(lookOf(child).find("gather_eff"), std::string::npos) << "the gather effect removed itself";
    scene->removeAllChildren();
}

// --- clean-up --------------------------------------------------------------------------------

// The outline keeper lists the effect's outlined child; the object's end takes it off the list.
TEST_F(EffectTest, AnObjectsEndTakesItsEffectsOutlineAlong)
{
    auto o = make(4);
    o->SetObjEffect(14);
    CZQBaseSprite* effect = o->getEffect();
    ASSERT_NE(effect, nullptr);
    engine::Sprite* outlined = engine::Sprite::create("Data/Effect/pettoy_arrow.png");
    ASSERT_NE(outlined, nullptr);
    effect->addChild(outlined, 0, CSNGCatInnerObj::kTagOutlined);
    ASSERT_NE(CZQOutLine::_OutLineInstance->createStroke(outlined, 2, {255, 255, 255}, 200), nullptr);
    ASSERT_NE(CZQOutLine::_OutLineInstance->find(outlined), nullptr);
    o = nullptr;
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(CZQOutLine::_OutLineInstance->find(outlined), nullptr);
}

// --- products --------------------------------------------------------------------------------

// A login product whose finish time is the server clock itself is done.
TEST_F(EffectTest, AProductDueAtTheServerClockIsFinished)
{
    auto oven = make(8);
    ObjData* pie = table->FindObjData(9, 4, 0);
    ASSERT_NE(pie, nullptr);
    const uint32_t now = testsupport::kServedClock;
    for (int32_t due : {static_cast<int32_t>(now) + 1, static_cast<int32_t>(now)}) {
        engine::RefPtr<CProductInfo> p(new CProductInfo());
        p->release();
        p->setProduct_Id(7);
        p->setProduct_ObjData(pie);
        p->setOrderTime(due);
        oven->AddProduct(p.get());
    }
    EXPECT_EQ(oven->getMakingProducts().size(), 1u);
    ASSERT_EQ(oven->getCompletProducts().size(), 1u);
    EXPECT_EQ(oven->getCompletProducts()[0]->getParent(), oven.get());
    EXPECT_FALSE(oven->getCompletProducts()[0]->isVisible());
    // The finished icons hide and show with the object's effects.
    oven->setEffectVisible(true);
    EXPECT_TRUE(oven->getCompletProducts()[0]->isVisible());
}

// --- calls of the other subsystems ----------------------------------------------------------

// The flight to the garden ends on its pointer; a refused storage move shows the stand again.
TEST_F(EffectTest, TheGardenFlightAndARefusedMoveShowTheirObjects)
{
    auto& links = cafeApi().CSNGCatInnerObj;
    links.fnGardenEffect();  // no garden yet: nothing to show
    CSNGCatInnerObj* garden = place(40, 56, 1);
    ASSERT_NE(garden, nullptr);
    ASSERT_NE(garden->getEffectGarden(), nullptr);
    EXPECT_FALSE(garden->getEffectGarden()->isVisible());
    links.fnGardenEffect();
    EXPECT_TRUE(garden->getEffectGarden()->isVisible());

    CSNGCatInnerObj* stand = place(41, 43, 1);
    ASSERT_NE(stand, nullptr);
    stand->setVisible(false);
    links.setMoveStandVisible();
    EXPECT_TRUE(stand->isVisible());
}

// The edit bar reads the picked object's kind, its row's flags and whether its box shows.
TEST_F(EffectTest, TheEditBarDescribesThePickedObject)
{
    auto& describe = cafeApi().CSNGCatInnerObj.describePutObject;
    PutObjectSelection sel;
    engine::RefPtr<engine::Node> plain(engine::Node::create());
    EXPECT_FALSE(describe(plain.get(), sel)) << "no interior object";
    auto toy = make(2);
    ASSERT_TRUE(describe(toy.get(), sel));
    EXPECT_EQ(sel.objType, 2);
    EXPECT_EQ(sel.dataType, 2);
    EXPECT_EQ(sel.maxQueue, 2);
    EXPECT_FALSE(sel.effectBoxVisible);
    auto building = make(4, 1, testsupport::kServedClock - 300);
    ASSERT_NE(building->getEffectBox(), nullptr);
    building->getEffectBox()->setVisible(true);
    ASSERT_TRUE(describe(building.get(), sel));
    EXPECT_EQ(sel.objType, 4);
    EXPECT_TRUE(sel.effectBoxVisible);
    building->getEffectBox()->setVisible(false);
    ASSERT_TRUE(describe(building.get(), sel));
    EXPECT_FALSE(sel.effectBoxVisible);
}

// An inventory entry's object is marked before it binds: an oven there runs no per-frame work.
TEST_F(EffectTest, AnInventoryObjectIsBuiltAsInventory)
{
    auto& create = cafeApi().CSNGCatInnerObj.CreateInnerObj;
    const auto record = [](int type, int subtype) {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(90);
        info->setObjType(type);
        info->setObjSubType(subtype);
        return info;
    };
    auto ovenRecord = record(8, 1);
    engine::Ref* made = create(ovenRecord.get());
    ASSERT_NE(made, nullptr);
    // The caller's reference, as the inventory takes it.
    engine::RefPtr<CSNGCatInnerObj> oven(dynamic_cast<CSNGCatInnerObj*>(made));
    made->release();
    ASSERT_TRUE(oven);
    EXPECT_TRUE(oven->getInven());
    EXPECT_EQ(oven->getObjInfo(), ovenRecord.get());
    EXPECT_FALSE(oven->isUpdateScheduled());
    EXPECT_EQ(create(record(8, 9).get()), nullptr) << "no table row";
    EXPECT_EQ(create(nullptr), nullptr);
}

} // namespace
