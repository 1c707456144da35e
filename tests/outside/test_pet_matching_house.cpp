// The pet matching house against the local game server, which keeps the sample cafe's house 8006:
// the 120 s throttle of its order requests, the cool time (signed, and a ChargeTime of 0), the
// tenth failure pointing away from the failure text, a tap in the cool time sending nothing, skin
// 0 drawn as skin 1, and both outside factories making the house's class.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "engine/platform/SettingsStore.h"
#include "data/CZQBaseSprite.h"
#include "outside/VAZCatOut_PetMatchingHouse.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGObjectInfo.h"
#include "shop/ShopApi.h"
#include "petcare/PetcareApi.h"
#include "ui/UiApi.h"

namespace outsidetest {
namespace {

using H = VAZCatOut_PetMatchingHouse;
constexpr const char* kCreate = "pet_order/create_pet_order";
constexpr const char* kReward = "pet_order/reward_pet_order";
constexpr int kHouseId = 8006;
const uint32_t kClock = static_cast<uint32_t>(logintest::kNow);

class PetMatchingHouseTest : public OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        if (HasFatalFailure())
            return;
        appApi().CZQGameLayer.getbInitEnd.link([] { return true; });
        row = rows->FindObjData(79, 1, 0);
        ASSERT_NE(row, nullptr);
        engine::SettingsStore::instance().setInt(H::kFailKey, 0);
    }
    void TearDown() override
    {
        settle();
        if (house && house->getParent())
            house->removeFromParentAndCleanup(true);
        house = nullptr;
        OutsideTest::TearDown();
    }
    // A built house with its record: pet kind, state, cool start, skin.
    void make(int kind, int state, uint32_t coolStart, int skin = 0)
    {
        if (house && house->getParent())
            house->removeFromParentAndCleanup(true);
        auto* made = new H();
        made->handCreatorReferenceToPool();
        house = made;
        ASSERT_TRUE(house->init());
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(kHouseId);
        info->setObjType(79);
        info->setObjSubType(1);
        info->setObjSpriteFrame(skin);
        info->setDRB(static_cast<int16_t>(kind));
        info->setSlotCount(state);
        info->setCreateTime(coolStart);
        info->setisBuilding(true);
        house->setVazObjInfo(info.get());
        house->setVazObjData(row);
        house->setContentSize({160, 160});
        scene->addChild(house.get());
        house->Create();
    }
    void at(uint32_t second) { CZQTimer::getShareLocalizaion()->ServerTime = second; }

    engine::RefPtr<H> house;
    ObjData* row = nullptr;
};

// A failed ask keeps its mark: the next goes 120 s later, not at the next update.
TEST_F(PetMatchingHouseTest, OrderAsksAreThrottledToOneIn120Seconds)
{
    server.setAnswer(kCreate, rslt("-1"));
    make(101, 1, kClock - 1000);
    const struct {
        uint32_t second;
        std::size_t asks;
    } steps[] = {{kClock, 1}, {kClock + 1, 1}, {kClock + 119, 1}, {kClock + 120, 2}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.second - kClock);
        at(s.second);
        house->Update(1.0f);
        settle();
        frames(1);
        EXPECT_EQ(sent(kCreate), s.asks);
    }
    EXPECT_EQ(house->getOrderState(), 1) << "a failed ask leaves the state";
}

// The cool time is CT + ChargeTime - now, signed: long past is below 0, not a huge number. With a
// ChargeTime of 0 the first update after a delivery asks.
TEST_F(PetMatchingHouseTest, CoolTimeIsSignedAndAChargeOfZeroAsksAtOnce)
{
    const struct {
        const char* what;
        int charge;
        uint32_t coolStart;
        long long left;
        std::size_t asks;
    } cases[] = {
        {"resting", 600, kClock - 100, 500, 0},
        {"long over", 600, kClock - 700, -100, 1},
        {"no charge", 0, kClock, 0, 1},
    };
    std::size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        row->setChargeTime(c.charge);
        at(kClock);
        make(101, 1, c.coolStart);
        EXPECT_EQ(house->fnCoolTime(), c.left);
        house->Update(1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(sent(kCreate), before + c.asks);
        before = sent(kCreate);
        settle();
    }
    row->setChargeTime(600);
}

