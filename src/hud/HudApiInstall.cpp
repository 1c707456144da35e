/*
 * Binds entries of the tables returned by hudApi() and uiApi() to the concrete HUD windows, so
 * callers can pass plain engine::Node pointers without knowing the window classes. The lambdas
 * capture nothing: one that serves a window looks it up through shared() when called, narrows the
 * node with dynamic_cast where the window wants a specific type, and forwards. With no window, a
 * lambda that returns a value falls back to its entry's absent() default, and a void one does
 * nothing. installHudApi() is the entry point; it runs the installers below, reaching the quest
 * icon links through installHudInfoLayerLinks().
 */
#include "hud/HudApi.h"

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "hud/CSNGBuildGageWnd.h"
#include "hud/CSNGOptionWnd.h"
#include "hud/CSNGQuestIconItem.h"
#include "hud/CZQHudInfoLayer.h"
#include "hud/CSNGPettoyInfoWnd.h"
#include "hud/CSNGPopUp_Detail.h"
#include "hud/CSNGPopUp_Lake.h"
#include "hud/HudWindowRows.h"
#include "hud/VAZFavorWnd.h"
#include "hud/VAZPetToyStatus.h"
#include "hud/VAZPetToyTip.h"
#include "pets/CZQPet.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "hud/VAZPopupUpdateWnd.h"
#include "net/KeptLoginAnswers.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGSlotOutObj.h"
#include "guests/CZQAvata.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"

