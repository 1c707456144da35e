// The HUD's village-quest icon list (rows, new and sub-quest marks, completion, taps), the three
// offer banners that take turns every 10 s, and the monthly banner.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Ref.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "HudFixture.h"
#include "hud/CSNGQuestIconItem.h"
#include "hud/CZQHudInfoLayer.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/WorldApi.h"
#include "ui/../../tests/ui/test_popups_fixture.h"

namespace {

using H = CZQHudInfoLayer;
using Row = CSNGQuestIconItem;

// The quest list with its row, the three banners sharing one place, the package shortcut and the
// monthly banner. Positions are the top-left corners in the 800 x 480 screen.
constexpr const char* kLayout = R"(<?xml version="1.0" encoding="utf-8"?>
<UI>
  <BASEWND IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Name="hud" Index="49" PosX="0" PosY="480" RectW="800" RectH="480">
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="147" PosX="10" PosY="250" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="166" PosX="60" PosY="250" RectW="160" RectH="30" FileName="hud_panel.spr" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="167" PosX="60" PosY="250" RectW="150" RectH="14" FixWidth="10" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="168" PosX="60" PosY="236" RectW="150" RectH="14" FixWidth="10" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="169" PosX="60" PosY="236" RectW="150" RectH="14" FixWidth="10" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="172" PosX="60" PosY="250" RectW="150" RectH="14" FixWidth="10" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="177" PosX="750" PosY="300" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="179" PosX="750" PosY="300" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="207" PosX="750" PosY="300" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="231" PosX="750" PosY="250" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <SCLORRLWND_OPT IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="145" PosX="90" PosY="412" RectW="48" RectH="300" Scroll_Mode="1">
      <SCLORRLITEMWND IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="146" RectW="48" RectH="48">
        <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="1" PosX="0" PosY="48" RectW="48" RectH="48" FileName="twinkle_icon_yellow.spr" />
        <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="2" PosX="0" PosY="48" RectW="48" RectH="48" FileName="hud_banner.spr" />
        <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="3" PosX="4" PosY="46" RectW="40" RectH="40" FileName="quest_npc1.spr" />
        <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="4" PosX="0" PosY="48" RectW="48" RectH="48" FileName="twinkle_icon_yellow.spr" />
        <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="5" PosX="30" PosY="18" RectW="14" RectH="14" FileName="hud_icon.spr" />
        <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="6" PosX="0" PosY="14" RectW="48" RectH="12" FixWidth="8" />
        <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="7" PosX="0" PosY="14" RectW="48" RectH="12" FixWidth="8" />
        <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="8" PosX="30" PosY="46" RectW="14" RectH="14" FileName="hud_icon.spr" />
        <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="9" PosX="30" PosY="46" RectW="14" RectH="14" FileName="hud_icon.spr" />
        <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="10" PosX="-80" PosY="40" RectW="78" RectH="14" FixWidth="9" />
        <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="11" PosX="-80" PosY="26" RectW="78" RectH="14" FixWidth="9" />
      </SCLORRLITEMWND>
    </SCLORRLWND_OPT>
  </BASEWND>
</UI>
)";

// Progress formats that name their text id, and the texts the progress lines pass.
constexpr const char* kTexts = "Index,Text\n"
                               "234,Done\n331,Skill\n332,Grace\n333,Charm\n"
                               "2734,Health\n2915,Kindled\n2739,Kindness\n"
                               "9001,F9001 serve %d\n9002,F9002 %d %s\n9003,F9003 %s %d\n9004,F9004 %s\n"
                               "9005,F9005 %s %s\n9006,F9006 %d\n";

// The server's clock in these tests, in seconds. The time sale of the banner tests starts ten
// seconds before it.
constexpr uint32_t kNow = 1'000'000;

