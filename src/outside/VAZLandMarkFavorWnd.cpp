/*
 * Shows the landmark favour data and turns touches into visits or requests to the favour manager.
 * Opening the window fills the list and the landmark's labels and starts a one second tick, which
 * refreshes the reset and buff countdowns and stops itself once the window is hidden. Rows read
 * their entry by list position when bound and keep the cafe id for the visit. The selection has no
 * field of its own: it is the visible mark of a row, and the window keeps it to one row at a time.
 */
#include "outside/VAZLandMarkFavorWnd.h"

#include <algorithm>
#include <limits>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "net/ServerTime.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndSlot.h"

namespace {

constexpr float kTickSeconds = 1.0f;
constexpr std::size_t kTextCapacity = 256;

SocialApi::CZQFavorInfoAdminLinks& favours() { return socialApi().CZQFavorInfoAdmin; }

// Fetches the list anew on each call and returns a copy of the entry, so the result stays valid
// after the local list is gone. An index outside the list gives no entry.
std::optional<LandMarkFavorEntry> entryAt(int index)
{
    const std::vector<LandMarkFavorEntry> list = favours().getLandMarkFavorDoneList();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return std::nullopt;
    return list[static_cast<std::size_t>(index)];
}

// The time text of a countdown; the texts take int seconds, so a longer time is cut to int.
std::string timeText(int64_t seconds)
{
    // Negative times count as 0, and without a window controller the text is empty.
    CZQWndControler* c = CZQWndControler::sharedUIController();
    const int64_t cut = std::clamp<int64_t>(seconds, 0, std::numeric_limits<int>::max());
    return c ? c->getTimeText(static_cast<int>(cut)) : std::string();
}

// If the text cannot be formatted with the value, the label becomes empty.
std::string formatted(int textId, const char* what, int value)
{
    return formatChecked(text(textId), kTextCapacity, what, value).value_or(std::string());
}

} // namespace

// --- rows -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZLandMarkFavorItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

// A position without an entry clears the cafe id as well as hiding the row, so the id of an
// earlier binding does not remain.
void VAZLandMarkFavorItemWnd::setItemWnd(int index)
{
    const std::optional<LandMarkFavorEntry> entry = entryAt(index);
    if (!entry) {
        m_cafeId = 0;
        setCurrentIndex(index);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    m_cafeId = entry->cafeId;
    setLabel(kFriendLevel, std::to_string(entry->level));
    setLabel(kFriendName, entry->name);
    // A row bound to another friend must not inherit the mark, or its first touch would count as
    // the second and start a visit.
    setShown(kMark, false);
}

// Only ever clears the mark; setting it is left to fnRowTouched.
void VAZLandMarkFavorItemWnd::fnUpdate(int selected)
{
    if (getCurrentIndex() != selected)
        setShown(kMark, false);
}

// The mark's visibility is the selection state, so anything that hides the mark also deselects the
// row.
bool VAZLandMarkFavorItemWnd::marked()
{
    CZQBaseSpriteWnd* mark = WndAtIndex(kMark);
    return mark && mark->isVisible();
}

int VAZLandMarkFavorItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        if (VAZLandMarkFavorWnd* window = VAZLandMarkFavorWnd::shared())
            window->fnRowTouched(this);
    return 1;
}

// --- the window -----------------------------------------------------------------------------

VAZLandMarkFavorWnd* VAZLandMarkFavorWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZLandMarkFavorWnd>(WndSlot::LandMarkFavor) : nullptr;
}

// The row template gets its own type because rows() finds the rows by that type; other scroll
// items stay plain windows.
CZQBaseSpriteWnd* VAZLandMarkFavorWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? new VAZLandMarkFavorItemWnd() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControl(kind);
}

bool VAZLandMarkFavorWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the show steps: this may run inside the first setVisible.
    CZQBaseSpriteWnd::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// "tower.spr" becomes "tower_icon.spr". A name without ".spr" is kept whole and gets the ending
