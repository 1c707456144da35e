/*
 * Keeps the day's missions and the total mission, counts progress on them, and shows them in a
 * popup with a scroll list whose rows claim rewards. readDailyEvent replaces the counters from a
 * server node; refresh then redraws the controls, starts a waiting claim effect and updates the
 * HUD badge. Rows keep a list position, not a mission, and ask the window for the data, so they
 * follow a fresh read. Missions point into the loaded table, which has to stay in place while they
 * exist. fnSetShow(true) requests a read, and the remaining time counts down while the window is
 * visible.
 */
#include "quests/VAZDailyMissionWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CellConvert.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr std::size_t kTextBuffer = 256;
constexpr float kCountdownPeriod = 1.0f;
// Reward kinds the icon knows (ePACKAGE_COMPONENTS_TYPE); kind 1 pays a flat count.
constexpr int kRewardObject = 0;
constexpr int kRewardFlat = 1;
constexpr const char* kDropIcons = "drop_icon.spr";
struct DropFrame {
    int kind;
    unsigned frame;
};
// Maps a reward kind to its frame in the drop icon sprite, so kind 4 shows frame 18. A kind that
// is not listed leaves the image as it was.
constexpr DropFrame kDropFrames[] = {{1, 8}, {2, 0}, {4, 18}, {5, 19}};
// The total line shows at most this many more than the total's count.
constexpr int kTotalLineLead = 3;
// A row squashes after a claim while the total is more than this short of its target.
constexpr int kTotalNearlyDone = 2;

void setGauge(CZQBaseSpriteWnd* w, int count, int target)
{
    // dynamic_cast gives null both for a missing control and for one of another type, so a layout
    // without this gauge is simply skipped.
    if (auto* gauge = dynamic_cast<CZQProgressWnd*>(w))
        gauge->setProgress(static_cast<float>(count), static_cast<float>(target));
}

void setLabelOf(CZQBaseSpriteWnd* w, const std::string& value)
{
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(w))
        label->setString(value.c_str());
}

// Shows an image with its sprite animation running, or hides it with the animation stopped.
void glow(CZQBaseSpriteWnd* w, bool on)
{
    if (!w)
        return;
    w->setVisible(on);
    // An image without a sprite is still shown or hidden; only the animation step is left out.
    if (CZQBaseSprite* sprite = w->getWndSprite())
        on ? sprite->StartAnimation() : sprite->StopAnimation();
}

std::string progressText(int count, int target) { return engine::formatString("%d/%d", count, target); }

} // namespace

VAZDailyMissionWnd::VAZDailyMissionWnd() = default;
VAZDailyMissionWnd::~VAZDailyMissionWnd() = default;

// Null while there is no UI controller, so callers have to test the result.
VAZDailyMissionWnd* VAZDailyMissionWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZDailyMissionWnd>(WndSlot::DailyMission) : nullptr;
}

// --- the table -------------------------------------------------------------------------------

