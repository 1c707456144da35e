/*
 * Plays the mascot scene as a chain of sprite steps a, b, c and d, and loads the gift table.
 * ReadScriptInfo creates the sprites hidden; setshow_AttendanceWnd(true) shows a and schedules
 * tick, which adds frame times to m_elapsed and changes step when that clock passes the running
 * step's length. Only the change from b to c is not timed: the first accepted touch in EventPro
 * makes it, restarts the clock and sets m_reacting. After d, startExit fades the scene and calls
 * setshow_AttendanceWnd(false), which opens the gift page. The visible mascot sprite is what tells
 * tick which step runs.
 */
#include "quests/CSNGAttendanceWnd.h"

#include "data/CZQBaseSprite.h"
#include "data/CWellRandom.h"
#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Log.h"
#include "hud/HudApi.h"
#include "net/CZQOrvaneLog.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// A sprite's file and its draw order among the window's children. The rows are indexed by the
// Sprite enum, so a new sprite needs its row at the same position as its enumerator.
struct SpriteRow {
    const char* file;
    int z;
};
// In the order of CSNGAttendanceWnd::Sprite.
constexpr SpriteRow kSpriteRows[] = {
    {"attendancea.spr", 100}, {"attendanceb.spr", 101}, {"attendancec.spr", 102}, {"attendanced.spr", 103},
    {"intro_touch_a.spr", 109}, {"twinkle_a.spr", 106}, {"light_ring_orange_a.spr", 107}, {"gather_eff.spr", 108},
};
constexpr float kMascotX = 600;
constexpr engine::Point kTouchHintAt{730, 80};
constexpr engine::Point kSparkleAt{680, 120};
// Equal to the first twinkle's order: above the mascots (100 to 103) and below the ring (107).
constexpr int kTouchTwinkleZ = 106;
// The map point the scene looks at, and the zoom it looks with.
constexpr float kSceneZoom = 0.6f;
constexpr engine::Point kScenePoint{1000, 4500};
// The mascot waits this long at most counting; the second twinkle shows before it.
constexpr float kWaitSeconds = 5.0f;
// The step ends this much before its animation does, so that the next one follows without a gap.
constexpr float kStepLead = 0.1f;
// The reaction plays mascot c three times.
constexpr float kReactionCycles = 3;
// A frame longer than this (a stall, a paused app) does not move mascot a on.
constexpr float kLongFrame = 1.0f;
constexpr float kRingFadeIn = 0.3f;
// Half a pulse: 0.4 seconds down to kRingSmall and 0.4 back to full size.
constexpr float kRingPulse = 0.4f;
constexpr float kRingSmall = 0.8f;
constexpr float kExitSeconds = 0.5f;
constexpr float kExitX = 800;
// Twice kExitSeconds, so mascot d is gone half a second before the gift page opens.
constexpr float kBackdropFade = 1.0f;
constexpr const char* kDogSound = "Data/Sound/yarro_win_PSE_dog0%d.mp3";

// A sprite that could not be created stays null in m_sprites, so this helper and the three below
// accept null.
void showAndStart(CZQBaseSprite* s)
{
    if (!s)
        return;
    s->setVisible(true);
    s->StartAnimation();
}

void hide(CZQBaseSprite* s)
{
    if (s)
        s->setVisible(false);
}

bool shown(const CZQBaseSprite* s) { return s && s->isVisible(); }

// The length of one run of the animation in seconds, which tick compares with m_elapsed; 0 without
// a sprite.
float timeOf(const CZQBaseSprite* s) { return s ? s->getAniFrameTotalTime() : 0.0f; }

} // namespace

CSNGAttendanceWnd::CSNGAttendanceWnd() = default;
CSNGAttendanceWnd::~CSNGAttendanceWnd() = default;

CSNGAttendanceWnd* CSNGAttendanceWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAttendanceWnd>(WndSlot::AttendanceWnd) : nullptr;
}

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGAttendanceWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_BUTTON});
}

