// Taps on interior objects as the world view hands them over: the guards in their order, the
// dispatch by type, the repair states of system buildings (with the repair request on the local
// game server), the level messages, a friend's cafe, the pet toy's time rules and the balloon
// stand's popup. Windows of subsystems not built yet are recorded through their interface links;
// the message boxes and the fading notice are the window controller's own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CafeFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerMenuObj.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpClient.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/SNGADBallonWnd.h"
#include "shop/ShopApi.h"
#include "shop/ZQBollonAdMgr.h"
#include "social/SocialApi.h"
#include "trade/TradeApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using cafetest::row;

constexpr long kCafe = 1001;
constexpr uint32_t kNow = testsupport::kServedClock;
constexpr int kLevel = 10;

using Calls = std::vector<std::string>;

// The rows: (type, subtype) with the required level and the columns a case needs.
struct KindRow {
    int type, subtype;
    int reqLevel = 0;
    std::map<std::string, std::string> more = {};
};
std::vector<KindRow> kindRows()
{
    std::vector<KindRow> rows{
        {2, 21, 0, {{"chargetime", "60"}, {"MaxQueue", "30"}}},  // timed pet toy, 30 days
        {2, 24},                                                // pet sofa
        {4, 1, 0, {{"category", "1"}, {"subcategory", "1"}, {"BuildTime", "600"}, {"workspacex", "2"}, {"workspacey", "1"}}},
        {5, 1}, {7, 1}, {8, 1}, {10, 1}, {11, 1}, {15, 1}, {20, 1}, {43, 1}, {44, 1, 3}, {45, 1}, {51, 1, 4}, {52, 1, 5},
        {53, 1}, {55, 1}, {56, 1, 15}, {70, 1, 7}, {73, 1}, {74, 1}, {77, 1}, {81, 1},
        {9, 1},                                                 // the fridge's seed order
        {76, 1}, {76, 2},                                       // landmark sides
    };
    for (int subtype = 1; subtype <= 16; ++subtype)
        rows.push_back({42, subtype, subtype == 2 ? 5 : 2, {{"gold", "100"}, {"BuildTime", "3600"}}});
    return rows;
}

// Texts with their ids in them, so a shown text names its source; 300 and 2 carry conversions
// that would read or write memory if they were handed to printf.
constexpr const char* kTexts =
    "Index,Text\r\n85,[85 tutorial]\r\n300,[300 level %d %s %x]\r\n2,[2 level %d %s]\r\n221,[221]\r\n658,[658]\r\n"
    "3121,[3121]\r\n2300,[2300]\r\n2352,[2352]\r\n2502,[2502]\r\n2299,[2299]\r\n430,[430]\r\n3181,[3181]\r\n"
    "628,[628]\r\n2337,[2337]\r\n2336,[2336]\r\n2338,[2338]\r\n709,[709]\r\n2305,[2305]\r\n2306,[2306]\r\n"
    "2296,[2296]\r\n2303,[2303]\r\n2301,[2301]\r\n2302,[2302]\r\n2339,[2339]\r\n2304,[2304]\r\n2298,[2298]\r\n"
    "2297,[2297]\r\n320,Repair %s?\r\n321,%s is being repaired\r\n2314,Repairing\r\n";

class TapTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        if (HasFatalFailure())
            return;
        writeTables();
        writeResource("Data/Language_en.csv", cafetest::enciphered(kTexts));
        CZQLocalizaion::DeleteShareLocalizaion();

        engine::Director::instance().runWithScene(engine::Scene::create());
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        controller = new CZQWndControler();
        ASSERT_TRUE(controller->init());
        engine::Director::instance().getRunningScene()->addChild(controller, 1);
        ASSERT_EQ(CZQWndControler::sharedUIController(), controller);

        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();
        user = CSNGUser::create();
        user->retain();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setLevel(kLevel);
        record->setGold(1000);
        user->setUserData(record);
        record->release();

        view = VAZPanZoomLayer::create();
        view->retain();
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
        recordLinks();
    }

    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        CSNGStorageMgr::deleteDelivery();
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        if (view)
            view->release();
        if (controller) {
            controller->EndActionLabel_Fade();
            controller->removeFromParentAndCleanup(true);
        }
        ZQBollonAdMgr::DeleteShareUpgradeObjectData();
        CafeTest::TearDown();
        if (user)
            user->release();
        if (registry)
            registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
    }

    void writeTables()
    {
        std::string csv = cafetest::kHeader;
        std::string index = "<Object>";
        std::map<int, std::string> entries;
        int lastType = -1;
        for (const KindRow& k : kindRows()) {
            auto cells = k.more;
            if (k.type != lastType)
                cells["groupname"] = "G" + std::to_string(k.type);
            lastType = k.type;
            cells["type"] = std::to_string(k.type);
            cells["index"] = std::to_string(k.subtype);
            cells["subtype"] = std::to_string(k.subtype);
            cells["reqlevel"] = std::to_string(k.reqLevel);
            csv += row(cells);
            const std::string t = std::to_string(k.type);
            const std::string st = std::to_string(k.subtype);
            if (!entries.count(k.type))
                index += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
            entries[k.type] += "<Object_Info Index=\"" + st + "\" ObJectFile=\"obj_" + t + "_" + st +
                               ".spr\" sx=\"1\" sy=\"1\"/>";
        }
        for (const auto& [type, list] : entries)
            writeResource("Data/Obj_" + std::to_string(type) + ".xml", cafetest::enciphered("<Object>" + list + "</Object>"));
        writeResource("Data/Object.xml", cafetest::enciphered(index + "</Object>"));
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        table.reset();
        categories.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
    }

    // Every window and service of a subsystem above the cafe that a tap reaches writes its name.
    void recordLinks()
    {
        auto note = [this](std::string what) { calls.push_back(std::move(what)); };
        auto& game = appApi().CZQGameLayer;
        game.getUser.link([this] { return user; });
        game.getisFriendMap.link([this] { return friendMap; });
        game.getFriend.link([this]() -> engine::Node* { return shownFriend.get(); });
        game.getCountDownExpentTime.link([this] { return expansionLeft; });
        game.getRewardCheck.link([this] { return rewardChecked; });
        game.setRewardCheck.link([this](bool on) { rewardChecked = on; });
        // Only the machine tap asks the gate itself; the requests of other taps pass it.
        game.fnNetworkCountCheck.link([this, note](const std::string& tag, bool, bool, bool) {
            if (tag != "CSNGCatInnerObj:2203")
                return true;
            note("gate " + tag);
            return gateOpen;
        });

        auto& quests = questsApi();
        quests.CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return tutorial ? 7 : 0; });
        quests.CSNGNew_QuestMgr.getCurrentQuestInfo.link([this](int) {
            return questHeld ? std::vector<engine::Node*>{view} : std::vector<engine::Node*>{};
        });
        quests.CSNGNew_QuestMgr.isCurrentQuestComplate.link([this](engine::Node*) { return questGoalMet; });
        quests.CSNGNew_QuestMgr.setNextScenario.link([this, note](engine::Node* guide) {
            note(guide == arrow.get() ? "scenario arrow" : "scenario other");
        });
        quests.CSNGCheckQuestMgr.getCheckQuest_State.link([this](int hint) { return hint == dueHint ? 1 : 0; });
        quests.CSNGCheckQuestMgr.startTutorial.link([note](int hint) { note("hint " + std::to_string(hint)); });
        quests.CSNGStoryMgr.updateStory_forPet.link([note] { note("pet story"); });
        quests.CSNGAlbum.fnAlbumShow.link([note](bool) { note("album"); });
        shopApi().CSNGMedalWnd.get_card_info.link([note](bool, bool) { note("store data"); });

        auto& hud = hudApi();
        hud.CSNGBuildGageWnd.ShowBuildGage.link([note](engine::Node*, const std::string&, bool) { note("build gauge"); });
        hud.CSNGBuildGageWnd.ShowPetToyGage.link([note](engine::Node*, bool) { note("toy gauge"); });
        hud.CSNGBuildGageWnd.ShowExpentGage.link([note](engine::Node*, bool) { note("expansion gauge"); });
        hud.VAZFavorWnd.fnShow_Favor_IncafeObj.link([note](bool, engine::Node*) { note("favour bubble"); });
        hud.VAZFavorWnd.fnShow_Favor_Npc.link([note](bool, engine::Node*) { note("npc favour bubble"); });
        hud.VAZPetToyStatus.fnSetShow.link([note](bool, engine::Node*) { note("toy status"); });
        hud.CSNGPettoyInfoWnd.isVisible.link([this] { return toyInfoShown; });
        hud.CZQWndControler.fnPopupUpdateInit.link([note](int) { note("update notice"); });

        auto& trade = tradeApi();
        trade.CSNGTouristBusWnd.setShow_BusOrderBoard.link([note](bool) { note("bus board"); });
        trade.CSNGMachineWnd.setShow.link([note](engine::Node*) { note("machine window"); });
        trade.CZQWndControler.setShow_SellStandWnd.link([note](engine::Node*) { note("sell stand"); });
        trade.CZQWndControler.setShow_CatalogueWnd.link([note](bool) { note("catalogue"); });

        auto& care = petcareApi();
        care.CSNGPetHotelWnd.setShow_PetHotelWnd.link([note](bool) { note("pet hotel"); });
        care.CSNGPetColorChangeWnd.SetShow_PetColorChangeWnd.link([note](bool, engine::Node*) { note("dye salon"); });
        care.VAZPopupPetSelect.fnSetShow.link([note](bool, engine::Node*) { note("pet chooser"); });
        care.CSNGSecretGardenEnterWnd.setShow.link([note](bool) { note("garden entry"); });

        auto& pets = petsApi();
        pets.CZQPetMgr.fnGetPetToyPlayPet.link([this](engine::Node*) -> engine::Node* { return playingPet; });
        pets.CZQPet.setPetToyPlayTime_During.link([note](engine::Node*, int seconds) {
            note("play time " + std::to_string(seconds));
        });

        auto& social = socialApi();
        social.CZQFavorInfoAdmin.fnFavorCheck.link([this](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return favourCheck; });
        social.CZQFavorInfoAdmin.fnDone_favor_sys_obj.link([note](int kind, engine::Node*) {
            note("favour collected " + std::to_string(kind));
        });
        social.CZQFavorInfoAdmin.fnDoFavorLandmark.link([note] { note("landmark favour"); });
        social.CZQFavorInfoAdmin.fnGetFavorLandMark.link([note](bool, bool) { note("landmark favours"); });
        social.CSNGMailBoxWnd.setShowMail.link([note](bool) { note("mailbox"); });
        social.CSNGRankingWnd.setVisible_Ranking.link([note](bool) { note("ranking"); });
        social.VAZBoardWnd.setShow.link([note](bool, bool) { note("board"); });

        auto& events = eventsApi();
        events.CSNGEventMgr.getisEventCheck.link([this] { return cafeEvent; });
        events.CSNGEventWnd.setShow_Event.link([note](bool) { note("cafe event"); });
        events.CSNGEvent2Wnd.setShow_Event.link([note](bool) { note("delivery event"); });
        events.CZQMonthEventAdmin.fnCurrentEventaggregationTime.link([this] { return monthlyLeft; });
        events.CZQMonthEventAdmin.fnGetCafeMonthlyEvent.link([note](bool, int tab) {
            note("monthly event " + std::to_string(tab));
        });

        auto& shop = shopApi();
        shop.CSNGNewMagicShopWnd.setshow_MagicShop.link([note](bool show) { note(show ? "mystery store" : "mystery store closed"); });
        shop.CSNGNewMagicShopWnd.setJumpItem.link([note](int key, int, int, int) { note("jump " + std::to_string(key)); });
        shop.CSNGAvataCosShopWnd.setshow_AvataCosShopWnd.link([note] { note("costume shop"); });

        guestsApi().CZQGuestMgr.multy_get_cafe_order.link([note] { note("guest orders"); });
        guestsApi().VAZStandPopStatusWnd.setShow_StandPopStatusWnd.link([note](bool, engine::Node*) { note("stand status"); });
        outsideApi().VAZNewCafeExtendWnd.fnNewCafeExtendShow.link([note](bool) { note("cafe extend"); });
        outsideApi().VAZUpgradeNewWnd.fnUpgradeAndLabUIShow.link([note](bool, int, int) { note("upgrade lab"); });
        outsideApi().VAZLandMarkWnd.fnShow.link([note](bool) { note("landmark window"); });
        uiApi().CZQWndControler.ChangeStateObjectInfoWnd.link([note](engine::Node* object, int state) {
            note(std::string("object info ") + (object ? "object " : "none ") + std::to_string(state));
        });
    }

    // An object of that kind on layer 0, made by the manager as the object list makes it.
    CSNGCatInnerObj* place(uint32_t id, int type, int subtype, const std::function<void(CSNGObjectInfo&)>& set = {})
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setMapPos({3, 3});
        if (set)
            set(*info);
        if (!manager()->CreateObject(info.get()))
            return nullptr;
        // A system building takes its repair time from the player's record when it is built; the
        // case's own values go on top.
        if (set)
            set(*info);
        return manager()->getInnerObj_atId(static_cast<int>(id));
    }
    // A guide arrow on a node, as the quest code puts one on.
    void putArrow(engine::Node* on)
    {
        arrow = engine::RefPtr<engine::Node>(engine::Node::create());
        on->addChild(arrow.get(), 0, CSNGCatInnerObj::kTagGuideArrow);
    }

    bool tap(CSNGCatInnerObj* object) { return object->IsTouchedEvent(view, {0, 0}); }

    // The fading notice's text, empty when none shows.
    std::string notice() const
    {
        for (engine::Node* child : controller->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child); label && child->getTag() == CZQWndControler::kOverlayTag)
                return label->getString();
        return {};
    }
    // The picture box's text while it shows its talk face; empty otherwise.
    std::string pictureBox() const
    {
        CSNGImageMessageBox* box = controller->getImageMessageBox();
        if (!box || !box->isVisible())
            return {};
        CZQBaseSpriteWnd* talk = box->WndAtIndex(CSNGImageMessageBox::kTalkPanel);
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(box->WndAtIndex(CSNGImageMessageBox::kText));
        return talk && talk->isVisible() && label ? label->getString() : std::string();
    }
    bool repairFace() const
    {
        CSNGImageMessageBox* box = controller->getImageMessageBox();
        CZQBaseSpriteWnd* face = box ? box->WndAtIndex(CSNGImageMessageBox::kRepairPanel) : nullptr;
        return box && box->isVisible() && face && face->isVisible();
    }
    // The standard message box's title and text while it shows.
    std::string messageBox() const
    {
        CSNGMessageBox* box = controller->getMessageBox();
        if (!box || !box->isVisible() || !box->getInnerMsg())
            return {};
        return (box->getTitleMsg() ? box->getTitleMsg()->getString() : std::string()) + "|" + box->getInnerMsg()->getString();
    }

    // Steps frames until `key` was answered `n` times in all and the answer was handled.
    bool answered(const std::string& key, std::size_t n = 1)
    {
        return cafetest::answered(server, key, n);
    }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    CZQLoadingSpriteMemMgr* registry = nullptr;
    CZQWndControler* controller = nullptr;
    CSNGUser* user = nullptr;
    VAZPanZoomLayer* view = nullptr;
    engine::RefPtr<engine::Node> arrow;
    engine::RefPtr<CSNGFriend> shownFriend;
    engine::Node* playingPet = nullptr;
    Calls calls;
    bool friendMap = false;
    bool tutorial = false;
    bool questHeld = false;
    bool questGoalMet = true;
    bool gateOpen = true;
    bool toyInfoShown = false;
    bool rewardChecked = true;
    bool cafeEvent = false;
    int favourCheck = 0;
    int dueHint = 0;
    int expansionLeft = 0;
    long monthlyLeft = 0;
};