// Runs the real HUD and its quest list against quest tables held in the fixture. A test fills
// mains, subs, questIndex and counts, calls the HUD, then reads the bound rows and the calls
// recorded through the links.
class QuestIconTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The text table and the timer are shared objects that may outlive a test. Dropping them
        // first makes the HUD read the files written below and start from the time set here.
        CZQLocalizaion::DeleteShareLocalizaion();
        CZQTimer::DeleteShareLocalizaion();
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        writeEnciphered("Data/Language_en.csv", kTexts);
        writeEnciphered("Data/time_sale_data.csv",
                        "index,time,name,salevalue,ImgFrame,reward,bonusReward,pricekey,OriginPricekey\r\n"
                        "3,7200,900,30,2,100,20,sale_3,regular_3\r\n");
        // The layout has to be in place before installHud, which builds the HUD's controls, the
        // quest list among them, from this file.
        writeEnciphered(H::kLayout, kLayout);
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        user = CSNGUser::create();
        record = new UserData();
        record->setLevel(3);
        user->setUserData(record);
        // setUserData keeps its own reference, so the one from new is given back here. From then
        // on the record lives as long as the user does, and the raw pointer in the fixture stays
        // usable.
        record->release();
        // Linked before the HUD is installed, so that questions it asks while it is being set up
        // already get the fixture's answers.
        linkStandIns();
        hud = hudtest::installHud(controller());
        // A failure recorded inside a helper does not leave SetUp by itself. Without this return
        // the next line could go through a HUD that was not installed.
        if (HasFailure())
            return;
        list = hud->getQuestScrollWnd();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // Dropped again so that the next test does not inherit this text table or this server
        // time.
        CZQLocalizaion::DeleteShareLocalizaion();
        CZQTimer::DeleteShareLocalizaion();
        PopupTest::TearDown();
    }

    // The links capture the fixture and read its members when they are called. A test can
    // therefore change the language, the tutorial, the counters or an offer between two HUD calls
    // without linking again.
    void linkStandIns()
    {
        auto& game = appApi().CZQGameLayer;
        game.getUser.link([this] { return user.get(); });
        game.getLanguage.link([this] { return language; });
        game.getisFriendMap.link([this] { return friendMap; });
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return tutorial; });
        auto& data = questsApi().CSNGVillageQuestData;
        // Hands out pointers into mains. They hold only while the vector does not reallocate,
        // which is why tests reserve room before they add lines.
        data.getQuestMainData.link([this](int line, int index) -> const VQuestData* {
            for (const VQuestData& q : mains)
                if (q.QuestMainType == line && q.QuestIndex == index)
                    return &q;
            return nullptr;
        });
        // The sub-quests are found by the key they are stored under, not by their own line number.
        // A test can thus give a quest sub-quests that name another line.
        data.getVectorQuestSubData.link([this](int line, int index) {
            std::vector<const VQuestData*> found;
            for (const auto& [key, rowsOfQuest] : subs)
                if (key.first == line && key.second == index)
                    for (const VQuestData& s : rowsOfQuest)
                        found.push_back(&s);
            return found;
        });
        auto& manager = questsApi().CSNGVillageQuestMgr;
        manager.getCurrentQuestIndex.link([this](int line) { return indexOf(line); });
        manager.getUserQuestIndex.link([this](int line) { return indexOf(line); });
        // The question is noted before it is answered, so asked also holds pairs without a
        // counter. A pair that was not set counts as 0 progress.
        manager.getQuestCount.link([this](int line, int sub) {
            asked.insert({line, sub});
            const auto it = counts.find({line, sub});
            return it == counts.end() ? 0 : it->second;
        });
        auto& window = questsApi().CSNGVillageQuestWnd;
        window.setShow_VillageQuestWnd.link([this](bool show, const VQuestData* q) {
            calls.push_back("village quest " + std::to_string(show) + " line " + std::to_string(q ? q->QuestMainType : -1));
        });
        window.getQuestCompleteSaveData.link([this] { return waiting; });
        // The quest is kept, so getQuestCompleteSaveData returns it afterwards. In the recorded
        // calls, line -1 stands for a null quest.
        window.setQuestCompleteSaveData.link([this](const VQuestData* q) {
            waiting = q;
            calls.push_back("complete line " + std::to_string(q ? q->QuestMainType : -1));
        });
        window.Play_CompleteQuest.link([this] { calls.push_back("play complete"); });
        tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard.link([this] { calls.push_back("order board"); });
        worldApi().CSNGBaseMapMgr.setMenu.link([this] { calls.push_back("map menu"); });
        shopApi().CSNGInAppBonusWnd.getUIShow.link([this] { return bonusOffer; });
        eventsApi().CZQMonthEventAdmin.getCurrentEventBanner.link([this] { return monthly; });
        eventsApi().CZQMonthEventAdmin.fnCurrentEventTimer.link([this] { return monthlyLeft; });
    }

    // 0 means that the line has no running quest; the quest indexes used by the tests start at 1.
    int indexOf(int line) const
    {
        const auto it = questIndex.find(line);
        return it == questIndex.end() ? 0 : it->second;
    }
    // A running line: its quest `index` with a giver and sub-quests of these targets.
    void runLine(int line, int index, int giver, std::vector<int> targets = {1})
    {
        VQuestData main;
        main.QuestMainType = static_cast<uint8_t>(line);
        main.QuestIndex = static_cast<uint16_t>(index);
        main.ShowNpc = static_cast<uint8_t>(giver);
        // Growing mains may move its quests and leave rows with stale pointers. The tests reserve
        // 8, and none of them runs more than seven lines at a time.
        mains.push_back(main);
        questIndex[line] = index;
        // Each target makes one sub-quest, whose position in the list is the sub number used by
        // counts. With the default of {1} and no counter set, a line has one sub-quest at 0 of 1
        // and is not complete.
        for (int target : targets) {
            VQuestData sub;
            sub.QuestMainType = static_cast<uint8_t>(line);
            sub.QuestSubType = static_cast<uint16_t>(index);
            sub.Kind = 10;
            // Text 9001 prints this value, so an announced sub-quest reads "F9001 serve 7". The
            // target in Count appears in the separate progress label, for instance as 3/3.
            sub.Type = 7;
            sub.Count = target;
            sub.QuestTitleText = 9001;
            subs[{line, index}].push_back(sub);
        }
    }

    // The bound rows, in list order.
    std::vector<Row*> rows() const
    {
        std::vector<Row*> bound;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getParent() == list->getMoveWnd())
                bound.push_back(row);
        // Slot order need not be list order, so the rows are sorted by the item index they are
        // bound to.
        std::sort(bound.begin(), bound.end(), [](Row* a, Row* b) { return a->getCurrentIndex() < b->getCurrentIndex(); });
        return bound;
    }
    Row* rowOfLine(int line) const
    {
        // The board row has no quest data, hence the null check before the line is compared. The
        // answer is null when no bound row shows the line.
        for (Row* row : rows())
            if (row->getQuestMainData() && row->getQuestMainData()->QuestMainType == line)
                return row;
        return nullptr;
    }
    static std::string npcSprite(Row* row)
    {
        return row->getNpcImage() ? row->getNpcImage()->getSprFileName() : "<none>";
    }
    static std::string labelOf(CZQLabelTTFWnd* label) { return label ? label->getString() : "<none>"; }
    static bool shown(const CZQBaseSpriteWnd* w) { return w && w->isVisible(); }
    // Index 2 is the button in the row's item layout. The press and the release go straight to the
    // row's handler, without the controller's hit test, and the answer to the release is returned.
    int tap(Row* row)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = 2;
        e.message = WND_MSG_BEGAN;
        row->EventPro(e);
        e.message = WND_MSG_ENDED;
        return row->EventPro(e);
    }

    engine::RefPtr<CSNGUser> user;
    UserData* record = nullptr;  // held by the user
    H* hud = nullptr;            // held by the controller
    CZQScrollWnd_Optimization* list = nullptr;
    std::string language = "Language_en";
    bool friendMap = false;
    int tutorial = 0;
    std::vector<VQuestData> mains;  // reserved in each test before pointers are taken
    // Sub-quests by line and quest index. Map entries stay where they are when others are added,
    // so pointers into one list survive the filling of another.
    std::map<std::pair<int, int>, std::vector<VQuestData>> subs;
    std::map<int, int> questIndex;
    // Progress by line and sub-quest number. The quest index is not part of the key, so a line
    // that moves on keeps its counters unless the test changes them.
    std::map<std::pair<int, int>, int> counts;
    std::set<std::pair<int, int>> asked;
    // The quest last saved as completed. It points into mains and is not owned.
    const VQuestData* waiting = nullptr;
    std::vector<std::string> calls;
    bool bonusOffer = false;
    // Empty while no monthly event has a banner.
    std::optional<MonthEventBanner> monthly;
    long monthlyLeft = 0;
};