bool VAZDailyMissionWnd::fnReadDailyMissionData(const char* path)
{
    // Clearing destroys the rows that m_missions and m_total point at through data. A reload while
    // missions are held has to be followed by a new readDailyEvent, which looks the rows up again.
    m_table.clear();
    std::optional<CsvReader> csv = ReadCsvTable(path, {"nIndex"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    for (int row = 1; row < csv->getRowCount(); ++row) {
        // Each row is its own heap object, so its address stays the same while the vector grows
        // and missions can keep plain pointers to it.
        auto d = std::make_unique<DailyMissionData>();
        const auto number = [&](const char* column) { return toIntField(csv->getDataVal(row, column)); };
        d->nIndex = number("nIndex");
        d->rewardKind = number("rewardKind");
        d->rewardType = number("rewardType");
        d->rewardSubtype = number("rewardSubtype");
        d->rewardFrame = number("rewardFrame");
        d->multiplication = number("multiplication");
        d->TitleIndex = number("TitleIndex");
        d->TextIndex = number("TextIndex");
        d->DailyGuideText = number("DailyGuideText");
        d->DailyGuideTitle = number("DailyGuideTitle");
        const char* image = csv->getDataChar(row, "ImageName");
        // A null column value becomes an empty name, because a std::string must not be built from
        // a null pointer.
        d->ImageName = image ? image : "";
        m_table.push_back(std::move(d));
    }
    return true;
}

// Loads the table on the first lookup, which may come from a login answer before the window's
// layout is read. After a failed load the table is still empty, so the next lookup tries again.
// The first row with the index wins, and an unknown index gives null.
const DailyMissionData* VAZDailyMissionWnd::getDailyMissionData(int nIndex)
{
    if (m_table.empty())
        fnReadDailyMissionData(kTable);
    for (const auto& row : m_table)
        if (row->nIndex == nIndex)
            return row.get();
    return nullptr;
}

// --- the day's missions ----------------------------------------------------------------------

void VAZDailyMissionWnd::fnDailyMissionUpdate(int index, int amount)
{
    for (tagDAILYMISSIONINFO& m : m_missions)
        if (m.nIndex == index)
            m.count = std::min(m.count + amount, m.target);
    fnCompleteDailyMissionCheck();
}

// Works the answer out anew from the current missions on each call, so the badge also goes out
// once the last reward is taken.
int VAZDailyMissionWnd::fnCompleteDailyMissionCheck()
{
    // Without missions the day has nothing to claim, whatever the total says.
    const bool due = !m_missions.empty() &&
                     (std::any_of(m_missions.begin(), m_missions.end(), [](const auto& m) { return m.claimable(); }) ||
                      (m_total && m_total->claimable()));
    hudApi().CZQHudInfoLayer.fnCompleteDailyMission(due);
    return due ? 1 : 0;
}

// A null node keeps the earlier missions, total and remaining time, and only the total line is
// written again. A node replaces them all, so pointers obtained from getDailyMissionInfo before
// this call no longer hold.
void VAZDailyMissionWnd::readDailyEvent(rapidxml::xml_node<char>* node)
{
    if (node) {
        m_missions.clear();
        m_CT = attributeAs<int>(node, "CT");
        m_secondsLeft = static_cast<float>(first_attributeVal(node, "RT"));
        CZQTimer::getShareLocalizaion()->setMidNightTime(static_cast<int>(m_secondsLeft));
        // The timer is started even if the window is hidden; the first fnUpdate tick then
        // unschedules it.
        if (m_secondsLeft > 0)
            schedule(engine::schedule_selector(&VAZDailyMissionWnd::fnUpdate), kCountdownPeriod);
        for (int i = 1; i <= kMissions; ++i) {
            // Builds the numbered attribute names: for i = 2 the mission is read from M2, RC2, C2
            // and R2. The total below uses TM, TRC, TC and TR without a number.
            const auto attr = [&](const char* name) {
                const std::string key = name + std::to_string(i);
                return attributeAs<int>(node, key.c_str());
            };
            tagDAILYMISSIONINFO m;
            m.nIndex = attr("M");
            m.target = attr("RC");
            m.count = attr("C");
            m.rewarded = attr("R") != 0;
            // Null when the table has no such row. The mission is still stored, so list positions
            // keep matching the mission numbers sent with a claim.
            m.data = getDailyMissionData(m.nIndex);
            m_missions.push_back(m);
        }
        tagDAILYMISSIONINFO total;
        total.nIndex = attributeAs<int>(node, "TM");
        total.target = attributeAs<int>(node, "TRC");
        total.count = attributeAs<int>(node, "TC");
        total.rewarded = attributeAs<int>(node, "TR") != 0;
        total.data = getDailyMissionData(total.nIndex);
        m_total = total;
    }
    if (m_total) {
        // With target 10, a count of 4 shows 7 and 10, while a count of 8 shows 10 and 10 because
        // the lead is capped at the target. If the formatting yields no value, the label is
        // emptied.
        const std::string line = formatChecked(text(kTextTotalLine), kTextBuffer, "daily total line",
                                               std::min(m_total->count + kTotalLineLead, m_total->target),
                                               m_total->target)
                                     .value_or(std::string());
        setLabelOf(WndAtIndex(kTotalLine), line);
    }
}

// The pointer leads into m_missions and lasts only until the next read replaces the list.
// Positions outside the list give null, which covers a row whose m_position is still -1.
const tagDAILYMISSIONINFO* VAZDailyMissionWnd::getDailyMissionInfo(int position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < m_missions.size()
               ? &m_missions[static_cast<std::size_t>(position)]
               : nullptr;
}

void VAZDailyMissionWnd::clearPendingClaim()
{
    // Dropping this reference ends the window's hold on the row that made the claim.
    m_claimTarget.reset();
    m_claimSelector = nullptr;
    m_claimFlags = 0;
}

// Runs after a read, whether or not it found a node. The list, the total's controls and the claim
// callback need a visible window; the taken mark and the HUD badge are updated in any case, so a
// login read reaches the badge while the window is closed.
void VAZDailyMissionWnd::refresh()
{
    glow(WndAtIndex(kTotalTaken), m_total && m_total->count >= m_total->target && m_total->rewarded);
    if (isVisible()) {
        if (m_list) {
            if (m_list->gettotalItemCount() > 0)
                m_list->deleteAll();
            m_list->settotalItemCount(static_cast<unsigned>(m_missions.size()));
            m_list->updateScrollWnd(true, 0);
        }
        fnTotalMissionUIsetting();
        // A claim stored with flag bit 0 but no selector has nothing to run and is just cleared.
        if (m_claimTarget && (m_claimSelector || (m_claimFlags & 1))) {
            // The callback is started only after the new counters are stored and drawn, so
            // fnEffect decides on the refreshed total. The action is created before
            // clearPendingClaim resets the target and selector it needs.
            if (m_claimSelector)
                runAction(engine::CallFunc::create(m_claimTarget.get(), m_claimSelector));
            clearPendingClaim();
        }
    }
    fnCompleteDailyMissionCheck();
}

void VAZDailyMissionWnd::fnTotalMissionUIsetting()
{
    if (!m_total)
        return;
    setGauge(WndAtIndex(kTotalGauge), m_total->count, m_total->target);
    setLabelOf(WndAtIndex(kTotalProgress), progressText(m_total->count, m_total->target));
    // Actions still running on the highlight are stopped before its state is set from the new
    // counters.
    CZQBaseSpriteWnd* highlight = WndAtIndex(kTotalGlow);
    if (highlight)
        highlight->stopAllActions();
    glow(highlight, m_total->claimable());
    fnRewardUISetting(*m_total, WndAtIndex(kTotalIcon), WndAtIndex(kTotalReward));
}

// Serves both the rows and the total. A mission without a table row leaves the icon and the label
// untouched.
void VAZDailyMissionWnd::fnRewardUISetting(const tagDAILYMISSIONINFO& mission, CZQBaseSpriteWnd* image,
                                           CZQBaseSpriteWnd* label)
{
    const DailyMissionData* row = mission.data;
    if (!row)
        return;
    if (image) {
        if (row->rewardKind == kRewardObject) {
            CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
            CZQObjectInfo* infos = CZQObjectInfo::_sm_SharedGameObjInfo;
            const ObjData* object =
                objects ? objects->FindObjData(row->rewardType, row->rewardSubtype, row->rewardFrame) : nullptr;
            // The name stays empty when the object or the info store is missing, so the test below
            // also protects the use of object inside it.
            const std::string file = object && infos ? infos->getFilename(object->getType(), object->getSubtype()) : "";
            if (!file.empty())
                image->setWndImage(file.c_str(), static_cast<unsigned>(object->getSpriteframe()), true);
        } else {
            for (const DropFrame& d : kDropFrames)
                if (d.kind == row->rewardKind)
                    image->setWndImage(kDropIcons, d.frame, true);
        }
    }
    // Kind 1 shows the multiplication as it stands, other kinds scale it by the target. A
    // multiplication of 2 with target 5 gives x10, but x2 for kind 1.
    const int count = row->rewardKind == kRewardFlat ? row->multiplication : row->multiplication * mission.target;
    setLabelOf(label, engine::formatString("x%d", count));
}

// Shows at most two units: 3725 seconds gives 1 hour and 2 minutes, 125 seconds gives 2 minutes
// and 5 seconds, and 42 seconds gives 42 alone. The remainder is cut off, not rounded. For Farsi
// the two numbers trade places; both are ints, so the same text fits either order.
std::string VAZDailyMissionWnd::countdownText(float seconds, bool farsi)
{
    const int total = static_cast<int>(seconds);
    const int h = static_cast<int>(seconds / 3600);
    const int m = (total % 3600) / 60;
    const int s = total % 60;
    std::optional<std::string> shown;
    if (h > 0)
        shown = farsi ? formatChecked(text(kTextHoursMinutes), kTextBuffer, "daily countdown", m, h)
                      : formatChecked(text(kTextHoursMinutes), kTextBuffer, "daily countdown", h, m);
    else if (m > 0)
        shown = farsi ? formatChecked(text(kTextMinutesSeconds), kTextBuffer, "daily countdown", s, m)
                      : formatChecked(text(kTextMinutesSeconds), kTextBuffer, "daily countdown", m, s);
    else
        shown = formatChecked(text(kTextSeconds), kTextBuffer, "daily countdown", s);
    return shown.value_or(std::string());
}

void VAZDailyMissionWnd::fnUpdate(float dt)
{
    // A hidden window stops its own timer here. The remaining time then stands still until a read
    // sets it again, which the next opening requests.
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&VAZDailyMissionWnd::fnUpdate));
        return;
    }
    CZQBaseSpriteWnd* label = WndAtIndex(kCountdown);
    if (m_secondsLeft <= 0) {
        if (label)
            label->setVisible(false);
        return;
    }
    m_secondsLeft -= dt;
    if (m_secondsLeft < 0) {
        // The day ran out while the window was open. Closing it also unschedules this timer, so
        // the message appears once.
        fnSetShow(false);
        m_CT = 0;
        CZQWndControler::messageBox(kTextDayOverTitle, kTextDayOverBody);
        return;
    }
    if (label)
        label->setVisible(true);
    setLabelOf(label, countdownText(m_secondsLeft, appApi().CZQGameLayer.getLanguage() == "Language_fa"));
}

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZDailyMissionWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? static_cast<CZQBaseSpriteWnd*>(new VAZDailyMissionItemWnd())
                                              : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    if (kind == WND_KIND_SCROLL_OPT) {
        CZQBaseSpriteWnd* w = makeControl(kind);
        // Keeps the list for refresh and fnSetShow. The cast leaves m_list null if the control is
        // of another type, and both test for that.
        if (index == kList)
            m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_PROGRESS});
}