// Each guard refuses the tap before the next is asked: the first state that holds decides.
TEST_F(TapTest, GuardsRefuseInTheirOrder)
{
    struct State {
        bool redesign, building, friendMap, favour, lowLevel, tutorial;
    };
    struct Case {
        const char* name;
        int type, subtype;
        State state;
        Calls expected;
        std::string noticeShown;
        std::string boxShown;
    };
    const std::vector<Case> cases{
        {"redesign before everything", 4, 1, {true, true, true, true, true, true}, {}, "", ""},
        {"a building shows its gauge before a visit", 4, 1, {false, true, true, true, true, true}, {"build gauge"}, "", ""},
        {"a visit before the favours", 5, 1, {false, false, true, true, true, true}, {}, "", ""},
        {"a waiting favour before the billboard's level message", 70, 1, {false, false, false, true, true, false}, {"favour collected 2"}, "", ""},
        {"the level gate's tutorial notice", 42, 2, {false, false, false, false, true, true}, {}, "[85 tutorial]", ""},
        {"the level gate's message", 42, 2, {false, false, false, false, true, false}, {},
         "", "[2305]\n\n([300 level 5 %s %x])"},
        {"the tutorial keeps a building closed", 42, 8, {false, false, false, false, false, true}, {}, "[85 tutorial]", ""},
    };
    uint32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        controller->EndActionLabel_Fade();
        if (CSNGImageMessageBox* box = controller->getImageMessageBox())
            box->setVisible(false);
        // A build started now is still building; a start long past would wait to be opened.
        CSNGCatInnerObj* object = place(++id, c.type, c.subtype, [&](CSNGObjectInfo& info) {
            info.setBuildTime(c.state.building ? kNow : 1);
        });
        ASSERT_NE(object, nullptr);
        view->setReDesignFlag(c.state.redesign);
        object->setBuildState(c.state.building ? CSNGCatInnerObj::BuildState::Building : CSNGCatInnerObj::BuildState::Built);
        friendMap = c.state.friendMap;
        favourCheck = c.state.favour ? 2 : 0;
        user->getUserData()->setLevel(c.state.lowLevel ? 1 : kLevel);
        tutorial = c.state.tutorial;

        EXPECT_FALSE(tap(object));
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(notice(), c.noticeShown);
        EXPECT_EQ(pictureBox(), c.boxShown);
    }
}

