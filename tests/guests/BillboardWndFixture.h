#pragma once
// Ground of the billboard window tests: the order tests' stage (local game server over real HTTP,
// the player of cafe 1001, gate and village quest recorders, a shown map) with a billboard stand
// placed on the map's first layer, a bare window controller holding the message box, the profile
// window with its eight NPC records and the billboard window read from its layout, language
// texts and stand buffs of the test's own, and recorders for the favour check and the fly-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuestOrderFixture.h"
#include "GuestWindowGround.h"
#include "GuestWindowsFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSprPacker.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SceneDump.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/NpcInfo.h"
#include "guests/SNGNPCBillBoardItemWnd.h"
#include "guests/SNGNPCBillBoardTapWnd.h"
#include "guests/SNGNPCBillBoardWnd.h"
#include "net/SettingsKeys.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "social/SocialApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "world/CSNGBaseMapLayer.h"

namespace billboardtest {

constexpr const char* kChange = "npc/change_npc_billboard";
constexpr const char* kUpgrade = "npc/upgrade_npc_billboard";
constexpr const char* kSell = "npc/sell_npc_billboard";
constexpr int kVip = 3;
constexpr int kOther = 5;
constexpr engine::Point kStandTile{27, 2};
constexpr unsigned kStandId = 1017;

// Texts with distinct words, so that a message box is recognised by its title and body.
inline const char* kTexts =
    "6,%d s left\n"
    "42,%d min %d s left\n"
    "133,Open NPC\n"
    "267,Refused\n"
    "269,On the way\n"
    "361,Merge %s?\n"
    "362,Merge\n"
    "363,Top grade\n"
    "616,x%d\n"
    "617,Cannot hang\n"
    "645,Favour pending\n"
    "710,Too few\n"
    "711,You have %d\n"
    "713,Not open\n"
    "714,%s owns none\n"
    "716,Keep one\n"
    "723,Level %d\n"
    "728,Guests wait %d minutes\n"
    "987,Go to the page\n"
    "1003,First grade\n"
    "1004,Second grade\n"
    "1051,Empty stand\n"
    "2862,Billboard\n"
    "2891,Take down\n"
    "2996,Hang\n"
    "3229,G%d L%d\n"
    "3272,Lv.%d\n"
    "3637,Call waiting\n"
    "3638,Coming soon\n"
    "3639,Call NPC\n"
    "3640,Another NPC is on the way\n"
    "12091,Sell %s for %d?\n"
    "12092,Sell\n";

// VIP 3's first grade gives 600 s (shown in minutes), its second grade 4 health.
inline const char* kBuffs =
    "BuffType,VipIndex,Grade,BuffValue,Explain\n"
    "3,3,1,60,728\n"
    "1,3,2,4,723\n";

class BillboardWndTest : public ordertest::OrderTest {
protected:
    using W = SNGNPCBillBoardWnd;

    // Whether the sprite pack with the billboard pictures is read.
    virtual bool withPictures() const { return true; }

    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        useTexts(kTexts);
        writeTable("Data/StandPopBuff.csv", kBuffs);
        CSNGStandPopBuffMgr::destroyInstance();
        if (withPictures())
            CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([this](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return favour; });

        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        ctrl = windows->ctrl;
        windowground::installMessageBox(ctrl);
        W* w = windowground::install(ctrl, new W(), WndSlot::NPCBillBoardWnd, W::kLayout, W::kIndex, 2);
        ASSERT_EQ(wnd(), w);

        // The build tree's kinds name the stand with its picture.
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        objects = cafe_layers::of(map->getMapLayer(0), true);
        ASSERT_NE(objects, nullptr);
        auto* info = new CSNGObjectInfo();
        info->setObjsId(kStandId);
        info->setObjType(70);
        info->setObjSubType(1);
        info->setMapPos(kStandTile);
        const bool made = objects->CreateObject(info);
        info->release();
        ASSERT_TRUE(made);
        stand = objects->getInnerObj_atId(static_cast<int>(kStandId));
        ASSERT_NE(stand, nullptr);

        for (int v : {kVip, kOther})
            windows->npc(v).opened = 1;
        server.setAnswer(kChange, ordertest::rslt("1"));
        server.setAnswer(kUpgrade, ordertest::rslt("1"));
        server.setAnswer(kSell, ordertest::rslt("1"));
    }

    void TearDown() override
    {
        windows.reset();
        ctrl = nullptr;
        stand = nullptr;
        if (map)
            cafe_layers::drop(map->getMapLayer(0));
        objects = nullptr;
        categories.reset();
        CSNGStandPopBuffMgr::destroyInstance();
        OrderTest::TearDown();
    }

