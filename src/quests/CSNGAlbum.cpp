/*
 * Sorts the stories into three tabs, four to a spread, and draws each slot as a photo with
 * caption, replay button and opening conditions. fnSetStory copies the story table into m_lists
 * once; fnSetClearStory then compares the stored states with the story manager's, so it has to run
 * after that fill. Tab taps, arrows, swipes and the end of a zoom lead to fnPageMove, which
 * settles m_spread and lets fnPicHid lay out the slots through entryAt. m_tab and m_spread choose
 * what is drawn, while m_zoomed and m_zooming decide whether a touch works on the album or first
 * ends the zoom.
 */
#include "quests/CSNGAlbum.h"

#include <algorithm>
#include <cmath>

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "engine/platform/AudioEngine.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuestMgr.h"
#include "guests/NpcInfo.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/SettingsKeys.h"
#include "player/PlayerServices.h"
#include "quests/CSNGCheckQuestMgr.h"
#include "quests/CSNGIntroWnd.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// Tabs by story type; other types are not listed.
int tabOf(int type)
{
    // The result is used as an index into m_lists, so it must stay below kTabs; -1 makes
    // fnSetStory leave the story out. Type 7, the intro, shares tab 1 with types 1 and 4.
    switch (type) {
    case 0:
    case 2: return 0;
    case 1:
    case 4:
    case 7: return 1;
    case 3:
    case 6: return 2;
    default: return -1;
    }
}

// A story of this type gets no condition panel and replays in the intro window instead of through
// the story manager.
constexpr int kIntroType = 7;
// The album stand's hint arrow, and the hint its first opening explains.
constexpr int kHintArrowTag = 201;
constexpr int kAlbumHint = 8;
// Village quest kind of a replayed guest story.
constexpr int kReplayKind = 69;
constexpr const char* kPageFormat = "- %d -";
constexpr const char* kTurnSound = "Data/Sound/06.mp3";
constexpr const char* kNoPicture = "substory_album.spr";
constexpr float kPhotoFade = 0.5f;
// Times the photo's move and scale as well as the delay that clears m_zooming, so touches are
// taken again just as the motion ends.
constexpr float kZoomTime = 0.3f;
constexpr float kZoomScale = 2.5f;
constexpr engine::Point kScreenCentre{400, 240};
// Texts of the condition panel: how a pet story opens, a pet's and a guest's line.
constexpr int kTextHow = 3894;
constexpr int kTextGuest = 3895;
constexpr int kTextPet = 3896;
constexpr engine::Color3B kSeenGreen{0, 255, 18};
constexpr engine::Color3B kUnseenRed{255, 0, 0};
constexpr engine::Color3B kLevelGreen{0, 182, 13};
constexpr engine::Color3B kLevelRed{235, 0, 0};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
// Room for a formatted condition line.
constexpr std::size_t kLineCapacity = 256;

std::string words(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

// Null when no map is shown, when the map has no album, or when the album's node is of another
// class; fnAlbumShow then skips the hint.
CSNGCatInnerObj* albumStand()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto album = map ? map->getAlbum() : std::nullopt;
    return album ? dynamic_cast<CSNGCatInnerObj*>(album->node) : nullptr;
}

} // namespace

CSNGAlbum::CSNGAlbum() = default;
CSNGAlbum::~CSNGAlbum() = default;

// Null while there is no window controller, so callers must check the result.
CSNGAlbum* CSNGAlbum::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAlbum>(WndSlot::AlbumWnd) : nullptr;
}

// --- layout ------------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGAlbum::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_BASE});
}

bool CSNGAlbum::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call bypasses any setVisible override, so the window starts hidden without
    // running the code that a normal hide would run.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGAlbum::showControl(int index, bool show)
{
    if (CZQBaseSpriteWnd* w = WndAtIndex(index))
        w->setVisible(show);
}

