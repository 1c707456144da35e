// The game layer from the title screen to a playable cafe: the login stage, the eighteen login
// reads against the local game server, and the chain of steps, one a frame, with every
// subsystem above the layer still absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameLayerFixture.h"
#include "app/WrenfieldScene.h"
#include "data/CZQCollectionData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/CZQQuestAlramData.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/CZQUnlockListData.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "net/CZQOrvaneLog.h"
#include "net/KeptLoginAnswers.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "support/EngineFixture.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "cafe/CafeApi.h"
#include "hud/HudApi.h"
#include "world/VAZPanZoomLayer.h"
#include "app/AppApi.h"
#include "quests/QuestsApi.h"

namespace {

using Step = void (CZQGameLayer::*)(float);

struct NamedStep {
    const char* name;
    Step step;
};

// The chain in its order.
const NamedStep kSteps[] = {
    {"CreateUiSpr", &CZQGameLayer::CreateUiSpr},
    {"CreateInitUI", &CZQGameLayer::CreateInitUI},
    {"initObject", &CZQGameLayer::initObject},
    {"initPetData", &CZQGameLayer::initPetData},
    {"initUser", &CZQGameLayer::initUser},
    {"initMap", &CZQGameLayer::initMap},
    {"CreateMapObject", &CZQGameLayer::CreateMapObject},
    {"CreateMapPet", &CZQGameLayer::CreateMapPet},
    {"CreateUI", &CZQGameLayer::CreateUI},
    {"initUIWnd", &CZQGameLayer::initUIWnd},
    {"EndFriendmap_Part2", &CZQGameLayer::EndFriendmap_Part2},
    {"initEnd", &CZQGameLayer::initEnd},
};

constexpr long kCafeId = 4242;

class LoadingTest : public gltest::GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        engine::SettingsStore::instance().reload();
        writeSetting(settings_keys::kInGameLanguage, std::string("Language_en"));
        CZQLocalizaion::DeleteShareLocalizaion();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::AlertBox::clear();
        CZQOrvaneLog::instance().reset();
        engine::AudioEngine::instance().reset();
        ASSERT_NE(makeLayer(), nullptr);
    }
    void TearDown() override
    {
        GameLayerTest::TearDown();
        CZQLocalizaion::DeleteShareLocalizaion();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::AudioEngine::instance().reset();
    }

    bool scheduled(Step step) const
    {
        return engine::Director::instance().getScheduler().isScheduled(engine::schedule_selector(step), layer);
    }
    // The chain's steps scheduled now, by name.
    std::vector<std::string> steps() const
    {
        std::vector<std::string> out;
        for (const NamedStep& s : kSteps)
            if (scheduled(s.step))
                out.emplace_back(s.name);
        return out;
    }
    // The title screen as the first scene's start leaves it.
    void toTitleScreen()
    {
        ASSERT_EQ(layer->Logininit(nullptr), 1);
        frames(2);
        ASSERT_NE(layer->getWndControler(), nullptr);
    }
    // What a successful login leaves: the player object with its record.
    void loggedIn()
    {
        CSNGUser* user = CSNGUser::create();
        UserData* record = UserData::create();
        record->setCafeId(static_cast<int32_t>(kCafeId));
        user->setUserData(record);
        layer->setUser(user);
    }
    CZQBaseSpriteWnd* startWindow() const { return layer->getWndControler()->getWnd(WndSlot::LoginBtnWnd); }
    std::size_t loadingMarks() const
    {
        const std::string& text = CZQConfig::instance().getLoadingTimeText();
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    }
};

// --- the login stage -------------------------------------------------------------------------

