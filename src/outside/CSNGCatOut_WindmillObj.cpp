/*
 * Gives the windmill a turning wing and, on request, hangs a countdown tooltip on a host node.
 * Create builds the wing once, and placeWing sets its side from the record's mirror both then and
 * after a mirror change. fnLandMarkBuffTimeInit builds the tooltip and schedules Update, which
 * stops the timer once the buff is over and otherwise has fnLandMarkBuffTimeTick rewrite the time.
 * On a friend's map neither the tooltip nor the base's touch handling runs.
 */
#include "outside/CSNGCatOut_WindmillObj.h"

#include <algorithm>

#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/PersianNumber.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "ui/Updata_User_Info.h"

namespace {

constexpr const char* kWingScript = "eff_ex_windmill.spr";
constexpr const char* kTooltipScript = "tooltip_windmill_a.spr";
constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
constexpr float kWingOffsetX = 45;
constexpr float kWingY = 90;
constexpr int kTooltipZ = 9999;
constexpr float kLabelSize = 22;
// Room the labels leave free inside the tooltip.
constexpr float kLabelMargin = 20;
constexpr int kTitleText = 10642;
constexpr int kBuffText = 50;
constexpr std::size_t kTimeCapacity = 128;

bool persian() { return CZQLocalizaion::getCurrentLanguageName() == "Language_fa"; }
bool chinese() { return CZQLocalizaion::getCurrentLanguageName() == "Language_zh"; }

// Chinese text passes unchanged; text in other languages goes through the digit conversion, which
// is told the current language.
std::string shownText(const std::string& text)
{
    return chinese() ? text : fnPersianNumberChange(text, CZQLocalizaion::getCurrentLanguageName());
}

// An empty label has no width: it keeps its full size rather than dividing by zero.
void fitInto(engine::LabelTTF* label, float room)
{
    // Labels are only ever shrunk: width 300 in a room of 240 gives 0.8, while width 100 stays at
    // 1.
    const float width = label->getContentSize().width;
    label->setScale(width > 0 ? std::min(1.0f, room / width) : 1.0f);
}

engine::LabelTTF* makeLabel(const std::string& text, engine::Color3B colour, engine::Point at)
{
    engine::LabelTTF* label = engine::LabelTTF::create(shownText(text), chinese() ? std::string() : kFont, kLabelSize);
    if (!label)
        return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(colour);
    label->setPosition(at);
    return label;
}

// The remaining time by its largest unit: days and hours, hours and minutes, minutes and seconds,
// or seconds alone; Persian texts take the two numbers the other way round.
std::string remainingText(int seconds)
{
    const int t = std::max(seconds, 0);
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds; the days branch then shows
    // 1 and 2 and drops the rest. A negative time counts as 0 and reads as zero seconds.
    const int days = t / 86400;
    const int hours = (t - days * 86400) / 3600;
    const int minutes = (t - days * 86400 - hours * 3600) / 60;
    const int secs = t % 60;
    // The defaults are the seconds-only case, whose text takes one number where the other three
    // take two; that is why id 6 is formatted apart below.
    int id = 6, big = 0, small = secs;
    if (days > 0)
        id = 3, big = days, small = hours;
    else if (hours > 0)
        id = 4, big = hours, small = minutes;
    else if (minutes > 0)
        id = 5, big = minutes, small = secs;
    const std::string fmt = text(id);
    if (id == 6)
        return formatChecked(fmt, kTimeCapacity, "landmark buff time", secs).value_or("");
    if (persian())
        std::swap(big, small);
    return formatChecked(fmt, kTimeCapacity, "landmark buff time", big, small).value_or("");
}

} // namespace

CSNGCatOut_WindmillObj::CSNGCatOut_WindmillObj() = default;

CSNGCatOut_WindmillObj::~CSNGCatOut_WindmillObj()
{
    unschedule(engine::schedule_selector(&CSNGCatOut_WindmillObj::Update));
}

void CSNGCatOut_WindmillObj::Create()
{
    // A second call keeps the existing wing. If the script fails to load, m_wing stays null and
    // the other wing methods do nothing.
    if (m_wing)
        return;
    CZQBaseSprite* wing = CZQBaseSprite::create(kWingScript);
    if (!wing)
        return;
    m_wing = wing;
    wing->setAnchorPoint({0.5f, 0});
    // The child count as z-order puts the wing above children added earlier with lower orders.
    addChild(wing, static_cast<int>(getChildrenCount()), 0);
    wing->setAniScale(wing->getScale());
    // A mirrored windmill is built flipped: its wing goes to the mirrored side at once.
    placeWing();
    wing->setVisible(true);
    wing->StartAnimation();
}

