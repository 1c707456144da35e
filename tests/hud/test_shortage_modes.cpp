// The shortage popup for a visiting random friend's request and for an outside building's
// materials, its pet slot beside a guest's goods and its bookmark buttons; against the local game
// server, which pays a friend order in the player record.
#include <filesystem>
#include <fstream>

#include "engine/platform/RecordingJavaSide.h"
#include "events/EventsApi.h"
#include "guests/CZQAvata.h"
#include "hud/ShortageFixture.h"
#include "net/SettingsKeys.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideLayers.h"
#include "data/CZQPetData.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using namespace shortagetest;
using ordertest::kCafe;
using ordertest::kNow;

constexpr uint32_t kFriend = 5001;
const std::string kFriendOrder = "order/complete_friend_order_with_ribbon";

// A stored visit of cafe `cafe` asking for `count` of sugar (9/21/1), ending in ten minutes.
std::string visitAsking(uint32_t cafe, int count)
{
    return std::to_string(cafe) + "^12^1^20^21^22^23^24^25^26^1^1^1^1^1^1^1^0^9^21^1^" + std::to_string(count) + "^" +
           std::to_string(kNow + 600) + "^Mina";
}

class FriendOrderTest : public ShortagePopupTest {
protected:
    void SetUp() override
    {
        ShortagePopupTest::SetUp();
        if (HasFatalFailure())
            return;
        // The server pays by the same rows as the client reads.
        plainTable = std::filesystem::temp_directory_path() /
                     (std::string("shortage-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv");
        std::ofstream(plainTable, std::ios::binary) << tableCsv;
        server.setObjectData(plainTable);
        // The answer's player record reaches the client's record.
        installPlayerApi();
        user->setFriendMgr(new CSNGFriendMgr());
        writeSetting(settings_keys::RandomFriend(0), visitAsking(kFriend, 2));
        writeSetting(settings_keys::RandomFriend(1), std::string());
        ASSERT_TRUE(mgr->fnCreateRandOomFriend());
        avatar = mgr->getRandomFriendAvata(0);
        ASSERT_NE(avatar, nullptr);
        ASSERT_EQ(avatar->getRandomFriendCafeID(), kFriend);
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [this](int kind, int n, int, int, int, int, int) { monthly.push_back({kind, n}); });
        eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp.link(
            [this](int kind, int n, int) { type2.push_back({kind, n}); });
        // The player record as the server holds it: 12500 gold and 300 experience; the HUD's
        // figure still rolls up from 12000 towards it.
        server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state);
        state->player.set("G", 12500);
        state->player.set("E", 300);
        server.setCafeState(kCafe, *state);
        user->getUserData()->setRealGold(12500);
        user->getUserData()->setGold(12000);
        user->getUserData()->setREXP(300);
        setCash(100);
    }
    void TearDown() override
    {
        ShortagePopupTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove(plainTable, ignored);
    }
    bool villageSeen(int kind) const
    {
        for (const auto& [k, a] : villages)
            if (k == kind)
                return true;
        return false;
    }

    std::filesystem::path plainTable;
    CZQAvata* avatar = nullptr;
    std::vector<std::pair<int, int>> monthly;
    std::vector<std::pair<int, int>> type2;
};

// Sugar held 0 of 2 at 7 ribbons each; OK completes the order, the visitor pays 45 x 0.3 = 13.5,
// rounded to 14 gold per unit, and 5 experience.
TEST_F(FriendOrderTest, OkDeliversTheFriendsRequestAndTheRewardIsTheRealGoldGained)
{
    auto* java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide());
    ASSERT_NE(java, nullptr);
    ASSERT_TRUE(popup()->fnRandomFriendOrderlake(goods(kSugar), 2, avatar));
    EXPECT_EQ(popup()->getMode(), P::kModeFriend);
    EXPECT_EQ(popup()->getPrice(), 14);
    EXPECT_EQ(popup()->getHeld(), std::vector<int>{0});
    press(P::kOk);
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_TRUE(answered(kFriendOrder, 1));
    EXPECT_EQ(lastP(kFriendOrder), "1001,9,21,1,2");
    EXPECT_EQ(user->getUserData()->getRealGold(), 12500u + 28u) << "the player record from the answer";
    EXPECT_EQ(user->getUserData()->getREXP(), 300u + 5u);
    // Measured from the HUD's rolling 12000 the reward would read 528.
    EXPECT_EQ(avatar->getRewardRandomFriendGold(), 28);
    EXPECT_EQ(avatar->getRewardRandomFriendExp(), 5);
    EXPECT_TRUE(avatar->getBalloonAction()) << "the reward balloon plays";
    EXPECT_EQ(monthly, (std::vector<std::pair<int, int>>{{13, 1}}));
    EXPECT_EQ(type2, (std::vector<std::pair<int, int>>{{13, 1}}));
    EXPECT_TRUE(counted(20));
    EXPECT_TRUE(villageSeen(109));
    EXPECT_FALSE(popup()->getFriendCafe()) << "the visitor is let go";
    // The analytics record: the friend order's detail (its action is detail id 21).
    const auto logs = windowground::petLogsWith(*java, "T:9; S:21; F:1 C:2 ID:5001 Name:");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("\"I_LogDetailId\":21"), std::string::npos) << logs[0];
}