// Writing a text also makes the label visible. fnPicHid relies on this: it hides the condition
// labels first, and those that receive a text come back. An index without a label behind it is
// ignored.
void CSNGAlbum::setLabel(int index, const std::string& text, engine::Color3B colour)
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(index))) {
        l->setString(text.c_str());
        l->setLableColor(colour.r, colour.g, colour.b, false);
        l->setVisible(true);
    }
}

// --- filling and opening -----------------------------------------------------------------------

void CSNGAlbum::fnSetStory()
{
    // The lists are filled once and then kept; a second fill would append each story again. Later
    // state changes come in through fnSetClearStory.
    if (m_filled)
        return;
    m_filled = true;
    CSNGStoryMgr* mgr = CSNGStoryMgr::getInstance();
    // Entries keep the order of the manager's table, and that order decides the spread and slot a
    // story appears on.
    for (const StoryMainData& s : mgr->table())
        if (const int tab = tabOf(s.ST); tab >= 0)
            m_lists[static_cast<std::size_t>(tab)].push_back({s, mgr->getState(s.SI)});
}

// Brings the stored states up to date and raises the new marks of tabs 0 and 2; tab 1 has no mark.
// It only turns marks on, so the caller has to hide them beforehand.
void CSNGAlbum::fnSetClearStory()
{
    CSNGStoryMgr* mgr = CSNGStoryMgr::getInstance();
    for (int tab = 0; tab < kTabs; ++tab)
        for (Entry& e : m_lists[static_cast<std::size_t>(tab)]) {
            const int now = mgr->getState(e.story.SI);
            // State 1 raises the mark at each opening until the state changes. A jump from 0
            // straight to 2 raises it once, because the line below then stores 2 and the next
            // comparison finds 2 against 2.
            if (now == 1 || (e.state == 0 && now == 2)) {
                if (tab == 0)
                    showControl(kNewTab0, true);
                else if (tab == 2)
                    showControl(kNewTab2, true);
            }
            e.state = now;
        }
}

void CSNGAlbum::fnAlbumShow(bool show)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
    if (!show) {
        if (hud)
            hud->setVisible(true);
        // The zoom ends before the window hides, so the next opening does not begin with an
        // enlarged photo.
        undoZoom();
        setVisible(false);
        if (ctrl)
            ctrl->fnDeleteCloseUIInfo(this, kClose);
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        return;
    }
    fnSetStory();
    // Only the first opening picks tab 1 and its first spread; later ones return to the tab and
    // spread the player left.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_tab = 1;
        m_spread = 0;
    }
    // Both marks are cleared before fnSetClearStory, which shows again those that still apply.
    showControl(kNewTab0, false);
    showControl(kNewTab2, false);
    if (hud)
        hud->setVisible(false);
    fnSetClearStory();
    setVisible(true);
    fnPageMove(0, false);
    if (CSNGCatInnerObj* stand = albumStand()) {
        stand->SetObjEffect(0);
        // The arrow doubles as the flag for the tutorial: it is removed as the tutorial starts, so
        // an opening that finds no arrow starts none.
        if (engine::Node* arrow = stand->getChildByTag(kHintArrowTag)) {
            arrow->removeFromParentAndCleanup(true);
            CSNGCheckQuestMgr::getInstance()->startTutorial(kAlbumHint);
        }
    }
    undoZoom();
    // Runs after the normal layout so that a story asked for through setOpenStoryData overrides
    // the remembered tab and spread.
    fnAlbumPageMove();
    if (ctrl)
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
}

void CSNGAlbum::fnAlbumPageMove()
{
    if (!m_openStory)
        return;
    const int wanted = *m_openStory;
    // The request is dropped before the search, so it works for one opening even when no list
    // holds the story.
    m_openStory.reset();
    for (int tab = 0; tab < kTabs; ++tab) {
        const auto& l = m_lists[static_cast<std::size_t>(tab)];
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].story.SI == wanted) {
                m_tab = tab;
                // Integer division gives the spread: the entry at index 9 is on spread 9 / 4 = 2,
                // the third one.
                m_spread = static_cast<int>(i) / kSlots;
                fnPageMove(0, false);
                return;
            }
    }
}