// --- the rows --------------------------------------------------------------------------------

TEST_F(QuestIconTest, TheListHasARowPerRunningLineAndTheBoardRowAboveLevelTwo)
{
    struct Case {
        const char* what;
        int level;
        std::vector<std::pair<int, int>> lines;  // line, giver
        int tutorial;
        bool listShown;
        std::vector<std::string> sprites;        // of the rows in order
    };
    const Case cases[] = {
        {"L3, two lines", 3, {{2, 4}, {5, 1}}, 0, true,
         {"quest_orderboard_a.spr", "quest_npc4.spr", "quest_npc1.spr"}},
        {"L2, no line", 2, {}, 0, false, {}},
        {"L2, one line: no board row", 2, {{3, 2}}, 0, true, {"quest_npc2.spr"}},
        {"L3, no line: the board alone", 3, {}, 0, true, {"quest_orderboard_a.spr"}},
        {"during tutorial quest 5 the list hides", 3, {{1, 3}}, 5, false, {"quest_orderboard_a.spr", "quest_npc3.spr"}},
        {"tutorial quest 41 keeps it", 3, {{1, 3}}, 41, true, {"quest_orderboard_a.spr", "quest_npc3.spr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mains.clear();
        // Room for all lines of a case is made before runLine adds them, so the pointers that the
        // rows receive stay valid for the whole pass.
        mains.reserve(8);
        subs.clear();
        questIndex.clear();
        calls.clear();
        record->setLevel(static_cast<uint16_t>(c.level));
        tutorial = c.tutorial;
        for (auto [line, giver] : c.lines)
            runLine(line, 1, giver);
        // Hidden beforehand, so a visible list afterwards must have been shown by this pass and
        // not by the case before it.
        hud->setShown(H::kQuestList, false);
        hud->setting_VillageQuestScroll();
        // Visibility and content are checked apart: during tutorial quest 5 the list is hidden,
        // yet its rows are still built.
        EXPECT_EQ(shown(list), c.listShown);
        // With neither a board row nor a running line the pass ends early and does not ask the map
        // for its menu. The rows are not looked at in that case.
        if (c.sprites.empty()) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        EXPECT_EQ(list->gettotalItemCount(), c.sprites.size());
        std::vector<std::string> sprites;
        for (Row* row : rows())
            sprites.push_back(npcSprite(row));
        EXPECT_EQ(sprites, c.sprites);
        const std::vector<Row*> bound = rows();
        ASSERT_FALSE(bound.empty());
        EXPECT_EQ(bound.front()->getbOrderBoardRow(), c.level > 2);
        EXPECT_EQ(bound.front()->getQuestMainData() == nullptr, c.level > 2);
        EXPECT_EQ(calls, std::vector<std::string>{"map menu"});
    }
}

TEST_F(QuestIconTest, OnAFriendsMapTheListIsLeftAsItIs)
{
    mains.reserve(8);
    runLine(1, 1, 1);
    hud->setting_VillageQuestScroll();
    ASSERT_EQ(list->gettotalItemCount(), 2u);
    runLine(2, 1, 2);
    friendMap = true;
    calls.clear();
    hud->setting_VillageQuestScroll();
    EXPECT_EQ(list->gettotalItemCount(), 2u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(QuestIconTest, ANewQuestShowsItsMarksOnceDuringAVisitAndATapHidesThemAndOpensItsWindow)
{
    mains.reserve(8);
    runLine(4, 2, 1);
    hud->setbNoneEffectQuest(true);  // a friend's map was shown
    hud->setting_VillageQuestScroll();
    Row* row = rowOfLine(4);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(shown(row->getNewImage()));
    EXPECT_TRUE(shown(row->getNewEffectImage()));
    EXPECT_EQ(hud->getSeenQuestIndex(3), 2);
    EXPECT_FALSE(shown(row->getCompleteImage()));
    EXPECT_EQ(labelOf(row->getCompleteText()), "Done");

    EXPECT_EQ(tap(row), 1);
    EXPECT_FALSE(shown(row->getNewImage()));
    EXPECT_FALSE(shown(row->getNewEffectImage()));
    EXPECT_EQ(calls.back(), "village quest 1 line 4");

    // The same index again: announced already, the marks stay hidden.
    hud->setting_VillageQuestScroll();
    // The row is looked up anew after each pass, because a pass binds the list again and another
    // row object may then carry the line.
    row = rowOfLine(4);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(shown(row->getNewImage()));
    // The line moves on to quest 3: announced once more.
    mains[0].QuestIndex = 3;
    // The current index and the quest's own index have to change together, since a quest is found
    // by both. The sub-quests are copied to the new key for the same reason.
    questIndex[4] = 3;
    subs[{4, 3}] = subs[{4, 2}];
    hud->setting_VillageQuestScroll();
    row = rowOfLine(4);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(shown(row->getNewImage()));
    EXPECT_EQ(hud->getSeenQuestIndex(3), 3);
}

TEST_F(QuestIconTest, ATapOnTheBoardRowOpensTheOrderBoard)
{
    mains.reserve(8);
    runLine(1, 1, 1);
    hud->setting_VillageQuestScroll();
    const std::vector<Row*> bound = rows();
    ASSERT_EQ(bound.size(), 2u);
    // Building the list records "map menu". Clearing here leaves just the calls made by the two
    // taps.
    calls.clear();
    EXPECT_EQ(tap(bound[0]), 1);
    EXPECT_EQ(tap(bound[1]), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"order board", "village quest 1 line 1"}));
}

TEST_F(QuestIconTest, AFingerOnARowReachesItsTap)
{
    mains.reserve(8);
    runLine(5, 1, 2);
    hud->setting_VillageQuestScroll();
    const std::vector<Row*> bound = rows();
    ASSERT_EQ(bound.size(), 2u);
    calls.clear();
    for (Row* row : bound) {
        // The centre is taken in the row's own space and converted, so the touch lands on the row
        // wherever the list has placed it. Pressing and releasing at the same point makes it a tap
        // without any movement.
        const engine::Size size = row->getContentSize();
        const engine::Point centre = row->convertToWorldSpace({size.width / 2, size.height / 2});
        touchDown(centre);
        touchUp(centre);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"order board", "village quest 1 line 5"}));
}