// The repair states of a system building (the bus stop) and what a tap does in each; a repair
// that is due but not running goes to the server.
TEST_F(TapTest, RepairStatesDriveTheTap)
{
    struct Case {
        const char* name;
        uint32_t buildTime;
        bool underRepair;
        bool questGoalMet;
        Calls expected;
        bool repairFaceShown;
        std::size_t repairRequests;
    };
    const std::vector<Case> cases{
        {"broken: the repair offer", 0, false, true, {}, true, 0},
        {"broken while the arrow's quest is not met: nothing", 0, false, false, {}, false, 0},
        {"in service: the bus board", 1, false, true, {"bus board"}, false, 0},
        {"repairing: the countdown", kNow - 100, true, true, {}, true, 0},
        {"repairing, started in the future: the countdown", kNow + 100, true, true, {}, true, 0},
        {"repair over but not finished: the finish request", kNow - 100, false, true, {}, false, 1},
        {"repair start ahead of the clock: the finish request", kNow + 100, false, true, {}, false, 2},
    };
    uint32_t id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        if (CSNGImageMessageBox* box = controller->getImageMessageBox())
            box->setVisible(false);
        CSNGCatInnerObj* stop = place(++id, 42, 2, [&](CSNGObjectInfo& info) { info.setBuildTime(c.buildTime); });
        ASSERT_NE(stop, nullptr);
        stop->setBuildState(c.underRepair ? CSNGCatInnerObj::BuildState::Building : CSNGCatInnerObj::BuildState::Built);
        questGoalMet = c.questGoalMet;

        EXPECT_TRUE(tap(stop)) << "every repair state ends the tap";
        if (c.repairRequests) {
            EXPECT_TRUE(answered("cafe/unlock_cafe_system", c.repairRequests));
        }
        EXPECT_EQ(sent("cafe/unlock_cafe_system"), c.repairRequests);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(repairFace(), c.repairFaceShown);
        EXPECT_TRUE(stop->getTouchSelect());
    }
}

// A building under construction shows its build gauge; once its build box shows the finished
// look, the tap completes it with the server, but only when the build time has really passed
// (a start ahead of the clock has not) and the server has not confirmed it already.
TEST_F(TapTest, ABuildingIsCompletedOnlyOnceItsTimeHasPassed)
{
    struct Case {
        const char* name;
        uint32_t start;
        int confirmed;
        bool finishedLook;
        Calls expected;
        std::size_t requests;  // in all, so far
    };
    const std::vector<Case> cases{
        {"still building: the gauge", kNow - 100, 0, false, {"build gauge"}, 0},
        {"start ahead of the clock: not yet", kNow + 100, 0, true, {}, 0},
        {"exactly the build time: not yet", kNow - 600, 0, true, {}, 0},
        {"no start: not yet", 0, 0, true, {}, 0},
        {"confirmed already: not again", kNow - 601, 1, true, {}, 0},
        {"time passed: completed", kNow - 601, 0, true, {}, 1},
    };
    uint32_t id = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        CSNGCatInnerObj* counter = place(++id, 4, 1, [&](CSNGObjectInfo& info) {
            info.setBuildTime(c.start);
            info.setBuildCnk(static_cast<int8_t>(c.confirmed));
        });
        ASSERT_NE(counter, nullptr);
        counter->setBuildState(CSNGCatInnerObj::BuildState::Building);
        counter->SetObjEffect(12);
        ASSERT_NE(counter->getEffectBox(), nullptr);
        counter->getEffectBox()->ChangeFrame(c.finishedLook ? 1 : 0);
        ASSERT_EQ(counter->getEffectBox()->getCurFrame(), c.finishedLook ? 1 : 0);

        EXPECT_FALSE(tap(counter)) << "a building takes no tap";
        if (c.requests) {
            EXPECT_TRUE(answered("incafe_objs/complete_system_obj", c.requests));
        }
        EXPECT_EQ(sent("incafe_objs/complete_system_obj"), c.requests);
        EXPECT_EQ(calls, c.expected);
    }
}

// A counter bought to be built stands as a box while it builds; once its build time has passed on
// the server clock the box shows the finished look by itself, and the tap opens it with the server.
TEST_F(TapTest, ABoughtCounterIsBuiltByTimeAndTappedOpen)
{
    // The frame loop drives the layer's objects once the loading chain has ended.
    struct Shown {
        CSNGBaseMapLayer* layer;
        explicit Shown(CSNGBaseMapLayer* l) : layer(l)
        {
            engine::Director::instance().getRunningScene()->addChild(layer);
            Updata_User_Info::GetInstance()->setGameLodingEnd(true);
        }
        ~Shown()
        {
            Updata_User_Info::GetInstance()->setGameLodingEnd(false);
            layer->removeFromParentAndCleanup(true);
        }
    } shown(ownLayer);
    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(0.025f);
    };

    // As the world view makes a bought object for placing: on the layer, under a temporary id.
    engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
    info->release();
    info->setObjType(4);
    info->setObjSubType(1);
    info->setMapPos({6, 6});
    auto* made = new CSNGCatInnerObj();
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerObj> counter(made);
    ASSERT_TRUE(counter->init());
    ASSERT_TRUE(counter->CreateInnerObj(info.get()));
    ownLayer->addChild(counter.get());
    manager()->AddObject(counter.get());

    // The server's own table does not build counters: it is told this one is still a build.
    server.setAnswer("incafe_objs/complete_system_obj", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    std::vector<int> upgradable;
    outsideApi().ZQUpgradeObjectData.fnAddCreateObjInfo.link([&](int type) { upgradable.push_back(type); });
    ASSERT_TRUE(counter->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj"));
    const uint32_t id = info->getObjsId();
    ASSERT_NE(id, 0u) << "the server's id";
    EXPECT_EQ(info->getBuildTime(), kNow) << "the build starts with the purchase";
    EXPECT_EQ(counter->getBuildState(), CSNGCatInnerObj::BuildState::Building);
    ASSERT_NE(counter->getEffectBox(), nullptr);

    // Half way: the box keeps building and a tap shows the build gauge.
    CZQTimer::getShareLocalizaion()->ServerTime = kNow + 300;
    frames(3);
    EXPECT_EQ(counter->getEffectBox()->getCurFrame(), 0u);
    calls.clear();
    EXPECT_FALSE(tap(counter.get()));
    EXPECT_EQ(calls, Calls{"build gauge"});
    EXPECT_EQ(sent("incafe_objs/complete_system_obj"), 0u);

    // The 600 s have passed: the finished box shows, and the tap opens it.
    server.setClock(kNow + 601);
    CZQTimer::getShareLocalizaion()->ServerTime = kNow + 601;
    frames(3);
    EXPECT_EQ(counter->getBuildState(), CSNGCatInnerObj::BuildState::Unopened);
    EXPECT_EQ(counter->getEffectBox()->getCurFrame(), 1u);
    calls.clear();
    EXPECT_FALSE(tap(counter.get()));
    ASSERT_TRUE(answered("incafe_objs/complete_system_obj"));
    const auto opened = server.requestsFor("incafe_objs/complete_system_obj");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].P, std::to_string(kCafe) + "," + std::to_string(id));
    EXPECT_FALSE(counter->isUnderConstruction());
    EXPECT_EQ(counter->getOpacity(), 255);
    EXPECT_EQ(info->getBuildCnk(), 1);
    EXPECT_EQ(upgradable, std::vector<int>{4}) << "the built counter joins the upgradable objects";
    EXPECT_TRUE(calls.empty()) << testing::PrintToString(calls);
}