// --- spreads -----------------------------------------------------------------------------------

int CSNGAlbum::spreadCount() const
{
    const int n = static_cast<int>(m_lists[static_cast<std::size_t>(m_tab)].size());
    // Rounds up so that a partly filled spread counts: 9 stories give (9 + 3) / 4 = 3 spreads, and
    // an empty tab gives 0.
    return (n + kSlots - 1) / kSlots;
}

CSNGAlbum::Entry* CSNGAlbum::entryAt(int slot)
{
    // A slot of -1 on spread 0 wraps to a huge unsigned index here. That does no harm, as the slot
    // is range-checked before the list is read, which lets callers pass getFindIndex's -1 straight
    // in.
    const std::size_t i = static_cast<std::size_t>(m_spread * kSlots + slot);
    return slot >= 0 && slot < kSlots && i < list().size() ? &list()[i] : nullptr;
}

void CSNGAlbum::fnTapMove(int control)
{
    undoZoom();
    // A control that is neither kTab1 nor kTab0 selects tab 2, so callers should pass only the
    // three tab controls.
    m_tab = control == kTab1 ? 1 : control == kTab0 ? 0 : 2;
    fnPageMove(0, true);
}

// Moves by step spreads, or to the first one when reset is set, and redraws the page. A step of 0
// redraws the current spread, which is how opening, ending a zoom and jumping to a story refresh
// the slots.
void CSNGAlbum::fnPageMove(int step, bool reset)
{
    const int spreads = spreadCount();
    int spread = reset ? 0 : m_spread + step;
    // A move past either end leaves without redrawing: with 3 spreads, stepping on from spread 2
    // gives 3, which is clamped back to 2. An empty tab has 0 spreads but still passes with spread
    // 0, so its slots get cleared below.
    if (spread < 0 || (spreads > 0 && spread >= spreads) || (spreads == 0 && spread != 0)) {
        m_spread = std::clamp(spread, 0, std::max(spreads - 1, 0));
        return;
    }
    m_spread = spread;
    // Each spread carries two page numbers: spread 0 shows 1 and 2, spread 2 shows 5 and 6.
    setLabel(kPageLeft, *formatChecked(kPageFormat, kLineCapacity, "album page", 2 * m_spread + 1), kBlack);
    setLabel(kPageRight, *formatChecked(kPageFormat, kLineCapacity, "album page", 2 * m_spread + 2), kBlack);
    const int n = static_cast<int>(list().size());
    // The last spread may be short: with 6 stories, spread 1 has min(4, 6 - 4) = 2 filled slots.
    fnPicHid(spreads == 0 ? 0 : std::min(kSlots, n - m_spread * kSlots));
    // A single spread or an empty tab gets no arrows, the first spread only next, the last only
    // previous, and those between get both.
    fnPageMoveBtnView(spreads <= 1 ? 0 : m_spread == 0 ? 1 : m_spread == spreads - 1 ? 2 : 3);
    // The sound belongs to the redraw, so it also plays for a step of 0, while a move refused at
    // either end stays silent.
    if (readSetting(settings_keys::kIsFX))
        engine::AudioEngine::instance().playEffect(kTurnSound);
}

void CSNGAlbum::fnPageMoveBtnView(int kind)
{
    // 0 none, 1 only next, 2 only previous, 3 both.
    showControl(kNextSpread, kind == 1 || kind == 3);
    showControl(kPrevSpread, kind == 2 || kind == 3);
}