// A failure counts in the stored setting; the tenth since the reset (the count at 9) resets it to
// 0 instead of counting on.
TEST_F(PetMatchingHouseTest, TheTenthFailureResetsTheCount)
{
    server.setAnswer(kReward, rslt("1", "<PO T=\"2\" R=\"1,19,0,0\" C=\"50\" />"));
    const struct {
        int before, after;
    } cases[] = {{0, 1}, {8, 9}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        engine::SettingsStore::instance().setInt(H::kFailKey, c.before);
        make(101, 0, kClock - 1000);
        const std::size_t before = sent(kReward);
        house->reward_pet_order();
        ASSERT_TRUE(answered(kReward, before + 1));
        frames(2);
        EXPECT_EQ(house->getOrderState(), 2);
        EXPECT_EQ(engine::SettingsStore::instance().getInt(H::kFailKey), c.after);
    }
}

// A match's reward (R kind, type, subtype, frame and C the count) goes to the effect window with
// the row's NPC (Amount2 3) and the pet kind; without the window it flies to the HUD at once as
// gold (drop icon frame 0); a refused delivery pays nothing.
TEST_F(PetMatchingHouseTest, AMatchHandsItsRewardToTheEffectWindowOrFliesItWithoutOne)
{
    struct Shown {
        int npc, pet;
        PetMatchingReward reward;
    };
    const struct {
        const char* what;
        std::string answer;
        bool window;
        std::size_t shows;
        bool flies;
        int state;
    } cases[] = {
        {"window plays", rslt("1", "<PO T=\"1\" R=\"2,0,0,0\" C=\"300\" />"), true, 1, false, 1},
        {"no window", rslt("1", "<PO T=\"1\" R=\"2,0,0,0\" C=\"300\" />"), false, 0, true, 1},
        {"refused", rslt("-1"), true, 0, false, 0},
    };
    engine::RefPtr<engine::Node> flights(engine::Node::create());
    uiApi().CZQWndControler.addChild.link([&](engine::Node* node, int z, int tag) {
        flights->addChild(node, z, tag);
        return true;
    });
    auto& effect = petcareApi().VAZPetMatchingEffectWnd.fnPetMatchingEffectShow;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Shown> shown;
        if (c.window)
            effect.link([&](bool show, int npc, int pet, const PetMatchingReward& reward) {
                EXPECT_TRUE(show);
                shown.push_back({npc, pet, reward});
                return true;
            });
        else
            effect.unlink();
        flights->removeAllChildren();
        server.setAnswer(kReward, c.answer);
        make(101, 0, kClock - 1000);
        const std::size_t before = sent(kReward);
        house->reward_pet_order();
        ASSERT_TRUE(answered(kReward, before + 1));
        frames(2);
        EXPECT_EQ(house->getOrderState(), c.state);
        ASSERT_EQ(shown.size(), c.shows);
        if (c.shows) {
            EXPECT_EQ(shown[0].npc, 3);
            EXPECT_EQ(shown[0].pet, 101);
            const PetMatchingReward& r = shown[0].reward;
            EXPECT_EQ(std::vector<int>({r.kind, r.type, r.subtype, r.frame, r.count}),
                      std::vector<int>({2, 0, 0, 0, 300}));
        }
        bool goldFlies = false;
        for (engine::Node* n : flights->getChildren())
            if (auto* icon = dynamic_cast<CZQBaseSprite*>(n))
                goldFlies = goldFlies || (icon->getSpriteInfo() && icon->getSpriteInfo()->scriptName == "drop_icon.spr" &&
                                          icon->getCurFrame() == 0);
        EXPECT_EQ(goldFlies, c.flies);
    }
    effect.unlink();
    flights->removeAllChildren();
}

