/*
 * Layers a player, the guests' windows and a set of linked callbacks over the visit stage, then
 * takes them off again before the base stage goes. A test seats a guest, builds an order, opens
 * the bill with both, and reads the outcome from the window's controls, the controller's effect
 * nodes or the recorded calls. The callbacks capture the fixture, so a value changed in mid-test,
 * such as the event rate, is what the next call gets. The recorded calls pile up in call order for
 * the length of one test.
 */
#pragma once
// Ground of the order bill tests: the guest visit ground (the sample cafe with its door on the
// pets' stage, fixed-step frames, the guest manager over the sample guests), plus the guests'
// windows in the scene (the bill and the profile window with the NPC records), a player record, and recorders on the calls of the
// subsystems the bill reaches (events, quests, the level-up window, the store's card picture).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuestVisitFixture.h"
#include "GuestWindowsFixture.h"
#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/VAZReceiptWnd.h"
#include "hud/HudApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

namespace receipttest {

constexpr int kVipGuest = 21;  // VIP number 1 of the sample guests
constexpr int kPlainGuest = 1;

// One text fly-out as the effect code put it on the controller: its caption and its amount.
struct FlyOut {
    std::string caption;
    std::string amount;
    bool operator==(const FlyOut&) const = default;
};
// gtest prints a failed comparison of fly-outs through this, as {caption, amount}.
inline std::ostream& operator<<(std::ostream& os, const FlyOut& f) { return os << "{" << f.caption << ", " << f.amount << "}"; }

class ReceiptTest : public visittest::GuestVisitTest {
protected:
    using W = VAZReceiptWnd;

    void SetUp() override
    {
        GuestVisitTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked for here.
        if (HasFatalFailure())
            return;
        user = CSNGUser::create();
        user->retain();
        auto* record = new UserData();
        record->setLevel(14);
        user->setUserData(record);
        // Gives up the reference from new; the record lives on through the user, where player()
        // reads it.
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user; });

        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        ctrl = windows->ctrl;
        // Fly-outs are looked for on ctrl, so it has to be the controller the rest of the code
        // shares.
        ASSERT_EQ(CZQWndControler::sharedUIController(), ctrl);