bool CSNGAttendanceWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Calls the Node version by name, so no setVisible override runs while the window is still
    // being built.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    createSprites();
    // The result is dropped on purpose of the flow: a missing gift table leaves m_gifts empty but
    // the layout still counts as read.
    CSVRead_DailyGift(kGiftTable);
    return true;
}

void CSNGAttendanceWnd::createSprites()
{
    for (int i = 0; i < kSprites; ++i) {
        // A slot already filled is kept, so a second call adds no duplicate children.
        if (m_sprites[i])
            continue;
        CZQBaseSprite* s = CZQBaseSprite::create(kSpriteRows[i].file);
        if (!s)
            continue;
        s->setVisible(false);
        addChild(s, kSpriteRows[i].z);
        m_sprites[i] = s;
    }
    // Only x is set; startExit later slides mascot d sideways from here and keeps its y.
    for (Sprite m : {kMascotA, kMascotB, kMascotC, kMascotD})
        if (m_sprites[m])
            m_sprites[m]->setPositionX(kMascotX);
    if (CZQBaseSprite* hint = m_sprites[kTouchHint]) {
        hint->setAnchorPoint({0.5f, 0.5f});
        hint->setPosition(kTouchHintAt);
    }
    if (CZQBaseSprite* twinkle = m_sprites[kTwinkle]) {
        twinkle->setPosition(kSparkleAt);
        twinkle->setAniScale(1.0f);
    }
    for (Sprite centred : {kLightRing, kGather})
        if (CZQBaseSprite* s = m_sprites[centred]) {
            s->setAnchorPoint({0.5f, 0.5f});
            s->setPosition(kSparkleAt);
        }
}

bool CSNGAttendanceWnd::CSVRead_DailyGift(const char* path)
{
    // Cleared before the read, so a failed read leaves an empty list and not the rows of an
    // earlier one.
    m_gifts.clear();
    std::optional<CsvReader> csv = ReadCsvTable(path, {"GiftKind", "GiftDaytIndex"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    for (int row = 1; row < csv->getRowCount(); ++row) {
        DAILYGIFEINFO g;
        g.GiftKind = toUnsignedField<uint8_t>(csv->getDataVal(row, "GiftKind"));
        g.GiftDaytIndex = toUnsignedField<uint8_t>(csv->getDataVal(row, "GiftDaytIndex"));
        g.GiftType = toUnsignedField<uint32_t>(csv->getDataVal(row, "GiftType"));
        g.Amount = toUnsignedField<uint32_t>(csv->getDataVal(row, "Amount"));
        g.Type = toUnsignedField<uint16_t>(csv->getDataVal(row, "Type"));
        g.SubType = toUnsignedField<uint16_t>(csv->getDataVal(row, "SubType"));
        g.Frame = toUnsignedField<uint8_t>(csv->getDataVal(row, "Frame"));
        m_gifts.push_back(g);
    }
    return true;
}

// --- the scene -------------------------------------------------------------------------------

void CSNGAttendanceWnd::setshow_AttendanceWnd(bool show)
{
    if (!show) {
        // The exit's callback ends up here. The clock stops first, then the gift page opens before
        // this window hides.
        unschedule(engine::schedule_selector(&CSNGAttendanceWnd::tick));
        questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, false, false);
        setVisible(false);
        return;
    }
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
        // The zoom must be set before the conversion below, because the world position of a map
        // point depends on the layer's scale.
        view->setScale(kSceneZoom);
        const engine::Point at = view->convertToWorldSpace(kScenePoint);
        const engine::Size win = engine::Director::instance().getWinSize();
        // Moves the map by the distance from the point to the window's centre. In a 1000 by 600
        // window with the point at (700, 200), the shift is (-200, 100).
        view->MoveMap(0, engine::Point{win.width / 2 - at.x, win.height / 2 - at.y});
    }
    hudApi().CZQHudInfoLayer.setVisible(false);
    // The clock and both flags are reset before tick is scheduled, so its first call starts at
    // step a with no touch taken.
    m_elapsed = 0;
    m_touched = false;
    m_reacting = false;
    showAndStart(m_sprites[kMascotA]);
    schedule(engine::schedule_selector(&CSNGAttendanceWnd::tick));
    setVisible(true);
    // The dimmed backdrop goes back beneath the scene, whose touches are the mascot's.
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->isMessageType_Visible();
}