void CSNGAlbum::fnPicHid(int count)
{
    for (int s = 0; s < kSlots; ++s) {
        const int step = kSlotStep * s;
        // Ends a fade left over from the previous spread and restores full opacity before the slot
        // is used again.
        fnPhotoActionStop(kPicture + step);
        const Entry* e = s < count ? entryAt(s) : nullptr;
        for (int c : {kFrame, kCaption, kReplay, kPicture})
            showControl(c + step, e != nullptr);
        // The whole panel is hidden first because fnAlbumOpenCondition shows only the parts its
        // story needs; otherwise texts of the former story would remain.
        for (int c : {kCondTitle, kCondBefore, kCondLevel, kCondDemand, kCondHow, kCondNow, kCondMark})
            showControl(c + kCondStep * s, false);
        if (!e)
            continue;
        const bool seen = isStoryViewCheck(*e);
        // Takes back the button that the loop above showed for each filled slot, unless the story
        // counts as seen.
        showControl(kReplay + step, seen);
        setLabel(kCaption + step, words(e->story.STI), kBlack);
        fnAlbumOpenCondition(s, *e);
        // Has to follow the caption above, since a story without a picture of its own replaces
        // that caption with its album text.
        fnSetStoryClear(*e, kPicture + step, seen);
        fnPhotoAction(kPicture + step, kPhotoFade, seen);
    }
}

void CSNGAlbum::fnSetStoryClear(const Entry& entry, int control, bool seen)
{
    CZQBaseSpriteWnd* photo = WndAtIndex(control);
    // An unseen story's photo is hidden again here, although fnPicHid has just shown the control.
    if (!photo || !seen) {
        if (photo)
            photo->setVisible(false);
        return;
    }
    if (!entry.story.ILIMG.empty()) {
        photo->setWndImage((entry.story.ILIMG + ".spr").c_str(), 0, false);
    } else if (entry.story.ILT > 0) {
        photo->setWndImage(kNoPicture, 0, false);
        // Turns the photo's control index into the caption's of the same slot: photo 12 in slot 2
        // gives 12 - 2 + 4 = 14.
        setLabel(control - kPicture + kCaption, words(entry.story.ILT), kBlack);
    }
}

void CSNGAlbum::fnAlbumOpenCondition(int slot, const Entry& entry)
{
    if (entry.state == 1 || entry.story.ST == kIntroType)
        return;
    // Panels lie 14 controls apart, so slot 2's title is 33 + 28 = 61.
    const int base = kCondStep * slot;
    const StoryMainData& s = entry.story;
    CSNGStoryMgr* mgr = CSNGStoryMgr::getInstance();
    showControl(kCondMark + base, true);
    setLabel(kCondTitle + base, words(s.ILT), kWhite);
    // Without a prerequisite the label stays hidden, as fnPicHid left it. Any state other than 0
    // counts as met and turns the title green.
    if (const StoryMainData* before = mgr->fnBeforStoryClearCheck(s.CI))
        setLabel(kCondBefore + base, words(before->STI), mgr->getState(before->SI) != 0 ? kSeenGreen : kUnseenRed);
    setLabel(kCondLevel + base, std::to_string(s.REQLV), playersvc::playerLevel() >= s.REQLV ? kLevelGreen : kLevelRed);
    if (s.ST == 1 || s.ST == 4 || s.ST == kIntroType) {
        const std::string pet = words(s.CD3);
        // The pattern comes from the localized texts, so formatting can fail; the line then stays
        // hidden.
        if (auto line = formatChecked(words(kTextPet), kLineCapacity, "album pet line", pet.c_str()))
            setLabel(kCondDemand + base, *line, kWhite);
        setLabel(kCondHow + base, words(kTextHow), kWhite);
    } else if (s.ST == 3 || s.ST == 6) {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        // For types 3 and 6, DMT is the id passed to the guest lookup, whereas the last branch
        // compares it with 4 and takes its id from CD1. Testing ST first keeps the two meanings
        // apart.
        const std::string name = guests ? guests->fnGetVIPName(s.DMT) : std::string();
        if (auto line = formatChecked(words(kTextGuest), kLineCapacity, "album guest line", name.c_str()))
            setLabel(kCondDemand + base, *line, kWhite);
        setLabel(kCondHow + base, words(kTextHow), kWhite);
    } else if (s.DMT == 4) {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        setLabel(kCondDemand + base, guests ? guests->fnGetVIPName(s.CD1) : std::string(), kWhite);
        setLabel(kCondHow + base, std::to_string(s.CD2), kWhite);
        const NpcInfo* npc = CSNGAvataWnd::sharedNpcRecord(s.CD1);
        // An NPC without a record is shown with friendliness 0, next to the CD2 value asked for.
        setLabel(kCondNow + base, std::to_string(npc ? npc->friendlyLevel : 0), kWhite);
    }
}

