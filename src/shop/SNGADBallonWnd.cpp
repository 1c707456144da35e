/*
 * Shows the balloon's gift in one of two faces, chosen at each opening from the balloon manager's
 * state, and passes the player's choice back to that manager. Showing fills in the face and then
 * starts the entry animations. Taps arrive in EventPro: the free gift and the request for another
 * balloon go straight to the manager, while the video goes through the ad manager and ends in
 * fnWatchAD.
 */
#include "shop/SNGADBallonWnd.h"

#include <string>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "shop/ZQAd.h"
#include "shop/ZQBollonAdMgr.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

SNGADBallonWnd* SNGADBallonWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<SNGADBallonWnd>(WndSlot::ADBallonWnd) : nullptr;
}

CZQBaseSpriteWnd* SNGADBallonWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    // The kind alone decides which control is made.
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABEL, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool SNGADBallonWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    return true;
}

void SNGADBallonWnd::fnShowADBallon(bool show)
{
    if (show) {
        // The first show reads the layout script.
        setVisible(true);
        // The face is filled in after the window is made visible, because on a first show the
        // controls come from the script read there.
        switch (ZQBollonAdMgr::getShareUpgradeObjectData()->getState()) {
        case ZQBollonAdMgr::kStateFree:
            setShown(kTakeGift, true);
            setShown(kAnother, false);
            setLabel(kTitle, kFreeTitle);
            setLabel(kText, kFreeText);
            break;
        case ZQBollonAdMgr::kStateAd:
            setShown(kTakeGift, false);
            setShown(kAnother, true);
            setLabel(kTitle, kAdTitle);
            setLabel(kText, kAdText);
            break;
        default:
            // The nested call hides the window made visible above; the return then keeps the last
            // line, where show is still true, from showing it again.
            fnShowADBallon(false);
            return;
        }
        playOpening();
    }
    setVisible(show);
}

void SNGADBallonWnd::playOpening()
{
    ZQBollonAdMgr* mgr = ZQBollonAdMgr::getShareUpgradeObjectData();
    if (auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kGiftIcon))) {
        // The resting place is recorded once, before the icon is first moved. Read again during a
        // rise, it would come out too low and the icon would sink with each reopening.
        if (!m_iconHomeKept) {
            m_iconHome = icon->getPosition();
            m_iconHomeKept = true;
        }
        mgr->fnLoadReardImg(icon);
        if (CZQBaseSprite* sprite = icon->getWndSprite()) {
            sprite->stopAllActions();
            sprite->setOpacity(0);
            sprite->runAction(engine::FadeIn::create(2.0f));
        }
        // The move is relative: from 50 below, it adds 50 and ends at the resting place. A rise
        // left running from an earlier opening would add its own distance and overshoot.
        icon->stopAllActions();
        icon->setPosition(engine::Point(m_iconHome.x, m_iconHome.y - kIconRise));
        icon->runAction(engine::MoveBy::create(0.5f, engine::Point(0, kIconRise)));
    }
    if (CZQBaseSpriteWnd* shine = WndAtIndex(kShine)) {
        shine->setVisible(true);
        if (CZQBaseSprite* sprite = shine->getWndSprite()) {
            const engine::Size box = shine->getContentSize();
            sprite->stopAllActions();
            sprite->setScale(3.0f);
            sprite->setOpacity(0);
            sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
            sprite->setPosition(engine::Point(box.width / 2, box.height / 2));
            sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f)));
            // Runs beside the fade, not inside its sequence: 20 degrees each 0.2 s is a full turn
            // in 3.6 s, already under way when the shine starts to appear after 0.5 s.
            sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 20.0f)));
        }
    }
    const std::string count = "X " + std::to_string(mgr->getGift().count);
    for (int index : {kCount, kCountShadow}) {
        CZQLabelTTFWnd* caption = label(index);
        if (!caption)
            continue;
        caption->setString(count.c_str());
        // Stopping first keeps a delayed Show of an earlier opening from revealing the count
        // before this opening's 0.7 s are over.
        caption->stopAllActions();
        caption->setVisible(false);
        caption->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::Show::create()));
    }
}

int SNGADBallonWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    ZQBollonAdMgr* mgr = ZQBollonAdMgr::getShareUpgradeObjectData();
    switch (event.index) {
    case kTakeGift:
        // The second argument separates the two ways to the gift: 0 here, 1 after a watched video.
        mgr->complete_baloon_ad(false, 0);
        break;
    case kAnother:
        mgr->create_baloon_ad(false);
        fnShowADBallon(false);
        break;
    case kWatchAd: {
        // No game layer: no ad, whatever the gate would answer.
        auto& layer = appApi().CZQGameLayer;
        if (!layer.exists() || !layer.fnNetworkCountCheck("SNGADBallonWnd:89", false, false, false))
            break;
        ZQAd* ad = ZQAd::getShareLocalizaion();
        if (ad->fnADCheck(false)) {
            layer.setNetworkCheckAD(true);
            // The popup stays open at this point; fnWatchAD closes it when the callback runs.
            ad->fnADShow(this, engine::callfunc_selector(&SNGADBallonWnd::fnWatchAD));
        } else {
            fnShowADBallon(false);
            mgr->fnCompleteAfterReBallon(false);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

void SNGADBallonWnd::fnWatchAD()
{
    fnShowADBallon(false);
    ZQBollonAdMgr::getShareUpgradeObjectData()->complete_baloon_ad(false, 1);
}
