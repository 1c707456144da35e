#pragma once
// Ground of the NPC page tests: the NPC record ground (local game server, player of cafe 1001,
// gate and village recorders) with a live window controller holding the profile window read from
// its layout, so that the NPC list binds real rows, the message box shows and the level-up effect
// goes onto the controller. Recorders for the billboard tooltip and the premium shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuestWindowGround.h"
#include "NpcRecordsFixture.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQSprPacker.h"
#include "data/SPRITEINFO.h"
#include "engine/input/Touch.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataItemWnd.h"
#include "guests/GuestsApiInstallAvatar.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace npcpagetest {

constexpr const char* kOpenNpc = "npc/open_npc";
constexpr const char* kRewardNpc = "npc/reward_npc";

// Texts of the test's own, so that every formatted line names what filled it.
constexpr const char* kTexts =
    "133,Notice\n"
    "3329,Friends with %s\n"
    "3671,Effect\n"
    "3680,Bonus\n"
    "3258,%s waits; open %s\n"
    "489,Unlock %s\n"
    "3272,Lv.%d\n"
    "3674,%s opened for %s and %s\n"
    "825,Level up\n";

struct Tooltip {
    bool show;
    int vip;
    engine::Ref* target;
    engine::SEL_CallFunc shop;
};

class NpcPageTest : public npctest::NpcTest {
protected:
    void SetUp() override
    {
        NpcTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        useTexts(kTexts);
        ctrl = new CZQWndControler();
        ASSERT_TRUE(ctrl->init());
        scene->addChild(ctrl, 1);
        ASSERT_EQ(CZQWndControler::sharedUIController(), ctrl);
        // The ground's own window gives way to the controller's.
        wnd->removeFromParentAndCleanup(true);
        auto* page = new CSNGAvataWnd();
        ctrl->setWnd(WndSlot::AvataWnd, page);
        ctrl->addChild(page, 0);
        page->release();
        ASSERT_TRUE(page->ReadScriptInfo(CSNGAvataWnd::kLayout));
        page->setPreLoad(true);
        page->engine::Node::setVisible(true);
        wnd = engine::RefPtr<CSNGAvataWnd>(page);
        ASSERT_NE(wnd->getScrollWnd(), nullptr);
        build_records();
        user->getUserData()->setCafeAppeal(0);

        eventsApi().VAZMonthlyEventMissionHelp.setShow_BillboardShow.link(
            [this](bool show, int vip, engine::Ref* target, engine::SEL_CallFunc shop) {
                tooltips.push_back({show, vip, target, shop});
            });
        // The controller's first touch while the level-up effect shows ends it through this link.
        installNpcRecordLinks(guestsApi().CSNGAvataWnd);
        shopApi().VAZInAppUINew.fnShowInApp.link(
            [this](bool show, int tab, bool animate) { shops.push_back({show ? 1 : 0, tab, animate ? 1 : 0}); });
    }

    void TearDown() override
    {
        wnd = nullptr;
        if (ctrl)
            ctrl->removeFromParentAndCleanup(true);
        ctrl = nullptr;
        NpcTest::TearDown();
    }

    // Rebinds the rows to the records as they are now.
    void refresh() { wnd->setting_Wnds(); }

    // The shown row bound to list position `position`; null when none is.
    CSNGAvataItemWnd* rowAt(int position) const
    {
        for (CZQBaseSpriteWnd* slot : wnd->getScrollWnd()->getSlots())
            if (auto* row = dynamic_cast<CSNGAvataItemWnd*>(slot))
                if (row->isVisible() && row->getRowIndex() == position)
                    return row;
        return nullptr;
    }

    // The list position of a VIP's record.
    int positionOf(int vip) const
    {
        const auto& list = wnd->getNpcList();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->vipIndex == vip)
                return static_cast<int>(i);
        return -1;
    }

    CSNGAvataItemWnd* rowOf(int vip)
    {
        CSNGAvataItemWnd* row = rowAt(positionOf(vip));
        EXPECT_NE(row, nullptr) << "no shown row for VIP " << vip;
        return row;
    }

    static void touch(CSNGAvataItemWnd* row, int control, WND_MSG_TYPE message)
    {
        stWndEventPrc event;
        event.kind = control == CSNGAvataItemWnd::kBillboardTip ? 1 : 2;
        event.message = message;
        event.index = control;
        row->EventPro(event);
    }

    static std::string labelOf(CZQBaseSpriteWnd* row, int index) { return windowground::labelOf(row, index); }
    static bool shown(CZQBaseSpriteWnd* row, int index) { return windowground::shownIn(row, index); }

    // The message box's title and body while it shows; empty when it does not.
    std::string messageShown() const
    {
        CSNGMessageBox* box = ctrl->getMessageBox();
        if (!box || !box->isVisible())
            return {};
        auto* title = box->getTitleMsg();
        auto* body = box->getInnerMsg();
        return (title ? title->getString() : "") + " | " + (body ? body->getString() : "");
    }

    // The controller's children at a z order that are sprites of a script, by script name.
    std::vector<std::string> effectScriptsAt(int z) const
    {
        std::vector<std::string> out;
        for (engine::Node* child : ctrl->getChildren())
            if (auto* sprite = dynamic_cast<CZQBaseSprite*>(child); sprite && child->getZOrder() == z)
                out.push_back(sprite->getSpriteInfo() ? sprite->getSpriteInfo()->scriptName : "?");
        return out;
    }

    // A touch on the controller as the engine delivers it.
    void controllerTouch(engine::Point at)
    {
        engine::RefPtr<engine::Touch> t(new engine::Touch(1, at));
        t->release();
        ctrl->touchBegan(t.get(), nullptr);
        ctrl->touchEnded(t.get(), nullptr);
    }

    // An npc/reward_npc answer; `reward` is the NPCRWD element, or empty for none.
    static std::string rewardAnswer(const std::string& reward, const std::string& result = "1")
    {
        return npctest::rslt(result, reward);
    }

    CZQWndControler* ctrl = nullptr;
    std::vector<Tooltip> tooltips;
    std::vector<std::vector<int>> shops;
};

} // namespace npcpagetest