// too, so "tower" gives the same result. "_icon" anywhere in the name returns it unchanged.
std::string VAZLandMarkFavorWnd::iconName(const std::string& sprite)
{
    if (sprite.find("_icon") != std::string::npos)
        return sprite;
    return sprite.substr(0, sprite.find(".spr")) + "_icon.spr";
}

// Walks the tree under the list with its own stack and does not search inside a row once found.
// Children are taken from the back, so the result is not in list order; use getCurrentIndex for
// the position. A missing list gives an empty result.
std::vector<VAZLandMarkFavorItemWnd*> VAZLandMarkFavorWnd::rows() const
{
    std::vector<VAZLandMarkFavorItemWnd*> out;
    std::vector<engine::Node*> todo{const_cast<VAZLandMarkFavorWnd*>(this)->WndAtIndex(kList)};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (!n)
            continue;
        if (auto* row = dynamic_cast<VAZLandMarkFavorItemWnd*>(n)) {
            out.push_back(row);
            continue;
        }
        for (engine::Node* c : n->getChildren())
            todo.push_back(c);
    }
    return out;
}

// --- opening --------------------------------------------------------------------------------

void VAZLandMarkFavorWnd::fnSetShow(bool show)
{
    // The layout is read at the first show: the controls exist only after it.
    if (!getPreLoad() && !getWindInfo()) {
        CZQBaseSpriteWnd::setVisible(true);
        CZQBaseSpriteWnd::setVisible(false);
    }
    // The tick is not stopped here; fnTick notices the hidden window and unschedules itself.
    if (!show) {
        setVisible(false);
        return;
    }
    setVisible(true);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageOpen, 0, 0, 0, 0, 0, 0, 0);
    // Only the count is handed over. Each row fetches its entry itself, so a list that has become
    // shorter by then gives hidden rows.
    if (auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kList))) {
        list->deleteAll();
        list->settotalItemCount(static_cast<unsigned>(favours().getLandMarkFavorDoneList().size()));
        list->updateScrollWnd(true, 0);
    }
    setLabel(kWaiting, std::to_string(std::max(0, favours().fnGetDoneFaverCount())));
    // Forgets a request from an earlier opening, so a reset time that has already run out can ask
    // for a reload at the next tick instead of waiting out the retry interval.
    m_reloadAskedAt.reset();
    showLandmark();
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Without a landmark on the map the icon, name, texts and countdown are left out.
void VAZLandMarkFavorWnd::showLandmark()
{
    CSNGCatInnerObjMgr* objects = cafe_layers::shown(0);
    CSNGCatInnerObj* landmark = objects ? objects->fnGetLandMarkPos() : nullptr;
    const ObjData* row = landmark ? landmark->getObjData() : nullptr;
    // Leaving here also skips the scheduling below, so this call starts no countdown.
    if (!row)
        return;
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* entry = files ? files->getObjInfo(row->getType(), row->getSubtype()) : nullptr;
    const CSNGObjectInfo* record = landmark->getObjInfo();
    // The frame comes from the placed landmark's own record. A missing record or a negative frame
    // gives 0, as the picture call takes an unsigned number.
    if (entry)
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon))
            icon->setWndImage(iconName(entry->getFileName()).c_str(),
                              static_cast<unsigned>(std::max(0, record ? record->getObjSpriteFrame() : 0)), true);
    setLabel(kName, row->getName());
    setLabel(kPoints, formatted(kTextPoints, "landmark favour points", row->getAmount4()));
    setLabel(kFriendsCaption, text(kTextFriends));
    setLabel(kHelpers, formatted(kTextHelpers, "landmark favour helpers", favours().getLandMarkFavorHelpers()));
    // Removing the tick before adding it keeps one timer when the window is shown again while
    // already open.
    unschedule(engine::schedule_selector(&VAZLandMarkFavorWnd::fnTick));
    schedule(engine::schedule_selector(&VAZLandMarkFavorWnd::fnTick), kTickSeconds);
}

