#pragma once
// Ground of the profile window tests: the login ground (sample data and packs, the local game
// server over real HTTP, the game layer and its controller), the player of cafe 4242 with a user
// key, a costume table of the test's own, the guest manager with the player's avatar on it, and
// the profile window made from the sample layout into the controller's slot, as the window table
// makes it. The HUD calls this window makes are counted. On demand: the windows it opens, as the
// window table makes them, and a shown cafe with a billboard stand on its first layer.
#include "app/LoginFixture.h"

#include "support/AnswerWait.h"
#include "GuestWindowGround.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "engine/core/Ref.h"
#include "guests/CSNGAvataCosItemWnd.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "hud/HudApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndTable.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace profiletest {

constexpr long kCafe = 4242;
constexpr const char* kUserKey = "guest-key-7";
constexpr const char* kGetNpc = "npc/get_npc";
constexpr const char* kGetInven = "cafe/get_avata_inven";
constexpr const char* kWear = "cafe/change_avata_item";
constexpr int kLevel = 12;

// An answer with a Result and the nodes under it.
inline std::string rslt(const std::string& result, const std::string& nodes = " ")
{
    return "<RSLT Result=\"" + result + "\" timestamp=\"" + std::to_string(logintest::kNow) + "\">" + nodes +
           "</RSLT>";
}

// The inventory the tests own unless they say otherwise: part 24 looks 1, 2, 7 and the
// level-locked 3; part 21 looks 1 and 2.
inline std::string defaultInven()
{
    return rslt("1", "<AVI T=\"5000\" L1=\"1\" L2=\"1\" L7=\"1\" L3=\"1\" /><AVI T=\"2000\" L1=\"1\" L2=\"1\" />");
}

class ProfileTest : public logintest::LoginTest {
protected:
    using W = CSNGAvataWnd;

    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/avata.Pack", false);
        user = CSNGUser::create();
        auto* made = new UserData();
        made->setCafeId(static_cast<int32_t>(kCafe));
        made->setName("Mina");
        made->setLevel(kLevel);
        made->setUserHealthLevel(3);
        made->setUserSkillLevel(kLevel);
        made->setUserKindnessLevel(5);
        user->setUserData(made);
        made->release();
        layer->setUser(user.get());
        layer->setCafeId(kCafe);
        layer->setUKey(kUserKey);

        writeEnciphered("Data/AvataDress.csv", "Parts,Looks,ReqLv,IsShopVisible,SortIndex\n"
                                               "24,1,1,1,1\n24,2,1,1,2\n24,3,50,1,3\n24,7,1,1,4\n"
                                               "21,1,1,1,1\n21,2,1,1,2\n");
        costumes = std::make_unique<CZQAvataCosData>();
        ASSERT_TRUE(costumes->Create("Data/AvataDress.csv"));
        ASSERT_NE(costumes->getAvataCosData(24, 7), nullptr);

        guests = engine::RefPtr<CZQGuestMgr>(new CZQGuestMgr());
        guests->release();
        guests->CreateStaff();
        ASSERT_NE(avatar(), nullptr);
        ASSERT_EQ(avatar()->getLooks(24), 1);
        ASSERT_EQ(avatar()->getLooks(21), 1);

        windowground::install(ctrl, new CSNGAvataWnd(), WndSlot::AvataWnd, W::kLayout, W::kIndex, 10);