// A refused or lost delivery changes nothing but reads the storage again; the next one pays.
TEST_F(FriendOrderTest, AFailedDeliveryPaysNothingAndReadsTheStorageAgain)
{
    std::size_t asked = 0, reads = 0;
    for (const auto& c : windowground::kFailedAnswers) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(kFriendOrder, testserver::Fault::closedWithoutAnswer());
        else
            server.queueAnswer(kFriendOrder, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        ASSERT_TRUE(popup()->fnRandomFriendOrderlake(goods(kSugar), 2, avatar));
        press(P::kOk);
        ASSERT_TRUE(answered(kFriendOrder, ++asked));
        server.clearFaults();
        EXPECT_EQ(user->getUserData()->getRealGold(), 12500u);
        EXPECT_EQ(avatar->getRewardRandomFriendGold(), 0);
        EXPECT_FALSE(avatar->getBalloonAction());
        EXPECT_TRUE(monthly.empty());
        // The first visitor asks for materials: their storage is read again.
        EXPECT_TRUE(answered("order/get_material_storage", ++reads));
        const auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->player.number("G"), 12500) << "the server paid nothing";
    }
    ASSERT_TRUE(popup()->fnRandomFriendOrderlake(goods(kSugar), 2, avatar));
    press(P::kOk);
    ASSERT_TRUE(answered(kFriendOrder, ++asked));
    EXPECT_EQ(avatar->getRewardRandomFriendGold(), 28);
}