bool VAZDailyMissionWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call goes straight to the node and bypasses any override of setVisible further
    // down the class chain.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // Skipped when an earlier lookup has loaded the table, since a reload would free rows that the
    // missions already point at.
    if (m_table.empty())
        fnReadDailyMissionData(kTable);
    return true;
}

// --- opening ---------------------------------------------------------------------------------

void VAZDailyMissionWnd::fnSetShow(bool show)
{
    if (!show) {
        setVisible(false);
        // The list and the highlight exist only once the layout has been read, so closing before
        // that must cope with null for both.
        if (m_list)
            for (CZQBaseSpriteWnd* slot : m_list->getSlots())
                if (auto* row = dynamic_cast<VAZDailyMissionItemWnd*>(slot))
                    row->fnItemInit();
        if (CZQBaseSpriteWnd* highlight = WndAtIndex(kTotalGlow))
            highlight->stopAllActions();
        unschedule(engine::schedule_selector(&VAZDailyMissionWnd::fnUpdate));
        return;
    }
    // A claim still waiting from an earlier opening is dropped, or its effect would play on the
    // first refresh of this one.
    clearPendingClaim();
    // The first show reads the layout; the controls exist only after that.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    setVisible(true);
    // The taken mark stays hidden until the answer arrives and refresh decides on it from the new
    // total.
    setShown(kTotalTaken, false);
    // Requested once the window is visible, because refresh fills the list and the total's
    // controls only then.
    get_cafe_daily_evnet(false);
    writeSetting(settings_keys::kDailyMission, true);
    appApi().CZQGameLayer.setDailyMissionUpdate(true);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// --- touches ---------------------------------------------------------------------------------

int VAZDailyMissionWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnSetShow(false); break;
    case kTotalClaim:
        // The null target, null selector and zero flags together are what mark this as a claim of
        // the total mission.
        if (m_total && m_total->claimable())
            reward_cafe_daily_event(nullptr, m_total->nIndex, nullptr, 0);
        break;
    case kHelp:
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->showWndController_HelpWnd(true, getUILoadingFileName().c_str());
        break;
    default: break;
    }
    return 1;
}