void CSNGCatOut_WindmillObj::placeWing()
{
    if (!m_wing)
        return;
    const bool flip = m_info && m_info->getMirror() != 0;
    const float half = getContentSize().width / 2;
    // With a building 200 wide the wing stands at x 145, or at 55 when mirrored: the same 45 from
    // the middle on either side.
    m_wing->setPosition({flip ? half - kWingOffsetX : half + kWingOffsetX, kWingY});
    m_wing->setFlipX(flip);
}

void CSNGCatOut_WindmillObj::setMirrorEffrct(int m)
{
    // placeWing reads the mirror from the record and not from m, so it runs after the base has
    // handled the change.
    CSNGCatOutObj::setMirrorEffrct(m);
    placeWing();
}

void CSNGCatOut_WindmillObj::fnMomentStopAction(bool run)
{
    if (!m_wing)
        return;
    if (run)
        m_wing->StartAnimation();
    else
        m_wing->StopAnimation();
}

int CSNGCatOut_WindmillObj::IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point)
{
    // The touch counts as handled on both maps; a friend's windmill just does not react.
    if (!onFriendMap())
        CSNGCatOutObj::IsTouchedEvent(view, point);
    return 1;
}

void CSNGCatOut_WindmillObj::fnLandMarkBuffTimeInit(engine::Node* host)
{
    // An existing tooltip ends the call early, so repeated calls neither stack tooltips nor
    // schedule the timer again.
    if (m_tooltip || !host || onFriendMap())
        return;
    CZQBaseSprite* tooltip = CZQBaseSprite::create(kTooltipScript);
    if (!tooltip)
        return;
    m_tooltip = tooltip;
    const engine::Size room = host->getContentSize();
    // Centred on the host's top edge.
    tooltip->setPosition({room.width / 2, room.height});
    host->addChild(tooltip, kTooltipZ);
    const engine::Size size = tooltip->getContentSize();
    if (!m_titleLabel) {
        if (engine::LabelTTF* title = makeLabel(text(kTitleText), {60, 100, 10}, {size.width / 2, size.height - 16})) {
            // The title is fitted once because its text stays the same; the time label is fitted
            // again at each tick.
            fitInto(title, size.width - kLabelMargin);
            m_titleLabel = title;
            tooltip->addChild(title);
        }
    }
    if (!m_timeText) {
        // Created empty: the first tick after loading fills it in.
        if (engine::LabelTTF* time = makeLabel("", {80, 30, 30}, {size.width / 2, 36})) {
            m_timeText = time;
            tooltip->addChild(time);
        }
    }
    schedule(engine::schedule_selector(&CSNGCatOut_WindmillObj::Update), 1.0f);
    m_buffTimer = true;
}

void CSNGCatOut_WindmillObj::Update(float)
{
    // Until loading has ended a tick does nothing, so the countdown is not stopped on data that is
    // still arriving.
    if (!Updata_User_Info::loadingEnded())
        return;
    auto& events = eventsApi().CZQMonthEventAdmin;
    const bool stillBuffObject =
        m_info && events.fnLandMarkBuffObjectCheck(m_info->getObjType(), m_info->getObjSubType(), m_info->getObjSpriteFrame());
    // A missing record also counts as no longer being the buff object, since stillBuffObject is
    // then false.
    if (!getParent() || !stillBuffObject || events.fnLandBuffTimer() <= 0) {
        fnLandMarkBuffTimeDestroy();
        return;
    }
    fnLandMarkBuffTimeTick();
}

void CSNGCatOut_WindmillObj::fnLandMarkBuffTimeTick()
{
    if (onFriendMap() || !m_timeText)
        return;
    const std::string time = remainingText(eventsApi().CZQMonthEventAdmin.fnLandBuffTimer());
    const std::string buff = text(kBuffText);
    // Persian puts the time before the buff word, other languages after it.
    m_timeText->setString(shownText(persian() ? time + " " + buff : buff + " " + time));
    if (m_tooltip)
        fitInto(m_timeText.get(), m_tooltip->getContentSize().width - kLabelMargin);
}

void CSNGCatOut_WindmillObj::fnLandMarkBuffTimeDestroy()
{
    unschedule(engine::schedule_selector(&CSNGCatOut_WindmillObj::Update));
    m_buffTimer = false;
}