TEST_F(FriendOrderTest, AVisitorsLeaveClosesOnlyItsOwnPopup)
{
    struct Case {
        const char* what;
        uint32_t leaving;
        bool avatarStays;
        bool open;
    };
    const Case cases[] = {
        {"another friend leaves", 7777, true, true},
        {"this friend leaves", kFriend, true, false},
        {"the visitor is gone already", 7777, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        avatar->setRandomFriendCafeID(kFriend);
        ASSERT_TRUE(popup()->fnRandomFriendOrderlake(goods(kSugar), 2, avatar));
        if (!c.avatarStays)
            avatar->setRandomFriendCafeID(0);
        hudApi().CSNGPopUp_Lake.fnRandomFriendCheck(c.leaving);
        EXPECT_EQ(popup()->isVisible(), c.open);
    }
    // Without a visitor nothing opens, and OK of a gone visitor sends nothing.
    avatar->setRandomFriendCafeID(kFriend);
    EXPECT_FALSE(popup()->fnRandomFriendOrderlake(goods(kSugar), 2, nullptr));
    EXPECT_FALSE(popup()->getFriendCafe());
    ASSERT_TRUE(popup()->fnRandomFriendOrderlake(goods(kSugar), 2, avatar));
    avatar->setRandomFriendCafeID(0);
    press(P::kOk);
    settle();
    EXPECT_EQ(sent(kFriendOrder), 0u);
}

// An outside building's product: its ingredients are counted as a recipe's, and OK orders it with
// ribbons through the factory window while the building still stands.
class OutsideShortageTest : public ShortagePopupTest {
protected:
    void SetUp() override
    {
        ShortagePopupTest::SetUp();
        if (HasFatalFailure())
            return;
        outsideApi().CSNGOutFactoryWnd.create_sys_objs_order.link(
            [this](ObjData* product, bool ribbon) { ordered.push_back({product, ribbon}); });
        layer = outside_layers::of(map->getMapLayer(0), true);
        ASSERT_NE(layer, nullptr);
        building = engine::RefPtr<CSNGSlotOutObj>(new CSNGSlotOutObj());
        building->release();
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(8002);
        info->setObjType(68);
        building->setVazObjInfo(info.get());
        layer->AddObject(building.get());
        setCash(100);
    }
    void TearDown() override
    {
        building = nullptr;
        outside_layers::dropAll();
        ShortagePopupTest::TearDown();
    }
    CSNGCatOutObjMgr* layer = nullptr;
    engine::RefPtr<CSNGSlotOutObj> building;
    std::vector<std::pair<ObjData*, bool>> ordered;
};

TEST_F(OutsideShortageTest, OkOrdersTheProductWithRibbonsWhileTheBuildingStands)
{
    store(kFlour, 2);
    ASSERT_TRUE(popup()->OutObjCheckLake(building.get(), goods(kCakeRecipe)));
    EXPECT_EQ(popup()->getMode(), P::kModeOutside);
    EXPECT_EQ(popup()->getPrice(), 16);
    EXPECT_EQ(popup()->getId(), kCakeRecipe);
    press(P::kOk);
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(ordered[0].first, goods(kCakeRecipe));
    EXPECT_TRUE(ordered[0].second) << "the ribbon form";

    // Taken off the map while the popup was open: nothing is ordered.
    ASSERT_TRUE(hudApi().CSNGPopUp_Lake.OutObjCheckLake(building.get(), goods(kCakeRecipe)));
    layer->removeObject(building.get());
    press(P::kOk);
    EXPECT_EQ(ordered.size(), 1u);

    // Everything held: the popup stays closed and the caller orders by itself.
    store(kFlour, 5);
    store(kSugar, 1);
    EXPECT_FALSE(popup()->OutObjCheckLake(building.get(), goods(kCakeRecipe)));
    EXPECT_FALSE(popup()->OutObjCheckLake(nullptr, goods(kCakeRecipe)));
}

// A bus order's goods, for the tourist bus or for a visited friend's bus: sugar held 0 of 2 costs
// 14 ribbons, and OK with exactly those hands the completion to the bus's owner.
TEST_F(ShortagePopupTest, OkOfABusOrderHandsTheCompletionToTheBusWithRibbons)
{
    std::vector<int> busPrices;
    std::vector<bool> friendHelps;
    tradeApi().CSNGTouristBusWnd.End_CheckLake_OK.link([&busPrices](int price) { busPrices.push_back(price); });
    socialApi().CZQFavorInfoAdmin.fnVisitFriend_help_bus_order.link(
        [&friendHelps](bool ribbon) { friendHelps.push_back(ribbon); });
    struct Case {
        const char* what;
        int mode;
        std::vector<int> prices;
        std::vector<bool> helps;
    };
    const Case cases[] = {
        {"the tourist bus", P::kModeBus, {14}, {}},
        {"a friend's bus", P::kModeFriendBus, {}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        busPrices.clear();
        friendHelps.clear();
        setCash(14);
        uiApi().CZQWndControler.CheckLake_At_OneObj(nullptr, goods(kSugar), 2, c.mode);
        ASSERT_TRUE(popup()->isVisible());
        EXPECT_EQ(popup()->getMode(), c.mode);
        EXPECT_EQ(popup()->getPrice(), 14);
        press(P::kOk);
        EXPECT_FALSE(popup()->isVisible());
        EXPECT_EQ(busPrices, c.prices);
        EXPECT_EQ(friendHelps, c.helps);
        EXPECT_TRUE(charges.empty());

        // A ribbon short: the charge prompt, and the bus hears nothing.
        busPrices.clear();
        friendHelps.clear();
        setCash(13);
        ASSERT_TRUE(popup()->CheckLake_At_OneObj(nullptr, goods(kSugar), 2, c.mode));
        press(P::kOk);
        EXPECT_TRUE(popup()->isVisible());
        EXPECT_TRUE(busPrices.empty());
        EXPECT_TRUE(friendHelps.empty());
        EXPECT_EQ(charges, (std::vector<std::pair<int, int>>{{2, 1}})) << "the prompt for the one ribbon missing";
        charges.clear();
        press(P::kClose);
    }
}

// The guidance's bookmark row decides whether a slot offers the way to where its item comes from.
TEST_F(ShortagePopupTest, ASlotShowsItsBookmarkAndItsReleaseFollowsIt)
{
    std::vector<int> followed;
    auto& marks = questsApi().CSNGIndicatorMgr;
    marks.getBookMarkType_At_Index.link([](int index) { return index == kSugar ? 2 : 0; });
    marks.getSpriteName_At_Index.link([](int) { return std::string("drop_icon.spr"); });
    marks.getSpriteFrame_At_Index.link([](int) { return 3; });
    marks.getIconName_At_Index.link([](int) { return 0; });
    marks.Make_BookMark_At_Index.link([&followed](int index) { followed.push_back(index); });
    bool machineHidden = false;
    tradeApi().CSNGMachineWnd.isVisible.link([] { return true; });
    tradeApi().CSNGMachineWnd.hide.link([&machineHidden] { machineHidden = true; });
    store(kFlour, 2);
    ASSERT_TRUE(popup()->CheckLake(machine.get(), goods(kCakeRecipe)));
    const auto slots = popup()->getSlots();
    // Flour (slot 1) has no bookmark; sugar (slot 2) has one of type 2.
    CZQBaseSpriteWnd* flourMark = slots[0]->WndAtIndex(CSNGSlot_LakeWnd::kFirstMarkButton);
    CZQBaseSpriteWnd* sugarMark = slots[1]->WndAtIndex(CSNGSlot_LakeWnd::kFirstMarkButton + 3);
    ASSERT_NE(flourMark, nullptr);
    ASSERT_NE(sugarMark, nullptr);
    EXPECT_FALSE(flourMark->isVisible());
    EXPECT_TRUE(sugarMark->isVisible());
    slots[1]->EventPro(windowground::ended(sugarMark->getIndex(), 1));
    EXPECT_EQ(followed, std::vector<int>{kSugar});
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(machineHidden);
}

// A guest order with a pet part: the pet 301 (a cat of skill 2 and 30 HP) asked for skill 4 and
// 50 HP misses 2 + 20 points, a ribbon each.
class PetSlotTest : public ShortagePetTest {
protected:
    void SetUp() override
    {
        ShortagePetTest::SetUp();
        if (HasFatalFailure())
            return;
        useTexts("461,Skill\n462,Grace\n463,Charm\n479,Pet\n");
        placeCat(kPet, 2, 30);
        if (HasFatalFailure())
            return;
        // Pets take orders above level 13.
        user->getUserData()->setLevel(14);
    }
    ODER_INFO order() const
    {
        ODER_INFO o;
        o.guestIndex = ordertest::kGuest;
        o.items[0] = kTea;
        o.count = 2;
        o.petOrderPass = 1;
        o.petIndex = kPet;
        o.petStatKind = 1;
        o.petStatNeed = 4;
        o.petHpNeed = 50;
        return o;
    }
    std::string petLabel(int index) const { return windowground::labelOf(popup()->getPetSlot(), index); }
    bool red(int index) const
    {
        CZQLabelTTFWnd* label = popup()->getPetSlot()->label(index);
        return label && label->getLabelTTF() && label->getLabelTTF()->getColor() == engine::Color3B{255, 0, 0};
    }

    static constexpr int kPet = 301;
};

TEST_F(PetSlotTest, OnlyThePetShortOpensWithThePetSlotAlone)
{
    store(kTea, 2);
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(order(), 1));
    EXPECT_TRUE(popup()->getMissing().empty());
    EXPECT_TRUE(shownSlots().empty());
    EXPECT_EQ(popup()->getPrice(), 22);
    ASSERT_NE(popup()->getPetSlot(), nullptr);
    EXPECT_TRUE(popup()->getPetSlot()->isVisible());
    EXPECT_EQ(petLabel(CSNGSlot_LakeWnd::kPetStatNeed), "4");
    EXPECT_EQ(petLabel(CSNGSlot_LakeWnd::kPetHpNeed), "50");
    EXPECT_EQ(petLabel(CSNGSlot_LakeWnd::kPetStat), "2");
    EXPECT_EQ(petLabel(CSNGSlot_LakeWnd::kPetHp), "30");
    EXPECT_TRUE(red(CSNGSlot_LakeWnd::kPetStat));
    EXPECT_TRUE(red(CSNGSlot_LakeWnd::kPetHp));
    EXPECT_EQ(petLabel(CSNGSlot_LakeWnd::kPetStatName), "Skill");
    EXPECT_EQ(petLabel(CSNGSlot_LakeWnd::kPetCaption), "Pet");

    // Enough HP: only the stat is short, and the HP keeps the layout's colour.
    record->setHP_Current(60);
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(order(), 1));
    EXPECT_EQ(popup()->getPrice(), 2);
    EXPECT_FALSE(red(CSNGSlot_LakeWnd::kPetHp));

    // A pet that meets the order and goods all held: nothing is short.
    record->setSkill_Level(4);
    EXPECT_FALSE(popup()->CheckLake_GuestOrder(order(), 1));
}

TEST_F(PetSlotTest, ThePetSlotStandsPastTheLastGood)
{
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(order(), 1));
    ASSERT_EQ(shownSlots().size(), 1u);
    const CSNGSlot_LakeWnd* first = popup()->getSlots()[0];
    // One good: the row sits two slot steps in; the pet slot 75 back and 50 past the good's width.
    EXPECT_FLOAT_EQ(popup()->getPetSlot()->getPositionX(),
                    first->getPositionX() + 2 * slotStep() - 75 + first->getContentSize().width + 50);
    CZQBaseSpriteWnd* rowWnd = popup()->WndAtIndex(P::kRow);
    ASSERT_NE(rowWnd, nullptr);
    EXPECT_FLOAT_EQ(rowWnd->getScale(), 1.0f);

    // Four goods, a special good and a pet: the row is drawn at 0.8.
    ODER_INFO full = order();
    full.items[1] = kFlour;
    full.items[2] = kSugar;
    full.items[3] = kCakeRecipe;
    full.specialItem = kTea;
    full.specialCount = 1;
    ASSERT_TRUE(popup()->CheckLake_GuestOrder(full, 1));
    EXPECT_FLOAT_EQ(rowWnd->getScale(), 0.8f);
}

} // namespace