// --- photos ------------------------------------------------------------------------------------

void CSNGAlbum::fnPhotoAction(int control, float time, bool seen)
{
    CZQBaseSpriteWnd* photo = WndAtIndex(control);
    if (!photo || !seen)
        return;
    photo->setVisible(true);
    // The fade starts from full transparency; without this the photo would flash at full opacity
    // before the action begins.
    photo->setOpacity(0);
    photo->runAction(engine::FadeIn::create(time));
}

void CSNGAlbum::fnPhotoActionStop(int control)
{
    if (CZQBaseSpriteWnd* photo = WndAtIndex(control)) {
        photo->stopAllActions();
        photo->setOpacity(255);
    }
}

// Accepts exact multiples of the slot step within four slots: from base 1, control 11 is slot 2,
// while 21 would be slot 4 and gives -1. That bound keeps kPrevSpread (25) and kClose (30), also
// multiples of 5 away from kReplay, from passing as replay buttons.
int CSNGAlbum::getFindIndex(int control, int base)
{
    const int d = control - base;
    return d >= 0 && d % kSlotStep == 0 && d / kSlotStep < kSlots ? d / kSlotStep : -1;
}

void CSNGAlbum::fnSlotAction(int control)
{
    // Touches on a frame are ignored while the photo is still growing, so one zoom cannot start or
    // end another halfway.
    if (m_zooming)
        return;
    const int slot = getFindIndex(control, kFrame);
    // With a photo enlarged, a touch on any slot's frame shrinks it instead of zooming the touched
    // one.
    if (m_zoomed >= 0) {
        undoZoom();
        return;
    }
    const Entry* e = entryAt(slot);
    CZQBaseSpriteWnd* photo = WndAtIndex(kPicture + kSlotStep * slot);
    if (!e || !photo || !isStoryViewCheck(*e))
        return;
    m_zoomed = slot;
    m_zooming = true;
    const engine::Point at = photo->getPosition();
    // The target x depends on the photo's place: one at x 100 moves to 400 - 50 = 350, one at x
    // 500 to 150. The y target is 240 for both.
    photo->runAction(engine::Spawn::create(engine::MoveTo::create(kZoomTime, {kScreenCentre.x - at.x / 2, kScreenCentre.y}),
                                           engine::ScaleTo::create(kZoomTime, kZoomScale)));
    // The timer runs on the album, not on the photo, so stopping the photo's actions does not
    // cancel it.
    runAction(engine::Sequence::create(engine::DelayTime::create(kZoomTime),
                                       engine::CallFunc::create([this] { m_zooming = false; })));
}

// Does nothing when no photo is zoomed, so callers need not check first. It also works in
// mid-zoom: the photo's actions stop and m_zooming is cleared without waiting for the timer.
void CSNGAlbum::undoZoom()
{
    if (m_zoomed < 0)
        return;
    if (CZQBaseSpriteWnd* photo = WndAtIndex(kPicture + kSlotStep * m_zoomed)) {
        photo->stopAllActions();
        photo->setScale(1);
    }
    m_zoomed = -1;
    m_zooming = false;
    // The spread's own layout puts the photo back in its place.
    fnPageMove(0, false);
}