        server.setAnswer(kGetInven, defaultInven());
        server.setAnswer(kWear, rslt("1"));
        hudApi().CZQHudInfoLayer.fnChangeMyPhoto.link([this] { ++photoRebuilds; });
    }

    void TearDown() override
    {
        tableSlots.push_back(WndSlot::AvataWnd);
        if (ctrl)
            for (WndSlot slot : tableSlots)
                if (CZQBaseSpriteWnd* w = ctrl->getWnd(slot)) {
                    ctrl->setWnd(slot, nullptr);
                    w->removeFromParentAndCleanup(true);
                }
        if (map) {
            cafe_layers::drop(map->getMapLayer(0));
            CSNGBaseMapMgr::setShown(nullptr);
            map.reset();
        }
        objectKinds.reset();
        objectRows.reset();
        if (view)
            view->removeFromParentAndCleanup(true);
        view = nullptr;
        guests = nullptr;
        costumes.reset();
        user = nullptr;
        LoginTest::TearDown();
    }

    W* wnd() const { return W::shared(); }
    CZQAvata* avatar() const { return guests ? guests->getAvata() : nullptr; }
    UserData* record() const { return user->getUserData(); }
    std::string labelText(int index) const { return windowground::labelOf(wnd(), index); }
    bool shown(int index) const { return windowground::shownIn(wnd(), index); }

    bool answered(const std::string& key, std::size_t n) { return answerwait::answered(server, key, n); }
    // Lets whatever is in flight come back.
    void settle() { answerwait::settle(); }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }
    std::string lastP(const std::string& key) const
    {
        const auto asked = server.requestsFor(key);
        return asked.empty() ? std::string() : asked.back().P;
    }

    // Opens on page 0 and waits for the inventory it asks for.
    void openProfile()
    {
        const std::size_t before = sent(kGetInven);
        wnd()->setshow_AvataWnd(true, 0, 0);
        ASSERT_TRUE(answered(kGetInven, before + 1));
    }
    // A costume row the player sees: on the list's strip, shown, bound to a costume.
    CSNGAvataCosItemWnd* shownRow(CZQBaseSpriteWnd* slot) const
    {
        CZQScrollWnd_Optimization* list = wnd()->getCosScrollWnd();
        auto* row = dynamic_cast<CSNGAvataCosItemWnd*>(slot);
        return row && list && row->getParent() == list->getMoveWnd() && row->isVisible() && row->getCosData() ? row
                                                                                                              : nullptr;
    }
    // Answers the shown message box. Without a HUD the controller keeps windows in the order they
    // were last raised, so the box is raised above the profile window first.
    void closeBox()
    {
        ASSERT_NE(box(), nullptr);
        ctrl->reorderChild(box(), 100000);
        answerBox(true);
        ASSERT_FALSE(box()->isVisible());
    }
    // The costume rows the list shows, by the costume each is bound to.
    std::vector<int> listedLooks() const
    {
        std::vector<int> out;
        CZQScrollWnd_Optimization* list = wnd()->getCosScrollWnd();
        if (!list || !list->isVisible())
            return out;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = shownRow(slot))
                out.push_back(row->getCosData()->getItemLooks());
        return out;
    }
    // Chooses the listed row of a look, as a tap on it does; false when no row shows it.
    bool choose(int look)
    {
        CZQScrollWnd_Optimization* list = wnd()->getCosScrollWnd();
        if (!list)
            return false;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = shownRow(slot); row && row->getCosData()->getItemLooks() == look) {
                row->EventPro(windowground::ended(0));
                return true;
            }
        return false;
    }
    // A touch that ends on a control of the window.
    int press(int index) { return wnd()->EventPro(windowground::ended(index, 1)); }

    // A window of the window table put into its controller slot, above the profile window, as
    // the table makes it; taken out again at the end of the test.
    CZQBaseSpriteWnd* installFromTable(WndSlot slot)
    {
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == slot) {
                tableSlots.push_back(slot);
                return windowground::install(ctrl, row.make(), slot, row.layout, row.index, 11);
            }
        ADD_FAILURE() << "no window table row for slot " << static_cast<int>(slot);
        return nullptr;
    }

    // The shown cafe: a world view, a map with its first layer and the sample object tables.
    // Returns the first layer's object manager.
    CSNGCatInnerObjMgr* showCafe()
    {
        if (!view) {
            view = VAZPanZoomLayer::create();
            scene->addChild(view, -1);
        }
        if (!objectRows && !CZQObjectData::_sm_SharedGameObjData) {
            objectRows = std::make_unique<CZQObjectData>();
            EXPECT_TRUE(objectRows->Create("Data/ObjectData.csv"));
        }
        if (!objectKinds && !CZQObjectInfo::_sm_SharedGameObjInfo) {
            objectKinds = std::make_unique<CZQObjectInfo>();
            EXPECT_TRUE(objectKinds->Create("Data/Object.xml"));
        }
        if (!map) {
            map = std::make_unique<CSNGBaseMapMgr>(0);
            engine::RefPtr<CBaseMapInfo> info(new CBaseMapInfo());
            info->release();
            EXPECT_TRUE(map->CreateMapLayer(info.get()));
            CSNGBaseMapMgr::setShown(map.get());
        }
        return cafe_layers::of(map->getMapLayer(0), true);
    }
    // A billboard stand (type 70) with a server id on the shown cafe's first layer.
    CSNGCatInnerObj* placeStand(int id)
    {
        CSNGCatInnerObjMgr* objects = showCafe();
        if (!objects)
            return nullptr;
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(static_cast<uint32_t>(id));
        info->setObjType(70);
        info->setObjSubType(1);
        info->setMapPos({27, 2});
        EXPECT_TRUE(objects->CreateObject(info.get()));
        return objects->getInnerObj_atId(id);
    }

    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQAvataCosData> costumes;
    engine::RefPtr<CZQGuestMgr> guests;
    int photoRebuilds = 0;
    std::vector<WndSlot> tableSlots;
    VAZPanZoomLayer* view = nullptr;
    std::unique_ptr<CZQObjectData> objectRows;
    std::unique_ptr<CZQObjectInfo> objectKinds;
    std::unique_ptr<CSNGBaseMapMgr> map;
};

} // namespace profiletest