TEST_F(LoadingTest, TheLoginStageBuildsTheTitleScreenInTwoFrames)
{
    testsupport::LogCapture log;
    ASSERT_EQ(layer->Logininit(nullptr), 1);
    EXPECT_EQ(steps(), std::vector<std::string>{"CreateUiSpr"});
    ASSERT_NE(CZQLoadingSpriteMemMgr::getInstance(), nullptr);
    EXPECT_NE(CZQLoadingSpriteMemMgr::getInstance()->getPackerName("StartBtn.spr"), nullptr) << "the UI pack was read";
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_EQ(layer->getUiSprCount(), 0);

    frames(1);
    EXPECT_TRUE(log.contains("Empty"));
    EXPECT_EQ(steps(), std::vector<std::string>{"CreateInitUI"});
    EXPECT_EQ(layer->getWndControler(), nullptr);

    frames(1);
    EXPECT_TRUE(steps().empty()) << "the chain waits for the login";
    CZQWndControler* ui = layer->getWndControler();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getParent(), layer);
    EXPECT_EQ(ui->getZOrder(), CZQGameLayer::kWndControlerZ);
    EXPECT_NE(layer->getObjectInfo(), nullptr);
    EXPECT_NE(layer->getObjectData(), nullptr);
    EXPECT_NE(layer->getAvataCosData(), nullptr);
    EXPECT_NE(layer->getPetData(), nullptr);
    ASSERT_NE(startWindow(), nullptr);
    EXPECT_TRUE(startWindow()->isVisible());
    EXPECT_EQ(layer->getBadWords(), (std::vector<std::string>{"badword", "rudeword", "meanie"}));
    const auto control = java->callsTo(kEngineHelperClass, "C_JavaControlType");
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(std::get<int>(control[0].args.at(0)), CZQGameLayer::kJavaControlLoginWnd);
}

TEST_F(LoadingTest, TheFirstScenesStartRunsTheLoginStageAndTheStartWindowAppears)
{
    endLayer();  // the first scene makes its own
    WrenfieldScene* first = WrenfieldScene::create();
    ASSERT_NE(first, nullptr);
    scene->addChild(first);
    CZQGameLayer* own = first->getGameLayer();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getParent(), first) << "a language is stored, so the hand-over ran at once";
    EXPECT_EQ(own->getWrenfieldScene(), first);
    frames(2);
    ASSERT_NE(own->getWndControler(), nullptr);
    CZQBaseSpriteWnd* start = own->getWndControler()->getWnd(WndSlot::LoginBtnWnd);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isVisible());
    // The return to the login is wired to the game layer's login stage.
    EXPECT_TRUE(appApi().CZQGameLayer.Logininit.linked());
    first->removeFromParentAndCleanup(true);
    frames(1);
}

TEST_F(LoadingTest, AnEmptyUiPackShowsTheEngineBoxAndTheStageGoesOn)
{
    writeResource("Data/Pack/UI_NEW2.Pack", "");
    struct Case {
        bool backFromShop;  // SleepModeTimeCal
        std::size_t alerts;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.backFromShop);
        engine::AlertBox::clear();
        layer->setSleepModeTimeCal(c.backFromShop);
        EXPECT_EQ(layer->Logininit(nullptr), 1);
        ASSERT_EQ(engine::AlertBox::shown().size(), c.alerts);
        EXPECT_TRUE(scheduled(&CZQGameLayer::CreateUiSpr));
    }
    EXPECT_EQ(engine::AlertBox::shown()[0],
              (engine::AlertBox::Alert{"Script Size = 0 FileName Data/Pack/UI_NEW2.Pack", "CZQSprPacker"}));
}

TEST_F(LoadingTest, ATitleScreenTableThatCannotBeReadAsksToRetryBeforeTheStartWindowShows)
{
    writeResource("Data/AvataDress.csv", "");
    toTitleScreen();
    EXPECT_NE(layer->getObjectData(), nullptr);
    EXPECT_EQ(layer->getAvataCosData(), nullptr);
    EXPECT_EQ(layer->getPetData(), nullptr) << "the tables after it are not read";
    ASSERT_NE(startWindow(), nullptr);
    EXPECT_FALSE(startWindow()->isVisible());
    EXPECT_TRUE(steps().empty());
    CSNGMessageBox* box = layer->getWndControler()->getMessageBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(layer->getLoadingFailed());

    // OK once the file is back reads the rest and shows the start window.
    removeResource("Data/AvataDress.csv");
    stWndEventPrc yes;
    yes.message = WND_MSG_ENDED;
    yes.index = CSNGMessageBox::kYes;
    box->EventPro(yes);
    frames(1);
    EXPECT_NE(layer->getAvataCosData(), nullptr);
    EXPECT_NE(layer->getPetData(), nullptr);
    EXPECT_TRUE(startWindow()->isVisible());
}

