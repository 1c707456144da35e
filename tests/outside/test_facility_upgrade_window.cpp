// The facility upgrade window over the smithy's upgrade entry, against the local game server and
// the sample upgrade tables: the shown level and cost row, the stat rows locked by the level sum,
// the material container's centring, the stat value texts, the close refused under a box, the
// upgrade refused short of materials and sent with them, and the flight's time.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "OutsideGround.h"
#include "cafe/CafeApi.h"
#include "net/SettingsKeys.h"
#include "world/CZQMiniMapAdmin.h"
#include "world/MapObjectView.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "data/CZQObjectTables.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/CSNGUpgradeResultWnd.h"
#include "outside/VAZUpgradeNewPopupWnd.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "outside/ZQUpgradeObjectData.h"
#include "player/CSNGStorageMgr.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"

namespace outsidetest {
namespace {

using W = VAZUpgradeNewWnd;
constexpr const char* kUpgradeCommand = "system_objs/upgrade_sys_obj";

class FacilityUpgradeTest : public OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        if (HasFatalFailure())
            return;
        CSNGStorageMgr::deleteDelivery();
        CZQObjectTables::DeleteObjTables();
        record()->setRealGold(5000);
        record()->setGold(5000);
        window = install<W>(WndSlot::UpgradeNewWnd);
        result = install<CSNGUpgradeResultWnd>(WndSlot::UpgradeResultWnd);
        popup = install<VAZUpgradeNewPopupWnd>(WndSlot::UpgradePopupWnd);
        auto* made = new CSNGCatOut_ForgeObj();
        made->handCreatorReferenceToPool();
        smithy = made;
        ASSERT_TRUE(smithy->init());
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(8001);
        info->setObjType(62);
        info->setObjSubType(1);
        smithy->setVazObjInfo(info.get());
        smithy->setVazObjData(rows->FindObjData(62, 1, 0));
        smithy->setTimeOrdering(0);
        scene->addChild(smithy.get());
        ZQUpgradeObjectData* u = ZQUpgradeObjectData::getShareUpgradeObjectData();
        u->fnAddCreateOutObjInfo(smithy.get());
        ASSERT_EQ(u->getOwnItems().size(), 1u);
        entry = u->getOwnItems().front().get();
    }
    void TearDown() override
    {
        settle();
        if (smithy && smithy->getParent())
            smithy->removeFromParentAndCleanup(true);
        smithy = nullptr;
        ZQUpgradeObjectData::destroyShared();
        CSNGStorageMgr::deleteDelivery();
        CZQObjectTables::DeleteObjTables();
        OutsideTest::TearDown();
    }
    template <class T>
    T* install(WndSlot slot)
    {
        auto* w = new T();
        w->SetIndex(T::kIndex);
        ctrl->setWnd(slot, w);
        ctrl->addChild(w);
        w->release();
        EXPECT_TRUE(w->ReadScriptInfo(T::kLayout));
        return w;
    }
    void open(std::array<uint8_t, 4> levels)
    {
        entry->level = levels;
        window->fnUpgradeAndLabUIShow(false, 0, 0);
        window->fnUpgradeAndLabUIShow(true, 0, 0);
        ASSERT_TRUE(window->isVisible());
    }
    std::string shownText(int index) { return window->label(index) ? window->label(index)->getString() : "?"; }
    bool shown(int index) { return window->WndAtIndex(index) && window->WndAtIndex(index)->isVisible(); }
    void release(int index)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = index;
        e.message = WND_MSG_ENDED;
        window->EventPro(e);
        frames(1);
    }
    void store(int frame, int count)
    {
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(rows->FindObjData(9, 24, frame), count, false);
    }

    W* window = nullptr;
    CSNGUpgradeResultWnd* result = nullptr;
    VAZUpgradeNewPopupWnd* popup = nullptr;
    engine::RefPtr<CSNGCatOut_ForgeObj> smithy;
    tagUPGRADEITEMINFO* entry = nullptr;
};

