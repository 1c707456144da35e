// Links the favour manager's calls.
#include "social/SocialApi.h"

#include "guests/CZQAvataPhoto.h"
#include "social/CSNGFriendvisit.h"
#include "social/CSNGNewFriendWnd.h"
#include "social/CZQFavorInfoAdmin.h"
#include "ui/CZQWndTable.h"

// Links three targets: the favour manager, the friends window and the friend-visit overlay. The
// manager comes from getShareLocalizaion and its result is used without a null check, while the
// two windows come from shared(), which can return null, so their lambdas test it first. Keep that
// difference when adding a call.
void installSocialFriendsApi()
{
    auto& favours = socialApi().CZQFavorInfoAdmin;
    // The manager lives for the whole run: made on the first call that needs it.
    const auto find = &CZQFavorInfoAdmin::getShareLocalizaion;
    // The finder is passed as a function pointer, so linking does not itself create the manager.
    favours.fnGetfavorsToServer.linkMember(find, &CZQFavorInfoAdmin::fnGetfavorsToServer);
    favours.fnFavorCheck.linkMember(find, &CZQFavorInfoAdmin::fnFavorCheck);
    favours.fnCheckGetFavor.linkMember(find, &CZQFavorInfoAdmin::fnCheckGetFavor);
    favours.fnGetFavorAccountID.linkMember(find, &CZQFavorInfoAdmin::fnGetFavorAccountID);
    favours.fnGetFavorName.linkMember(find, &CZQFavorInfoAdmin::fnGetFavorName);
    favours.fnFavorReqCount.linkMember(find, &CZQFavorInfoAdmin::fnFavorReqCount);
    favours.fnFavedInfo.linkMember(find, &CZQFavorInfoAdmin::fnFavedInfo);
    // Needs a lambda because the call is declared with a plain engine::Node, while the manager
    // wants a CZQAvataPhoto.
    favours.fnSetAvataPhoto.link([](int kind, int cafeId, engine::Node* portrait) {
        // The dynamic_cast gives null both for a null portrait and for a node of another type, and
        // that null is handed on to the manager.
        CZQFavorInfoAdmin::getShareLocalizaion()->fnSetAvataPhoto(kind, cafeId, dynamic_cast<CZQAvataPhoto*>(portrait));
    });
    favours.fnGetFavorLandMark.linkMember(find, &CZQFavorInfoAdmin::fnGetFavorLandMark);
    favours.fnDoFavorLandmark.linkMember(find, &CZQFavorInfoAdmin::fnDoFavorLandmark);
    favours.fnDoneFavorLandmark.linkMember(find, &CZQFavorInfoAdmin::fnDoneFavorLandmark);
    favours.fnGetDoneFaverCount.linkMember(find, &CZQFavorInfoAdmin::fnGetDoneFaverCount);
    favours.fnGetLandMarkInitTime.linkMember(find, &CZQFavorInfoAdmin::fnGetLandMarkInitTime);
    favours.getLandMarkFavorHelpers.linkMember(find, &CZQFavorInfoAdmin::getLandMarkFavorHelpers);
    favours.getLandMarkFavorDoneList.linkMember(find, &CZQFavorInfoAdmin::getLandMarkFavorDoneList);
    favours.setting_TitleImage.linkMember(find, &CZQFavorInfoAdmin::setting_TitleImage);
    favours.fnFriendBusOrderHelpLoad.linkMember(find, &CZQFavorInfoAdmin::fnFriendBusOrderHelpLoad);
    favours.fnVisitFriendBusOrderHelpInfoInit.linkMember(find, &CZQFavorInfoAdmin::fnVisitFriendBusOrderHelpInfoInit);
    favours.fnFriendBusOrderHelpSetEndTime.linkMember(find, &CZQFavorInfoAdmin::fnFriendBusOrderHelpSetEndTime);
    favours.fnClearBusOrderHelpFriend.linkMember(find, &CZQFavorInfoAdmin::fnClearBusOrderHelpFriend);
    favours.getBusOrderHelpFriend.linkMember(find, &CZQFavorInfoAdmin::getBusOrderHelpFriend);
    favours.get_bus_order_for_help_count.linkMember(find, &CZQFavorInfoAdmin::get_bus_order_for_help_count);
    favours.get_bus_order_for_help.linkMember(find, &CZQFavorInfoAdmin::get_bus_order_for_help);
    favours.fnVisitFriend_help_bus_order.linkMember(find, &CZQFavorInfoAdmin::fnVisitFriend_help_bus_order);
    // The senders' answers (nonzero when sent) are not read by the callers.
    favours.fnReq_favor_sys_obj_ToServer.link([](int kind, engine::Node* target, int mode) {
        // The lambda drops the manager's return value, which a direct member link would have to
        // match against the call's declared type.
        CZQFavorInfoAdmin::getShareLocalizaion()->fnReq_favor_sys_obj_ToServer(kind, target, mode);
    });
    favours.fnDo_favor_sys_obj.link([](int kind, engine::Node* target, ObjData* item, int payment) {
        // All four arguments pass through unchanged, the item pointer included. Nothing here
        // checks or keeps it.
        CZQFavorInfoAdmin::getShareLocalizaion()->fnDo_favor_sys_obj(kind, target, item, payment);
    });
    favours.fnDone_favor_sys_obj.link([](int kind, engine::Node* target) {
        CZQFavorInfoAdmin::getShareLocalizaion()->fnDone_favor_sys_obj(kind, target);
    });

    // The step numbers do not follow the order of installation: this row has step 39, yet it is
    // added before the visit overlay's row with step 6.
    CZQWndTable::install({.slot = WndSlot::NewFriendWnd, .layout = CSNGNewFriendWnd::kLayout,
                          .index = CSNGNewFriendWnd::kIndex, .batch = WndBatch::Game, .step = 39,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGNewFriendWnd()); },
                          .afterCreate = nullptr});
    auto& window = socialApi().CSNGNewFriendWnd;
    // Shared by all the links of this window below. The friends window may be absent when a call
    // arrives, so the finder is used instead of a stored pointer.
    const auto shown = &CSNGNewFriendWnd::shared;
    window.setshow_Friends.linkMember(shown, &CSNGNewFriendWnd::setshow_Friends);
    // The names differ on purpose of the link: callers ask for getCurrentTab and reach the
    // window's getShownTab. Renaming either side means changing this line.
    window.getCurrentTab.linkMember(shown, &CSNGNewFriendWnd::getShownTab);
    window.set_serch_friend.linkMember(shown, &CSNGNewFriendWnd::set_serch_friend);
    window.fnSaveScrollMoveToPage.linkMember(shown, &CSNGNewFriendWnd::fnSaveScrollMoveToPage);
    window.get_favored_history.linkMember(shown, &CSNGNewFriendWnd::get_favored_history);
    window.fnAddFavedID.linkMember(shown, &CSNGNewFriendWnd::fnAddFavedID);
    window.MoveFriendMap.linkMember(shown, &CSNGNewFriendWnd::MoveFriendMap);

    // Unlike the friends window's row, this one sets flags, to preload the overlay and to make it
    // a child of the HUD, and gives its own z. The z matters because siblings under the HUD
    // compete for drawing order.
    CZQWndTable::install({.slot = WndSlot::Friendvisit, .layout = CSNGFriendvisit::kLayout,
                          .index = CSNGFriendvisit::kIndex, .batch = WndBatch::Game, .step = 6,
                          .flags = WND_ROW_PRELOAD | WND_ROW_CHILD_OF_HUD,
                          // Above the HUD's own controls, which its layout adds later.
                          .z = CSNGFriendvisit::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGFriendvisit()); },
                          .afterCreate = nullptr});
    auto& overlay = socialApi().CSNGFriendvisit;
    const auto visit = &CSNGFriendvisit::shared;
    overlay.setBeforeAfterFriend.linkMember(visit, &CSNGFriendvisit::setBeforeAfterFriend);
    overlay.setFriendInfo.linkMember(visit, &CSNGFriendvisit::setFriendInfo);
    overlay.fnFriendAvataReset.linkMember(visit, &CSNGFriendvisit::fnFriendAvataReset);
    // A request to show or hide is ignored when the overlay does not exist; it is not remembered
    // for an overlay made later.
    overlay.setVisible.link([](bool show) {
        if (CSNGFriendvisit* w = CSNGFriendvisit::shared())
            w->setVisible(show);
    });
    // Gives the control as a plain engine::Node, so callers need not know the window classes. The
    // result is null when the overlay is absent, and may be null for an index it does not have, so
    // callers must test it.
    overlay.WndAtIndex.link([](int index) -> engine::Node* {
        CSNGFriendvisit* w = CSNGFriendvisit::shared();
        return w ? w->WndAtIndex(index) : nullptr;
    });
    overlay.fnFavorCountUpdate.linkMember(visit, &CSNGFriendvisit::fnFavorCountUpdate);
}
