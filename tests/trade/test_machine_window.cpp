// The production machine window over a machine of the cafe ground, against the local game
// server: which recipes it lists and in what order, the pages, the drag that orders a recipe,
// the add-slot button at the queue's limit, the notices and closing on a second touch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "trade/TradeFixture.h"
#include "app/AppApi.h"
#include "data/CZQMagicCafeBuffData.h"
#include "data/CZQObjectTables.h"
#include "net/CZQTimer.h"
#include "shop/ShopApi.h"
#include "data/CZQSprPacker.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGIconBack.h"
#include "trade/CSNGMachineWnd.h"
#include "trade/TradeApi.h"
#include "trade/CSNGSlot.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"

namespace {

using cafetest::row;
using W = CSNGMachineWnd;

constexpr uint32_t kMachineId = 500;
constexpr int kMachineType = 4;  // a type the ground has map pictures for
using tradetest::kPlayerLevel;

// One recipe of the machine: its table index and required level.
struct Recipe {
    int index;
    int level;
};

class MachineWindowTest : public tradetest::TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (HasFatalFailure())
            return;
        writeResource("Data/Capacity.csv", cafetest::enciphered("Level,R_Capacity,S_Capacity\r\n1,100,100\r\n"));
        writeResource("Data/AddQueue.csv", cafetest::enciphered("AddQueue,NeedRibon\r\n1,5\r\n2,9\r\n3,14\r\n"));
        useTexts("85,T85\r\n515,T515\r\n581,T581\r\n12002,T12002\r\n");
        uiApi().CZQWndControler.check_Lake.link([](engine::Node*, ObjData*) { return false; });
        outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax.link([this](int) { return maxDurability; });
        outsideApi().ZQUpgradeObjectData.fnDurabilityValue.link([this](engine::Node*, int) { return usedDurability; });
        window = install<W>(WndSlot::MachineWnd);
    }

    // The machine (BasicQueue 2, MaxQueue 4), six fillers so that the goods are group 8, and the
    // recipes in table order; one product of another machine type.
    void useRecipes(const std::vector<Recipe>& recipes)
    {
        std::string csv = row({{"groupname", "Machine"}, {"type", std::to_string(kMachineType)}, {"index", "1"}, {"subtype", "1"},
                    {"BasicQueue", "2"}, {"MaxQueue", "4"}});
        for (int g = 1; g < 8; ++g)
            csv += row({{"groupname", "G" + std::to_string(g)}, {"type", std::to_string(100 + g)}, {"index", "1"}});
        bool first = true;
        for (const Recipe& r : recipes) {
            csv += row({{"groupname", first ? "Goods" : "-1"}, {"type", "9"}, {"index", std::to_string(r.index)},
                        {"subtype", "4"}, {"spriteframe", std::to_string(r.index)}, {"inven", "3"},
                        {"reqlevel", std::to_string(r.level)}, {"ReqFacil", std::to_string(kMachineType)},
                        {"BuildTime", "60"}});
            first = false;
        }
        csv += row({{"type", "9"}, {"index", "90"}, {"subtype", "4"}, {"spriteframe", "90"}, {"ReqFacil", "8"}});
        useTable(csv);
        machine = makeMachine(slots);
        ASSERT_NE(machine, nullptr);
    }

    CSNGCatInnerObj* makeMachine(int currentSlots)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(kMachineId);
        info->setObjType(kMachineType);
        info->setObjSubType(1);
        info->setMapPos({3, 3});
        info->setCurrent_Slot(currentSlots);
        if (!manager()->CreateObject(info.get()))
            return nullptr;
        return manager()->getInnerObj_atId(static_cast<int>(kMachineId));
    }

    std::vector<int> listed() const
    {
        std::vector<int> out;
        for (ObjData* r : window->getRecipes())
            out.push_back(r->getIndex());
        return out;
    }
    CSNGIconBack* layout() const { return window->activeIconBack(); }
    CZQBaseSpriteWnd* recipeButton(int k) const { return layout() ? layout()->WndAtIndex(k) : nullptr; }
    std::vector<int> shownButtons() const
    {
        std::vector<int> out;
        for (int k = 1; k <= 5; ++k)
            if (CZQBaseSpriteWnd* b = recipeButton(k); b && b->isVisible())
                out.push_back(k);
        return out;
    }
    bool arrowShown(int k) const
    {
        CZQBaseSpriteWnd* b = recipeButton(k);
        CZQBaseSpriteWnd* arrow = b ? b->WndAtName("arrow") : nullptr;
        return arrow && arrow->isVisible();
    }
    void dragRecipe(int k, const std::vector<engine::Point>& offsets) { drag(recipeButton(k), offsets); }
    std::size_t orders() const { return server.requestsFor("system_objs/create_sys_objs_order").size(); }

    W* window = nullptr;
    CSNGCatInnerObj* machine = nullptr;
    int slots = 2;
    int maxDurability = 100;
    int usedDurability = 0;
};