// --- the login reads -------------------------------------------------------------------------

struct ReadCase {
    const char* key;
    std::string (CZQGameLayer::*kept)() const;
    void (CZQGameLayer::*keep)(std::string);
};

const ReadCase kReads[] = {
    {"cafe/get_cafe_login_info", &CZQGameLayer::getget_cafe_login_info, &CZQGameLayer::setget_cafe_login_info},
    {"event/get_event_login_info", &CZQGameLayer::getget_event_login_info, &CZQGameLayer::setget_event_login_info},
    {"event/get_monthly_event_info", &CZQGameLayer::getget_event_login_data, &CZQGameLayer::setget_event_login_data},
    {"friend/get_friend_login_info", &CZQGameLayer::getget_friend_login_info, &CZQGameLayer::setget_friend_login_info},
    {"post/get_post_login_info", &CZQGameLayer::getget_post_login_info, &CZQGameLayer::setget_post_login_info},
    {"sell_stand/get_sell_stand_login_info", &CZQGameLayer::getget_sell_stand_login_info, &CZQGameLayer::setget_sell_stand_login_info},
    {"bill/get_payment_history", &CZQGameLayer::getget_payment_history, &CZQGameLayer::setget_payment_history},
    {"cafe/get_cafe_event", &CZQGameLayer::getget_cafe_event, &CZQGameLayer::setget_cafe_event},
    {"collection/get_pet_cols", &CZQGameLayer::getget_pet_cols, &CZQGameLayer::setget_pet_cols},
    {"friend/get_favor_landmark", &CZQGameLayer::getget_favor_landmark, &CZQGameLayer::setget_favor_landmark},
    {"npc/get_npc", &CZQGameLayer::getget_npc, &CZQGameLayer::setget_npc},
    {"order/get_cafe_order_for_login", &CZQGameLayer::getget_cafe_order_for_login, &CZQGameLayer::setget_cafe_order_for_login},
    {"order/get_bus_order_for_login", &CZQGameLayer::getget_bus_order_for_login, &CZQGameLayer::setget_bus_order_for_login},
    {"pet_hotel/get_pet_hotel_info", &CZQGameLayer::getget_pet_hotel_info, &CZQGameLayer::setget_pet_hotel_info},
    {"quest_speedy/get_quest_speedy", &CZQGameLayer::getget_quest_speedy, &CZQGameLayer::setget_quest_speedy},
    {"mystery_store/get_mystery_store_info_for_login", &CZQGameLayer::getget_mystery_store_info_for_login, &CZQGameLayer::setget_mystery_store_info_for_login},
    {"secret_garden/get_secret_garden_info", &CZQGameLayer::getget_secret_garden_info, &CZQGameLayer::setget_secret_garden_info},
    {"system_objs/get_sys_objs_info", &CZQGameLayer::getget_sys_objs_info, &CZQGameLayer::setget_sys_objs_info},
};

std::string answer(int result, int read)
{
    return "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"1700000000\" Read=\"" + std::to_string(read) +
           "\"> </RSLT>";
}