    W* wnd() const { return W::shared(); }
    NpcInfo& npc(int vip) const { return windows->npc(vip); }
    tagNPCBILLBOARDINFO& board(int vip) const { return *npc(vip).billboard; }

    // The stand shows VIP `vip` at grade index `grade`, as the login leaves it.
    void hang(int vip, int grade)
    {
        stand->fnNPCBillBoardEffect(vip, grade);
        ASSERT_EQ(stand->getNPCBillBoardVIPNum(), vip);
        board(vip).state = static_cast<uint16_t>(grade + 1);
        board(vip).position = kStandTile;
        CSNGStandPopBuffMgr::getInstance()->setting_StandBuff(vip, grade + 1);
    }

    void open()
    {
        wnd()->setShow_StandPopWnd(true, stand);
        engine::Director::instance().mainLoop(0.025f);
    }

    static stWndEventPrc ended(int index) { return windowground::ended(index); }
    void press(int index) { wnd()->EventPro(ended(index)); }
    void pressBox(int index)
    {
        CSNGMessageBox* box = ctrl->getMessageBox();
        ASSERT_TRUE(box && box->isVisible()) << "no message box open";
        box->EventPro(ended(index));
        // The box answers through an action on the next frame.
        engine::Director::instance().mainLoop(0.025f);
    }
    // Between the cases of a table: the box and the window closed.
    void closeAll()
    {
        closeBox();
        wnd()->setShow_StandPopWnd(false, nullptr);
    }
    // VIP kVip owns `count` of the first grade and nothing else, that grade hung on the stand when
    // `mounted`; the window opens on it.
    void openOnFirstGrade(int count, bool mounted)
    {
        board(kVip) = tagNPCBILLBOARDINFO{};
        stand->fnNPCBillBoardEffect(0, -1);
        board(kVip).count[0] = static_cast<uint16_t>(count);
        if (mounted)
            hang(kVip, 0);
        open();
        choose(kVip, 0);
    }
    // Shows an NPC as its tab does, then selects a grade as its row does.
    void choose(int vip, int grade)
    {
        SNGNPCBillBoardTapWnd* tab = tabOf(vip);
        ASSERT_NE(tab, nullptr) << "no tab of VIP " << vip;
        tab->EventPro(ended(0));
        SNGNPCBillBoardItemWnd* row = rowOf(grade);
        ASSERT_NE(row, nullptr) << "no row of grade " << grade;
        row->EventPro(ended(0));
        ASSERT_EQ(wnd()->getSelectItemIndex(), grade);
    }

    SNGNPCBillBoardTapWnd* tabOf(int vip) const
    {
        if (!wnd()->getTapList())
            return nullptr;
        for (CZQBaseSpriteWnd* slot : wnd()->getTapList()->getSlots())
            if (auto* tab = dynamic_cast<SNGNPCBillBoardTapWnd*>(slot); tab && tab->getNpcIndex() == vip)
                return tab;
        return nullptr;
    }
    SNGNPCBillBoardItemWnd* rowOf(int grade) const
    {
        if (!wnd()->getItemList())
            return nullptr;
        for (CZQBaseSpriteWnd* slot : wnd()->getItemList()->getSlots())
            if (auto* row = dynamic_cast<SNGNPCBillBoardItemWnd*>(slot);
                row && row->getCurrentIndex() >= 0 && row->getFrameIndex() == grade)
                return row;
        return nullptr;
    }

    std::string labelOf(int index) const { return windowground::labelOf(wnd(), index); }
    bool shown(int index) const { return windowground::shownIn(wnd(), index); }
    unsigned frameOf(int index) const { return windowground::frameOf(wnd()->WndAtIndex(index)); }

    bool boxShows(int title, int body) const { return windowground::boxShows(ctrl, title, body); }
    bool boxShowsText(const std::string& title, const std::string& body) const
    {
        return windowground::boxShowsText(ctrl, title, body);
    }
    bool boxOpen() const { return windowground::boxOpen(ctrl); }
    void closeBox() { windowground::closeBox(ctrl); }
    static std::string text(int id) { return windowground::text(id); }

    // The last call of a VIP, `seconds` before the server clock's now.
    static void lastCallAgo(int vip, int seconds)
    {
        writeSetting(settings_keys::NpcCallTime(vip),
                     static_cast<int>(CZQTimer::getShareLocalizaion()->ServerTime) - seconds);
    }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    CZQWndControler* ctrl = nullptr;
    std::unique_ptr<CZQObjectInfo> categories;
    CSNGCatInnerObjMgr* objects = nullptr;  // held by the layer registry
    CSNGCatInnerObj* stand = nullptr;        // held by its manager
    int favour = 0;
};

} // namespace billboardtest