// Up to five levels ahead are listed (the locked ones without their arrow), by level; recipes of
// one level keep the table's order, and a product of another machine is not listed.
TEST_F(MachineWindowTest, ListsRecipesUpToFiveLevelsAheadByLevelKeepingTableOrder)
{
    useRecipes({{.index = 1, .level = 2}, {.index = 2, .level = 2}, {.index = 3, .level = 1},
                {.index = 4, .level = kPlayerLevel + 6}, {.index = 5, .level = kPlayerLevel + 5}});
    window->setShow(machine);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(listed(), (std::vector<int>{3, 1, 2, 5}));
    EXPECT_EQ(shownButtons(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(arrowShown(1));
    EXPECT_TRUE(arrowShown(3));
    EXPECT_FALSE(arrowShown(4)) << "the recipe of level L + 5 is locked";
}

TEST_F(MachineWindowTest, SortKeepsEqualLevelsInTableOrder)
{
    useRecipes({{.index = 1, .level = 2}, {.index = 2, .level = 2}, {.index = 3, .level = 1}});
    std::vector<ObjData*> rows{table->getObjData(8, 1), table->getObjData(8, 2), table->getObjData(8, 3)};
    W::sortByLevel(rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->getIndex(), 3);
    EXPECT_EQ(rows[1]->getIndex(), 1);
    EXPECT_EQ(rows[2]->getIndex(), 2);
}

// Seven recipes: five on the first page, two on the second, then the first again.
TEST_F(MachineWindowTest, SevenRecipesPageFiveThenTwoThenWrap)
{
    std::vector<Recipe> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back({.index = i, .level = 1});
    useRecipes(seven);
    window->setShow(machine);
    ASSERT_NE(layout(), nullptr);
    EXPECT_EQ(layout()->getIndex(), W::kLayoutMany);
    EXPECT_EQ(shownButtons(), (std::vector<int>{1, 2, 3, 4, 5}));
    CZQBaseSpriteWnd* next = layout()->WndAtIndex(CSNGIconBack::kNextPage);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    const struct {
        const char* what;
        int page;
        std::vector<int> shown;
    } steps[] = {{"second page", 1, {1, 2}}, {"back to the first", 0, {1, 2, 3, 4, 5}}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = CSNGIconBack::kNextPage;
        e.message = WND_MSG_ENDED;
        layout()->EventPro(e);
        EXPECT_EQ(layout()->getPage(), s.page);
        EXPECT_EQ(shownButtons(), s.shown);
    }
}

// A drag of 40 points and back orders nothing; one of 50 over the window orders once, however
// far it goes on.
TEST_F(MachineWindowTest, DragOrdersOncePastFiftyPointsInsideTheWindow)
{
    useRecipes({{.index = 1, .level = 1}});
    window->setShow(machine);
    const struct {
        const char* what;
        std::vector<engine::Point> path;
        std::size_t orders;
    } cases[] = {
        {"40 and back", {{20, 0}, {40, 0}, {20, 0}, {0, 0}}, 0},
        {"50 and on", {{25, 0}, {50, 0}, {70, 0}, {90, 0}, {110, 0}}, 1},
    };
    std::size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dragRecipe(1, c.path);
        if (c.orders > 0) {
            ASSERT_TRUE(server.waitForRequests("system_objs/create_sys_objs_order", before + c.orders,
                                               std::chrono::seconds(2)));
        }
        // A second order would be on its way by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(orders(), before + c.orders);
        before = orders();
    }
}

TEST_F(MachineWindowTest, LockedRecipeIsNeverOrdered)
{
    useRecipes({{.index = 1, .level = kPlayerLevel + 1}});
    window->setShow(machine);
    dragRecipe(1, {{25, 0}, {50, 0}, {70, 0}});
    EXPECT_EQ(layout()->getDragIndex(), 0);
    EXPECT_FALSE(window->Production(0));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(orders(), 0u);
}

// The add-slot button hides at the queue's limit; below it, it shows the price of the slot
// bought next (slot 3 of a basic 2 is the second bought: 9 ribbons).
TEST_F(MachineWindowTest, AddSlotHidesAtMaxQueue)
{
    const struct {
        int slots;
        bool shown;
        const char* price;
    } cases[] = {{3, true, "9"}, {4, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slots);
        slots = c.slots;
        if (machine)
            manager()->removeObject(static_cast<int>(kMachineId));
        useRecipes({{.index = 1, .level = 1}});
        window->setShow(nullptr);
        window->setShow(machine);
        CZQBaseSpriteWnd* add = window->WndAtIndex(W::kAddSlot);
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->isVisible(), c.shown);
        if (c.price) {
            EXPECT_EQ(window->label(W::kSlotPrice)->getString(), c.price);
        }
    }
}