TEST_F(LoadingTest, TheEighteenReadsGoOutInOrderWithTheCafeIdAndKeepTheirAnswers)
{
    loggedIn();
    for (std::size_t i = 0; i < std::size(kReads); ++i)
        server.setAnswer(kReads[i].key, answer(1, static_cast<int>(i + 1)));
    const std::size_t marksBefore = loadingMarks();

    layer->fnNetworkIntiEndData();

    const auto sent = server.requests();
    ASSERT_GE(sent.size(), std::size(kReads));
    for (std::size_t i = 0; i < std::size(kReads); ++i) {
        SCOPED_TRACE(kReads[i].key);
        EXPECT_EQ(sent[i].key, kReads[i].key);
        EXPECT_EQ(sent[i].L, CurlApi::getLoginKey());
        std::vector<std::string> params{std::to_string(kCafeId)};
        if (i == 4)
            params.emplace_back("0");  // the post read names page 0
        if (i == 15)
            params.emplace_back("1");  // the mystery store read names kind 1
        EXPECT_EQ(sent[i].pFields, params);
        const auto kept = kReads[i].kept;
        EXPECT_EQ((layer->*kept)(), answer(1, static_cast<int>(i + 1)));
    }
    // The ads come after the reads: the balloon (for a level that may have one), then the cafe's
    // ad settings.
    std::vector<std::string> ads;
    for (std::size_t i = std::size(kReads); i < sent.size(); ++i)
        ads.push_back(sent[i].key);
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.back(), "order/get_cafe_ad_info");
    ads.pop_back();
    EXPECT_TRUE(ads.empty() || ads == std::vector<std::string>{"event/get_baloon_ad"}) << ads.size();
    // 27 before; 28, 29 ... 44 after the reads but the second; 46 after the balloon ad.
    EXPECT_EQ(loadingMarks() - marksBefore, 19u);
}

TEST_F(LoadingTest, EachReadKeepsItsAnswerByItsOwnRuleAndAFailedReadLeavesTheOldOne)
{
    struct Case {
        std::size_t read;  // 1-based
        int result;
        bool kept;
    };
    const Case cases[] = {
        {1, 0, false},  {2, 2, false},  {6, 0, true},   {6, 2, false},   {7, 0, true},  {7, 3, true},
        {7, -1, false}, {15, 0, true},  {15, -2, false}, {16, -5, true}, {17, 1, true},
    };
    loggedIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "read " << c.read << " result " << c.result);
        server.clearAnswers();
        server.clearFaults();
        server.setAnswer(kReads[c.read - 1].key, answer(c.result, static_cast<int>(c.read)));
        const ReadCase& read = kReads[c.read - 1];
        const auto keep = read.keep;
        const auto kept = read.kept;
        (layer->*keep)("old");
        layer->fnNetworkIntiEndData();
        EXPECT_EQ((layer->*kept)(), c.kept ? answer(c.result, static_cast<int>(c.read)) : "old");
    }

    // Transport failures: the answer stays and the next read still goes out.
    server.clearAnswers();
    server.clearRequests();
    layer->setget_npc("old npc");
    layer->setget_mystery_store_info_for_login("old store");
    server.setFault("npc/get_npc", testserver::Fault::httpStatus(500).makeSticky());
    server.setFault("mystery_store/get_mystery_store_info_for_login", testserver::Fault::nonXml().makeSticky());
    layer->fnNetworkIntiEndData();
    EXPECT_EQ(layer->getget_npc(), "old npc");
    EXPECT_EQ(layer->getget_mystery_store_info_for_login(), "old store");
    EXPECT_EQ(server.requests().size(), std::size(kReads) + 1) << "every read, then the ad settings";
    EXPECT_NE(layer->getget_sys_objs_info().find("Result=\"1\""), std::string::npos) << "the last read was kept";
}

// --- the tip label ---------------------------------------------------------------------------

