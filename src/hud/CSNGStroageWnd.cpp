/*
 * Shows the contents and fill of one storage object, a fridge or a booth, and animates its gauge
 * when the capacity grows. setShow takes the object and calls updateWnd, which rebuilds m_entries
 * from the storage manager, sorts them and refreshes the list. m_shownCapacity is the capacity on
 * display; when the real one is larger, updataGage_Expend starts a count-up, and tick_UpgradeAni
 * raises the shown value and calls it again until both meet. m_rate is nonzero just while that
 * count-up runs, so each path that stops the timer also resets it.
 */
#include "hud/CSNGStroageWnd.h"

#include <algorithm>
#include <cstdio>

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "hud/CStroageItemsWnd.h"
#include "outside/OutsideApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Object types of the two storages and the storage kinds they hold.
constexpr int kTypeFridge = 5;
constexpr int kTypeBooth = 7;
constexpr int kKindFridge = 2;
constexpr int kKindBooth = 3;
// The tutorial pointer child of an object, and the one-time hints of the two storages.
constexpr int kTagHint = 201;
constexpr int kHintFridge = 1;
constexpr int kHintBooth = 2;
constexpr int kHintDone = 2;
// Scenario quests during which the expand button still opens the popup.
constexpr int kQuestFirstExpand = 19;
constexpr int kQuestSecondExpand = 44;
// The picture's pulse while the capacity counts up.
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulsePause = 0.3f;
constexpr int kPulseTag = 0x5704;

int scenarioQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0); }

} // namespace

CSNGStroageWnd::CSNGStroageWnd() = default;
CSNGStroageWnd::~CSNGStroageWnd() = default;

CSNGStroageWnd* CSNGStroageWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGStroageWnd>(WndSlot::StroageWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGStroageWnd::getReadChildWnd(int kind, int index)
{
    // Rows of the list get their own class and other scroll items a plain window; either way the
    // window type is set by hand here, before the row is returned.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? new CStroageItemsWnd() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    if (kind == WND_KIND_SCROLL_OPT) {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kList)
            m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (kind == WND_KIND_LABELTTF && index == kFill)
        m_fill = dynamic_cast<CZQLabelTTFWnd*>(w);
    else if (kind == WND_KIND_IMAGE && index == kNeedle)
        m_needle = w;
    else if (kind == WND_KIND_IMAGE && index == kPicture)
        m_picture = w;
    return w;
}

bool CSNGStroageWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The needle turns about its centre and keeps its layout position.
    if (m_needle)
        m_needle->setAnchorPoint({0.5f, 0.5f});
    if (auto* kindName = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kKindName)))
        kindName->setString(text(kTextFridge).c_str());
    if (auto* caption = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kCaption)))
        caption->setString(text(kTextCaption).c_str());
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Maps the object's type to the kind used by the storage manager: type 5 gives kind 2, type 7
// gives kind 3. No object, no data row or another type gives 0.
int CSNGStroageWnd::storageKind() const
{
    const ObjData* row = m_object ? m_object->getObjData() : nullptr;
    if (!row)
        return 0;
    return row->getType() == kTypeFridge ? kKindFridge : row->getType() == kTypeBooth ? kKindBooth : 0;
}

// A negative index reads as 0, so -3 returns the first entry; an index past the end gives null.
// The pointer leads into m_entries and is valid only until setShow or updateWnd rebuilds that
// list.
const StroageWndInfo* CSNGStroageWnd::getStorageInfoAtIndex(int index) const
{
    const std::size_t i = static_cast<std::size_t>(std::max(0, index));
    return i < m_entries.size() ? &m_entries[i] : nullptr;
}

float CSNGStroageWnd::getNeedleAngle() const { return m_needle ? m_needle->getRotation() : 0.0f; }

// --- opening --------------------------------------------------------------------------------