// A tap on an open order delivers it; a tap in the cool time sends nothing.
TEST_F(PetMatchingHouseTest, ATapInTheCoolTimeSendsNothing)
{
    const struct {
        const char* what;
        int state;
        std::size_t rewards;
    } cases[] = {{"cool time", 1, 0}, {"failed, cool time", 2, 0}, {"open order", 0, 1}};
    std::size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make(101, c.state, kClock - 10);
        EXPECT_EQ(house->IsTouchedEvent(nullptr, house->getPosition()), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(sent(kReward), before + c.rewards);
        before = sent(kReward);
        settle();
    }
}

// A skin item (80/2) held for the change mode, with `count` copies in the inventory.
class PetHouseSkinTest : public PetMatchingHouseTest {
protected:
    static constexpr const char* kBuySkin = "pet_order/create_pet_house_outcafe_obj";
    static constexpr const char* kWearSkin = "pet_order/delete_pet_house_inven_obj";
    void SetUp() override
    {
        PetMatchingHouseTest::SetUp();
        if (HasFatalFailure())
            return;
        mgr = showCafe();
        shopApi().CSNGShopWnd.ServerGetInvenObjs.link([this] { ++reloads; });
    }
    void holdSkin(int count)
    {
        user->setInvenMgr(new CSNGInvenMgr());
        engine::RefPtr<CSNGObjectInfo> copy(new CSNGObjectInfo());
        copy->release();
        copy->setObjsId(7702);
        copy->setObjType(80);
        copy->setObjSubType(2);
        copy->setCount(static_cast<uint32_t>(count));
        user->getInvenMgr()->AddObject(copy.get());
        engine::RefPtr<CSNGObjectInfo> held(new CSNGObjectInfo());
        held->release();
        held->setObjType(80);
        held->setObjSubType(2);
        mgr->setChangeOutObjInfo(held.get());
        reloads = 0;
    }
    int copies() const { return user->getInvenMgr()->fnGetSearchObjectCount(80, 2, 0); }

    CSNGCatOutObjMgr* mgr = nullptr;
    int reloads = 0;
};