TEST_F(LoadingTest, TheTipLabelTakesTheFileSettingsAndTheChineseFontRule)
{
    struct Case {
        const char* language;
        const char* font;
    };
    const Case cases[] = {{"Language_en", "Data/Font/NotoSans-Bold.ttf"}, {"Language_zh", "Arial"}};
    loggedIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        layer->setLanguage(c.language);
        layer->getLoadingTipIds().clear();
        ASSERT_EQ(layer->Gameinit(), 1);
        EXPECT_TRUE(scheduled(&CZQGameLayer::initObject));
        EXPECT_TRUE(layer->getStartLoginBtn());
        engine::LabelTTF* label = layer->getLoadingTipLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontName(), c.font);
        EXPECT_FLOAT_EQ(label->getFontSize(), 18);
        EXPECT_EQ(label->getColor(), (engine::Color3B{255, 240, 200}));
        EXPECT_FALSE(label->isVisible());
        EXPECT_EQ(label->getZOrder(), CZQGameLayer::kLoadingTipZ);
        ASSERT_NE(layer->getLoadingTipBack(), nullptr);
        EXPECT_EQ(layer->getLoadingTipBack()->getZOrder(), CZQGameLayer::kLoadingTipBackZ);
        EXPECT_EQ(layer->getLoadingTipIds(), (std::vector<int>{69, 50111, 50113}));
        layer->unschedule(engine::schedule_selector(&CZQGameLayer::initObject));
    }
    // Only the last hand-over's tip nodes hang in the layer.
    int labels = 0;
    for (engine::Node* child : layer->getChildren())
        labels += dynamic_cast<engine::LabelTTF*>(child) && child != layer->getVersionLabel() ? 1 : 0;
    EXPECT_EQ(labels, 1);

    layer->fnFristLoding();
    const std::string shown = layer->getLoadingTipLabel()->getString();
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    EXPECT_TRUE(shown == texts->getLocalizationText(69) || shown == texts->getLocalizationText(50111) ||
                shown == texts->getLocalizationText(50113))
        << shown;
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(layer->getLoadingTipLabel()->isVisible());
    EXPECT_TRUE(layer->getLoadingTipBack()->isVisible());

    // Without tips the label shows nothing and the backdrop stays away.
    layer->getLoadingTipIds().clear();
    layer->getLoadingTipBack()->setVisible(false);
    layer->fnFristLoding();
    EXPECT_EQ(layer->getLoadingTipLabel()->getString(), "");
    EXPECT_TRUE(layer->getLoadingTipLabel()->isVisible());
    EXPECT_FALSE(layer->getLoadingTipBack()->isVisible());
}

TEST(LoadingTipColour, IsReadAsRedGreenBlueInThreeDecimalDigitsEach)
{
    struct Case {
        long value;
        engine::Color3B colour;
    };
    const Case cases[] = {{255240200, {255, 240, 200}}, {0, {0, 0, 0}}, {1002003, {1, 2, 3}}, {999999999, {255, 255, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CZQGameLayer::fnLoadingTipColor(c.value), c.colour);
    }
}

// --- the chain -------------------------------------------------------------------------------

TEST_F(LoadingTest, TheChainRunsOneStepAFrameToAPlayableCafeWithNothingAboveTheLayerBuilt)
{
    toTitleScreen();
    loggedIn();
    testsupport::LogCapture log;
    ASSERT_EQ(layer->Gameinit(), 1);

    const char* order[] = {"initObject", "initPetData", "initUser", "initMap", "CreateMapObject",
                           "CreateMapPet", "CreateUI", "initUIWnd", "EndFriendmap_Part2"};
    for (const char* step : order) {
        SCOPED_TRACE(step);
        EXPECT_EQ(steps(), std::vector<std::string>{step});
        frames(1);
    }
    // After the map step the world view stands in the layer, hidden and without touches.
    auto* view = dynamic_cast<VAZPanZoomLayer*>(layer->getCurrentMap());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), layer);
    EXPECT_EQ(view->getZOrder(), CZQGameLayer::kWorldViewZ);
    EXPECT_EQ(view->getTag(), layer->getCurrentMapIndex());
    EXPECT_NE(layer->getUnlockListData(), nullptr);
    EXPECT_NE(layer->getQuestAlramData(), nullptr);
    EXPECT_NE(layer->getpCollectionData(), nullptr);
    EXPECT_EQ(layer->getUser()->getParent(), layer);
    EXPECT_EQ(layer->getWndControler()->getWnd(WndSlot::LoginBtnWnd), nullptr) << "the title screen went";
    EXPECT_EQ(layer->getWndControler()->getLodingUiCount(), 0u);

    // The run-up: 2 a frame from 0, fifty frames.
    const auto runUpLines = [&] {
        return std::count(log.lines().begin(), log.lines().end(), std::string("EndFriendmap_Part2 1"));
    };
    EXPECT_EQ(runUpLines(), 1);
    frames(49);
    EXPECT_EQ(runUpLines(), 50);
    EXPECT_EQ(steps(), std::vector<std::string>{"EndFriendmap_Part2"});
    frames(1);
    EXPECT_EQ(steps(), std::vector<std::string>{"initEnd"});
    EXPECT_FALSE(layer->getbInitEnd());
    EXPECT_FALSE(Updata_User_Info::GetInstance()->getGameLodingEnd());

    const std::string kept = layer->getget_cafe_login_info();
    frames(1);
    EXPECT_TRUE(steps().empty());
    EXPECT_TRUE(layer->getbInitEnd());
    EXPECT_TRUE(layer->getInitEndCheck());
    EXPECT_TRUE(Updata_User_Info::GetInstance()->getGameLodingEnd());
    EXPECT_TRUE(scheduled(&CZQGameLayer::tick_for_Network_Connect));
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->getWndControler()->isTouchEnabled());
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->getInputLock());
    EXPECT_FALSE(layer->getVersionLabel()->isVisible());
    EXPECT_EQ(layer->getLoadingMap(), nullptr);
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(layer->getget_cafe_login_info(), kept) << "the kept answers are the features' to read";
    EXPECT_EQ(engine::AudioEngine::instance().musicState(), engine::AudioEngine::MusicState::Playing);
    EXPECT_TRUE(log.contains("### Loading Time Check 05 ###"));
    EXPECT_EQ(java->callsTo(kEngineHelperClass, "sendPartyTrack").size(), 2u);
}