// In service with a guide arrow, a building opens its window only as the feature hint that is
// due; the tap still advances the arrow's quest, once.
TEST_F(TapTest, AnArrowOnABuildingInServiceWaitsForItsHint)
{
    struct Case {
        int subtype;
        int dueHint;
        Calls expected;
    };
    const std::vector<Case> cases{
        {2, 0, {"scenario arrow"}},
        {2, 14, {"bus board", "hint 14", "scenario arrow"}},
        {5, 16, {"mystery store", "hint 16", "scenario arrow"}},
        {7, 16, {"dye salon", "hint 16", "scenario arrow"}},
        {13, 16, {"mystery store", "hint 16", "scenario arrow"}},
        {16, 14, {"scenario arrow"}},
        {6, 16, {"scenario arrow"}},
    };
    uint32_t id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE("subtype " + std::to_string(c.subtype) + ", hint " + std::to_string(c.dueHint));
        calls.clear();
        CSNGCatInnerObj* building = place(++id, 42, c.subtype, [](CSNGObjectInfo& info) { info.setBuildTime(1); });
        ASSERT_NE(building, nullptr);
        putArrow(building);
        dueHint = c.dueHint;
        EXPECT_TRUE(tap(building));
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(building->getChildByTag(CSNGCatInnerObj::kTagGuideArrow) == nullptr, c.dueHint != 0 && c.expected.size() > 1)
            << "the arrow goes only with the hint";
    }
    // Without an arrow the windows open as they are.
    const std::vector<std::pair<int, Calls>> plain{
        {2, {"bus board"}},    {5, {"jump -1", "store data"}}, {6, {"pet hotel"}},       {7, {"dye salon"}},
        {13, {"costume shop"}}, {16, {"upgrade lab"}},          {1, {}},                   {3, {}},
        {8, {"sell stand"}},   {9, {"catalogue"}},             {10, {"cafe extend"}},     {14, {"delivery event"}},
        {11, {}},             {15, {"board"}},
    };
    for (const auto& [subtype, expected] : plain) {
        SCOPED_TRACE("no arrow, subtype " + std::to_string(subtype));
        calls.clear();
        CSNGCatInnerObj* building = place(++id, 42, subtype, [](CSNGObjectInfo& info) { info.setBuildTime(1); });
        ASSERT_NE(building, nullptr);
        EXPECT_TRUE(tap(building));
        EXPECT_EQ(calls, expected);
    }
}

// The level messages: the table row's level goes into text 300 as a number, never through printf.
TEST_F(TapTest, LevelMessagesNameTheLevelAndRefuse)
{
    user->getUserData()->setLevel(1);
    struct Case {
        int type, subtype;
        bool taken;
        std::string shown;
    };
    const std::vector<Case> cases{
        {42, 16, false, "[2297]\n\n([300 level 2 %s %x])"},
        {42, 12, false, "[2299]"},
        {42, 3, false, ""},  // no message of its own: nothing shows
        {42, 4, false, ""},
        {56, 1, false, "[2352]\n\n([300 level 15 %s %x])"},
        {44, 1, true, "[2337]\n\n([300 level 3 %s %x])"},
        {51, 1, true, "[2336]\n\n([300 level 4 %s %x])"},
        {52, 1, true, "[2338]"},
        {70, 1, true, "[709]"},
    };
    uint32_t id = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.subtype));
        calls.clear();
        if (CSNGImageMessageBox* box = controller->getImageMessageBox())
            box->setVisible(false);
        CSNGCatInnerObj* object = place(++id, c.type, c.subtype, [](CSNGObjectInfo& info) { info.setBuildTime(1); });
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(tap(object), c.taken);
        EXPECT_EQ(pictureBox(), c.shown);
        EXPECT_EQ(calls, Calls{}) << "no window opens below the level";
    }
    // Enough level: the workshop still only explains itself, the others open.
    user->getUserData()->setLevel(kLevel);
    calls.clear();
    CSNGCatInnerObj* workshop = place(++id, 42, 4, [](CSNGObjectInfo& info) { info.setBuildTime(1); });
    EXPECT_FALSE(tap(workshop));
    EXPECT_EQ(pictureBox(), "[2300]");
    for (const auto& [type, window] : std::vector<std::pair<int, std::string>>{
             {44, "guest orders"}, {51, "ranking"}, {52, "album"}, {70, "stand status"}}) {
        calls.clear();
        EXPECT_TRUE(tap(place(++id, type, 1)));
        EXPECT_EQ(calls, Calls{window});
    }
}

// The event building by level: an explanation up to 5, the cafe event while one runs, an
// explanation at 6, the monthly event from 7 on.
TEST_F(TapTest, TheEventBuildingFollowsTheLevel)
{
    struct Case {
        int level;
        bool cafeEvent;
        long monthlyLeft;
        Calls expected;
        std::string shown;
    };
    const std::vector<Case> cases{
        {5, true, 0, {}, "[2299]"},
        {6, true, 0, {"cafe event"}, ""},
        {6, false, 0, {}, "[430]"},
        {7, false, 100, {"monthly event 2"}, ""},
        {7, false, 0, {"monthly event 3"}, ""},
    };
    uint32_t id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        calls.clear();
        if (CSNGImageMessageBox* box = controller->getImageMessageBox())
            box->setVisible(false);
        user->getUserData()->setLevel(c.level);
        cafeEvent = c.cafeEvent;
        monthlyLeft = c.monthlyLeft;
        EXPECT_TRUE(tap(place(++id, 42, 12, [](CSNGObjectInfo& info) { info.setBuildTime(1); })));
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(pictureBox(), c.shown);
    }
}