void CSNGStroageWnd::setShow(CSNGCatInnerObj* object)
{
    // A null object is the request to close.
    if (!object) {
        close();
        return;
    }
    if (!getPreLoad() && !getWindInfo()) {
        setVisible(true);
        setVisible(false);
    }
    m_entries.clear();
    m_object = object;
    const ObjData* row = object->getObjData();
    if (auto* name = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kName)))
        name->setString(row ? row->getName().c_str() : "");
    if (auto* kindName = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kKindName)); kindName && row) {
        if (row->getType() == kTypeFridge)
            kindName->setString(text(kTextFridge).c_str());
        else if (row->getType() == kTypeBooth)
            kindName->setString(text(kTextBooth).c_str());
    }
    // Has to be tested before setVisible(true). A fresh opening forgets the old shown capacity, so
    // updateWnd takes the current one at once; a refresh of an open window keeps it, so a pending
    // count-up is not lost.
    if (!isVisible()) {
        m_shownCapacity = 0;
        m_rate = 0;
    }
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    // Comes after setVisible(true), because updateWnd does nothing while the window is hidden.
    updateWnd();

    // The storage's one-time hint, unless the scenario waits on a demand of its own.
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestDemandType(0) >= 0 &&
        !questsApi().CSNGNew_QuestMgr.isCurrentQuestComplet(0))
        return;
    const int kind = storageKind();
    const int hint = kind == kKindFridge ? kHintFridge : kind == kKindBooth ? kHintBooth : 0;
    // The hint starts only if the object still carries its pointer child and the hint is not done.
    // The pointer is removed first, so a second opening does not find it again.
    if (hint && object->getChildByTag(kTagHint) &&
        questsApi().CSNGCheckQuestMgr.getCheckQuest_State(hint) != kHintDone) {
        object->removeChildByTag(kTagHint, true);
        questsApi().CSNGCheckQuestMgr.startTutorial(hint);
    }
}

// Ends a running count-up as well as hiding: timer, rate and pulse are all reset, so the next
// growth can start its own.
void CSNGStroageWnd::close()
{
    unschedule(engine::schedule_selector(&CSNGStroageWnd::tick_UpgradeAni));
    m_rate = 0;
    stopPulse();
    setVisible(false);
}

void CSNGStroageWnd::showFill(int stored, float capacity)
{
    if (m_fill) {
        char line[48];
        // The capacity is cut to a whole number, so a count-up standing at 102.5 reads as 102.
        std::snprintf(line, sizeof line, "%d/%d", stored, static_cast<int>(capacity));
        m_fill->setString(line);
    }
    // A capacity of 0 reads as full when anything is stored.
    const float fill = capacity > 0 ? static_cast<float>(stored) / capacity : (stored > 0 ? 1.0f : 0.0f);
    // The needle stops at kHalfTurn while the label still tells the true count: 150 of 200 turns
    // it by 0.75 of kHalfTurn, 250 of 200 by exactly kHalfTurn.
    if (m_needle)
        m_needle->setRotation(std::min(fill * kHalfTurn, kHalfTurn));
}

void CSNGStroageWnd::updateWnd()
{
    if (!isVisible())
        return;
    const int kind = storageKind();
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    m_entries.clear();
    for (StorageInfo* e : storage->getStorageList()) {
        ObjData* item = e->getItem();
        // Entries with a count of 0 are left out, so an item that has run out takes no place in
        // the list.
        if (item && item->getInven() == kind && e->getCount() > 0)
            m_entries.push_back({item, e->getCount(), 0, 0});
    }
    // Stable: equal sort indices keep the storage's order.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const StroageWndInfo& a, const StroageWndInfo& b) {
        return a.item->getSortIndex() < b.item->getSortIndex();
    });
    const int capacity = storage->getStorageMaxCount(kind);
    const int stored = storage->getStorageCount(kind);
    // 0 stands for a window just opened: the present capacity is taken over without a count-up.
    if (m_shownCapacity == 0)
        m_shownCapacity = static_cast<float>(capacity);
    // While a count-up runs it writes both itself.
    if (static_cast<float>(capacity) <= m_shownCapacity)
        showFill(stored, static_cast<float>(capacity));
    if (m_list) {
        m_list->deleteAll();
        // Rounds up so that a last, partly filled row is counted. If a row held 4, 9 entries would
        // give (9 + 3) / 4 = 3 rows, and no entries give 0.
        m_list->settotalItemCount(static_cast<unsigned>((m_entries.size() + kPerRow - 1) / kPerRow));
        m_list->setVisible(true);
        m_list->updateScrollWnd(true, 0);
    }
}

void CSNGStroageWnd::updateGage()
{
    if (!isVisible() || !m_object)
        return;
    const int capacity = CSNGStorageMgr::getStorageMgr()->getStorageMaxCount(storageKind());
    // With 100 shown and a capacity of 150 the count-up starts; with an equal or smaller capacity,
    // or nothing shown yet, the whole window is refreshed instead.
    if (static_cast<float>(capacity) > m_shownCapacity && m_shownCapacity > 0)
        updataGage_Expend();
    else
        setShow(m_object.get());
}

// --- the capacity count-up ------------------------------------------------------------------

