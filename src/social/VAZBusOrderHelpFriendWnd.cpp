/*
 * Runs the popup in which the player answers a friend's request for help with a bus order. Opening
 * has two halves: fnBusOrderHelpFriendShow asks the favour manager to load the order, and
 * fnSettingUI later fills the controls from the record that manager holds. The window keeps no
 * copy of the record, so its methods fetch it again when they need it and test for null. Touches
 * arrive in EventPro and lead to a visit, a help, a refusal or a plain close, all of which hide
 * the window.
 */
#include "social/VAZBusOrderHelpFriendWnd.h"

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "guests/CZQAvata.h"
#include "guests/CZQAvataPhoto.h"
#include "guests/CZQGuestMgr.h"
#include "net/ServerTime.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/VisitorPortrait.h"
#include "social/VisitorTimer.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"

namespace {

// The wanted item is a good: the object-table row (9, order item).
constexpr int kGoodsType = 9;
// The shortage popup's mode whose OK sends the help paid with ribbons.
constexpr int kShortageFriendBus = 8;
// The cafe id of the game's own friend, who never asks for help.
constexpr int32_t kNpcFriend = 1;
// What label 168 always reads.
constexpr int kOneShown = 1;
constexpr std::size_t kTextBuffer = 256;

CZQAvata* helper()
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    return guests ? guests->getBusOrderHelpFriendAvata() : nullptr;
}

void helperLeaves()
{
    if (CZQGuestMgr* guests = CZQGuestMgr::shared())
        guests->fnBusOrderHelpAvataFriendGetOut();
}

// A missing storage or row counts as 0 owned, which reads as a shortage for a positive need.
int ownedCount(const ObjData* row)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    return storage && row ? storage->getStorage_Obj_Count(row) : 0;
}

} // namespace

VAZBusOrderHelpFriendWnd::VAZBusOrderHelpFriendWnd() = default;
VAZBusOrderHelpFriendWnd::~VAZBusOrderHelpFriendWnd() = default;

VAZBusOrderHelpFriendWnd* VAZBusOrderHelpFriendWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZBusOrderHelpFriendWnd>(WndSlot::BusOrderHelpFriendWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZBusOrderHelpFriendWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControl(kind);
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZBusOrderHelpFriendWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZBusOrderHelpFriendWnd::prepareLayout()
{
    // The framework reads the layout on the first visibility change.
    if (!getPreLoad()) {
        // ReadScriptInfo hides the node when it runs inside this first show, so the pair only gets
        // the layout read. A caller that wants the popup visible must call setVisible(true) again
        // afterwards, as fnSettingUI does.
        setVisible(true);
        setVisible(false);
    }
}

// --- the record -----------------------------------------------------------------------------

tagFRIENDBUSHELPINFO* VAZBusOrderHelpFriendWnd::record()
{
    // Bound by reference so that the returned pointer leads into the manager's own record.
    // decline() writes through it, and a pointer to a local copy would dangle after the return.
    auto& r = CZQFavorInfoAdmin::getShareLocalizaion()->busHelpRecord();
    return r ? &*r : nullptr;
}

// Null when the table is absent or the item number is 0 or below; callers must test the result
// before using it.
ObjData* VAZBusOrderHelpFriendWnd::orderRow(const tagFRIENDBUSHELPINFO& r)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table && r.orderItem > 0 ? table->FindObjData(kGoodsType, r.orderItem) : nullptr;
}

bool VAZBusOrderHelpFriendWnd::runOut(const tagFRIENDBUSHELPINFO& r)
{
    // Only a negative remainder counts as run out: 0 left is still open, -1 is not.
    return server_time::remaining(server_time::serverNow(), static_cast<uint32_t>(r.helpDeadline)) < 0;
}

// fnSettingUI greys the button by this test and help() repeats it at the press, because the
// deadline can pass while the popup stands open.
bool VAZBusOrderHelpFriendWnd::helpClosed(const tagFRIENDBUSHELPINFO& r) { return runOut(r) || r.completed == 1; }

// --- showing --------------------------------------------------------------------------------

void VAZBusOrderHelpFriendWnd::fnBusOrderHelpFriendShow(bool show)
{
    prepareLayout();
    const tagFRIENDBUSHELPINFO* r = record();
    // The requester must be above 1 and must not be the player's own cafe. So 1, or the 0 left by
    // decline(), closes the popup, while another player's 57 loads the order.
    if (show && helper() && r && r->requester > kNpcFriend && r->requester != cafereq::playerCafeId()) {
        // The answer fills and shows the popup.
        CZQFavorInfoAdmin::getShareLocalizaion()->get_bus_order_for_help(false, false);
        return;
    }
    close();
}