TEST_F(QuestIconTest, TheMenuBoardFindsTheBoardRowAndItsPictureThroughTheHudsLinks)
{
    mains.reserve(8);
    runLine(1, 1, 1);
    hud->setting_VillageQuestScroll();
    installHudInfoLayerLinks();
    const std::vector<Row*> bound = rows();
    ASSERT_EQ(bound.size(), 2u);
    // The board asks for the list and takes its first child as the board row.
    engine::Node* held = hudApi().CZQHudInfoLayer.getQuestScrollWnd();
    ASSERT_NE(held, nullptr);
    ASSERT_GT(held->getChildrenCount(), 0u);
    // The board reaches its row by position alone, so the list has to attach the board row before
    // the quest rows.
    EXPECT_EQ(held->getChildren().at(0), bound[0]);
    auto& links = hudApi().CSNGQuestIconItem;
    // The link answers whether a row has a quest. False identifies the board row, and a node that
    // is no quest row answers true so that it is not taken for the board.
    EXPECT_FALSE(links.getQuestMainData(bound[0]));
    EXPECT_TRUE(links.getQuestMainData(bound[1]));
    EXPECT_EQ(links.getNpcImage(bound[0]), bound[0]->getNpcImage()->getWndSprite());
    // Anything that is not a row is left alone.
    EXPECT_TRUE(links.getQuestMainData(list));
    EXPECT_EQ(links.getNpcImage(list), nullptr);
}