void CSNGAttendanceWnd::tick(float dt)
{
    // If something else hid the window, the scene just stops: the gift page is not opened on this
    // path.
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGAttendanceWnd::tick));
        setVisible(false);
        return;
    }
    CZQBaseSprite* a = m_sprites[kMascotA];
    CZQBaseSprite* b = m_sprites[kMascotB];
    CZQBaseSprite* c = m_sprites[kMascotC];
    CZQBaseSprite* d = m_sprites[kMascotD];
    // Made once, while b waits: after half the first twinkle's length and before kWaitSeconds.
    // With a twinkle of 1.2 seconds it appears once m_elapsed is over 0.6. EventPro takes no touch
    // until this sprite is visible.
    if (!m_touchTwinkle && shown(b) && 0.5f * timeOf(m_sprites[kTwinkle]) < m_elapsed && m_elapsed < kWaitSeconds) {
        if ((m_touchTwinkle = CZQBaseSprite::create(kSpriteRows[kTwinkle].file))) {
            m_touchTwinkle->setAnchorPoint({0.5f, 0.5f});
            m_touchTwinkle->setPosition(kSparkleAt);
            m_touchTwinkle->setAniScale(1.0f);
            addChild(m_touchTwinkle, kTouchTwinkleZ);
            m_touchTwinkle->StartAnimation();
        }
    }
    // With an animation of 2 seconds, a gives way to b once m_elapsed is over 1.9.
    if (shown(a) && m_elapsed > timeOf(a) - kStepLead) {
        hide(a);
        showAndStart(b);
        showAndStart(m_sprites[kTouchHint]);
        if (CZQBaseSprite* ring = m_sprites[kLightRing]) {
            using namespace engine;
            ring->setVisible(true);
            // Starts transparent so that the fade-in has something to raise; the pulse waits for
            // the same kRingFadeIn.
            ring->setOpacity(0);
            ring->runAction(FadeIn::create(kRingFadeIn));
            // A forever action heads its own chain: the pulse starts once the fade is done.
            ring->runAction(Sequence::create(DelayTime::create(kRingFadeIn), CallFunc::create([ring] {
                                                 using namespace engine;
                                                 ring->runAction(RepeatForever::create(Sequence::create(
                                                     ScaleTo::create(kRingPulse, kRingSmall), ScaleTo::create(kRingPulse, 1.0f))));
                                             })));
        }
        showAndStart(m_sprites[kTwinkle]);
        // From here the clock measures b's wait, which the twinkle check above reads on the next
        // frame.
        m_elapsed = 0;
    } else if (shown(a) && m_elapsed < timeOf(a) && dt < kLongFrame) {
        m_elapsed += dt;
    }
    if (shown(b) && m_elapsed < kWaitSeconds)
        m_elapsed += dt;
    // Until EventPro takes a touch the scene stays on b, however long that lasts; the steps below
    // belong to the reaction.
    if (!m_reacting)
        return;
    // If c lasts 1 second, it ends once m_elapsed is over 2.9, just short of its third run's end.
    if (shown(c) && m_elapsed > kReactionCycles * timeOf(c) - kStepLead) {
        hide(c);
        if (d) {
            d->setVisible(true);
            d->StartAnimation();
            using namespace engine;
            // After one run the animation is stopped on its last frame, so d holds its final pose
            // while it slides out. The index is frames - 1, hence the check for an empty list.
            d->runAction(Sequence::create(DelayTime::create(timeOf(d)), CallFunc::create([d] {
                                              d->StopAnimation();
                                              const std::size_t frames = d->getAniFrames().size();
                                              if (frames > 0)
                                                  d->ChangeFrame(static_cast<unsigned>(frames - 1));
                                          })));
        }
        m_elapsed = 0;
    } else if (shown(c)) {
        m_elapsed += dt;
    }
    if (shown(d) && m_elapsed > timeOf(d)) {
        // Unscheduled before the exit starts; otherwise the next frames would find d still visible
        // and could start the exit again.
        unschedule(engine::schedule_selector(&CSNGAttendanceWnd::tick));
        m_elapsed = 0;
        startExit();
    } else if (shown(d)) {
        m_elapsed += dt;
    }
}

