/*
 * Fills the buff popup and its effect rows from one borrowed record, m_BuffData. setShow stores
 * the record before refreshing the list, because each row reaches back through shared() and
 * getBuffData() to find its effect by row number. The time label is redrawn by a scheduled tick
 * for as long as the popup shows a running buff. EventPro queues the buy callback and then closes;
 * closing stops the tick and drops the record.
 */
#include "shop/VAZComponentsWnd.h"

#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/InstantActions.h"
#include "net/SettingsKeys.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;
using wndctl::putText;

constexpr std::size_t kTextBuffer = 256;
// End types: 1 a level, 2 days from the buff time, 3 the buff time itself.
constexpr int kEndLevel = 1;
constexpr int kEndDays = 2;
constexpr int kEndTime = 3;
// The buy call's datum: set, so the callee can tell the popup's buy from other calls.
void* const kFromPopup = reinterpret_cast<void*>(1);

} // namespace

// --- the effect rows --------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZComponentsItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZComponentsItemWnd::setItemWnd(int row)
{
    const VAZComponentsWnd* popup = VAZComponentsWnd::shared();
    const tagBUFFITEMDATA* buff = popup ? popup->getBuffData() : nullptr;
    // A row with no effect behind it is hidden, and so is any row filled while the popup holds no
    // record. With three effects, rows 0 to 2 are filled and row 3 disappears.
    if (!buff || row < 0 || row >= static_cast<int>(buff->buffs.size())) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    const tagBUFFCELL& effect = buff->buffs[static_cast<std::size_t>(row)];
    // Effect types count from 1 and frames from 0, so type 3 shows frame 2. With five frames, type
    // 6 would need frame 5 and is skipped, leaving the icon on the frame it had.
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon); icon && effect.type >= 1 && effect.type - 1 < icon->getTotalCount())
        icon->ChangeFrame(static_cast<unsigned>(effect.type - 1));
    putText(WndAtIndex(kText), ZQBuffData::getShareGameBuffData()->fnGetBuffComponentsText(effect.type, effect.value));
}

int VAZComponentsItemWnd::EventPro(stWndEventPrc) { return 1; }

// --- the popup --------------------------------------------------------------------------------

VAZComponentsWnd* VAZComponentsWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZComponentsWnd>(WndSlot::ComponentWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZComponentsWnd::getReadChildWnd(int kind, int index)
{
    // Only the kEffectRow template gets the row class that knows about buffs; other scroll items
    // are plain ones.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row =
            index == kEffectRow ? static_cast<CZQBaseSpriteWnd*>(new VAZComponentsItemWnd()) : new CZQScrollItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w =
        makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZComponentsWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZComponentsWnd::stopTick()
{
    // m_ticking mirrors the schedule, so this can be called at any time, even twice in a row, and
    // unschedules only what setShow scheduled.
    if (m_ticking)
        unschedule(engine::schedule_selector(&VAZComponentsWnd::tick));
    m_ticking = false;
}

void VAZComponentsWnd::close()
{
    stopTick();
    setVisible(false);
    // With the record gone, rows filled later hide themselves and tick has nothing to draw.
    m_BuffData = nullptr;
}

void VAZComponentsWnd::setShow(bool show, tagBUFFITEMDATA* buff, engine::Ref* target, engine::SEL_CallFuncND buy)
{
    // This comes before the WndAtIndex lookups below, since the first setVisible may be what reads
    // the layout.
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        close();
        return;
    }
    if (!buff)
        return;
    m_BuffData = buff;
    m_target = engine::RefPtr<engine::Ref>(target);
    // A callback without a target counts as no callback, so the popup then opens in its
    // display-only form with the close button.
    m_buy = target ? buy : nullptr;
    const bool buying = m_buy != nullptr;
    showWnd(WndAtIndex(kBuy), buying);
    showWnd(WndAtIndex(kClose), !buying);
    putText(WndAtIndex(kPrice), buying ? appApi().CZQGameLayer.fnFindInAppPrice(buff->PriceKey) : std::string());
    showWnd(WndAtIndex(kPrice), buying);
    // A record without an Image leaves the picture from the previous show in place.
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture); picture && !buff->Image.empty())
        picture->setWndImage(buff->Image.c_str(), buff->frame, false);
    putText(WndAtIndex(kName), buff->Name);
    setVisible(true);
    if (auto* effects = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kEffects))) {
        effects->settotalItemCount(static_cast<unsigned>(buff->buffs.size()));
        effects->updateScrollWnd(true, 0);
    }
    // The popup may be shown again while still ticking for another buff. Stopping first avoids a
    // second schedule and ends the tick when the new buff has no countdown.
    stopTick();
    if (showTimeLeft()) {
        m_ticking = true;
        schedule(engine::schedule_selector(&VAZComponentsWnd::tick));
    }
    // kBackClose differs from kBuy, so EventPro treats it as a plain close and never as a
    // purchase.
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kBackClose, WND_MSG_ENDED);
}

// Looks at the first end condition only. The result tells setShow whether the text changes with
// time and needs the tick; fixed texts return false.
bool VAZComponentsWnd::showTimeLeft()
{
    CZQBaseSpriteWnd* label = WndAtIndex(kTimeLeft);
    if (!m_BuffData || m_BuffData->endConditions.empty()) {
        putText(label, "");
        return false;
    }
    const tagBUFFCELL& end = m_BuffData->endConditions.front();
    if (end.type == kEndLevel) {
        putText(label, formatChecked(text(kTextLevelEnd), kTextBuffer, "buff level end", static_cast<int>(end.value))
                           .value_or(std::string()));
        return false;
    }
    if (end.type != kEndDays && end.type != kEndTime) {
        putText(label, "");
        return false;
    }
    const UserData* player = cafereq::playerRecord();
    // A countdown makes sense only for the buff the player has running, so getLMI must equal this
    // record's nIndex. Any other buff gets the fixed text and no tick.
    if (!player || player->getLMI() != static_cast<int>(m_BuffData->nIndex)) {
        putText(label, text(kTextNotRunning));
        return false;
    }
    std::string caption = text(kTextRemain);
    std::string left = ZQBuffData::getShareGameBuffData()->fnGetEndConditionText(m_BuffData, 0, true, true);
    // For this language the two parts trade places: the line reads time left, " : ", caption.
    if (readSetting(settings_keys::kInGameLanguage) == "Language_fa")
        std::swap(caption, left);
    putText(label, caption + " : " + left);
    return true;
}

void VAZComponentsWnd::tick(float)
{
    // Covers a popup hidden by something other than close(), which would otherwise leave the tick
    // running.
    if (!isVisible() || !m_BuffData) {
        stopTick();
        return;
    }
    showTimeLeft();
}

int VAZComponentsWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kBuy && m_target && m_buy)
        // The call runs on the next action step, after this touch.
        runAction(engine::CallFuncND::create(m_target.get(), m_buy, kFromPopup));
    // Every ended event closes the popup, whatever its index. The queued buy call runs after this,
    // when m_BuffData is already cleared, so the callee must know the buff from its own state and
    // not from getBuffData().
    close();
    return 1;
}