// Appends text such as " mission m7=2/5 m9=3/3,taken total=1/10 left=3599", with the seconds cut
// to a whole number.
void VAZDailyMissionWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " mission";
    for (const tagDAILYMISSIONINFO& m : m_missions)
        out += " m" + std::to_string(m.nIndex) + "=" + progressText(m.count, m.target) + (m.rewarded ? ",taken" : "");
    if (m_total)
        out += " total=" + progressText(m_total->count, m_total->target) + (m_total->rewarded ? ",taken" : "");
    out += " left=" + std::to_string(static_cast<int>(m_secondsLeft));
}

void VAZDailyMissionWnd::fnMarkEffect(CZQBaseSpriteWnd* image)
{
    if (!image)
        return;
    image->setVisible(true);
    // Re-anchored at its centre, keeping its place on screen.
    const engine::Size size = image->getContentSize();
    const engine::Point anchor = image->getAnchorPoint();
    // Moving the anchor alone would shift the image, so the position makes up for it: with width
    // 100, scale 1 and anchor x 0, x grows by 50. On a repeated call the anchor is already 0.5 and
    // the correction is zero, so the image does not drift.
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(image->getPositionX() + size.width * (0.5f - anchor.x) * image->getScaleX(),
                       image->getPositionY() + size.height * (0.5f - anchor.y) * image->getScaleY());
    // An earlier stamp is stopped first, or two scale sequences would work against each other.
    image->stopAllActions();
    image->setScale(2.0f);
    using namespace engine;
    image->runAction(Sequence::create(ScaleTo::create(0.15f, 0.8f), ScaleTo::create(0.05f, 1.05f),
                                      ScaleTo::create(0.25f, 1.0f)));
}