// The table's order for kinds that more than one row would take, and the default.
TEST_F(TapTest, DispatchTakesTheFirstMatchingRow)
{
    struct Case {
        const char* name;
        int type, subtype;
        int slots;
        bool taken;
        Calls expected;
    };
    const std::vector<Case> cases{
        {"a timed pet toy is a toy", 2, 21, 0, true, {"pet chooser"}},
        {"a pet sofa (no charge time) without its pet", 2, 24, 0, true, {"toy status"}},
        {"a pet attraction without its pet", 73, 1, 0, true, {"toy status"}},
        {"a chair does nothing", 11, 1, 0, true, {}},
        {"the tourist bus does nothing, slots or not", 45, 1, 2, true, {}},
        {"a fridge with slots is a machine", 5, 1, 2, true, {"gate CSNGCatInnerObj:2203", "machine window"}},
        {"a fridge without slots is storage", 5, 1, 0, true, {}},
        {"a system building with slots is a building", 42, 8, 2, true, {"sell stand"}},
        {"the flower bed", 55, 1, 0, true, {"landmark window"}},
        {"the billboard by its row", 70, 1, 0, true, {"stand status"}},
        {"the landmark by its row", 74, 1, 0, true, {"landmark favours"}},
        {"a decoration falls to the default", 77, 1, 0, false, {"object info none 4"}},
    };
    uint32_t id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        CSNGCatInnerObj* object = place(++id, c.type, c.subtype, [&](CSNGObjectInfo& info) {
            info.setCurrent_Slot(c.slots);
            info.setBuildTime(1);
            info.setGoAttrTime(static_cast<int32_t>(kNow));
            info.setBuildTime(kNow);
        });
        ASSERT_NE(object, nullptr);
        object->setBuildState(CSNGCatInnerObj::BuildState::Built);
        EXPECT_EQ(tap(object), c.taken);
        EXPECT_EQ(calls, c.expected);
        EXPECT_TRUE(object->getTouchSelect());
    }
    // The storage loads its contents from the server (and opens then).
    EXPECT_TRUE(answered("order/get_material_storage"));
    EXPECT_EQ(sent("order/get_material_storage"), 1u);
}

// A tap on a machine with the gate closed opens nothing but still ends the tap.
TEST_F(TapTest, AClosedGateLeavesTheMachineWindowShut)
{
    CSNGCatInnerObj* oven = place(700, 8, 1, [](CSNGObjectInfo& info) { info.setCurrent_Slot(2); });
    ASSERT_NE(oven, nullptr);
    putArrow(oven);
    gateOpen = false;
    EXPECT_TRUE(tap(oven));
    EXPECT_EQ(calls, (Calls{"gate CSNGCatInnerObj:2203", "scenario arrow"}));
    gateOpen = true;
    calls.clear();
    EXPECT_TRUE(tap(oven));
    EXPECT_EQ(calls, (Calls{"gate CSNGCatInnerObj:2203", "machine window", "scenario arrow"}));
}

// On a friend's map nothing is taken: a machine of a cafe that is not a friend's shows the box;
// cafe 1 and a listed friend do not.
TEST_F(TapTest, AFriendsCafeRefusesStrangers)
{
    friendMap = true;
    auto visit = [this](int32_t cafeId) {
        auto* record = new FriendInfo();
        record->setCafeId(cafeId);
        shownFriend = engine::RefPtr<CSNGFriend>(CSNGFriend::Create(record));
    };
    CSNGCatInnerObj* oven = place(800, 8, 1, [](CSNGObjectInfo& info) { info.setCurrent_Slot(2); });
    ASSERT_NE(oven, nullptr);

    visit(4242);
    EXPECT_FALSE(tap(oven));
    EXPECT_EQ(messageBox(), "[221]|[658]");
    EXPECT_EQ(calls, Calls{}) << "no gate, no window on a friend's map";

    controller->getMessageBox()->setVisible(false);
    visit(1);
    EXPECT_FALSE(tap(oven));
    EXPECT_EQ(messageBox(), "");

    auto* listed = new FriendInfo();
    listed->setCafeId(4343);
    user->getFriendMgr()->AddFriend(listed, false);
    visit(4343);
    EXPECT_FALSE(tap(oven));
    EXPECT_EQ(messageBox(), "");

    // The friend's bus stop below its level: text 2 with the level as a number.
    user->getUserData()->setLevel(1);
    EXPECT_FALSE(tap(place(801, 42, 2, [](CSNGObjectInfo& info) { info.setBuildTime(1); })));
    EXPECT_EQ(messageBox(), "[3121]|[2 level 5 %s]");
    user->getUserData()->setLevel(kLevel);
    calls.clear();
    EXPECT_FALSE(tap(place(802, 42, 8, [](CSNGObjectInfo& info) { info.setBuildTime(1); })));
    EXPECT_EQ(calls, Calls{"sell stand"});
}

// The pet toy's time rules: a playing pet stops, an expired toy asks to be removed and goes on to
// its favour, the attraction time decides between the chooser and the status bubble.
TEST_F(TapTest, PetToyTimeRules)
{
    struct Case {
        const char* name;
        int32_t attraction;
        uint32_t setUp;
        bool playing;
        Calls expected;
    };
    const uint32_t fresh = kNow - 10;
    const uint32_t expired = kNow - 30 * 86400 - 1;
    const std::vector<Case> cases{
        {"attraction still ahead: bubble and gauge, no common end", static_cast<int32_t>(kNow + 1), fresh, false,
         {"toy status", "toy gauge"}},
        {"attraction now: the chooser", static_cast<int32_t>(kNow), fresh, false, {"pet chooser"}},
        {"attraction past: the chooser", static_cast<int32_t>(kNow - 5), fresh, false, {"pet chooser"}},
        {"a pet plays: its play ends", static_cast<int32_t>(kNow - 5), fresh, true, {"play time 0", "scenario arrow"}},
        {"life exactly over is not over", static_cast<int32_t>(kNow - 5), kNow - 30 * 86400, false, {"pet chooser"}},
        {"life over: removal, then the favour step", static_cast<int32_t>(kNow - 5), expired, false, {"scenario arrow"}},
    };
    uint32_t id = 900;
    engine::RefPtr<engine::Node> pet(engine::Node::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        CSNGCatInnerObj* toy = place(++id, 2, 21, [&](CSNGObjectInfo& info) {
            info.setGoAttrTime(c.attraction);
            info.setBuildTime(c.setUp);
        });
        ASSERT_NE(toy, nullptr);
        putArrow(toy);
        playingPet = c.playing ? pet.get() : nullptr;
        EXPECT_TRUE(tap(toy));
        EXPECT_EQ(calls, c.expected);
        if (std::string(c.name).rfind("life over", 0) == 0) {
            EXPECT_TRUE(controller->getMessageBox()->isVisible()) << "the removal message";
        }
    }
}