// No durability left: the worn-out notice from level 13, not at 12.
TEST_F(MachineWindowTest, WornOutNoticeFromLevelThirteen)
{
    useRecipes({{.index = 1, .level = 1}});
    usedDurability = maxDurability;
    const struct {
        int level;
        std::string notice;
    } cases[] = {{12, ""}, {13, "T515"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        window->setShow(nullptr);
        window->setShow(machine);
        EXPECT_EQ(window->getSecondNotice(), c.notice);
        EXPECT_EQ(window->label(W::kDurability)->getString(), "0/100");
    }
}

// A full fridge and a manager short of energy make two lines of the first notice, once each;
// the flag is cleared and the second notice would start 45 points higher.
TEST_F(MachineWindowTest, FullStorageAndLackOfEnergyNoticesOnTwoLines)
{
    useRecipes({{.index = 1, .level = 1}});
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    ObjData* flourLike = table->getObjData(8, 1);
    ASSERT_NE(flourLike, nullptr);
    flourLike->setInven(2);
    storage->AddStorage_Obj(flourLike, storage->getStorageMaxCount(CSNGStorageMgr::kMaterial), false);
    ASSERT_GE(storage->getStorageCount(CSNGStorageMgr::kMaterial), storage->getStorageMaxCount(CSNGStorageMgr::kMaterial));
    window->setLackAvataHP(true);
    window->setShow(machine);
    EXPECT_EQ(window->getNotice(), "T12002\nT581");
    EXPECT_FALSE(window->getLackAvataHP());
    EXPECT_EQ(window->getSecondNoticeOffset(), 45.0f);
}

// The shown machine touched again closes the window; during tutorial quest 7 it stays and
// refreshes; during another tutorial quest text 85 floats and nothing changes.
TEST_F(MachineWindowTest, SecondTouchClosesOutsideTheTutorial)
{
    useRecipes({{.index = 1, .level = 1}});
    const struct {
        int quest;
        bool visibleAfter;
    } cases[] = {{0, false}, {7, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        quest = 0;
        window->setShow(nullptr);
        window->setShow(machine);
        ASSERT_TRUE(window->isVisible());
        quest = c.quest;
        window->setShow(machine);
        EXPECT_EQ(window->isVisible(), c.visibleAfter);
        EXPECT_EQ(window->getSelectObj() == machine, c.visibleAfter);
    }
}

} // namespace

// The trade links reach the open window: a shortage slot's bookmark asks whether it is open and
// hides it through them.
namespace {
TEST_F(MachineWindowTest, TheTradeLinksTellAndHideTheOpenWindow)
{
    installTradeProductionApi();
    useRecipes({{.index = 1, .level = 1}});
    auto& links = tradeApi().CSNGMachineWnd;
    EXPECT_FALSE(links.isVisible());
    window->setShow(machine);
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(links.isVisible());
    links.hide();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(links.isVisible());
    EXPECT_EQ(window->getSelectObj(), nullptr);
}

// A magic-cafe buff of 20 % per placed copy of its source, here the machine itself (one placed),
// shows its panel and "20%" in label 88; during tutorial quest 7 the panel hides, the percentage
// stays; without a running buff the panel hides.
TEST_F(MachineWindowTest, MagicCafeBuffShowsItsPercentage)
{
    useRecipes({{.index = 1, .level = 1}});
    CZQMagicCafeBuffData* buffs = CZQMagicCafeBuffData::getShareGameMagicShopBuff();
    ASSERT_NE(buffs, nullptr);
    // The buff's source counts once bought in the magic shop, which is not built.
    shopApi().CSNGNewMagicShopWnd.fnGetHistoyBuyCount.link([](int, int, int) { return 1; });
    const int now = static_cast<int>(CZQTimer::getShareLocalizaion()->ServerTime);
    const struct {
        const char* what;
        int endsIn;  // seconds from now; 0: no buff
        int quest;
        bool panel;
        std::string label;
    } cases[] = {
        {"running buff", 600, 0, true, "20%"},
        {"during tutorial 7", 600, 7, false, "20%"},
        {"ended buff", -1, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        buffs->fnMagicCafeBuffDataInit();
        auto buff = std::make_unique<tagMAGICCAFEOBJBUFF>();
        buff->nEndTime = now + c.endsIn;
        buff->nType = kMachineType, buff->nSubType = 1, buff->nFrame = 0;
        buff->nTargetType = kMachineType, buff->nTargetSubType = 1, buff->nTargetFrame = 0;
        buff->nBuffType = MAGIC_CAFE_OBJ_BUFF_PERCENT;
        buff->nValue = 20;
        buffs->CSV_ReadScriptInfo(std::move(buff));
        window->setLabel(W::kLevel, std::string());
        window->close();
        quest = c.quest;
        window->setShow(machine);
        ASSERT_TRUE(window->isVisible());
        ASSERT_NE(window->getBuffPanel(), nullptr);
        EXPECT_EQ(window->getBuffPanel()->isVisible(), c.panel);
        EXPECT_EQ(window->label(W::kLevel)->getString(), c.label);
    }
    buffs->fnMagicCafeBuffDataInit();
}

} // namespace
