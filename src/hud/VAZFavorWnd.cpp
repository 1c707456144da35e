/*
 * Sends a favour to a machine, visitor, outside object or pet in the visited friend's cafe. Each
 * fnShow_Favor function checks its target and the friend, asks CZQFavorInfoAdmin whether a favour
 * is possible, stores the target and calls accept. That sends the favour and closes at once, so
 * the stored target lives only for the length of the call. A refused check also ends in fnCloseUI,
 * which clears whatever was still held.
 */
#include "hud/VAZFavorWnd.h"

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"

namespace {

// The visited friend's record; null outside a friend's cafe.
FriendInfo* visitedFriend()
{
    // Each link of the chain may be missing, for instance when nobody is being visited, so null is
    // carried on to the result and callers must test it.
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    CSNGFriend* visited = friends ? friends->getVisitFriend() : nullptr;
    return visited ? visited->getFriendInfo() : nullptr;
}

} // namespace

VAZFavorWnd::VAZFavorWnd() = default;
VAZFavorWnd::~VAZFavorWnd() = default;

VAZFavorWnd* VAZFavorWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZFavorWnd>(WndSlot::FavorWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZFavorWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZFavorWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified name calls the Node version directly and passes by any override of setVisible
    // in the window classes.
    engine::Node::setVisible(false);
    return true;
}

int VAZFavorWnd::EventPro(stWndEventPrc event)
{
    // Its own events are not taken; every other is.
    return event.index == getIndex() && event.kind == getWindType() ? 0 : 1;
}

// Needs both the friend map and a friend record. A count equal to kMaxFavourCount still passes;
// one more is refused.
bool VAZFavorWnd::friendTakesFavours()
{
    if (!appApi().CZQGameLayer.getisFriendMap())
        return false;
    const FriendInfo* info = visitedFriend();
    return info && info->getFVC() <= kMaxFavourCount;
}

// State 1 is accepted for every kind. In the built-in friend's cafe state 0 is accepted too, but
// not for pets: state 0 there gives true for a machine and false for a pet, while state 2 is
// refused for both.
bool VAZFavorWnd::accepted(int state, bool petKind)
{
    if (state == 1)
        return true;
    const FriendInfo* info = visitedFriend();
    return !petKind && info && info->getCafeId() == kBuiltInFriendCafe && state < 2;
}

// Unlocks the held pet before letting go of it; dropping the pointer first would leave the pet
// locked against sale.
void VAZFavorWnd::releasePet()
{
    if (m_pet)
        m_pet->setSellLock(false);
    m_pet = nullptr;
}

void VAZFavorWnd::fnCloseUI()
{
    releasePet();
    m_inner = nullptr;
    m_outer = nullptr;
    m_kind = FAVOR_NONE;
    setVisible(false);
}

// The order matters: fnSetObjData reads m_kind and the stored target, and fnCloseUI clears both.
void VAZFavorWnd::accept(eFAVOR_KIND kind)
{
    m_kind = kind;
    fnSetObjData();
    fnCloseUI();
}

// Picks the one pointer that belongs to m_kind; machines and visitors share m_inner. The result is
// false on every path and accept does not use it.
bool VAZFavorWnd::fnSetObjData()
{
    engine::Node* target = nullptr;
    switch (m_kind) {
    case FAVOR_MACHINE:
    case FAVOR_NPC: target = m_inner.get(); break;
    case FAVOR_OUTSIDE: target = m_outer.get(); break;
    case FAVOR_PET: target = m_pet.get(); break;
    case FAVOR_NONE: return false;
    }
    socialApi().CZQFavorInfoAdmin.fnDo_favor_sys_obj(m_kind, target, nullptr, false);
    return false;
}

void VAZFavorWnd::fnShow_Favor_IncafeObj(bool show, CSNGCatInnerObj* object)
{
    if (!show || !object || !object->getObjInfo() || !friendTakesFavours()) {
        fnCloseUI();
        return;
    }
    const int id = static_cast<int>(object->getObjInfo()->getObjsId());
    if (!accepted(socialApi().CZQFavorInfoAdmin.fnFavorCheck(FAVOR_MACHINE, id, object, nullptr, 0), false)) {
        fnCloseUI();
        return;
    }
    // Lets go of a pet still held from before, so its sale lock does not outlast the change of
    // target.
    releasePet();
    m_inner = object;
    accept(FAVOR_MACHINE);
}

// A visitor is identified by its VIP number, not by an object id. A null object counts as number
// 0, and numbers outside kFirstVip to kLastVip close the window without asking the favour admin.
void VAZFavorWnd::fnShow_Favor_Npc(bool show, CSNGCatInnerObj* object)
{
    const int vip = object ? object->getNPCBillBoardVIPNum() : 0;
    if (!show || !object || vip < kFirstVip || vip > kLastVip || !friendTakesFavours()) {
        fnCloseUI();
        return;
    }
    if (!accepted(socialApi().CZQFavorInfoAdmin.fnFavorCheck(FAVOR_NPC, vip, nullptr, nullptr, vip), false)) {
        fnCloseUI();
        return;
    }
    releasePet();
    m_inner = object;
    accept(FAVOR_NPC);
}

void VAZFavorWnd::fnShow_Favor_OutcafeObj(bool show, CSNGCatOutObj* object)
{
    if (!show || !object || !object->getVazObjInfo() || !friendTakesFavours()) {
        fnCloseUI();
        return;
    }
    const int id = object->getVazObjInfo()->getObjsId();
    if (!accepted(socialApi().CZQFavorInfoAdmin.fnFavorCheck(FAVOR_OUTSIDE, id, nullptr, object, 0), false)) {
        fnCloseUI();
        return;
    }
    releasePet();
    m_outer = object;
    accept(FAVOR_OUTSIDE);
}

void VAZFavorWnd::fnShow_Favor_Pet(bool show, CZQPet* pet)
{
    if (!show || !pet || !pet->getPetInfo() || !friendTakesFavours()) {
        fnCloseUI();
        return;
    }
    // The last argument marks this as a pet, so only state 1 counts and the built-in friend's cafe
    // gives no exception.
    if (!accepted(socialApi().CZQFavorInfoAdmin.fnFavorCheck(FAVOR_PET, pet->getPetInfo()->getIndex(), nullptr, nullptr, 0), true)) {
        fnCloseUI();
        return;
    }
    releasePet();
    m_pet = pet;
    // Locked after the old pet was released, so showing the same pet twice ends with it locked.
    // The lock holds while the favour is sent, and accept lifts it through fnCloseUI.
    pet->setSellLock(true);
    accept(FAVOR_PET);
}
