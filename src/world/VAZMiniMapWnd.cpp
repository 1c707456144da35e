/*
 * Runs the minimap popup and the small HUD signs that depend on the same building list. Reading
 * the layout creates the controls, binds each slot to an entry of CZQMiniMapAdmin and starts the
 * timer. fnShowMiniMap then sets pictures and marks from those entries, EventPro turns a slot
 * button into goToEntry, and tick refreshes the HUD dot and sale badge. The slots hold plain
 * pointers into the manager's list, so they must be unbound before that list is replaced and bound
 * again afterwards.
 */
#include "world/VAZMiniMapWnd.h"

#include <cmath>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "ui/CZQWndControler.h"
#include "ui/CZQWndTable.h"
#include "world/CZQMiniMapAdmin.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Searches one column of kSlots, chosen by the member pointer. Index 28 in the dot column gives
// slot 3. On a miss, slot is left untouched.
bool isMarkOf(int index, int VAZMiniMapWnd::SlotCtrls::*part, int& slot)
{
    for (int i = 0; i < VAZMiniMapWnd::kSlotCount; ++i) {
        if (VAZMiniMapWnd::kSlots[static_cast<std::size_t>(i)].*part == index) {
            slot = i;
            return true;
        }
    }
    return false;
}

} // namespace

VAZMiniMapWnd::VAZMiniMapWnd() = default;
VAZMiniMapWnd::~VAZMiniMapWnd() = default;

VAZMiniMapWnd* VAZMiniMapWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZMiniMapWnd>(WndSlot::MiniMapWnd) : nullptr;
}

// Creates a control for the layout reader and remembers the ones that are changed later. Buttons
// and pictures are returned without being kept: EventPro matches buttons by index, and pictures
// are found through WndAtIndex.
CZQBaseSpriteWnd* VAZMiniMapWnd::getReadChildWnd(int kind, int index)
{
    if (kind != WND_KIND_IMAGE && kind != WND_KIND_LABELTTF && kind != WND_KIND_BUTTON)
        return nullptr;
    CZQBaseSpriteWnd* w = makeControl(kind);
    if (!w)
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    int slot = 0;
    if (kind == WND_KIND_IMAGE) {
        if (isMarkOf(index, &SlotCtrls::dot, slot))
            m_dot[static_cast<std::size_t>(slot)] = w;
        else if (isMarkOf(index, &SlotCtrls::fresh, slot))
            m_new[static_cast<std::size_t>(slot)] = w;
        else if (isMarkOf(index, &SlotCtrls::lock, slot))
            m_lock[static_cast<std::size_t>(slot)] = w;
        else if (index == kSaleBadge)
            m_saleBadge = w;
    } else if (kind == WND_KIND_LABELTTF) {
        if (index == kSaleLabel1)
            m_saleLabel1 = w;
        else if (index == kSaleLabel2)
            m_saleLabel2 = w;
    }
    return w;
}

bool VAZMiniMapWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this runs inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    fnBindEntries();
    // Started once the layout is read, not on opening, so the timer also serves the HUD while the
    // popup is hidden.
    schedule(engine::schedule_selector(&VAZMiniMapWnd::tick), kTickSeconds);
    return true;
}

void VAZMiniMapWnd::fnBindEntries()
{
    CZQMiniMapAdmin* admin = CZQMiniMapAdmin::getShareLocalizaion();
    for (int i = 0; i < kSlotCount; ++i)
        m_entries[static_cast<std::size_t>(i)] = admin->fnGetInfo(i);
}

// Null entries are skipped by fnShowMiniMap, EventPro and tick, so the window may stay in use
// until the next bind.
void VAZMiniMapWnd::fnUnbindEntries() { m_entries.fill(nullptr); }

tagMINIMAPINFOMATION* VAZMiniMapWnd::getSlotEntry(int slot) const
{
    return valid(slot) ? m_entries[static_cast<std::size_t>(slot)] : nullptr;
}