void VAZBusOrderHelpFriendWnd::fnSettingUI()
{
    prepareLayout();
    setVisible(true);
    const tagFRIENDBUSHELPINFO* r = record();
    ObjData* row = r ? orderRow(*r) : nullptr;
    // The row is looked up only when the record exists, so past this test both r and row are
    // non-null.
    if (!row) {
        close();
        return;
    }
    const char* name = r->name.c_str();
    // When formatChecked yields no value, the label falls back to the bare name.
    setLabel(kGreeting, formatChecked(text(kTextGreeting), kTextBuffer, "bus help greeting", name).value_or(r->name));
    // The deadline is tested before completion, so an order that is both completed and past its
    // deadline reads as run out, while the done mark below still shows.
    if (runOut(*r))
        setLabel(kStatus, kTextRunOut);
    else if (r->completed == 1)
        setLabel(kStatus, kTextCompleted);
    else
        setLabel(kStatus, formatChecked(text(kTextAsking), kTextBuffer, "bus help request", name).value_or(r->name));
    setLabel(kLevel, std::to_string(r->friendLevel));
    setLabel(kName, r->name);

    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* entry = files ? files->getObjInfo(row->getType(), row->getSubtype()) : nullptr;
    // The row's type and subtype choose the image file, and its frame picks the picture within it.
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kItemIcon); icon && entry) {
        icon->setWndImage(entry->getFileName().c_str(), row->getSpriteframe(), true);
        icon->fnImgSort(0);
    }
    const int owned = ownedCount(row);
    setLabel(kNeeded, std::to_string(r->neededCount));
    setLabel(kOwned, std::to_string(owned));
    if (CZQLabelTTFWnd* l = label(kOwned)) {
        const stWndInfo* info = l->getWindInfo();
        // Owning 4 of 5 turns the count red; owning 5 puts back the colour from the layout. The
        // second branch is needed because the label is kept between shows and would otherwise stay
        // red.
        if (owned < r->neededCount)
            l->setLableColor(255, 0, 0, false);
        else if (info)
            l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    }
    setLabel(kExperience, std::to_string(r->experience));
    setLabel(kGold, std::to_string(r->gold));
    setLabel(kOne, std::to_string(kOneShown));
    if (CZQBaseSpriteWnd* mark = WndAtIndex(kDoneMark))
        mark->setVisible(r->completed == 1);

    // Greyed only: a press on a closed help still sends the friend away.
    const bool closed = helpClosed(*r);
    if (CZQBaseSpriteWnd* button = WndAtIndex(kHelp))
        button->setGray(closed, true);
    setLabel(kHelpCaption, closed ? kTextClosed : kTextHelp);

    setting_TitleImage(WndAtIndex(kBadge), r->titleIndex);
    fnFriendAvataPhotoLoad();
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZBusOrderHelpFriendWnd::fnFriendAvataPhotoLoad()
{
    CZQBaseSpriteWnd* holder = WndAtIndex(kPortraitHolder);
    if (!holder)
        return;
    // Made at the first call and kept in m_portrait; later calls only change its looks.
    if (!m_portrait)
        m_portrait = visitorportrait::makeIn(holder);
    m_portrait->setVisible(true);
    // Both ends of the part range are included, and the depth sort waits until the last part has
    // been changed.
    if (const CZQAvata* avatar = helper())
        for (uint16_t part = CZQAvata::kFirstCostumePart; part <= CZQAvata::kLastCostumePart; ++part)
            m_portrait->ChangeLooks(part, avatar->getLooks(part), false);
    m_portrait->fnZSort();
}

void VAZBusOrderHelpFriendWnd::setting_TitleImage(engine::Node* node, int title)
{
    m_badge.draw(node, title);
}

// Formats the amount it is given and does not count down by itself, so the label moves only when
// it is called again.
void VAZBusOrderHelpFriendWnd::fnSettingTimer(int64_t seconds)
{
    setLabel(kTimer, visitortimer::timerText(seconds, visitortimer::farsi()));
}

void VAZBusOrderHelpFriendWnd::close()
{
    setVisible(false);
}

// --- touches --------------------------------------------------------------------------------

int VAZBusOrderHelpFriendWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kVisit: {
        // The id is copied out first, so the visit no longer depends on the record once the popup
        // is closed. An id of 1 or 0 closes without a visit.
        const tagFRIENDBUSHELPINFO* r = record();
        const int32_t cafe = r ? r->requester : 0;
        close();
        CSNGUser* user = playersvc::player();
        if (CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr; friends && cafe > kNpcFriend)
            friends->move_FriendCafe(cafe, true);
        break;
    }
    case kClose: close(); break;
    case kHelp: help(); break;
    case kDecline: decline(); break;
    default: break;
    }
    return 1;
}

void VAZBusOrderHelpFriendWnd::help()
{
    const tagFRIENDBUSHELPINFO* r = record();
    ObjData* row = r ? orderRow(*r) : nullptr;
    // With no record, no item row or a closed help, the friend is sent away and nothing is
    // delivered. Otherwise the stock decides: with 5 needed, owning 5 sends the help and owning 4
    // opens the shortage popup.
    if (!r || !row || helpClosed(*r)) {
        helperLeaves();
    } else if (ownedCount(row) >= r->neededCount) {
        CZQFavorInfoAdmin::getShareLocalizaion()->fnVisitFriend_help_bus_order(false);
    } else {
        // Its OK sends the help paid with ribbons.
        uiApi().CZQWndControler.CheckLake_At_OneObj(nullptr, row, r->neededCount, kShortageFriendBus);
    }
    close();
}

void VAZBusOrderHelpFriendWnd::decline()
{
    // A requester of 0 fails the test in fnBusOrderHelpFriendShow, so a later call with this
    // record closes the popup instead of loading the order again.
    if (tagFRIENDBUSHELPINFO* r = record())
        r->requester = 0;
    helperLeaves();
    close();
}
