#pragma once
// Ground of the NPC record and costume inventory tests: the order tests' stage (the guest manager
// with the sample guest list, the local game server over real HTTP, the player of cafe 1001 and
// the gate and village quest recorders) with a profile window of its own, recorders for the NPC
// page's links and the HUD's billboard pulse, and the kept login answers the test sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuestOrderFixture.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "engine/platform/SettingsStore.h"
#include "guests/CSNGAvataWnd.h"
#include "hud/HudApi.h"
#include "player/CSNGStandPopBuffMgr.h"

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
        wnd = engine::RefPtr<CSNGAvataWnd>(new CSNGAvataWnd());
        wnd->release();
        guestsApi().CSNGAvataWndNpcPage.setting_Wnds.link([this] { ++pageRefreshes; });
        guestsApi().CSNGAvataWndNpcPage.MoveToPage.link([this](int page) { pageMoves.push_back(page); });
        hudApi().CZQHudInfoLayer.setScaleAction_OnOff.link([this](bool on) { pulses.push_back(on); });
        appApi().CZQGameLayer.getget_npc.link([this] { return keptNpc; });
        appApi().CZQGameLayer.getget_cafe_login_info.link([this] { return keptCafe; });
    }

    void TearDown() override
    {
        wnd = nullptr;
        CSNGStandPopBuffMgr::destroyInstance();
        CZQObjectTables::DeleteObjTables();
        OrderTest::TearDown();
    }

    // Language texts of the test's own in place of the sample ones.
    void useTexts(const std::string& rows)
    {
        writeTable("Data/Language_en.csv", "Index,Text\n" + rows);
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        CZQLocalizaion::DeleteShareLocalizaion();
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

    void forgetCalls()
    {
        pageRefreshes = 0;
        pageMoves.clear();
        pulses.clear();
        villages.clear();
        gates.clear();
    }

    engine::RefPtr<CSNGAvataWnd> wnd;
    int pageRefreshes = 0;
    std::vector<int> pageMoves;
    std::vector<bool> pulses;
    std::string keptNpc;
    std::string keptCafe;
};

} // namespace npctest