TEST_F(QuestIconTest, ThePointerOfAnEarlyPlayerRidesOnTheFirstRowAndATapHidesIt)
{
    struct Case {
        int level;
        int lineOneIndex;
        bool pointer;
    } const cases[] = {{2, 1, true}, {2, 2, false}, {3, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " line 1 at " << c.lineOneIndex);
        mains.clear();
        mains.reserve(8);
        subs.clear();
        questIndex.clear();
        record->setLevel(static_cast<uint16_t>(c.level));
        runLine(1, c.lineOneIndex, 1);
        hud->setting_VillageQuestScroll();
        Row* row = rowOfLine(1);
        ASSERT_NE(row, nullptr);
        engine::Node* pointer = row->getChildByTag(Row::kPointerTag);
        EXPECT_EQ(pointer && pointer->isVisible(), c.pointer);
        if (!c.pointer)
            continue;
        EXPECT_EQ(pointer->getPosition(), engine::Point(60, 30));
        EXPECT_FLOAT_EQ(pointer->getRotation(), 90);
        tap(row);
        EXPECT_FALSE(pointer->isVisible());
        // Removed so that a pointer found in the next case can only come from that case's own
        // pass, even if the list uses the same row again.
        row->removeChildByTag(Row::kPointerTag);
    }
}

// --- sub-quests and completion ---------------------------------------------------------------