        eventsApi().CSNGEventMgr.fnRunningCafeEventRate.link([this] { return eventRate; });
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([this](int demand) { questHooks.push_back(demand); });
        // The argument is ignored: whichever quest is asked about, the answer is currentQuest.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return currentQuest; });
        hudApi().CSNGCongratulationWnd_LevelUp.setShow.link([this](int level) { levelPopups.push_back(level); });
        // Only type 5 with an index of 0 or more has a picture: (5, 0) gives the file name, while
        // (5, -1) and (4, 0) give an empty string.
        shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.link(
            [](int type, int index, int, int) { return type == 5 && index >= 0 ? std::string("bill_vip_pic.spr") : std::string(); });
        eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp.link(
            [this](int mission, int count, int index) { type2.push_back({mission, count, index}); });
        // Only the first three arguments are kept, so both mission recorders can share Count.
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [this](int mission, int count, int index, int, int, int, int) { monthly.push_back({mission, count, index}); });
    }

    void TearDown() override
    {
        eventsApi().CSNGEventMgr.fnRunningCafeEventRate.unlink();
        eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp.unlink();
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.unlink();
        // SetUp makes no such link; this drops one that a test made itself.
        eventsApi().CZQMonthEventAdmin.fnPointFromAction.unlink();
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.unlink();
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
        hudApi().CSNGCongratulationWnd_LevelUp.setShow.unlink();
        shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.unlink();
        appApi().CZQGameLayer.getUser.unlink();
        // The controller pointer is borrowed from the windows, so it is cleared as soon as they
        // are gone.
        windows.reset();
        ctrl = nullptr;
        // Still null when SetUp stopped early on a failed base stage.
        if (user) {
            user->release();
            user = nullptr;
        }
        // landmarkBuff edits the shared buff data in place, so it is dropped here to keep the edit
        // out of the next test.
        ZQBuffData::deleteShareGameBuffData();
        GuestVisitTest::TearDown();
    }

    W* bill() const { return W::shared(); }
    UserData* player() const { return user->getUserData(); }

    // A guest of the pool on a tile, seated at the first chair, playing a motion.
    CZQGuest* seated(int index, engine::Point tile, uint16_t motion)
    {
        CZQGuest* guest = onMap(index, tile);
        if (!guest)
            return nullptr;
        // Needs a stage with at least one chair; front() on an empty list is undefined.
        CSNGCatInnerChairObj* chair = chairs().front();
        chair->setUsed(true);
        guest->setSitChair(chair);
        guest->changeState(FSG_DRINK);
        // Tile and motion are set after the state change, so the caller's values are the last ones
        // written.
        guest->setMapPos(tile);
        guest->ChangeMotion(motion);
        return guest;
    }

    // An order of one item; order(100, 20) has gold 100, specialGold 20, no experience and
    // adWatched 0.
    static ODER_INFO order(int gold, int specialGold = 0, int exp = 0, int specialExp = 0, bool ad = false)
    {
        ODER_INFO o;
        o.items[0] = 4;
        o.count = 1;
        o.gold = gold;
        o.specialGold = specialGold;
        o.exp = exp;
        o.specialExp = specialExp;
        o.adWatched = ad ? 1 : 0;
        return o;
    }

    bool open(CZQGuest* guest, const ODER_INFO& o, int grade, int gain = 0)
    {
        // The answer is taken before the frame runs, so it is fnSetShow's own, and the frame runs
        // even when that is false.
        const bool opened = bill()->fnSetShow(true, guest, &o, grade, 0, gain, 0);
        frames(1);
        return opened;
    }

    std::string labelText(int index) const
    {
        CZQLabelTTFWnd* l = bill() ? bill()->label(index) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }
    CZQBaseSpriteWnd* control(int index) const { return bill() ? bill()->WndAtIndex(index) : nullptr; }
    int opacity(int index) const
    {
        CZQBaseSpriteWnd* w = control(index);
        // A missing control gives -1, which cannot be mistaken for a fully transparent one at 0.
        return w ? w->getOpacity() : -1;
    }
    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = control(index);
        // False for a missing control as well as a hidden one.
        return w && w->isVisible();
    }
    float barPercent() const
    {
        auto* bar = dynamic_cast<CZQProgressWnd*>(control(W::kFriendBar));
        // An empty bar reads 0, so -1 means that the bar or its timer is missing.
        return bar && bar->getProgressTimer() ? bar->getProgressTimer()->getPercentage() : -1.0f;
    }

    // The text fly-outs on the controller: each effect node with a caption and an amount.
    std::vector<FlyOut> textFlyOuts() const
    {
        std::vector<FlyOut> out;
        for (engine::Node* node : ctrl->getChildren()) {
            if (node->getTag() != CZQEffectAction::kEffectTag)
                continue;
            FlyOut f;
            collect(node, f);
            // Effects without a caption are left out; one with a caption but no amount stays, its
            // amount empty.
            if (!f.caption.empty())
                out.push_back(f);
        }
        return out;
    }
    // Walks the whole subtree depth first; with several labels of one kind, the last one met wins.
    static void collect(const engine::Node* node, FlyOut& f)
    {
        for (engine::Node* child : node->getChildren()) {
            if (auto* ttf = dynamic_cast<engine::LabelTTF*>(child))
                f.caption = ttf->getString();
            else if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(child))
                f.amount = atlas->getString();
            collect(child, f);
        }
    }

    // A landmark buff in force with the given bonus cells.
    void landmarkBuff(std::vector<tagBUFFCELL> bonuses)
    {
        tagBUFFITEMDATA* buff = ZQBuffData::getShareGameBuffData()->fnGetBuffData_At_Index(1);
        // A failure here leaves only this helper, with the player's record untouched; the calling
        // test runs on.
        ASSERT_NE(buff, nullptr);
        buff->endConditions = {{ZQBuffData::kEndNone, 0}};
        buff->buffs = std::move(bonuses);
        player()->setLMI(1);
    }

    struct Count {
        int mission, count, index;
        bool operator==(const Count&) const = default;
    };

    // Held by the retain in SetUp and given back in TearDown.
    CSNGUser* user = nullptr;
    std::unique_ptr<guestwindows::GuestWindows> windows;
    CZQWndControler* ctrl = nullptr;
    // Empty until a test sets it, and handed on empty as it is.
    std::optional<float> eventRate;
    int currentQuest = 0;
    std::vector<int> questHooks;
    std::vector<int> levelPopups;
    std::vector<Count> type2;
    std::vector<Count> monthly;
};

} // namespace receipttest
