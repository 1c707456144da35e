#pragma once
// Ground of the NPC record and costume inventory tests: the order tests' stage (the guest manager
// with the sample guest list, the local game server over real HTTP, the player of cafe 1001 and
// the gate and village quest recorders) with a profile window of its own whose NPC list is one
// row wide, a recorder for the HUD's billboard pulse, and the kept login answers the test sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuestOrderFixture.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "engine/core/Director.h"
#include "guests/CSNGAvataWnd.h"
#include "hud/HudApi.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace npctest {

using ordertest::rslt;

constexpr const char* kGetNpc = "npc/get_npc";
constexpr const char* kGetInven = "cafe/get_avata_inven";

// An npc/get_npc answer whose NpcInfo carries `attrs`.
inline std::string npcAnswer(const std::string& attrs, const std::string& result = "1")
{
    return rslt(result, "<NpcInfo " + attrs + " />");
}

class NpcTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQObjectTables::DeleteObjTables();
        // A list one row wide, so that every one of the eight pages can be shown.
        writeTable("Data/UI/npc_list_probe.UI", kProbeLayout);
        newWindow();
        if (HasFatalFailure())
            return;
        hudApi().CZQHudInfoLayer.setScaleAction_OnOff.link([this](bool on) { pulses.push_back(on); });
        appApi().CZQGameLayer.getget_npc.link([this] { return keptNpc; });
        appApi().CZQGameLayer.getget_cafe_login_info.link([this] { return keptCafe; });
    }

    void TearDown() override
    {
        if (wnd && wnd->getParent())
            wnd->removeFromParentAndCleanup(true);
        wnd = nullptr;
        CSNGStandPopBuffMgr::destroyInstance();
        CZQObjectTables::DeleteObjTables();
        OrderTest::TearDown();
    }

    // A fresh profile window on the running scene (its list's jumps run there) in place of the last.
    void newWindow()
    {
        if (wnd && wnd->getParent())
            wnd->removeFromParentAndCleanup(true);
        wnd = engine::RefPtr<CSNGAvataWnd>(new CSNGAvataWnd());
        wnd->release();
        ASSERT_TRUE(wnd->ReadScriptInfo("Data/UI/npc_list_probe.UI"));
        ASSERT_NE(wnd->getScrollWnd(), nullptr);
        scene->addChild(wnd.get());
    }

    // The eight records, built as at the end of loading.
    void build_records()
    {
        wnd->setting_NpcInfo();
        ASSERT_EQ(wnd->getNpcList().size(), 8u);
    }

    NpcInfo& npc(int vip)
    {
        NpcInfo* record = wnd->getVector_NpcInfo_AtVipIndex(vip);
        EXPECT_NE(record, nullptr) << "VIP " << vip;
        static NpcInfo none;
        return record ? *record : none;
    }

    std::vector<int> vipOrder() const
    {
        std::vector<int> out;
        for (const auto& record : wnd->getNpcList())
            out.push_back(record->vipIndex);
        return out;
    }

    // The NPC list was rebuilt from the eight records since the last forgetCalls.
    bool listRefreshed() const { return wnd->getScrollWnd()->gettotalItemCount() == 8; }

    // The page the NPC list shows once its jump (if any) has ended.
    int shownPage()
    {
        for (int i = 0; i < 160; ++i)
            engine::Director::instance().mainLoop(0.025f);
        return wnd->getScrollWnd()->getCurrentPageNum();
    }

    void forgetCalls()
    {
        wnd->getScrollWnd()->settotalItemCount(0);
        pulses.clear();
        villages.clear();
        gates.clear();
    }

    static constexpr const char* kProbeLayout =
        "<UI><BASEWND IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\" Name=\"probe\" Index=\"0\" RectW=\"800\" "
        "RectH=\"480\"><SCLORRLWND_OPT IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\" Name=\"npc_list\" "
        "Index=\"2\" PosX=\"0\" PosY=\"130\" RectW=\"124\" RectH=\"130\" Scroll_Mode=\"0\"><SCLORRLITEMWND "
        "IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\" Name=\"npc_row\" Index=\"3\" PosX=\"0\" PosY=\"130\" "
        "RectW=\"124\" RectH=\"130\" /></SCLORRLWND_OPT></BASEWND></UI>";

    engine::RefPtr<CSNGAvataWnd> wnd;
    std::vector<bool> pulses;
    std::string keptNpc;
    std::string keptCafe;
};

} // namespace npctest