void CSNGAlbum::fnStoryRePlay(int control)
{
    const int slot = getFindIndex(control, kReplay);
    Entry* e = entryAt(slot);
    // An empty slot, a control that is no replay button and an unseen story all end here.
    if (!e || !isStoryViewCheck(*e))
        return;
    undoZoom();
    e = entryAt(slot);
    const StoryMainData story = e->story;
    CSNGStoryMgr* mgr = CSNGStoryMgr::getInstance();
    if (m_tab == 1) {
        if (story.ST == kIntroType) {
            if (CSNGIntroWnd* intro = CSNGIntroWnd::shared())
                intro->setIntroShow(true);
        } else {
            mgr->PlayStory_forPet(story);
        }
        // Tab 1 finishes without changing the entry's state or a new mark.
        return;
    }
    if (m_tab == 2) {
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kReplayKind, story.SI, 0, 0, 0, 0, 0, 0);
        mgr->PlayStory(story);
        // The stored copy is set to seen at once, so the count below no longer includes this
        // story.
        e->state = 2;
        const auto& l = list();
        // The mark stays only while another story of the tab is in state 1: states 2, 1, 0 keep
        // it, 2, 2, 0 clear it.
        showControl(kNewTab2, std::any_of(l.begin(), l.end(), [](const Entry& x) { return x.state == 1; }));
        return;
    }
    mgr->PlayStory(story);
}

// Dragging left goes forward: from x 300 to 249 is -51 and gives 1, to 351 gives -1, and shorter
// moves give 0. Vertical movement is not looked at.
int CSNGAlbum::fnScratchPageMove(engine::Point point) const
{
    if (!m_swipeFrom)
        return 0;
    const float dx = point.x - m_swipeFrom->x;
    if (dx >= kSwipe)
        return -1;
    if (dx <= -kSwipe)
        return 1;
    return 0;
}

void CSNGAlbum::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    const auto& l = m_lists[static_cast<std::size_t>(m_tab)];
    // Counts the filled slots of the spread: 6 stories on spread 1 give 2. The clamp keeps the
    // number between 0 and 4.
    const int shownSlots = std::clamp(static_cast<int>(l.size()) - m_spread * kSlots, 0, kSlots);
    out += " Album_new tab=" + std::to_string(m_tab) + " spread=" + std::to_string(m_spread + 1) + "/" +
           std::to_string(spreadCount()) + " slots=" + std::to_string(shownSlots);
}

// --- touches -----------------------------------------------------------------------------------

int CSNGAlbum::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_BEGAN) {
        m_swipeFrom = event.point;
        return 1;
    }
    if (event.message == WND_MSG_MOVED) {
        // No page turns while a photo is zoomed, nor after this touch has already turned one.
        if (m_zoomed >= 0 || !m_swipeFrom)
            return 1;
        if (const int step = fnScratchPageMove(event.point); step != 0) {
            // Dropping the start point limits a touch to one turn; a new touch has to begin before
            // the next.
            m_swipeFrom.reset();
            fnPageMove(step, false);
        }
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    m_swipeFrom.reset();
    const int c = event.index;
    // While a photo is zoomed, a released touch mainly ends the zoom. A tab still switches as
    // well, but close, replay and the arrows need a second touch.
    if (m_zoomed >= 0) {
        if (getFindIndex(c, kFrame) >= 0) {
            fnSlotAction(c);
            return 1;
        }
        undoZoom();
        if (c == kTab0 || c == kTab1 || c == kTab2)
            fnTapMove(c);
        return 1;
    }
    if (getFindIndex(c, kFrame) >= 0) {
        fnSlotAction(c);
        return 1;
    }
    if (getFindIndex(c, kReplay) >= 0) {
        fnStoryRePlay(c);
        return 1;
    }
    switch (c) {
    case kNextSpread: fnPageMove(1, false); break;
    case kPrevSpread: fnPageMove(-1, false); break;
    case kTab0:
    case kTab1:
    case kTab2: fnTapMove(c); break;
    case kClose: fnAlbumShow(false); break;
    default: break;
    }
    return 1;
}
