#include "hud/HudApi.h"

#include "hud/CSNGOptionWnd.h"
#include "hud/CSNGQuestIconItem.h"
#include "hud/CZQHudInfoLayer.h"
#include "hud/HudWindowRows.h"
#include "hud/VAZPopupUpdateWnd.h"
#include "net/KeptLoginAnswers.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

void installHudApi()
{
    HudApi& api = hudApi();
    installHudWindowRows();
    // The settings window is found through the window controller on every call.
    api.CSNGOptionWnd.getKeptAnswers.link([]() -> KeptLoginAnswers* {
        CSNGOptionWnd* option = CSNGOptionWnd::shared();
        return option ? &option->getKeptAnswers() : hudApi().CSNGOptionWnd.getKeptAnswers.absent();
    });
    api.CSNGOptionWnd.getZoom.link([] {
        CSNGOptionWnd* option = CSNGOptionWnd::shared();
        return option ? option->getZoom() : hudApi().CSNGOptionWnd.getZoom.absent();
    });
    api.CSNGOptionWnd.AcountOutGame.linkMember(&CSNGOptionWnd::shared, &CSNGOptionWnd::AcountOutGame);
    // A window that held the touches while a request ran (the arrival window's take-all) gets
    // them back through here.
    api.CZQWndControler.setTouchEnable.link([] {
        if (CZQWndControler* controller = CZQWndControler::sharedUIController())
            controller->setTouchEnabled(true);
    });
    api.CZQWndControler.fnPopupUpdateInit.link(&VAZPopupUpdateWnd::fnPopupUpdateInit);
    installHudInfoLayerLinks();
}

void installHudInfoLayerLinks()
{
    // The HUD is found through the window controller on every call.
    HudApi::CZQHudInfoLayerLinks& hud = hudApi().CZQHudInfoLayer;
    const auto find = &CZQHudInfoLayer::shared;
    hud.fnPetHotelBtnAction.linkMember(find, &CZQHudInfoLayer::fnPetHotelBtnAction);
    hud.fnMinimapDot.linkMember(find, &CZQHudInfoLayer::fnMinimapDot);
    hud.setScaleAction_OnOff.linkMember(find, &CZQHudInfoLayer::setScaleAction_OnOff);
    hud.setVisible_AvataUpgradeIcon.linkMember(find, &CZQHudInfoLayer::setVisible_AvataUpgradeIcon);
    hud.getChildByTag.linkMember(find, &engine::Node::getChildByTag);
    hud.setVisible.linkMember(find, &CZQHudInfoLayer::setVisible);
    hud.setViewIcon.linkMember(find, &CZQHudInfoLayer::setViewIcon);
    hud.fnChangeMyPhoto.linkMember(find, &CZQHudInfoLayer::fnChangeMyPhoto);
    hud.fnInAppBannerChange.linkMember(find, &CZQHudInfoLayer::fnInAppBannerChange);
    hud.setUserdata.linkMember(find, &CZQHudInfoLayer::setUserdata);
    hud.setfDelayTime.linkMember(find, &CZQHudInfoLayer::setfDelayTime);
    hud.setbAction.linkMember(find, &CZQHudInfoLayer::setbAction);
    hud.setFriendInfo.linkMember(find, &CZQHudInfoLayer::setFriendInfo);
    hud.getText_CafeName.linkMember(find, &CZQHudInfoLayer::getText_CafeName);
    hud.WndAtIndex.linkMember(find, &CZQHudInfoLayer::WndAtIndex);
    hud.getShopNewBtn.linkMember(find, &CZQHudInfoLayer::getShopNewBtn);
    hud.getShopNewBtnCount.linkMember(find, &CZQHudInfoLayer::getShopNewBtnCount);
    // The list's rows hang on its strip, the row of item 0 first after every rebuild.
    hud.getQuestScrollWnd.link([]() -> engine::Node* {
        CZQHudInfoLayer* layer = CZQHudInfoLayer::shared();
        CZQScrollWnd_Optimization* list = layer ? layer->getQuestScrollWnd() : nullptr;
        return list ? list->getMoveWnd() : hudApi().CZQHudInfoLayer.getQuestScrollWnd.absent();
    });
    hud.isVisible.linkMember(find, &engine::Node::isVisible);
    hud.getLabGroupImg.linkMember(find, &CZQHudInfoLayer::getLabGroupImg);
    hud.getLabTimerLB.linkMember(find, &CZQHudInfoLayer::getLabTimerLB);
    installQuestIconLinks();
}

void installQuestIconLinks()
{
    // Asked of any node: only a quest icon row answers, anything else gets the absent default.
    HudApi::CSNGQuestIconItemLinks& icon = hudApi().CSNGQuestIconItem;
    icon.getQuestMainData.link([](engine::Node* node) {
        auto* row = dynamic_cast<CSNGQuestIconItem*>(node);
        return row ? row->getQuestMainData() != nullptr : hudApi().CSNGQuestIconItem.getQuestMainData.absent(node);
    });
    icon.getNpcImage.link([](engine::Node* node) -> engine::Node* {
        auto* row = dynamic_cast<CSNGQuestIconItem*>(node);
        if (!row)
            return hudApi().CSNGQuestIconItem.getNpcImage.absent(node);
        CZQImageWnd* picture = row->getNpcImage();
        return picture ? picture->getWndSprite() : nullptr;
    });
}