// The level is the sum plus 1 and the cost row the sum plus 1 (UpgradeMat_Object.csv); the
// container moves right by an eighth of its width for each material the row does not need.
TEST_F(FacilityUpgradeTest, LevelAndCostRowFollowTheLevelSumAndTheShownMaterialsStayCentred)
{
    const struct {
        std::array<uint8_t, 4> levels;
        const char* level;
        int row;
        const char* gold;
        int hidden;
    } cases[] = {
        {.levels = {2, 1, 0, 0}, .level = "4", .row = 4, .gold = "500", .hidden = 1},
        {.levels = {1, 1, 0, 0}, .level = "3", .row = 3, .gold = "300", .hidden = 2},
        {.levels = {0, 0, 0, 0}, .level = "1", .row = 1, .gold = "100", .hidden = 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        open(c.levels);
        EXPECT_EQ(shownText(W::kLevel), c.level);
        ASSERT_NE(window->getUpgradeNeedMat(), nullptr);
        EXPECT_EQ(window->getUpgradeNeedMat()->Index, c.row);
        EXPECT_EQ(shownText(W::kGoldNeeded), c.gold);
        CZQBaseSpriteWnd* box = window->WndAtIndex(W::kMaterials);
        ASSERT_NE(box, nullptr);
        const float eighth = std::floor(box->getContentSize().width * 0.125f);
        EXPECT_FLOAT_EQ(box->getPositionX(), box->getWindInfo()->PosX + c.hidden * eighth);
        EXPECT_FALSE(shown(W::kMatIcon[3])) << "no bullion in rows 1 to 4";
    }
}

// A stat whose next level waits for a higher level sum shows its lock and that sum plus 1 (the
// time stat at level 2 waits for 5); the first open stat is selected and shows its next value.
TEST_F(FacilityUpgradeTest, LockedStatShowsTheLevelItWaitsFor)
{
    open({0, 2, 0, 0});
    EXPECT_FALSE(shown(W::kStatRow[1]));
    EXPECT_TRUE(shown(W::kStatLock[1]));
    EXPECT_EQ(shownText(W::kStatNeed[1]), "6");
    EXPECT_TRUE(shown(W::kStatRow[0]));
    EXPECT_FALSE(shown(W::kStatLock[0]));
    EXPECT_EQ(window->getSelectedStat(), 0);
    EXPECT_EQ(shownText(W::kStatValue[0]), "+20") << "durability level 1's value";
}

// The sample's level rows run 1 to 5: durability at 4 still has level 5 ahead (waiting for the
// level sum 9, shown as 10), at 5 it has none.
TEST_F(FacilityUpgradeTest, AStatBelowTheLastLevelRowStillHasItsNextLevel)
{
    const struct {
        uint8_t level;
        bool row, lock;
        const char* need;
    } cases[] = {{4, false, true, "10"}, {5, false, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        open({c.level, 0, 0, 0});
        EXPECT_EQ(shown(W::kStatRow[0]), c.row);
        EXPECT_EQ(shown(W::kStatLock[0]), c.lock);
        if (c.need) {
            EXPECT_EQ(shownText(W::kStatNeed[0]), c.need);
        }
    }
}

TEST_F(FacilityUpgradeTest, StatValueTextsUseThePlainFormForZero)
{
    const struct {
        int stat;
        int value;
        const char* text;
    } cases[] = {{0, 0, "0"}, {1, 0, "0%"}, {2, 0, "0"}, {3, 0, "0%"},
                 {0, 20, "+20"}, {1, 5, "-5%"}, {2, 1, "-1"}, {3, 10, "+10%"}};
    for (const auto& c : cases)
        EXPECT_EQ(W::statValueText(c.stat, c.value), c.text) << c.stat << " " << c.value;
}

// Close does nothing while a message box is open, and closes once it is answered.
TEST_F(FacilityUpgradeTest, CloseIsIgnoredWhileABoxIsOpen)
{
    open({0, 0, 0, 0});
    CZQWndControler::messageBox(133, 133);
    ASSERT_TRUE(box()->isVisible());
    release(W::kClose);
    EXPECT_TRUE(window->isVisible());
    answerBox(true);
    release(W::kClose);
    EXPECT_FALSE(window->isVisible());
}

// Enough gold but short of iron: no question and nothing sent. With the materials held the
// question comes and yes sends the smithy's time stat (code 3).
TEST_F(FacilityUpgradeTest, UpgradeShortOfMaterialsAsksNothing)
{
    open({2, 1, 0, 0});
    window->fnAvilityChange(1);
    release(W::kUpgrade);
    EXPECT_FALSE(box()->isVisible());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(sent(kUpgradeCommand), 0u);

    store(0, 5);
    store(1, 2);
    store(2, 1);
    window->fnNeedMatSettingUI();
    release(W::kUpgrade);
    ASSERT_TRUE(box()->isVisible());
    answerBox(true);
    ASSERT_TRUE(answered(kUpgradeCommand, 1));
    EXPECT_EQ(lastP(kUpgradeCommand), "1001,62,3");
    for (int i = 0; i < 40 && !result->isVisible(); ++i)
        frames(1);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(result->label(CSNGUpgradeResultWnd::kNewLevel)->getString(), "5");
}

// Opening the upgrade tab marks the minimap's fifth entry (42/16, the upgrade building) as seen
// for its new-building mark, and neither of its neighbours (42/5 and 42/2 in Minimap.csv).
TEST_F(FacilityUpgradeTest, TheUpgradeTabMarksTheUpgradeBuildingSeenOnTheMinimap)
{
    // Every minimap building stands on layer 0 as a bare node carrying its table row.
    std::map<std::tuple<int, int, int>, engine::RefPtr<engine::Node>> standing;
    std::map<const engine::Node*, const ObjData*> rowOf;
    auto& cafe = cafeApi().CSNGCatInnerObjMgr;
    cafe.getObject.link([&](int type, int subtype, int frame) -> engine::Node* {
        auto& node = standing[{type, subtype, frame}];
        if (!node) {
            node = engine::Node::create();
            rowOf[node.get()] = rows->FindObjData(type, subtype, frame);
        }
        return node.get();
    });
    cafe.findObject.link([&](int, const engine::Node* node, int) -> std::optional<MapObjectView> {
        const auto it = rowOf.find(node);
        if (it == rowOf.end() || !it->second)
            return std::nullopt;
        MapObjectView found;
        found.node = const_cast<engine::Node*>(node);
        found.data = it->second;
        return found;
    });
    const int seen[][2] = {{5, 0}, {16, 1}, {2, 0}};
    for (const auto& s : seen)
        writeSetting(settings_keys::ObjectSeen(42, s[0], 0), false);
    CZQMiniMapAdmin::getShareLocalizaion()->fnMinimapInfoSetting();
    ASSERT_GT(CZQMiniMapAdmin::getShareLocalizaion()->getInfoCount(), 5);

    open({0, 0, 0, 0});
    for (const auto& s : seen)
        EXPECT_EQ(readSetting(settings_keys::ObjectSeen(42, s[0], 0)), s[1] == 1) << "42/" << s[0];
    CZQMiniMapAdmin::DeleteShareLocalizaion();
}

// The list opens at the page of the entry it shows, not at its first row.
TEST_F(FacilityUpgradeTest, TheListOpensAtThePageOfTheShownEntry)
{
    auto* scroll = dynamic_cast<CZQScrollWnd_Optimization*>(window->getScroll());
    ASSERT_NE(scroll, nullptr);
    const int perView = scroll->rowsPerView();
    ASSERT_GT(perView, 0);
    // perView + 4 smithies: the fourth entry can stand first in the view, a partial row below.
    std::vector<engine::RefPtr<CSNGCatOut_ForgeObj>> more;
    ZQUpgradeObjectData* u = ZQUpgradeObjectData::getShareUpgradeObjectData();
    for (int i = 1; i < perView + 4; ++i) {
        auto* made = new CSNGCatOut_ForgeObj();
        made->handCreatorReferenceToPool();
        more.emplace_back(made);
        ASSERT_TRUE(made->init());
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(8100 + i);
        info->setObjType(62);
        info->setObjSubType(1);
        made->setVazObjInfo(info.get());
        made->setVazObjData(rows->FindObjData(62, 1, 0));
        made->setTimeOrdering(static_cast<int16_t>(i));
        scene->addChild(made);
        u->fnAddCreateOutObjInfo(made);
    }
    ASSERT_EQ(u->getOwnItems().size(), static_cast<std::size_t>(perView + 4));
    for (int index : {0, 3, 1}) {
        SCOPED_TRACE(index);
        window->fnUpgradeAndLabUIShow(false, 0, 0);
        window->fnUpgradeAndLabUIShow(true, 0, index);
        frames(2);
        EXPECT_EQ(window->getUpgradeInfo(), u->getOwnItems()[static_cast<std::size_t>(index)].get());
        EXPECT_EQ(scroll->getCurrentPageNum(), index);
    }
    for (auto& m : more)
        m->removeFromParentAndCleanup(true);
}

// A later copy flies 0.5 s x (target + its start) / (target + the first's start); a zero sum
// keeps the first's 0.5 s instead of dividing by it.
TEST_F(FacilityUpgradeTest, FlightTimeKeepsItsProportionAndSurvivesAZeroSum)
{
    const struct {
        float target, start, first, seconds;
    } cases[] = {{100, 50, 50, 0.5f}, {100, 200, 50, 1.0f}, {0, 0, 0, 0.5f}, {-50, 10, 50, 0.5f}};
    for (const auto& c : cases) {
        const float t = W::flightTime(c.target, c.start, c.first);
        EXPECT_TRUE(std::isfinite(t));
        EXPECT_FLOAT_EQ(t, c.seconds) << c.target << " " << c.start << " " << c.first;
    }
}

// The per-object popup shows the four current values (the level rows 1 and 2 of
// to 3 of UpgradeData_Object.csv), the level a locked time stat waits for (level 4 at sum 8), and opens the window at it.
TEST_F(FacilityUpgradeTest, PerObjectPopupShowsTheCurrentValuesAndLeadsIntoTheWindow)
{
    using P = VAZUpgradeNewPopupWnd;
    const struct {
        std::array<uint8_t, 4> levels;
        std::array<const char*, 4> values;
        bool locked;
        const char* need;
    } cases[] = {
        {.levels = {2, 1, 1, 1}, .values = {"+40", "-5%", "-1", "+10%"}, .locked = false, .need = ""},
        {.levels = {1, 3, 1, 1}, .values = {"+20", "-15%", "-1", "+10%"}, .locked = true, .need = "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        entry->level = c.levels;
        popup->fnOutObjUpgradePopupShow(true, smithy.get());
        ASSERT_TRUE(popup->isVisible());
        const int labels[4] = {P::kDurability, P::kTime, P::kEnergy, P::kOutput};
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(popup->label(labels[s])->getString(), c.values[s]) << s;
        EXPECT_EQ(popup->WndAtIndex(P::kTimeLock)->isVisible(), c.locked);
        if (c.locked) {
            EXPECT_EQ(popup->label(P::kTimeNeed)->getString(), c.need);
        }
    }
    stWndEventPrc e;
    e.kind = WND_KIND_BUTTON;
    e.index = P::kToUpgrade;
    e.message = WND_MSG_ENDED;
    popup->EventPro(e);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getUpgradeInfo(), entry);
}

} // namespace
} // namespace outsidetest