void VAZMiniMapWnd::fnShowMiniMap(bool show)
{
    // Has to come first: the first call reads the layout, which creates the marks and binds the
    // entries used below.
    setVisible(show);
    if (!show)
        return;
    // The second loop only turns marks on, so old ones are cleared here; otherwise a building that
    // has left the map would keep its last mark.
    for (int i = 0; i < kSlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        for (CZQBaseSpriteWnd* mark : {m_dot[s], m_new[s], m_lock[s]})
            if (mark)
                mark->setVisible(false);
    }
    CZQMiniMapAdmin* admin = CZQMiniMapAdmin::getShareLocalizaion();
    for (int i = 0; i < kSlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const tagMINIMAPINFOMATION* entry = m_entries[s];
        uint32_t built = 0;
        // A building that does not stand on the map shows nothing and keeps its picture.
        if (!entry || !admin->getBuildTime(entry, built))
            continue;
        // Only a value of exactly 1 selects frame 1. Any other non-zero value shows frame 0, yet
        // still counts as built in the lock test below.
        if (kSlots[s].picture != kNoPicture)
            if (CZQBaseSpriteWnd* picture = WndAtIndex(kSlots[s].picture))
                picture->ChangeFrame(built == 1 ? 1 : 0);
        const bool lockable = admin->fnWantCondition(entry, eMINIMAP_CONDITION_UNLOCK);
        // fnLockCheck is true when the level is high enough. The lock therefore needs all three:
        // an unlock condition, a failed level check and a build value of 0. An unbuilt building
        // whose level is reached gets its dot or new mark instead.
        if (!lockable || admin->fnLockCheck(entry) || built != 0) {
            const int marks = admin->fnDotAndNewHowShow(entry);
            if (marks == 1 && m_dot[s])
                m_dot[s]->setVisible(true);
            else if (marks == 2 && m_new[s])
                m_new[s]->setVisible(true);
        } else if (m_lock[s]) {
            // Not built and the player's level is still too low.
            m_lock[s]->setVisible(true);
        }
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Acts on the end of a press only and returns 1 in every case.
int VAZMiniMapWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CZQMiniMapAdmin* admin = CZQMiniMapAdmin::getShareLocalizaion();
    for (int i = 0; i < kSlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (kSlots[s].button != event.index)
            continue;
        const tagMINIMAPINFOMATION* entry = m_entries[s];
        // A slot whose building has no object on the map does nothing, and the popup stays open.
        if (entry && admin->fnLinkedObject(entry))
            goToEntry(entry);
    }
    if (event.index == kClose)
        fnShowMiniMap(false);
    return 1;
}

void VAZMiniMapWnd::goToEntry(const tagMINIMAPINFOMATION* entry)
{
    CZQMiniMapAdmin* admin = CZQMiniMapAdmin::getShareLocalizaion();
    // The tap below may take the object off the map; it stays alive until the view has moved.
    engine::RefPtr<engine::Node> object(admin->fnLinkedObject(entry));
    if (!object)
        return;
    // A finished build gets a guide arrow; anything else receives the tap as if the player had
    // touched it.
    if (admin->fnMinimapConditionCheck(entry, eMINIMAP_CONDITION_BUILD_DONE)) {
        const ObjData* row = admin->fnLinkedRow(entry);
        // A construction site takes a new arrow on every tap; other buildings keep their one.
        if ((row && row->getType() == kConstructionType) || !object->getChildByTag(kArrowTag)) {
            if (CZQBaseSprite* arrow = CZQBaseSprite::create(kArrowScript)) {
                const engine::Size size = object->getContentSize();
                arrow->setAnchorPoint({0.5f, 0.5f});
                // Centred, at nine tenths of the height: an object of 200 by 100 gets its arrow at
                // (100, 90).
                arrow->setPosition(engine::Point{0.5f * size.width, 0.9f * size.height});
                object->addChild(arrow, kArrowZ, kArrowTag);
                arrow->StartAnimation();
            }
        }
    } else {
        cafeApi().CSNGCatInnerObj.IsTouchedEvent(object.get(), engine::Point{0, 0});
    }
    // The position is read after the tap, so the view goes to where the object stands by then.
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->MoveMapBelowCentre(kViewScale, object->getPosition());
    fnShowMiniMap(false);
}

void VAZMiniMapWnd::tick(float)
{
    // On a friend's map nothing is refreshed; the HUD dot and the badge stay as they were.
    if (appApi().CZQGameLayer.getisFriendMap())
        return;
    CZQMiniMapAdmin* admin = CZQMiniMapAdmin::getShareLocalizaion();
    int count = 0;
    // Counts the standing buildings that have a dot or new mark. Buildings still locked by level
    // are counted too if the manager reports a mark for them, but the HUD only needs to know
    // whether the count is above zero.
    for (const tagMINIMAPINFOMATION* entry : m_entries) {
        uint32_t built = 0;
        if (!entry || !admin->getBuildTime(entry, built))
            continue;
        // Not built while the level allows it: the window shows its marks, the HUD does not.
        if (admin->fnWantCondition(entry, eMINIMAP_CONDITION_UNLOCK) && admin->fnLockCheck(entry) && built == 0)
            continue;
        if (admin->fnDotAndNewHowShow(entry) != 0)
            ++count;
    }
    hudApi().CZQHudInfoLayer.fnMinimapDot(count > 0);

    // The sale check gives a fraction: 0.25 becomes 25 and shows "25%", while 0.005 becomes 0.5,
    // falls below 1 and hides the badge.
    const double rate = static_cast<double>(eventsApi().CSNGEventMgr.fnPetHotelGachaSaleEventCheck()) * 100.0;
    // A rate beyond any percentage (or not a number) shows no badge rather than a wrapped one.
    const int percent = rate >= 1.0 && rate < 1.0e6 ? static_cast<int>(rate) : 0;
    if (percent >= 1) {
        const std::string text = std::to_string(percent) + "%";
        setLabel(kSaleLabel1, text);
        setLabel(kSaleLabel2, text);
        if (m_saleBadge)
            m_saleBadge->setVisible(true);
    } else if (m_saleBadge) {
        m_saleBadge->setVisible(false);
    }
}

// Only registers the row; the window itself is created when the lambda is called.
void installMiniMapWndRow()
{
    CZQWndTable::install({WndSlot::MiniMapWnd, VAZMiniMapWnd::kLayout, VAZMiniMapWnd::kIndex, WndBatch::Game, 60, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new VAZMiniMapWnd()); }, nullptr});
}