// Only binds functions; none of the windows is looked up while this runs, so they need not exist
// yet. Keep the lookup inside the lambdas: a pointer fetched here would go stale once its window
// is destroyed or replaced.
void installHudApi()
{
    HudApi& api = hudApi();
    installHudWindowRows();
    // The settings window is found through the window controller on every call.
    api.CSNGOptionWnd.getKeptAnswers.link([]() -> KeptLoginAnswers* {
        CSNGOptionWnd* option = CSNGOptionWnd::shared();
        // Passes out the address of the answers, not a copy, so the caller works on the same
        // object the window refers to. The table is fetched again through hudApi() because the
        // lambda does not capture the local reference.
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
        // The entry takes no argument and can only switch touches on; it offers no way to switch
        // them off.
        if (CZQWndControler* controller = CZQWndControler::sharedUIController())
            controller->setTouchEnabled(true);
    });
    // Linked without a finder, so no window instance is looked up here before the call, unlike the
    // entries around it.
    api.CZQWndControler.fnPopupUpdateInit.link(&VAZPopupUpdateWnd::fnPopupUpdateInit);
    // The shortage popup, found on every call; without it nothing is short and the caller goes on.
    uiApi().CZQWndControler.check_Lake.link([](engine::Node* machine, ObjData* recipe) {
        CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared();
        // dynamic_cast gives null for a null node or one of another type, and CheckLake is still
        // called with that null. The absent default receives the node as it came in, before any
        // cast.
        return popup ? popup->CheckLake(dynamic_cast<CSNGCatInnerObj*>(machine), recipe)
                     : uiApi().CZQWndControler.check_Lake.absent(machine, recipe);
    });
    // The target goes through uncast, so the popup accepts any kind of node here.
    uiApi().CZQWndControler.CheckLake_At_OneObj.link([](engine::Node* target, ObjData* item, int count, int kind) {
        if (CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared())
            popup->CheckLake_At_OneObj(target, item, count, kind);
    });
    api.CSNGPopUp_Lake.fnRandomFriendCheck.linkMember(&CSNGPopUp_Lake::shared, &CSNGPopUp_Lake::fnRandomFriendCheck);
    api.CSNGPopUp_Lake.fnDummyObjDeleteRepairitem.link([](engine::Node* obstacle, ObjData* tool) {
        if (CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared())
            popup->fnDummyObjDeleteRepairitem(dynamic_cast<CSNGCatOut_DummyObj*>(obstacle), tool);
    });
    api.CSNGPopUp_Lake.OutObjCheckLake.link([](engine::Node* building, ObjData* product) {
        CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared();
        // Same pattern as check_Lake, but the node is narrowed to an outdoor slot object instead
        // of an indoor one.
        return popup ? popup->OutObjCheckLake(dynamic_cast<CSNGSlotOutObj*>(building), product)
                     : hudApi().CSNGPopUp_Lake.OutObjCheckLake.absent(building, product);
    });
    api.CSNGPopUp_Lake.fnRandomFriendOrderlake.link([](ObjData* item, int need, engine::Node* avatar) {
        if (CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared())
            popup->fnRandomFriendOrderlake(item, need, dynamic_cast<CZQAvata*>(avatar));
    });
    // The item detail popup, found on every call.
    auto& detail = api.CSNGPopUp_Detail;
    detail.PopUp_Detail.link([](ObjData* item, engine::Point point, bool explain, const std::string& caption,
                                const std::string& text, int running, int used, short order) {
        if (CSNGPopUp_Detail* w = CSNGPopUp_Detail::shared())
            w->PopUp_Detail(item, point, explain, caption, text, running, used, order);
    });
    // Takes the source node and a delay in addition to what PopUp_Detail takes, but has no running
    // value to pass on. The source reaches the popup as null if it is not a CZQBaseSpriteWnd.
    detail.setDelayPopUp.link([](engine::Node* source, float delay, ObjData* item, engine::Point point, bool explain,
                                 const std::string& caption, const std::string& text, int used, short order) {
        if (CSNGPopUp_Detail* w = CSNGPopUp_Detail::shared())
            w->setDelayPopUp(dynamic_cast<CZQBaseSpriteWnd*>(source), delay, item, point, explain, caption, text, used,
                             order);
    });
    detail.setShow.link([](ObjData* item, bool explain, const std::string& caption, const std::string& text, int running,
                           int used, short order) {
        // The window's setShow takes C strings. The pointers from c_str() belong to the caller's
        // strings and hold only while those live unchanged, so setShow must copy any text it wants
        // to keep after returning.
        if (CSNGPopUp_Detail* w = CSNGPopUp_Detail::shared())
            w->setShow(item, explain, caption.c_str(), text.c_str(), running, used, order);
    });
    detail.fnDetailPopupCount.linkMember(&CSNGPopUp_Detail::shared, &CSNGPopUp_Detail::fnDetailPopupCount);
    // The buff variant shows the player's active landmark buff.
    detail.fnDeyailPupupBuff.link([](engine::Point point) {
        // The window is checked first, so neither the player record nor the buff table is touched
        // when there is nothing to show the buff in.
        CSNGPopUp_Detail* w = CSNGPopUp_Detail::shared();
        if (!w)
            return;
        const UserData* record = cafereq::playerRecord();
        // The index stored in the player record picks the buff from the shared table. Without a
        // record the lookup is skipped and the popup is still called, with a null buff and the
        // same point.
        w->fnDeyailPupupBuff(record ? ZQBuffData::getShareGameBuffData()->fnGetBuffData_At_Index(record->getLMI()) : nullptr,
                             point);
    });
    // The timer gauge over the object waiting on a timer.
    auto& gauge = api.CSNGBuildGageWnd;
    gauge.ShowBuildGage.link([](engine::Node* object, const std::string& text, bool show) {
        if (CSNGBuildGageWnd* g = CSNGBuildGageWnd::shared())
            g->ShowBuildGage(dynamic_cast<CSNGCatInnerObj*>(object), text, show);
    });
    gauge.ShowExpentGage.link([](engine::Node* site, bool show) {
        if (CSNGBuildGageWnd* g = CSNGBuildGageWnd::shared())
            g->ShowExpentGage(dynamic_cast<CSNGCatInnerObj*>(site), show);
    });
    gauge.ShowPetToyGage.link([](engine::Node* toy, bool show) {
        if (CSNGBuildGageWnd* g = CSNGBuildGageWnd::shared())
            g->ShowPetToyGage(dynamic_cast<CSNGCatInnerObj*>(toy), show);
    });
    // The flag comes first here and in the next entry, while the three gauge entries above take it
    // last. These two also narrow to CSNGCatOutObj instead of CSNGCatInnerObj.
    gauge.ShowOutObjBuildGage.link([](bool show, engine::Node* building) {
        if (CSNGBuildGageWnd* g = CSNGBuildGageWnd::shared())
            g->ShowOutObjBuildGage(show, dynamic_cast<CSNGCatOutObj*>(building));
    });
    gauge.VAZCatOut_PetMatchingHouseShow.link([](bool show, engine::Node* house) {
        if (CSNGBuildGageWnd* g = CSNGBuildGageWnd::shared())
            g->VAZCatOut_PetMatchingHouseShow(show, dynamic_cast<CSNGCatOutObj*>(house));
    });
    // The favour entry of a friend's cafe.
    auto& favour = api.VAZFavorWnd;
    // The four favour entries share one window and differ in the type they narrow to:
    // CSNGCatInnerObj for cafe objects and billboards, CZQPet for pets, CSNGCatOutObj for outdoor
    // objects. A node of the wrong type reaches the window as null, with the flag unchanged.
    favour.fnShow_Favor_IncafeObj.link([](bool show, engine::Node* object) {
        if (VAZFavorWnd* w = VAZFavorWnd::shared())
            w->fnShow_Favor_IncafeObj(show, dynamic_cast<CSNGCatInnerObj*>(object));
    });
    favour.fnShow_Favor_Npc.link([](bool show, engine::Node* billboard) {
        if (VAZFavorWnd* w = VAZFavorWnd::shared())
            w->fnShow_Favor_Npc(show, dynamic_cast<CSNGCatInnerObj*>(billboard));
    });
    favour.fnShow_Favor_Pet.link([](bool show, engine::Node* pet) {
        if (VAZFavorWnd* w = VAZFavorWnd::shared())
            w->fnShow_Favor_Pet(show, dynamic_cast<CZQPet*>(pet));
    });
    favour.fnShow_Favor_OutcafeObj.link([](bool show, engine::Node* object) {
        if (VAZFavorWnd* w = VAZFavorWnd::shared())
            w->fnShow_Favor_OutcafeObj(show, dynamic_cast<CSNGCatOutObj*>(object));
    });
    // installQuestIconLinks() is not called in this list because installHudInfoLayerLinks()
    // already calls it.
    installPetToyPopupLinks();
    installHudInfoLayerLinks();
    installStorageLinks();
    installEditBarLinks();
    installCongratulationLinks();
    installRewardListLinks();
    installBackdropLinks();
}