TEST_F(LoadingTest, AllObjectsOfAMapAreMadeWithinOneFrame)
{
    // One map layer, as the login's cafe-map answer describes it.
    KeptLoginAnswers kept;
    kept.setMapScript("<RSLT Result=\"1\"><BaseMap>"
                      "<BaseMapInfo Index=\"0\" Type=\"1\" Width=\"20\" Height=\"20\" FloorSub=\"1\" WallSub=\"1\"/>"
                      "</BaseMap></RSLT>");
    hudApi().CSNGOptionWnd.getKeptAnswers.link([&] { return &kept; });
    int madeLeft = 5;
    int calls = 0;
    cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject.link([&](int) {
        ++calls;
        return madeLeft-- > 0;
    });
    loggedIn();
    layer->setCreateObjectCnt(5);
    layer->schedule(engine::schedule_selector(&CZQGameLayer::initMap));
    frames(1);
    ASSERT_EQ(steps(), std::vector<std::string>{"CreateMapObject"});
    EXPECT_FLOAT_EQ(layer->getLoadingStep(), 3.0f);
    frames(1);
    EXPECT_EQ(steps(), std::vector<std::string>{"CreateMapPet"});
    EXPECT_EQ(calls, 6) << "five made, then one answer of none";
    EXPECT_FLOAT_EQ(layer->getLoadingProgress(), 35.0f + 5 * 3.0f);
    EXPECT_EQ(layer->getCreateObjectCnt(), 0);
    EXPECT_TRUE(layer->getMyLoding());
}