// A favour a friend left on a pet toy: the balloon goes, the favour is collected on the server,
// and hint 10 starts only when the toy carries an arrow.
TEST_F(TapTest, APetToyFavourIsCollected)
{
    engine::RefPtr<engine::Node> pet(engine::Node::create());
    playingPet = pet.get();
    for (bool withArrow : {false, true}) {
        SCOPED_TRACE(withArrow ? "with arrow" : "without arrow");
        calls.clear();
        CSNGCatInnerObj* toy = place(withArrow ? 951 : 950, 2, 21, [](CSNGObjectInfo& info) {
            info.setBuildTime(kNow - 10);
            info.setFavorId(77);
        });
        ASSERT_NE(toy, nullptr);
        engine::Node* balloon = toy->getChildByTag(CSNGCatInnerObj::kTagFavorBalloon);
        if (!balloon) {
            balloon = engine::Node::create();
            toy->addChild(balloon, 0, CSNGCatInnerObj::kTagFavorBalloon);
        }
        balloon->setVisible(true);
        if (withArrow)
            putArrow(toy);
        EXPECT_TRUE(tap(toy));
        EXPECT_FALSE(balloon->isVisible());
        Calls expected{"play time 0"};
        if (withArrow)
            expected.push_back("hint 10");
        EXPECT_EQ(calls, expected) << "no common end after a collected favour";
        EXPECT_EQ(toy->getChildByTag(CSNGCatInnerObj::kTagGuideArrow), nullptr);
    }
    EXPECT_TRUE(answered("friend/go_friend_pettoy_favor", 2));
}

// The balloon stand in front of the cafe opens the balloon popup through the dispatcher.
TEST_F(TapTest, TheBalloonStandOpensTheBalloonPopup)
{
    controller->GameCreateWnd();
    while (controller->SetLodingUiList() != 0) {
    }
    SNGADBallonWnd* popup = SNGADBallonWnd::shared();
    ASSERT_NE(popup, nullptr);
    ZQBollonAdMgr::getShareUpgradeObjectData()->setState(ZQBollonAdMgr::kStateFree);
    CSNGCatInnerObj* stand = place(static_cast<uint32_t>(-1044), 81, 1);
    ASSERT_NE(stand, nullptr);
    putArrow(stand);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(cafeApi().CSNGCatInnerObj.IsTouchedEvent(stand, {0, 0})) << "through the link the world view calls";
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(calls, Calls{"scenario arrow"});

    // Without a balloon on offer the popup closes again.
    popup->setVisible(false);
    ZQBollonAdMgr::getShareUpgradeObjectData()->setState(ZQBollonAdMgr::kStateNone);
    EXPECT_TRUE(tap(stand));
    EXPECT_FALSE(popup->isVisible());
}

// The mailbox: refused below level 2 only while a quest of line 0 is held; its box effect plays
// the pet story instead of opening the mailbox.
TEST_F(TapTest, TheMailboxWaitsForLevelTwoDuringAQuest)
{
    CSNGCatInnerObj* mailbox = place(1000, 20, 1);
    ASSERT_NE(mailbox, nullptr);
    user->getUserData()->setLevel(1);
    EXPECT_TRUE(tap(mailbox));
    EXPECT_EQ(calls, Calls{"mailbox"}) << "no quest held: open at any level";

    calls.clear();
    questHeld = true;
    EXPECT_TRUE(tap(mailbox));
    EXPECT_EQ(calls, Calls{});
    EXPECT_EQ(messageBox(), "[3181]|[628]");

    tutorial = true;
    EXPECT_FALSE(tap(mailbox));
    EXPECT_EQ(notice(), "[85 tutorial]");
}

} // namespace

// A tap handed over by the world view advances the quest of the arrow it followed once, whether
// the dispatcher's common end advanced it, an early refusal left it, or the kind has its own tap.
TEST_F(TapTest, AWorldViewTapAdvancesTheArrowsQuestOnce)
{
    struct Case {
        const char* what;
        int type;
        bool redesign;
    };
    const Case cases[] = {
        {"the common end of a counter's tap", 4, false},
        {"a tap refused in redesign", 4, true},
        {"a table, which has its own tap", 10, false},
    };
    uint32_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* object = place(++id, c.type, 1);
        ASSERT_NE(object, nullptr);
        putArrow(object);
        view->setReDesignFlag(c.redesign);
        calls.clear();
        cafeApi().CSNGCatInnerObj.IsTouchedEvent(object, {0, 0});
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "scenario arrow"), 1);
    }
    view->setReDesignFlag(false);
}

namespace {

// The seed order hanging on a kitchen machine, done (with time counted) or still working.
CSNGCatInnerOrderObj* hangOrder(CSNGCatInnerObj* machine, bool done)
{
    auto* order = new CSNGCatInnerOrderObj();
    order->handCreatorReferenceToPool();
    if (!order->init() || !order->CreateInnerObj("obj_9_1.spr", 0, 9, 1, 0))
        return nullptr;
    order->getObjInfo()->setCropObjId(static_cast<int32_t>(machine->getObjInfo()->getObjsId()));
    order->setCompleteFlag(done);
    order->ElapsedTime = done ? 60 : 10;
    machine->addChild(order, 1, CSNGCatInnerObj::kTagOrderChild);
    return order;
}

TEST_F(TapTest, ATapOnAKitchenMachineGoesToTheSeedOrderOnIt)
{
    const char* clear = "incafe_objs/clear_incafe_obj_seed";
    const char* storage = "order/get_material_storage";
    server.setAnswer(clear, "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    CSNGCatInnerObj* fridge = place(61, 5, 1, [](CSNGObjectInfo& i) { i.setCropObjId(0); });
    ASSERT_NE(fridge, nullptr);
    // On the running scene, where the wait gauge fills.
    engine::Node* top = fridge;
    while (top->getParent())
        top = top->getParent();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (top != scene)
        scene->addChild(top);

    // Still working: the tap shows the order's information, nothing is sent.
    ASSERT_NE(hangOrder(fridge, false), nullptr);
    EXPECT_TRUE(tap(fridge));
    EXPECT_EQ(calls, Calls{"object info object 6"});
    fridge->getChildByTag(CSNGCatInnerObj::kTagOrderChild)->removeFromParentAndCleanup(true);
    calls.clear();

    // Done: the order is collected from the server, and the storage window stays shut.
    ASSERT_NE(hangOrder(fridge, true), nullptr);
    EXPECT_TRUE(tap(fridge));
    // The wait gauge fills before the request goes.
    for (int i = 0; i < 80 && sent(clear) == 0; ++i)
        engine::Director::instance().mainLoop(0.025f);
    ASSERT_TRUE(answered(clear));
    EXPECT_EQ(server.requestsFor(clear)[0].P, "61,1001,9,1,0,1");
    EXPECT_EQ(fridge->getChildByTag(CSNGCatInnerObj::kTagOrderChild), nullptr);
    EXPECT_EQ(fridge->getObjInfo()->getCropObjId(), -1);
    EXPECT_EQ(sent(storage), 0u);

    // Without an order the fridge opens its storage again.
    EXPECT_TRUE(tap(fridge));
    ASSERT_TRUE(answered(storage));

    // A machine with production slots keeps its own tap: its making icon is no seed order.
    CSNGCatInnerObj* oven = place(62, 8, 1, [](CSNGObjectInfo& i) { i.setCurrent_Slot(2); });
    ASSERT_NE(oven, nullptr);
    ASSERT_NE(hangOrder(oven, true), nullptr);
    calls.clear();
    EXPECT_TRUE(tap(oven));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "machine window"), 1);
    EXPECT_EQ(sent(clear), 1u);
}