// --- countdown ------------------------------------------------------------------------------

void VAZLandMarkFavorWnd::fnTick(float)
{
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&VAZLandMarkFavorWnd::fnTick));
        return;
    }
    tickReset();
    tickBuff();
}

// A run-out reset time asks for fresh data once, and again only after the retry interval while
// the answer has not brought a later reset: one reload pending, not one a second.
void VAZLandMarkFavorWnd::tickReset()
{
    // No reset time at all is different from one that has run out: the label stays as it is and no
    // reload is asked.
    const std::optional<int64_t> left = favours().fnGetLandMarkInitTime();
    if (!left)
        return;
    // Time left means the data is fresh, so the request mark is cleared and the next run-out asks
    // at once.
    if (*left > 0) {
        m_reloadAskedAt.reset();
        const std::string time = timeText(*left);
        setLabel(kResetTime, formatChecked(text(kTextReset), kTextCapacity, "landmark favour reset", time.c_str())
                                 .value_or(std::string()));
        return;
    }
    // With a request at second 1000, ticks up to 1009 return here and the one at 1010 asks again,
    // if the time is still run out.
    const int64_t now = server_time::serverNow();
    if (m_reloadAskedAt && now - *m_reloadAskedAt < kReloadRetrySeconds)
        return;
    // Noted when asking, not when answered, so a request that brings nothing is also held to the
    // interval.
    m_reloadAskedAt = now;
    socialApi().CZQFavorInfoAdmin.fnGetFavorLandMark(false, false);
}

void VAZLandMarkFavorWnd::tickBuff()
{
    const int64_t left = eventsApi().CZQMonthEventAdmin.fnLandBuffTimer();
    const bool running = left > 0;
    // Set on each tick in both directions, so the four labels disappear when the buff ends while
    // the window is open.
    for (int index : {kBuffCaptionA, kBuffCaptionB, kBuffTimeA, kBuffTimeB})
        setShown(index, running);
    if (!running)
        return;
    setLabel(kBuffCaptionA, text(kTextBuff));
    setLabel(kBuffCaptionB, text(kTextBuff));
    const std::string time = timeText(left);
    setLabel(kBuffTimeA, time);
    setLabel(kBuffTimeB, time);
}

// --- touches --------------------------------------------------------------------------------

void VAZLandMarkFavorWnd::fnRowTouched(VAZLandMarkFavorItemWnd* row)
{
    if (!row)
        return;
    // The first touch marks a row and the second visits. With row 2 marked, touching row 5 clears
    // 2 and marks 5; touching 5 again closes the window and goes to that friend's cafe.
    const bool wasMarked = row->marked();
    // Clears every other row by index and leaves the touched one alone, which keeps at most one
    // mark among the rows.
    for (VAZLandMarkFavorItemWnd* r : rows())
        r->fnUpdate(row->getCurrentIndex());
    if (!wasMarked) {
        row->setShown(VAZLandMarkFavorItemWnd::kMark, true);
        return;
    }
    row->setShown(VAZLandMarkFavorItemWnd::kMark, false);
    // Copied before the window is hidden, so the visit does not depend on the row after that.
    const int32_t cafeId = row->getCafeId();
    fnSetShow(false);
    // Without a user or friend manager the window still closes, but no visit starts.
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    if (CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr)
        friends->move_FriendCafe(cafeId, true);
}

// Acts on releases only; other messages and unlisted controls change nothing and also return 1.
int VAZLandMarkFavorWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnSetShow(false); break;
    case kExplain: hudApi().CSNGRewardListWnd.setShow_Explanation_For_LandMarkFavor(true); break;
    case kCollect: favours().fnDoneFavorLandmark(); break;
    default: break;
    }
    return 1;
}
