// The message backdrop's tap-outside rule as the features shape it: what takes the tap before
// any popup is looked for, what keeps a popup open, and what follows its close. Every window is
// found through the controller's slots on each tap, so a window not built yet simply is not there.
#include "hud/CSNGBuildGageWnd.h"
#include "hud/CSNGOptionWnd.h"
#include "hud/HudApi.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"

namespace {

// Tutorial quests during which a tap beside the order window must not close it.
constexpr int kQuestTapeOrder = 12;
constexpr int kQuestRecovery = 32;
constexpr int kQuestOrderFirst = 33;
constexpr int kQuestOrderLast = 34;
constexpr int kTextTapeTitle = 86;
constexpr int kTextTapeBody = 87;
constexpr int kNamingDone = 5;  // the naming window's control a close stands for
constexpr int kOrderTape = 115; // the customer order window's tape over a sealed order

CZQBaseSpriteWnd* slot(WndSlot s)
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWnd(s) : nullptr;
}

bool shown(WndSlot s)
{
    const CZQBaseSpriteWnd* w = slot(s);
    return w && w->isVisible();
}

int tutorialQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0); }

bool tapeShown()
{
    CZQBaseSpriteWnd* order = slot(WndSlot::CustomerOrderWnd);
    if (!order || !order->isVisible())
        return false;
    const CZQBaseSpriteWnd* tape = order->WndAtIndex(kOrderTape);
    return tape && tape->isVisible();
}

bool tapTaken()
{
    if (CSNGBuildGageWnd* gauge = CSNGBuildGageWnd::shared(); gauge && gauge->getUILock())
        gauge->setUILock(false);
    ShopApi::VAZInAppUINewLinks& shop = shopApi().VAZInAppUINew;
    if (!shop.isVisible())
        return false;
    shop.fnShowInApp(false, 0, false);
    return true;
}

// A popup's own exceptions; the naming window is answered as if its done control was released.
bool popupMayClose(CZQBaseSpriteWnd* popup)
{
    if (popup == slot(WndSlot::CongratulationWnd_LevelUp)) {
        questsApi().CSNGNew_QuestMgr.updateQuest();
    } else if (popup == slot(WndSlot::PetNameingWnd)) {
        if (tutorialQuest() != 0)
            return false;
        stWndEventPrc done;
        done.kind = 1;
        done.message = WND_MSG_ENDED;
        done.index = kNamingDone;
        popup->EventPro(done);
    } else if (popup != slot(WndSlot::PopupRecovery)) {
        if (shown(WndSlot::CarepopupWnd) || shown(WndSlot::PetWithPlay) || shown(WndSlot::ManagerCreateWnd))
            return false;
    }
    return true;
}

bool mayClose(CZQBaseSpriteWnd* popup)
{
    if (!popupMayClose(popup))
        return false;
    const int quest = tutorialQuest();
    if (quest >= kQuestOrderFirst && quest <= kQuestOrderLast && shown(WndSlot::CustomerOrderWnd))
        return false;
    if (quest == kQuestRecovery && shown(WndSlot::PopupRecovery))
        return false;

    if (CSNGOptionWnd* options = CSNGOptionWnd::shared(); options && options->isVisible()) {
        options->fnAlarmChange();
        options->SetShow(false);
    }
    if (shown(WndSlot::NewFriendWnd))
        socialApi().CSNGNewFriendWnd.fnSaveScrollMoveToPage();
    if (socialApi().VAZBoardWnd.isVisible().value_or(false))
        socialApi().VAZBoardWnd.setShow(false, false);

    if (shown(WndSlot::UpgradeNewWnd) || shown(WndSlot::UpgradeResultWnd) || shown(WndSlot::PackageLandMarkBuffWnd))
        return false;
    if (quest == kQuestTapeOrder && tapeShown()) {
        CZQWndControler::messageBox(kTextTapeTitle, kTextTapeBody);
        return false;
    }
    return true;
}

void closed(CZQBaseSpriteWnd* popup)
{
    static constexpr WndSlot kQuestWatched[] = {WndSlot::StroageWnd, WndSlot::PopupRecovery, WndSlot::OrderBoardWnd,
                                                WndSlot::AvataWnd, WndSlot::RankingWnd};
    for (WndSlot s : kQuestWatched)
        if (popup == slot(s)) {
            questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
            return;
        }
}

} // namespace

void installBackdropLinks()
{
    auto& backdrop = hudApi().CSNGMessageBG;
    backdrop.backdropTapTaken.link(tapTaken);
    backdrop.backdropMayClose.link(mayClose);
    backdrop.backdropClosed.link(closed);
}