// Two fades run side by side, d's and the backdrop's, and the longer one closes the scene. Without
// a backdrop the window itself waits the same time, so the gift page still opens.
void CSNGAttendanceWnd::startExit()
{
    using namespace engine;
    if (CZQBaseSprite* d = m_sprites[kMascotD])
        d->runAction(Spawn::create(MoveTo::create(kExitSeconds, Point{kExitX, d->getPositionY()}), FadeOut::create(kExitSeconds)));
    // The scene closes once its backdrop has faded.
    CZQBaseSpriteWnd* backdrop = WndAtIndex(kBackdrop);
    (backdrop ? static_cast<Node*>(backdrop) : this)
        ->runAction(Sequence::create(backdrop ? static_cast<FiniteTimeAction*>(FadeOut::create(kBackdropFade))
                                              : DelayTime::create(kBackdropFade),
                                     CallFunc::create([this] { setshow_AttendanceWnd(false); })));
}

// --- touches ---------------------------------------------------------------------------------

int CSNGAttendanceWnd::EventPro(stWndEventPrc event)
{
    // Only the release counts. Each path returns 1, whether or not the touch was taken.
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Only once the mascot shows it can be touched, and only the first touch counts.
    if (!shown(m_touchTwinkle) || m_touched)
        return 1;
    m_touched = true;
    // The low two bits give 0 to 3, and adding 1 picks one of four sounds: a random 6 gives 2, so
    // file number 3.
    const unsigned sound = (CWellRandom::getInstance()->WELLRNG512a() & 3u) + 1u;
    engine::AudioEngine::instance().playEffect(engine::formatString(kDogSound, sound), false);
    hide(m_touchTwinkle);
    hide(m_sprites[kTwinkle]);
    hide(m_sprites[kTouchHint]);
    if (CZQBaseSprite* ring = m_sprites[kLightRing]) {
        // The pulse repeats forever, so hiding the ring alone would leave it running.
        ring->stopAllActions();
        ring->setVisible(false);
    }
    if (CZQBaseSprite* gather = m_sprites[kGather]) {
        showAndStart(gather);
        using namespace engine;
        // Hidden after one run of its animation.
        gather->runAction(Sequence::create(DelayTime::create(timeOf(gather)), Hide::create()));
    }
    m_reacting = true;
    hide(m_sprites[kMascotB]);
    showAndStart(m_sprites[kMascotC]);
    // The clock still holds the time b waited; without this reset c would be cut short by that
    // much.
    m_elapsed = 0;
    CZQOrvaneLog::instance().SendLog("start_login", "touch_welsh", "");
    return 1;
}

// The same test EventPro applies before it takes a touch; keep the two in step.
bool CSNGAttendanceWnd::isTouchable() const { return shown(m_touchTwinkle) && !m_touched; }

void CSNGAttendanceWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " attendance";
    static constexpr const char* kSteps[] = {"a", "b", "c", "d"};
    // The enum value indexes kSteps, so the four mascots must stay first and in this order in
    // Sprite.
    for (int m = kMascotA; m <= kMascotD; ++m)
        if (shown(m_sprites[m]))
            out += std::string(" mascot=") + kSteps[m];
    if (shown(m_touchTwinkle))
        out += " touchable";
    if (m_touched)
        out += " touched";
}