TEST_F(LoadingTest, AFileThatCannotBeReadStopsItsStepAndAsksToRetryOrQuit)
{
    struct Case {
        const char* file;
        Step step;
        Step next;  // scheduled once the retry read the file
    };
    const Case cases[] = {
        {"Data/CollectionRewardData.xml", &CZQGameLayer::initObject, &CZQGameLayer::initPetData},
        {"Data/QuestAlram.xml", &CZQGameLayer::initPetData, &CZQGameLayer::initUser},
        {"Data/UnlockItem_ShowList.xml", &CZQGameLayer::initUser, &CZQGameLayer::initMap},
        {"Data/UserData.xml", &CZQGameLayer::initUser, &CZQGameLayer::initMap},
        {"Data/PanMap.xml", &CZQGameLayer::initMap, &CZQGameLayer::CreateMapObject},
    };
    toTitleScreen();
    CSNGMessageBox* box = layer->getWndControler()->getMessageBox();
    ASSERT_NE(box, nullptr);
    const auto press = [box](int button) {
        stWndEventPrc event;
        event.message = WND_MSG_ENDED;
        event.index = button;
        box->EventPro(event);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeResource(c.file, "");
        layer->setUser(nullptr);
        testsupport::LogCapture log;
        layer->schedule(engine::schedule_selector(c.step));
        frames(3);
        EXPECT_TRUE(steps().empty()) << "no step spins on a file that failed";
        EXPECT_TRUE(log.contains(std::string("Loading step failed: ") + c.file));
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->getMakeType(), MSGBOX_YESNO);
        EXPECT_EQ(box->getTitleMsg()->getString(), "Loading failed");
        EXPECT_EQ(box->getQueuedCount(), 0u) << "one box, not one a frame";
        EXPECT_EQ(layer->getMapMgr(), nullptr);

        // The file is back: OK runs the step again and the chain goes on.
        removeResource(c.file);
        press(CSNGMessageBox::kYes);
        frames(2);  // the box answers on its next frame, the step runs on the one after
        EXPECT_FALSE(layer->getLoadingFailed());
        EXPECT_TRUE(scheduled(c.next));
        EXPECT_FALSE(box->isVisible());
        layer->unschedule(engine::schedule_selector(c.next));
        layer->setMapMgr(nullptr);
    }
    EXPECT_NE(layer->getpCollectionData(), nullptr);
    EXPECT_NE(layer->getQuestAlramData(), nullptr);
    EXPECT_NE(layer->getUnlockListData(), nullptr);

    // Cancel closes the game.
    writeResource("Data/UserData.xml", "");
    layer->setUser(nullptr);
    layer->schedule(engine::schedule_selector(&CZQGameLayer::initUser));
    frames(1);
    ASSERT_TRUE(layer->getLoadingFailed());
    java->clearCalls();
    press(CSNGMessageBox::kNo);
    frames(1);
    EXPECT_EQ(javaCalls("fnExitApp"), 1u);
    EXPECT_FALSE(layer->getLoadingFailed());
    removeResource("Data/UserData.xml");
}

TEST_F(LoadingTest, TheEndOfLoadingShowsTheAttendanceOrZoomsIntoTheCafe)
{
    struct Case {
        bool showDaily;
        bool storedDaily;
        bool attendance;
        bool dailyUpdate;
        bool storedAfter;
    };
    const Case cases[] = {{true, true, true, false, false}, {false, true, false, true, true}};
    loggedIn();
    layer->schedule(engine::schedule_selector(&CZQGameLayer::initMap));
    frames(1);
    auto* view = dynamic_cast<VAZPanZoomLayer*>(layer->getCurrentMap());
    ASSERT_NE(view, nullptr);
    layer->unschedule(engine::schedule_selector(&CZQGameLayer::CreateMapObject));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showDaily);
        int attendance = 0;
        questsApi().CSNGAttendanceWnd.setshow_AttendanceWnd.link([&](bool) { ++attendance; });
        writeSetting(settings_keys::kDailyMission, c.storedDaily);
        view->stopAllActions();
        layer->setShowDaily(c.showDaily);
        layer->schedule(engine::schedule_selector(&CZQGameLayer::initEnd));
        frames(1);
        EXPECT_EQ(attendance, c.attendance ? 1 : 0);
        EXPECT_EQ(layer->getDailyMissionUpdate(), c.dailyUpdate);
        EXPECT_EQ(readSetting(settings_keys::kDailyMission), c.storedAfter);
        EXPECT_EQ(view->numberOfRunningActions() > 0, !c.showDaily) << "the first zoom-in";
        layer->unschedule(engine::schedule_selector(&CZQGameLayer::tick_for_Network_Connect));
    }
}

} // namespace