TEST_F(QuestIconTest, TheFirstPassIsSilentALaterOneAnnouncesOnceAndAllReachedCompletesTheLine)
{
    mains.reserve(8);
    // Two sub-quests with targets 5 and 3. The first is already reached when the list is built,
    // the second still stands at 0.
    runLine(2, 1, 1, {5, 3});
    counts[{2, 0}] = 5;
    hud->setVisible(true);
    hud->setting_VillageQuestScroll();  // the first pass: sub-quest 0 is recorded, not announced
    Row* row = rowOfLine(2);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(hud->getSeenSubComplete(1, 0));
    // The first fill is over, so from here on a newly reached sub-quest is announced.
    EXPECT_FALSE(hud->getbFirstQuestFill());
    EXPECT_EQ(labelOf(row->getSubCompleteCountLB()), "");
    EXPECT_EQ(row->getSubCompleteImage()->numberOfRunningActions(), 0u);
    EXPECT_FALSE(shown(row->getCompleteImage()));

    counts[{2, 1}] = 3;
    calls.clear();
    hud->Autoset_QuestScroll_State();
    // The text belongs to the second sub-quest alone; the first was recorded silently. With 5 of 5
    // and 3 of 3 the whole line is complete, which shows the row's completion picture.
    EXPECT_EQ(labelOf(row->getSubCompleteLB()), "F9001 serve 7");
    EXPECT_EQ(labelOf(row->getSubCompleteCountLB()), "3/3");
    EXPECT_GT(row->getSubCompleteImage()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(shown(row->getCompleteImage()));
    // The quest is saved before the completion is played. Play_CompleteQuest takes no argument, so
    // the quest has to be waiting by then.
    EXPECT_EQ(calls, (std::vector<std::string>{"complete line 2", "play complete"}));

    // Announced once: a later pass with nothing new plays nothing.
    row->getSubCompleteCountLB()->setString("");
    calls.clear();
    hud->Autoset_QuestScroll_State();
    EXPECT_EQ(labelOf(row->getSubCompleteCountLB()), "");
    EXPECT_TRUE(calls.empty());

    // Progress that drops below the target again re-arms the announcement.
    counts[{2, 1}] = 2;
    // At 2 of 3 the mark is taken back without any text. Only because of that does the return to 3
    // count as newly reached and write 3/3 again.
    hud->Autoset_QuestScroll_State();
    EXPECT_FALSE(hud->getSeenSubComplete(1, 1));
    counts[{2, 1}] = 3;
    hud->Autoset_QuestScroll_State();
    EXPECT_EQ(labelOf(row->getSubCompleteCountLB()), "3/3");
}

TEST_F(QuestIconTest, AFourthSubQuestAndALineOutsideOneToSevenAreIgnored)
{
    mains.reserve(8);
    // Line 6: four sub-quests, the first three reached, the fourth never counted.
    runLine(6, 1, 1, {1, 1, 1, 1});
    // The fourth sub-quest gets no counter and would stand at 0 of 1. The line still completes, so
    // completion is decided by the first three.
    counts[{6, 0}] = counts[{6, 1}] = counts[{6, 2}] = 1;
    // Line 7's quest carries sub-quests whose own line numbers are 0 and 9.
    runLine(7, 1, 2, {1, 1});
    subs[{7, 1}][0].QuestMainType = 0;
    subs[{7, 1}][1].QuestMainType = 9;
    counts[{0, 0}] = counts[{9, 1}] = 1;
    hud->setting_VillageQuestScroll();
    hud->Autoset_QuestScroll_State();
    // Goes through every pair the HUD asked for, which also catches a question whose answer had no
    // visible effect.
    for (const auto& [line, sub] : asked) {
        EXPECT_GE(line, 1) << line << "/" << sub;
        EXPECT_LE(line, 7) << line << "/" << sub;
        EXPECT_LT(sub, 3) << line << "/" << sub;
    }
    Row* six = rowOfLine(6);
    Row* seven = rowOfLine(7);
    ASSERT_NE(six, nullptr);
    ASSERT_NE(seven, nullptr);
    EXPECT_TRUE(shown(six->getCompleteImage()));
    EXPECT_FALSE(shown(seven->getCompleteImage()));
    // Line 7's sub-quests name no line with a counter: they stay unreached.
    EXPECT_FALSE(hud->getSeenSubComplete(6, 0));
    EXPECT_FALSE(hud->getSeenSubComplete(6, 1));
}

TEST_F(QuestIconTest, TheProgressTextOfEachSubQuestKindGoesThroughTheFormatCheck)
{
    struct Case {
        const char* what;
        int kind;
        int text;
        // Copied in this order to TargetType, TargetSubType and TargetFrame. Kinds 22 and 42
        // choose their word by the flag that is set.
        int flags[3];
        const char* language;
        const char* shown;
    };
    // The target is 4 throughout. Kind 22 passes a number and a word, and the format has to match
    // their order: the third flag gives "Charm 4" in English and "4 Charm" in Language_fa. Missing
    // data or a format with other conversions gives an empty text, and a text without any matching
    // kind gets the word No_Data.
    const Case cases[] = {
        {"kind 10: the id", 10, 9001, {0, 0, 0}, "Language_en", "F9001 serve 7"},
        {"kind 22, first flag", 22, 9002, {1, 0, 0}, "Language_en", "F9002 4 Skill"},
        {"kind 22, second flag, fa swaps", 22, 9003, {0, 1, 0}, "Language_fa", "F9003 Grace 4"},
        {"kind 22, third flag, fa: (target, 333)", 22, 9002, {0, 0, 1}, "Language_fa", "F9002 4 Charm"},
        {"kind 22, third flag", 22, 9003, {0, 0, 1}, "Language_en", "F9003 Charm 4"},
        {"kind 22, no flag", 22, 9002, {0, 0, 0}, "Language_en", ""},
        {"kind 42, second flag", 42, 9004, {0, 1, 0}, "Language_en", "F9004 Kindled"},
        {"kind 1 without object data", 1, 9004, {0, 0, 0}, "Language_en", ""},
        {"kind 30 without a VIP name", 30, 9004, {0, 0, 0}, "Language_en", ""},
        {"kind 60 without the pet table", 60, 9004, {0, 0, 0}, "Language_en", ""},
        {"any other kind", 99, 9004, {0, 0, 0}, "Language_en", "F9004 No_Data"},
        {"a second conversion is refused", 99, 9005, {0, 0, 0}, "Language_en", ""},
        {"a number where the kind passes a text", 99, 9006, {0, 0, 0}, "Language_en", ""},
        {"a text where the kind passes a number", 10, 9004, {0, 0, 0}, "Language_en", ""},
    };
    mains.reserve(8);
    runLine(3, 1, 1, {4});
    counts[{3, 0}] = 4;
    hud->setting_VillageQuestScroll();
    Row* row = rowOfLine(3);
    ASSERT_NE(row, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VQuestData& sub = subs[{3, 1}][0];
        sub.Kind = static_cast<uint8_t>(c.kind);
        sub.QuestTitleText = static_cast<uint16_t>(c.text);
        sub.TargetType = static_cast<uint8_t>(c.flags[0]);
        sub.TargetSubType = static_cast<uint8_t>(c.flags[1]);
        sub.TargetFrame = static_cast<uint8_t>(c.flags[2]);
        language = c.language;
        hud->setSeenSubComplete(2, 0, false);
        // A known old text tells a refused format, which empties the label, from a label that was
        // not written at all.
        row->getSubCompleteLB()->setString("<old>");
        hud->Autoset_QuestScroll_State();
        EXPECT_EQ(labelOf(row->getSubCompleteLB()), c.shown);
        // The progress is written even when the text above it is refused.
        EXPECT_EQ(labelOf(row->getSubCompleteCountLB()), "4/4");
    }
}

// --- the banners -----------------------------------------------------------------------------

class BannerTest : public QuestIconTest {
protected:
    void SetUp() override
    {
        QuestIconTest::SetUp();
        // The sale starts at 999990 and row 3 of the sale table lasts 7200 s, so it ends at
        // 1007190. At kNow it has been running for 10 s.
        ASSERT_TRUE(CZQTimer::getShareLocalizaion()->fnTimeSaleServerData(
            "<RSLT Result=\"1\"><PAY T=\"3\" TS=\"999990\"/></RSLT>"));
        bonusOffer = true;
        for (int index : {177, 179, 207})
            hud->WndAtIndex(index)->setVisible(true);
        // The layout puts all three banners at the same place, so the position of one serves for
        // all. It has to be read before the first rotation step moves them.
        home = hud->WndAtIndex(177)->getPosition();
    }
    // Which banners stand at the shared place, in the order bonus, sale, gacha ("-" for away).
    std::string atHome() const
    {
        std::string s;
        for (int index : {177, 179, 207}) {
            const char letter = index == 177 ? 'B' : index == 179 ? 'S' : 'G';
            // The positions are compared exactly, so a banner still on its way counts as away.
            // Tests therefore let a move settle before they ask.
            s += hud->WndAtIndex(index)->getPosition() == home ? letter : '-';
        }
        return s;
    }
    // Half a second on the timeline: the moves of a step have settled.
    void settle() { frames(5, 0.1f); }
    // Ten seconds on the timeline: the next step has run (the clock stays half a second past it).
    void tenSeconds() { frames(100, 0.1f); }

    engine::Point home;
};

TEST_F(BannerTest, WithAllThreeOffersTheBannersTakeTurnsEveryTenSeconds)
{
    hud->fnInAppBannerChange();  // the first step parks bonus and gacha: the sale is shown
    settle();
    EXPECT_EQ(atHome(), "-S-");
    // The turn goes sale, gacha, bonus and then sale again. The fourth step is there to show that
    // the round starts over.
    const char* const steps[] = {"--G", "B--", "-S-", "--G"};
    for (const char* expected : steps) {
        tenSeconds();
        EXPECT_EQ(atHome(), expected);
    }
    // A banner gives up its place by moving away and not by being hidden, so all three remain
    // visible through the whole round.
    for (int index : {177, 179, 207})
        EXPECT_TRUE(hud->WndAtIndex(index)->isVisible()) << index;
}

TEST_F(BannerTest, TheOffersOnShowDecideWhichBannersTakePart)
{
    struct Case {
        const char* what;
        bool bonus;
        bool sale;
        bool gacha;
        bool friendMap;
        const char* visible;  // bonus, sale, gacha: 1 shown
    };
    const Case cases[] = {
        {"none", false, false, false, false, "000"},
        {"none, the gacha keeps its own", false, false, true, false, "001"},
        {"sale only", false, true, false, false, "010"},
        {"bonus only", true, false, false, false, "100"},
        {"bonus and gacha", true, false, true, false, "101"},
        {"sale and gacha", false, true, true, false, "011"},
        {"a friend's map", true, true, true, true, "001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bonusOffer = c.bonus;
        friendMap = c.friendMap;
        // The sale is switched through the clock: kNow lies inside its run, and kNow + 100000 =
        // 1100000 lies after its end at 1007190.
        CZQTimer::getShareLocalizaion()->ServerTime = c.sale ? kNow : kNow + 100000;
        // The gacha banner's visibility is set by the test, because the rotation keeps it as it
        // finds it. That is why it stays visible on a friend's map, where the other two are
        // hidden.
        hud->WndAtIndex(207)->setVisible(c.gacha);
        hud->fnInAppBannerChange();
        std::string visible;
        for (int index : {177, 179, 207})
            visible += hud->WndAtIndex(index)->isVisible() ? '1' : '0';
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(BannerTest, DuringATutorialTheBonusAndSaleBannersHideAndTheRotationKeepsRescheduling)
{
    tutorial = 5;
    hud->fnInAppBannerChange();
    settle();
    EXPECT_FALSE(hud->WndAtIndex(177)->isVisible());
    EXPECT_FALSE(hud->WndAtIndex(179)->isVisible());
    for (int step = 0; step < 3; ++step) {
        // Shown by hand before every step, so finding it hidden ten seconds later proves that the
        // step ran and that the tutorial did not end the schedule.
        hud->WndAtIndex(177)->setVisible(true);
        tenSeconds();
        EXPECT_FALSE(hud->WndAtIndex(177)->isVisible()) << step;
    }
    // Once the tutorial ends the next step rotates again.
    tutorial = 0;
    // No new call to fnInAppBannerChange is made here: the step still scheduled from the tutorial
    // brings the banners back.
    tenSeconds();
    EXPECT_TRUE(hud->WndAtIndex(179)->isVisible());
}

// --- the monthly banner ----------------------------------------------------------------------

TEST_F(QuestIconTest, TheMonthlyBannerShowsTheEventsDescriptionOrHidesItsButton)
{
    // Replaces the fixture's texts with the two the event names, 501 and 502; the shared table is
    // dropped next so that they are loaded.
    writeEnciphered("Data/Language_en.csv", "Index,Text\n501,First\n502,Second\n");
    CZQLocalizaion::DeleteShareLocalizaion();
    monthly = MonthEventBanner{"hud_banner.spr", 0, "event_banner_img_b.spr", 0, 501, 502};
    monthlyLeft = 3600;
    record->setLevel(7);
    hud->fnEventBannerImgChange();
    CZQBaseSpriteWnd* button = hud->WndAtIndex(H::kMonthly);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(hud->WndAtIndex(H::kMonthlyBanner)->getSprFileName(), "event_banner_img_b.spr");
    // Each description line fills two labels, the first 167 and 172, the second 168 and 169, and
    // both of a pair have to change together.
    for (int index : {167, 172})
        EXPECT_EQ(labelOf(hud->label(index)), "First") << index;
    for (int index : {168, 169})
        EXPECT_EQ(labelOf(hud->label(index)), "Second") << index;
    EXPECT_GT(button->numberOfRunningActions(), 0u);  // the attention pulse above level 6

    // The level and the 3600 s left stay as they were, so the missing banner alone is what hides
    // the button.
    monthly.reset();
    hud->fnEventBannerImgChange();
    EXPECT_FALSE(button->isVisible());
}

} // namespace
