/*
 * Links the calls on staff and friends, on the player's avatar and on the NPC records. The avatar
 * is reached through the guest manager and the records through the shared avatar window, both
 * looked up at call time, so each link copes with either being absent. Ints are range-checked
 * before they are narrowed, and nodes are cast to the class the target expects. Billboard data
 * leaves as copied records, which keeps the window's own list out of callers' hands.
 */
#include "guests/GuestsApiInstallAvatar.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"

namespace {

CZQGuestMgr* mgr() { return CZQGuestMgr::shared(); }

// The player's own avatar on the shown map, or null.
CZQAvata* avatar()
{
    // Null has two causes, no manager or a manager without an avatar, and callers treat them
    // alike.
    CZQGuestMgr* m = mgr();
    return m ? m->getAvata() : nullptr;
}

CSNGAvataWnd* npcs() { return CSNGAvataWnd::shared(); }

// Saturates instead of wrapping: 300 gives 255 and -5 gives 0.
uint8_t byteOf(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

} // namespace

void installStaffLinks(GuestsApi::CZQGuestMgrLinks& links)
{
    links.fnFriendGrandFarCreate.linkMember(mgr, &CZQGuestMgr::fnFriendGrandFarCreate);
    links.fnFriendGrandFarRemove.linkMember(mgr, &CZQGuestMgr::fnFriendGrandFarRemove);
    links.setShow_FriendAvata.linkMember(mgr, &CZQGuestMgr::setShow_FriendAvata);
    links.setShowManager.linkMember(mgr, &CZQGuestMgr::setShowManager);
    links.fnCreateRandOomFriend.linkMember(mgr, &CZQGuestMgr::fnCreateRandOomFriend);
    links.fnRandomFriendSetting.linkMember(mgr, &CZQGuestMgr::fnRandomFriendSetting);
    links.fnBusOrderHelpAvataFriendCreate.linkMember(mgr, &CZQGuestMgr::fnBusOrderHelpAvataFriendCreate);
    links.Sendserver_get_avata.linkMember(mgr, &CZQGuestMgr::Sendserver_get_avata);
    // The bus-order help friend, while no re-query of help requests is scheduled.
    links.getHelpAvataWithoutAction.link([]() -> engine::Node* {
        CZQGuestMgr* m = mgr();
        // The && binds tighter than ?:, so a missing manager and a raised flag both lead to
        // nullptr.
        return m && !m->getBusOrderInfoAction() ? m->getBusOrderHelpFriendAvata() : nullptr;
    });
    links.setHelpAction.link([] {
        if (CZQGuestMgr* m = mgr())
            m->setBusOrderInfoAction(true);
    });
    // Callers learn only whether a guest was hit, not which one.
    links.getSearchGuestAtTouch.link([](engine::Point point) {
        CZQGuestMgr* m = mgr();
        return m && m->getSearchGuestAtTouch(point) != nullptr;
    });
    links.GetGuestTouchedIcon.link([](engine::Point point) {
        CZQGuestMgr* m = mgr();
        return m && m->GetGuestTouchedIcon(point) != 0;
    });
    links.isAvataTouch.linkMember(mgr, &CZQGuestMgr::isAvataTouch);
    links.getAvata.link([]() -> engine::Node* { return avatar(); });
}

void installAvatarLinks(GuestsApi::CZQAvataLinks& links)
{
    links.setMapPos.link([](engine::Point tile) {
        if (CZQAvata* a = avatar())
            a->setMapPos(tile);
    });
    links.getMotion.link([] {
        CZQAvata* a = avatar();
        return a ? int{a->getCurMotion()} : 0;
    });
    // A motion outside 0 to 65535 is ignored, so the cast cannot wrap.
    links.ChangeMotion.link([](int motion) {
        if (CZQAvata* a = avatar(); a && motion >= 0 && motion <= 0xffff)
            a->ChangeMotion(static_cast<uint16_t>(motion));
    });
    // Negatives are dropped, so only byteOf's upper bound matters here: 300 turns into 255. The
    // guest link of the same name ignores 300 altogether.
    links.ChangeDirection.link([](int direction) {
        if (CZQAvata* a = avatar(); a && direction >= 0)
            a->ChangeDirection(byteOf(direction));
    });
    links.changeName.link([](const std::string& name, bool titleFlag, int n) {
        if (CZQAvata* a = avatar())
            a->changeName(name, titleFlag, n);
    });
    links.getNode.link([]() -> engine::Node* { return avatar(); });
    // {-1, -1} stands for no avatar, which keeps that case apart from tile {0, 0}.
    links.getMapPos.link([] {
        CZQAvata* a = avatar();
        return a ? a->getMapPos() : engine::Point{-1, -1};
    });
    links.stopMove.link([] {
        if (CZQAvata* a = avatar())
            a->stopMove();
    });
    links.setTouchPos.link([](engine::Point tile) {
        if (CZQAvata* a = avatar())
            a->setTouchPos(tile);
    });
    // Null or a node that is no interior object is passed on as null, replacing whatever object
    // was set before.
    links.setMasterManagerTouchObj.link([](engine::Node* object) {
        if (CZQAvata* a = avatar())
            a->setMasterManagerTouchObj(dynamic_cast<CSNGCatInnerObj*>(object));
    });
    // The target tile is stored first, so it is already in place when the state changes and the
    // message goes out. The message is addressed to FSA_MOVE, the state entered just before, so
    // keep these steps in order.
    links.walkTo.link([](engine::Point tile) {
        CZQAvata* a = avatar();
        if (!a)
            return;
        a->setMasterManagerEndPos(tile);
        a->setCurrentState(FSA_MOVE);
        a->setState(CZQAvata::kStateOrderedWalk);
        a->sendMsg(FSA_MOVE, {4, 0});
    });
    links.setBalloon.link([](bool big, float seconds, const std::string& text) {
        if (CZQAvata* a = avatar())
            a->setBalloon(big, seconds, text);
    });
}

namespace {

// The billboard records of a list as the interior objects read them.
std::vector<NpcBillBoardRecord> billboardsOf(const std::vector<std::unique_ptr<NpcInfo>>& list)
{
    // Null entries and NPCs without a billboard are skipped, so a record's index is not its index
    // in the list: if the second of three NPCs has no billboard, the third ends up at index 1.
    // Match records by vipIndex instead.
    std::vector<NpcBillBoardRecord> out;
    for (const auto& npc : list)
        if (npc && npc->billboard)
            out.push_back({npc->billboard->position, npc->vipIndex, npc->billboard->state});
    return out;
}

} // namespace

void installNpcRecordLinks(GuestsApi::CSNGAvataWndLinks& links)
{
    links.setting_NpcInfo.linkMember(npcs, &CSNGAvataWnd::setting_NpcInfo);
    // Without the window, the answer comes from the link's own absent(), so the fallback value is
    // not repeated here. The table is fetched when the call runs, not captured.
    links.fnBillBoardMountCheck.link([](int vip) {
        const CSNGAvataWnd* w = npcs();
        return w ? w->fnBillBoardMountCheck(vip) : guestsApi().CSNGAvataWnd.fnBillBoardMountCheck.absent(vip);
    });
    links.get_npc_info.linkMember(npcs, &CSNGAvataWnd::get_npc_info);
    links.setCurrentParts_OutSelect.linkMember(npcs, &CSNGAvataWnd::setCurrentParts_OutSelect);
    links.setshow_AvataWnd.linkMember(npcs, &CSNGAvataWnd::setshow_AvataWnd);
    links.fnAddNpcBillBoardCount.linkMember(npcs, &CSNGAvataWnd::fnAddNpcBillBoardCount);
    links.get_Do_OpenNpc.link([] {
        const CSNGAvataWnd* w = npcs();
        return w ? w->get_Do_OpenNpc() : guestsApi().CSNGAvataWnd.get_Do_OpenNpc.absent();
    });
    links.Sendserver_get_avata_inven.link([](bool fromLogin) {
        if (CSNGAvataWnd* w = npcs())
            w->Sendserver_get_avata_inven(fromLogin);
    });
    // The title managers tell the window after a change; it reads the worn title itself.
    links.setTitleName.link([](int) {
        if (CSNGAvataWnd* w = npcs())
            w->setTitleName();
    });
    links.fnGetFriendNpcInfo.link([](int cafeId) {
        if (CSNGAvataWnd* w = npcs())
            w->fnGetFriendNpcInfo(cafeId);
    });
    // An empty list means either that the window is missing or that no NPC has a billboard.
    links.getNPCBillBoardInfo.link([] {
        CSNGAvataWnd* w = npcs();
        return w ? billboardsOf(w->getNpcList()) : std::vector<NpcBillBoardRecord>{};
    });
    links.getFriendNPCBillBoardInfo.link([] {
        CSNGAvataWnd* w = npcs();
        return w ? billboardsOf(w->getFriendNpcList()) : std::vector<NpcBillBoardRecord>{};
    });
    // The analytics count NPCs from 0.
    links.EndEffectAction.link([] {
        if (CSNGAvataWnd* w = npcs())
            w->EndEffectAction(nullptr, nullptr);
    });
    // The window counts NPCs from 1, hence the + 1: a caller's npc 0 is looked up as 1. A missing
    // window gives nullopt, which stays distinct from a real count of 0.
    links.getNpcBillboardCount.link([](int npc, int board) -> std::optional<int> {
        CSNGAvataWnd* w = npcs();
        if (!w)
            return std::nullopt;
        return w->fnGetNPCBillBoardCount(npc + 1, board);
    });
}