// Objects drawn from a one-frame 40 x 30 script with one touch rectangle (5, 5, 10, 10), their
// box at the origin: (10, 20) lies in the rectangle.
class TouchAreaTest : public TapTest {
protected:
    CSNGCatInnerObj* drawnAt(uint32_t id, int type, int subtype)
    {
        CSNGCatInnerObj* o = place(id, type, subtype, [](CSNGObjectInfo& i) { i.setCropObjId(-1); });
        if (!o)
            return nullptr;
        const CZQSpriteReadInfo script =
            cafetest::oneFrameScript((resourceDir() / "area.png").string(), 40, 30, engine::Rect(5, 5, 10, 10));
        EXPECT_EQ(o->AddSpriteScriptReadInfo("area.spr", &script), 1);
        o->setAnchorPoint({0, 0});
        o->setPosition({0, 0});
        return o;
    }
    // A plain child of that size, centred on x over the object's box.
    static engine::Node* childAt(engine::Node* on, int tag, engine::Point at, engine::Size size)
    {
        engine::Node* child = engine::Node::create();
        child->setContentSize(size);
        child->setPosition(at);
        on->addChild(child, 0, tag);
        return child;
    }
};

TEST_F(TouchAreaTest, TheEffectAndTheFavourBalloonTakeATapBesideTheFrame)
{
    CSNGCatInnerObj* fridge = drawnAt(71, 5, 1);
    ASSERT_NE(fridge, nullptr);
    fridge->SetObjEffect(5);
    CZQBaseSprite* effect = fridge->getEffect();
    ASSERT_NE(effect, nullptr);
    effect->setContentSize({30, 20});
    effect->setPosition({100, 50});
    engine::Node* balloon = childAt(fridge, CSNGCatInnerObj::kTagFavorBalloon, {100, 200}, {20, 10});
    const struct {
        engine::Point at;
        bool hit;
    } cases[] = {
        {{10, 20}, true},                                         // the frame's rectangle
        {{86, 60}, true},  {{114, 69}, true},  {{84, 60}, false}, {{100, 49}, false}, {{100, 71}, false},  // effect
        {{91, 201}, true}, {{109, 209}, true}, {{89, 205}, false}, {{100, 211}, false},                    // balloon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(fridge->IsTouch(c.at), c.hit);
    }
    // Hidden, neither takes the tap.
    effect->setVisible(false);
    balloon->setVisible(false);
    EXPECT_FALSE(fridge->IsTouch({100, 60}));
    EXPECT_FALSE(fridge->IsTouch({100, 205}));
    EXPECT_TRUE(fridge->IsTouch({10, 20}));
}

TEST_F(TouchAreaTest, ALandmarkSideOfSubtypeOneTakesTapsOnlyWhileALookChangeIsChosen)
{
    CSNGCatInnerObj* side = drawnAt(72, 76, 1);
    CSNGCatInnerObj* other = drawnAt(73, 76, 2);
    ASSERT_NE(side, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(side->IsTouch({10, 20}));
    EXPECT_TRUE(other->IsTouch({10, 20}));
    engine::RefPtr<CSNGObjectInfo> look(new CSNGObjectInfo());
    look->release();
    manager()->setChangeObjInfo(look.get());
    EXPECT_TRUE(side->IsTouch({10, 20}));
    EXPECT_FALSE(side->IsTouch({30, 20}));
    manager()->setChangeObjInfo(nullptr);
}

TEST_F(TouchAreaTest, TheMenuBoardsMarkerOpensTheOrderBoardFromTheBoardsLevel)
{
    tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard.link([this] { calls.push_back("order board"); });
    auto* board = dynamic_cast<CSNGCatInnerMenuObj*>(drawnAt(74, 44, 1));
    ASSERT_NE(board, nullptr);
    // The board's row asks for level 3.
    const struct {
        const char* what;
        int level;
        bool tutorialOn;
        bool taken;
        Calls calls;
        bool markerLeft;
        std::string box, notice;
    } cases[] = {
        {"at the level", 3, true, true, {"guest orders", "order board"}, false, "", ""},
        {"below it", 2, false, true, {}, true, "[2337]\n\n([300 level 3 %s %x])", ""},
        {"below it in the tutorial", 2, true, false, {}, true, "", "[85 tutorial]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        controller->EndActionLabel_Fade();
        if (CSNGImageMessageBox* box = controller->getImageMessageBox())
            box->setVisible(false);
        if (engine::Node* old = board->getTouchEffect())
            old->removeFromParentAndCleanup(true);
        auto* marker = new CZQBaseSprite();
        marker->handCreatorReferenceToPool();
        ASSERT_TRUE(marker->init());
        marker->setContentSize({20, 10});
        marker->setPosition({100, 50});
        board->addChild(marker, 1, 0);
        board->setTouchEffect(marker);
        user->getUserData()->setLevel(c.level);
        tutorial = c.tutorialOn;

        EXPECT_FALSE(board->IsTouch({100, 45})) << "beside the marker";
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(board->IsTouch({95, 55}), c.taken);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(marker->isVisible(), c.markerLeft);
        EXPECT_EQ(pictureBox(), c.box);
        EXPECT_EQ(notice(), c.notice);
    }
}

} // namespace