// Binds three popups that share the same small set of entries: show, visibility, and reading and
// setting the open check.
void installPetToyPopupLinks()
{
    // Each found through the window controller on every call.
    auto& status = hudApi().VAZPetToyStatus;
    status.fnSetShow.link([](bool show, engine::Node* toy) {
        if (VAZPetToyStatus* w = VAZPetToyStatus::shared())
            w->fnSetShow(show, dynamic_cast<CSNGCatInnerObj*>(toy));
    });
    // The same status window also serves outdoor houses, so the node is narrowed to CSNGCatOutObj
    // here and to CSNGCatInnerObj for toys.
    status.fnPetMatchingObjShow.link([](bool show, engine::Node* house) {
        if (VAZPetToyStatus* w = VAZPetToyStatus::shared())
            w->fnPetMatchingObjShow(show, dynamic_cast<CSNGCatOutObj*>(house));
    });
    // isVisible is named through the base class engine::Node; a pointer to a base member can be
    // called on the derived window the finder returns.
    status.isVisible.linkMember(&VAZPetToyStatus::shared, &engine::Node::isVisible);
    status.getOpenCheck.linkMember(&VAZPetToyStatus::shared, &VAZPetToyStatus::getOpenCheck);
    status.setOpenCheck.link([](int check) {
        // The entry takes an int but the window takes 16 bits, hence the explicit narrowing.
        // Values outside -32768 to 32767 do not survive it: 65537 arrives as 1.
        if (VAZPetToyStatus* w = VAZPetToyStatus::shared())
            w->setOpenCheck(static_cast<int16_t>(check));
    });
    auto& tip = hudApi().VAZPetToyTip;
    tip.fnSetShow.link([](bool show, engine::Node* toy) {
        if (VAZPetToyTip* w = VAZPetToyTip::shared())
            w->fnSetShow(show, dynamic_cast<CSNGCatInnerObj*>(toy));
    });
    tip.isVisible.linkMember(&VAZPetToyTip::shared, &engine::Node::isVisible);
    tip.getOpenCheck.linkMember(&VAZPetToyTip::shared, &VAZPetToyTip::getOpenCheck);
    tip.setOpenCheck.link([](int check) {
        if (VAZPetToyTip* w = VAZPetToyTip::shared())
            w->setOpenCheck(static_cast<int16_t>(check));
    });
    auto& info = hudApi().CSNGPettoyInfoWnd;
    info.isVisible.linkMember(&CSNGPettoyInfoWnd::shared, &engine::Node::isVisible);
    // Only the flag gets through. The node parameter is left unnamed because it is dropped, and
    // the window receives a default point, zeros, false and null for the rest.
    info.setShow_PettoyInfo.link([](bool show, engine::Node*) {
        if (CSNGPettoyInfoWnd* w = CSNGPettoyInfoWnd::shared())
            w->setShow_PettoyInfo(show, engine::Point(), 0, 0, false, nullptr);
    });
    info.getOpenCheck.linkMember(&CSNGPettoyInfoWnd::shared, &CSNGPettoyInfoWnd::getOpenCheck);
    info.setOpenCheck.link([](int check) {
        if (CSNGPettoyInfoWnd* w = CSNGPettoyInfoWnd::shared())
            w->setOpenCheck(static_cast<int16_t>(check));
    });
    // These two go straight to the window's methods, with no node to narrow in between.
    info.setShow_MagicCafe.linkMember(&CSNGPettoyInfoWnd::shared, &CSNGPettoyInfoWnd::setShow_MagicCafe);
    info.setShow_PetMatchingObj.linkMember(&CSNGPettoyInfoWnd::shared, &CSNGPettoyInfoWnd::setShow_PetMatchingObj);
}