// Wearing an owned skin keeps the change mode while copies remain; a refusal or the last copy
// ends it: the held item is let go and the inventory is read again from the server.
TEST_F(PetHouseSkinTest, TheChangeModeEndsWithAReloadOnARefusalOrTheLastCopy)
{
    const struct {
        const char* what;
        std::string answer;
        int copies;
        int skinAfter, copiesAfter;
        bool modeStays;
    } cases[] = {
        {"copies remain", rslt("1"), 2, 2, 1, true},
        {"the last copy", rslt("1"), 1, 2, 0, false},
        {"refused", rslt("-1"), 2, 1, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make(101, 0, kClock - 1000, 1);
        holdSkin(c.copies);
        server.queueAnswer(kWearSkin, c.answer);
        const std::size_t before = sent(kWearSkin);
        house->delete_pet_house_inven_obj();
        ASSERT_TRUE(answered(kWearSkin, before + 1));
        frames(2);
        EXPECT_EQ(lastP(kWearSkin), "1001,7702,8006");
        EXPECT_EQ(house->skinNumber(), c.skinAfter);
        EXPECT_EQ(copies(), c.copiesAfter);
        EXPECT_EQ(mgr->getChangeOutObjInfo() != nullptr, c.modeStays);
        EXPECT_EQ(reloads, c.modeStays ? 0 : 1);
    }
}

// Each pet_order request that fails, by a dropped transfer or a refusal, leaves the house as it
// stood: the order, its state and cool time, the skin, the held skin copies, the failure count.
// A failed ask keeps its throttle mark; a failed coupon finish asks nothing.
TEST_F(PetHouseSkinTest, EveryFailedRequestLeavesTheHouseAsItStood)
{
    struct Command {
        const char* key;
        int state;
        uint32_t coolStart;
        void (H::*send)();
    };
    const Command commands[] = {
        {kCreate, 1, kClock - 1000, &H::create_pet_order},
        {"pet_order/create_pet_order_with_coupon", 1, kClock - 10, &H::create_pet_order_with_coupon},
        {kReward, 0, kClock - 1000, &H::reward_pet_order},
        {kBuySkin, 0, kClock - 1000, &H::create_pet_house_outcafe_obj},
        {kWearSkin, 0, kClock - 1000, &H::delete_pet_house_inven_obj},
    };
    engine::SettingsStore::instance().setInt(H::kFailKey, 4);
    for (const Command& cmd : commands) {
        for (bool dropped : {true, false}) {
            SCOPED_TRACE(std::string(cmd.key) + (dropped ? " dropped" : " refused"));
            at(kClock);
            make(101, cmd.state, cmd.coolStart, 1);
            holdSkin(2);
            const bool balloon = house->getBalloon() != nullptr;
            if (dropped)
                server.setFault(cmd.key, testserver::Fault::closedWithoutAnswer());
            else
                server.queueAnswer(cmd.key, rslt("-1"));
            const std::size_t before = sent(cmd.key);
            const std::size_t asks = sent(kCreate);
            (house.get()->*cmd.send)();
            ASSERT_TRUE(answered(cmd.key, before + 1));
            server.clearFaults();
            frames(2);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_EQ(house->getPetKind(), 101);
            EXPECT_EQ(house->getOrderState(), cmd.state);
            EXPECT_EQ(house->getCoolStart(), cmd.coolStart);
            EXPECT_EQ(house->getVazObjInfo()->getSlotCount(), cmd.state);
            EXPECT_EQ(house->skinNumber(), 1);
            EXPECT_EQ(copies(), 2);
            EXPECT_EQ(engine::SettingsStore::instance().getInt(H::kFailKey), 4);
            if (std::string(cmd.key) == kCreate) {
                EXPECT_EQ(house->getLastOrderAsk(), kClock) << "the next ask waits its 120 s";
            } else {
                EXPECT_EQ(sent(kCreate), asks) << "nothing asked after the failure";
                EXPECT_EQ(house->getBalloon() != nullptr, balloon);
            }
            if (std::string(cmd.key) == kBuySkin) {
                EXPECT_NE(mgr->getChangeOutObjInfo(), nullptr) << "a failed purchase keeps the change mode";
            }
        }
    }
}

// Skin 0 is skin 1: the same picture and the same balloon place.
TEST_F(PetMatchingHouseTest, SkinZeroIsSkinOne)
{
    std::string files[2];
    engine::Point balloons[2];
    for (int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        make(101, 0, kClock - 1000, skin);
        EXPECT_EQ(house->skinNumber(), 1);
        ASSERT_NE(house->getSkinSprite(), nullptr);
        ASSERT_NE(house->getBalloon(), nullptr) << "an open order shows its balloon";
        std::string described;
        house->getSkinSprite()->describe(described);
        files[skin] = described;
        balloons[skin] = house->getBalloon()->getPosition();
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(balloons[0], balloons[1]);
}

// The take-out factory makes the house's class when the caller allows it, as the map's does.
TEST_F(PetMatchingHouseTest, BothFactoriesMakeTheHouse)
{
    engine::Ref* made = outsideApi().CSNGCatOutObj.CreateOutObj("out_pethouse.spr", 79, 1, 0, 0, true);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<H*>(made), nullptr);
    made->release();
    // One placed from the inventory's record too.
    engine::RefPtr<CSNGOutObjectInfo> record(new CSNGOutObjectInfo());
    record->release();
    record->setFileName("out_pethouse.spr");
    record->setObjType(79);
    record->setObjSubType(1);
    engine::Ref* placed = outsideApi().CSNGCatOutObj.CreateOutObjOf(record.get());
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(dynamic_cast<H*>(placed), nullptr);
    placed->release();
    CSNGCatOutObjMgr* mgr = showCafe();
    loadOutside();
    EXPECT_NE(dynamic_cast<H*>(mgr->getObject(kHouseId)), nullptr);
}

} // namespace
} // namespace outsidetest