// --- a mission row ---------------------------------------------------------------------------

namespace {

// Prefers the window the row sits in and falls back to the shared one when the row's topmost
// parent is something else. The result can still be null.
VAZDailyMissionWnd* windowOf(CZQBaseSpriteWnd* row)
{
    if (auto* w = dynamic_cast<VAZDailyMissionWnd*>(row->getMostParentWnd()))
        return w;
    return VAZDailyMissionWnd::shared();
}

} // namespace

CZQBaseSpriteWnd* VAZDailyMissionItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_PROGRESS});
}

void VAZDailyMissionItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    // Stored before the early return below, so touches look up the mission at this position even
    // if there was nothing to draw.
    m_position = index;
    VAZDailyMissionWnd* window = windowOf(this);
    const tagDAILYMISSIONINFO* m = window ? window->getDailyMissionInfo(index) : nullptr;
    if (!m || !m->data)
        return;
    // A row filled again in the middle of a squash gets its own anchor, position and scale back
    // first.
    if (m_saved)
        fnPosinit();
    setGauge(WndAtIndex(kGauge), m->count, m->target);
    setLabelOf(WndAtIndex(kProgress), progressText(m->count, m->target));
    glow(WndAtIndex(kGlow), m->claimable());
    setShown(kTaken, m->rewarded);
    if (CZQBaseSpriteWnd* guide = WndAtIndex(kGuide))
        if (CZQBaseSprite* sprite = guide->getWndSprite())
            sprite->StartAnimation();
    VAZDailyMissionWnd::fnRewardUISetting(*m, WndAtIndex(kIcon), WndAtIndex(kReward));
    setLabelOf(WndAtIndex(kName), text(m->data->TitleIndex));
    // The description takes the target as its one number; if the formatting yields no value, the
    // label is left empty.
    setLabelOf(WndAtIndex(kText), formatChecked(text(m->data->TextIndex), kTextBuffer, "daily mission text", m->target)
                                      .value_or(std::string()));
}

int VAZDailyMissionItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    VAZDailyMissionWnd* window = windowOf(this);
    const tagDAILYMISSIONINFO* m = window ? window->getDailyMissionInfo(m_position) : nullptr;
    if (!m || !m->data)
        return 1;
    // This comes before the button test, so a touch on the guide button of a claimable mission
    // claims it too. The row passes itself and fnEffect, which the window keeps until the fresh
    // missions arrive.
    if (m->claimable()) {
        window->reward_cafe_daily_event(this, m->data->nIndex,
                                        engine::callfunc_selector(&VAZDailyMissionItemWnd::fnEffect), 0);
        return 1;
    }
    // Reached only for a mission that cannot be claimed; once its reward is taken the guide no
    // longer opens.
    if (event.index == kGuide && !m->rewarded) {
        questsApi().CSNGDaily_GuideWnd.setShow_DailyGuide(true, m->nIndex, m->data->DailyGuideTitle,
                                                          m->data->DailyGuideText, m->data->ImageName);
        window->fnSetShow(false);
    }
    return 1;
}

void VAZDailyMissionItemWnd::fnEffect()
{
    VAZDailyMissionWnd* window = windowOf(this);
    // The conditional yields a copy of the total, and the reference extends that copy's life to
    // the end of the function. Without a window it is empty and the taken mark is stamped.
    const auto& total = window ? window->getTotalDailyMission() : std::optional<tagDAILYMISSIONINFO>{};
    // With a total target of 10, a count of 7 squashes the row, while 8 or more stamps the taken
    // mark instead.
    if (total && total->count < total->target - kTotalNearlyDone) {
        // Saved only once, so an effect that starts during another does not take the centred
        // anchor and shifted position for the row's own.
        if (!m_saved) {
            m_savedAnchor = getAnchorPoint();
            m_savedPosition = getPosition();
            m_saved = true;
        }
        const engine::Size size = getContentSize();
        setAnchorPoint({0.5f, 0.5f});
        // Computed from the saved values, so a second effect does not add the shift again. A row
        // 300 wide with anchor x 0 moves right by 150 and squashes about its centre.
        setPosition(m_savedPosition.x + size.width * (0.5f - m_savedAnchor.x),
                    m_savedPosition.y + size.height * (0.5f - m_savedAnchor.y));
        using namespace engine;
        // Five vertical squashes lasting 1.25 seconds in all, the last one slower. The closing
        // callback restores the saved placement, so it has to stay at the end.
        runAction(Sequence::createWithList(
            {ScaleTo::create(0.1f, 1.0f, 0.05f), ScaleTo::create(0.05f, 1.0f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.05f),
             ScaleTo::create(0.05f, 1.0f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.05f), ScaleTo::create(0.05f, 1.0f, 1.0f),
             ScaleTo::create(0.1f, 1.0f, 0.05f), ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.2f, 1.0f, 0.05f),
             ScaleTo::create(0.4f, 1.0f, 1.0f),
             CallFunc::create(this, callfunc_selector(&VAZDailyMissionItemWnd::fnPosinit))}));
    } else {
        VAZDailyMissionWnd::fnMarkEffect(WndAtIndex(kTaken));
    }
    fnItemInit();
}

// Does nothing unless a placement was saved, so it can be called from both setItemWnd and the end
// of the squash. Resetting the scale undoes a squash that was cut short.
void VAZDailyMissionItemWnd::fnPosinit()
{
    if (!m_saved)
        return;
    setAnchorPoint(m_savedAnchor);
    setPosition(m_savedPosition);
    setScale(1.0f);
    m_saved = false;
}

void VAZDailyMissionItemWnd::fnItemInit()
{
    if (CZQBaseSpriteWnd* highlight = WndAtIndex(kGlow)) {
        // Node actions and the sprite's frame animation are separate: this stops the first, and
        // glow stops the second.
        highlight->stopAllActions();
        glow(highlight, false);
    }
}