void installHudInfoLayerLinks()
{
    // The HUD is found through the window controller on every call.
    HudApi::CZQHudInfoLayerLinks& hud = hudApi().CZQHudInfoLayer;
    // Holds the address of the finder, not the layer itself. Writing shared() with a call here
    // would fix whatever layer exists at install time, or null.
    const auto find = &CZQHudInfoLayer::shared;
    hud.fnPetHotelBtnAction.linkMember(find, &CZQHudInfoLayer::fnPetHotelBtnAction);
    hud.fnMinimapDot.linkMember(find, &CZQHudInfoLayer::fnMinimapDot);
    hud.setScaleAction_OnOff.linkMember(find, &CZQHudInfoLayer::setScaleAction_OnOff);
    hud.setVisible_AvataUpgradeIcon.linkMember(find, &CZQHudInfoLayer::setVisible_AvataUpgradeIcon);
    hud.getChildByTag.linkMember(find, &engine::Node::getChildByTag);
    hud.setVisible.linkMember(find, &CZQHudInfoLayer::setVisible);
    hud.fnCompleteDailyMission.linkMember(find, &CZQHudInfoLayer::fnCompleteDailyMission);
    hud.setViewIcon.linkMember(find, &CZQHudInfoLayer::setViewIcon);
    hud.fnChangeMyPhoto.linkMember(find, &CZQHudInfoLayer::fnChangeMyPhoto);
    hud.fnInAppBannerChange.linkMember(find, &CZQHudInfoLayer::fnInAppBannerChange);
    hud.Banner_Controll.linkMember(find, &CZQHudInfoLayer::Banner_Controll);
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
        // Callers get the moving strip inside the list, not the list window. A missing layer and a
        // layer without a list both end in the same absent default.
        CZQHudInfoLayer* layer = CZQHudInfoLayer::shared();
        CZQScrollWnd_Optimization* list = layer ? layer->getQuestScrollWnd() : nullptr;
        return list ? list->getMoveWnd() : hudApi().CZQHudInfoLayer.getQuestScrollWnd.absent();
    });
    hud.isVisible.linkMember(find, &engine::Node::isVisible);
    hud.getLabGroupImg.linkMember(find, &CZQHudInfoLayer::getLabGroupImg);
    hud.getLabTimerLB.linkMember(find, &CZQHudInfoLayer::getLabTimerLB);
    installQuestIconLinks();
}

// These entries work on the node they are given instead of a shared window, so the type of that
// node decides the answer.
void installQuestIconLinks()
{
    // Asked of any node: only a quest icon row answers, anything else gets the absent default.
    HudApi::CSNGQuestIconItemLinks& icon = hudApi().CSNGQuestIconItem;
    icon.getQuestMainData.link([](engine::Node* node) {
        auto* row = dynamic_cast<CSNGQuestIconItem*>(node);
        // Reports whether the row has main quest data, not the data itself: a row without any
        // answers false, while a null node or a node of another type gets the absent default.
        return row ? row->getQuestMainData() != nullptr : hudApi().CSNGQuestIconItem.getQuestMainData.absent(node);
    });
    icon.getNpcImage.link([](engine::Node* node) -> engine::Node* {
        auto* row = dynamic_cast<CSNGQuestIconItem*>(node);
        // Two different fallbacks apply. A node that is not a row gets the absent default, while a
        // real row that has no picture returns null directly.
        if (!row)
            return hudApi().CSNGQuestIconItem.getNpcImage.absent(node);
        CZQImageWnd* picture = row->getNpcImage();
        // The image window's sprite is returned, not the window wrapping it.
        return picture ? picture->getWndSprite() : nullptr;
    });
}