void CSNGStroageWnd::stopPulse()
{
    // m_pulsing keeps the picture untouched when no pulse was started.
    if (!m_picture || !m_pulsing)
        return;
    m_pulsing = false;
    m_picture->stopActionByTag(kPulseTag);
    // The pulse can be stopped in the middle of a beat, so the scale is put back to the layout's
    // value, or to 1 without layout info.
    if (const stWndInfo* info = m_picture->getWindInfo()) {
        m_picture->setScaleX(info->ScaleX);
        m_picture->setScaleY(info->ScaleY);
    } else
        m_picture->setScale(1.0f);
}

// Serves as both start and step of the count-up: it is called by updateGage, by each tick and as
// the callback given to the expand popup. It finishes once the shown capacity has reached the real
// one.
void CSNGStroageWnd::updataGage_Expend()
{
    if (!isVisible() || !m_object)
        return;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const int kind = storageKind();
    const int capacity = storage->getStorageMaxCount(kind);
    const int stored = storage->getStorageCount(kind);
    if (static_cast<float>(capacity) <= m_shownCapacity) {
        unschedule(engine::schedule_selector(&CSNGStroageWnd::tick_UpgradeAni));
        m_rate = 0;
        stopPulse();
        // The rate is already 0 and the pulse stopped here, so this full refresh shows the final
        // capacity and does not start another count-up.
        setShow(m_object.get());
        showFill(stored, static_cast<float>(capacity));
        return;
    }
    // Only the first call sets the rate and the timer. From 100 to 150 the rate is 50 /
    // kCountUpSeconds; if the capacity grows again meanwhile, the rate stays and the count-up just
    // runs longer.
    if (m_rate == 0) {
        m_rate = (static_cast<float>(capacity) - m_shownCapacity) / kCountUpSeconds;
        schedule(engine::schedule_selector(&CSNGStroageWnd::tick_UpgradeAni));
        if (m_picture && !m_pulsing) {
            m_pulsing = true;
            // Turned about its centre without moving.
            const engine::Size size = m_picture->getContentSize();
            const engine::Point anchor = m_picture->getAnchorPoint();
            m_picture->setAnchorPoint({0.5f, 0.5f});
            // The shift is scaled because the picture may be: 80 wide at scale 0.5 with anchor x 0
            // moves by 80 * 0.5 * 0.5 = 20. On a later pulse the anchor is already 0.5, so the
            // shift is 0 and the picture does not drift.
            m_picture->setPosition(m_picture->getPositionX() + size.width * (0.5f - anchor.x) * m_picture->getScaleX(),
                                   m_picture->getPositionY() + size.height * (0.5f - anchor.y) * m_picture->getScaleY());
            // One beat takes 0.2 + 0.2 + 0.3 = 0.7 seconds and repeats until stopPulse ends it by
            // its tag.
            engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1.0f),
                engine::DelayTime::create(kPulsePause)));
            if (pulse) {
                pulse->setTag(kPulseTag);
                m_picture->runAction(pulse);
            }
        }
    }
    showFill(stored, m_shownCapacity);
}

void CSNGStroageWnd::tick_UpgradeAni(float dt)
{
    // Covers a window hidden by other means than close(), which would otherwise leave the timer
    // and the pulse running.
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGStroageWnd::tick_UpgradeAni));
        m_rate = 0;
        stopPulse();
        return;
    }
    // With 100 shown and a rate of 25, a tick of 0.1 seconds gives 102.5. The last step may pass
    // the real capacity slightly; the call below then draws the real value.
    m_shownCapacity += dt * m_rate;
    updataGage_Expend();
}

// --- touches --------------------------------------------------------------------------------

int CSNGStroageWnd::EventPro(stWndEventPrc event)
{
    // Other messages are answered with 1 as well, without any action.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kExpand: {
        const int quest = scenarioQuest();
        // During a scenario quest the button does nothing except in quests 19 and 44: quest 20 is
        // turned away, while 0 or a negative index passes.
        if (quest > 0 && quest != kQuestFirstExpand && quest != kQuestSecondExpand)
            break;
        // Hands over updataGage_Expend as the callback, which starts the count-up if the capacity
        // has grown and otherwise just refreshes the window.
        outsideApi().CSNGPopUp_Extend.setShow_Lake(storageKind(), this,
                                                   engine::callfunc_selector(&CSNGStroageWnd::updataGage_Expend), true);
        break;
    }
    case kClose:
        // Only the close button also plays the quest completion; setShow with a null object closes
        // without it.
        close();
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        break;
    default: break;
    }
    return 1;
}
