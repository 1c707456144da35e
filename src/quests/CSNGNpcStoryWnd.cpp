/*
 * Plays one story as a popup, page by page. setShow_Story copies the story and its pages and draws
 * page 0, and touches then arrive in EventPro, which asks setting_Story_At_Page for a neighbouring
 * page. Asking for a page past the last one calls EndStory, which closes through
 * setShow_Story(false), and closing ends by letting the story manager play the next kept story. A
 * slot number ties together a portrait, its name and its face, so the portrait and face pointers
 * are set and cleared as a pair.
 */
#include "quests/CSNGNpcStoryWnd.h"

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Log.h"
#include "hud/CSNGOptionWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Portraits stand over the window's picture, under its labels.
constexpr int kPortraitZ = 2;
// Out of focus a portrait is dimmed to this grey.
constexpr uint8_t kDimmed = 200;
// Skip confirmation: title and question.
constexpr int kSkipTitle = 195;
constexpr int kSkipText = 196;
// A pet story of this many pages or more brings its pet.
constexpr int kPetPages = 5;
constexpr const char* kSoundFormat = "Data/Sound/%s.mp3";
constexpr const char* kMainMusic = "Data/Sound/main_bgm001.mp3";
// The portraits enter from beyond the 800-point design width.
constexpr float kRightEdge = 800;
constexpr float kMove = 0.5f;
constexpr float kEaseRate = 0.3f;
constexpr float kFadeIn = 0.4f;

// The buffer bounds the result: 15 of its bytes go to the folder and extension and one to the
// terminator, so names up to 144 bytes fit and a longer path is cut. The name "bell" gives
// "Data/Sound/bell.mp3".
std::string soundPath(const std::string& name)
{
    char path[160];
    std::snprintf(path, sizeof path, kSoundFormat, name.c_str());
    return path;
}

CSNGOptionWnd* options() { return CSNGOptionWnd::shared(); }

engine::Color3B pageColour(int value)
{
    // Decimal RRRGGGBBB; each part is held to a colour channel.
    auto channel = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    // 255128000 splits into 255, 128 and 0. A part above 255, such as the 300 of 300000000,
    // becomes 255, and a negative value gives black.
    return {channel(value / 1000000), channel(value / 1000 % 1000), channel(value % 1000)};
}

} // namespace

CSNGNpcStoryWnd::CSNGNpcStoryWnd() = default;
CSNGNpcStoryWnd::~CSNGNpcStoryWnd() = default;

CSNGNpcStoryWnd* CSNGNpcStoryWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGNpcStoryWnd>(WndSlot::NpcStoryWnd) : nullptr;
}

// --- layout ------------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGNpcStoryWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGNpcStoryWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call bypasses any setVisible override, so loading hides the node without
    // running the window's own show and hide handling.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSprite* CSNGNpcStoryWnd::getPortrait(int slot) const
{
    // A slot outside the array answers null just like an empty one, so callers need one check
    // only.
    return slot >= 0 && slot < kSlots ? m_portraits[slot].get() : nullptr;
}

CZQBaseSprite* CSNGNpcStoryWnd::getFace(int slot) const { return slot >= 0 && slot < kSlots ? m_faces[slot].get() : nullptr; }

// --- opening and closing -----------------------------------------------------------------------

void CSNGNpcStoryWnd::setShow_Story(bool show, const StoryMainData* story)
{
    // A window that is not preloaded goes through one show and hide first, on a closing call as
    // well as on an opening one.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    CSNGStoryMgr* mgr = CSNGStoryMgr::getInstance();
    if (show) {
        if (!story)
            return;
        setVisible(true);
        // The pages come from the manager, not from the story passed in, so the manager must
        // already hold this story's pages when the window opens.
        m_pages = mgr->getStorySubData();
        // A copy, so the caller's story need not outlive this call. It is kept after closing too:
        // getStory and describe go on reporting the last story.
        m_story = *story;
        m_page = 0;
        if (m_pages.empty()) {
            // Nothing to tell: the window goes at once and the next waiting story plays.
            setVisible(false);
            mgr->KeepData_PlayStory();
            return;
        }
        setting_Story_At_Page(0);
        if (ctrl) {
            // Both calls are undone on closing: the other windows' visibility is switched back and
            // the skip button's close entry is removed. The empty-story exit above comes before
            // them and so has nothing to undo.
            ctrl->Wnd_All_VisibleControll(this, true);
            ctrl->fnADDCLoseUIInfo(this, kSkip, WND_MSG_ENDED);
        }
        return;
    }
    removePortraits();
    auto& audio = engine::AudioEngine::instance();
    // A page may have replaced the music, so closing starts the main track again, but only with
    // music switched on in the options.
    if (CSNGOptionWnd* o = options(); o && o->getIsBgm()) {
        audio.stopBackgroundMusic();
        audio.playBackgroundMusic(kMainMusic, true);
    }
    // Read from the stored story, since a closing call normally passes none. With no story stored
    // this is false and updateStory runs.
    const bool petStory = m_story && m_story->ST == CSNGStoryMgr::kPet;
    if (!petStory)
        mgr->updateStory();
    m_page = 0;
    setVisible(false);
    if (ctrl) {
        ctrl->fnDeleteCloseUIInfo(this, kSkip);
        ctrl->Wnd_All_VisibleControll(this, false);
    }
    // Must stay last: the next story may open this same window, and hiding or unregistering after
    // that would close it again.
    mgr->KeepData_PlayStory();
}

// Reached both by paging past the end and by a confirmed skip, so a skipped pet story still brings
// its pet: five pages do, four do not. The pet is handled before closing because closing may start
// another story, which replaces m_story and m_pages.
void CSNGNpcStoryWnd::EndStory()
{
    removePortraits();
    if (m_story && m_story->ST == CSNGStoryMgr::kPet && static_cast<int>(m_pages.size()) >= kPetPages) {
        CSNGStoryMgr* mgr = CSNGStoryMgr::getInstance();
        mgr->bringPet(*m_story);
        mgr->setMailboxEffect(false);
    }
    setShow_Story(false);
}

void CSNGNpcStoryWnd::CBSkipPopup(engine::Node*, void*) { EndStory(); }

// --- pages -------------------------------------------------------------------------------------

void CSNGNpcStoryWnd::setting_Story_At_Page(int page)
{
    auto* title = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kTitle));
    auto* text = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kText));
    if (!title || !text)
        return;
    if (page < 0)
        return;
    // Running off the end is the normal way to finish: with three pages, asking for page 3 ends
    // the story.
    if (page >= static_cast<int>(m_pages.size())) {
        EndStory();
        return;
    }
    // Stored only after the range checks, so m_page stays a valid index while a story is showing.
    m_page = page;
    // The reference stays valid because the path that can replace m_pages, EndStory, has already
    // returned.
    const StorySubData& p = m_pages[static_cast<std::size_t>(page)];
    const bool last = page + 1 == static_cast<int>(m_pages.size());
    if (CZQBaseSpriteWnd* next = WndAtIndex(kNext))
        next->setVisible(!last);
    if (CZQBaseSpriteWnd* prev = WndAtIndex(kPrev))
        prev->setVisible(last || page > 0);

    CZQLocalizaion* words = CZQLocalizaion::getShareLocalizaion();
    text->setString(words->getLocalizationText(p.TextIndex).c_str());
    title->setString(words->getLocalizationText(p.StoryTitleIndex).c_str());
    const engine::Color3B colour = pageColour(p.TextColor);
    text->setLableColor(colour.r, colour.g, colour.b, true);

    auto& audio = engine::AudioEngine::instance();
    if (CSNGOptionWnd* o = options()) {
        if (o->getIsFx() && !p.Sound.empty())
            audio.playEffect(soundPath(p.Sound));
        // Effects and music follow separate options. A page that names no music leaves the current
        // track playing.
        if (o->getIsBgm() && !p.SoundBG.empty())
            audio.playBackgroundMusic(soundPath(p.SoundBG), true);
    }

    // An enabled slot is built anew on each page, even for the same sprite, so its action plays
    // again. A disabled slot is emptied.
    for (int slot = 0; slot < kSlots; ++slot) {
        const StorySubData::Portrait& portrait = p.portraits[slot];
        if (!portrait.Enable) {
            if (m_portraits[slot]) {
                m_portraits[slot]->removeFromParentAndCleanup(true);
                m_portraits[slot] = nullptr;
                m_faces[slot] = nullptr;
            }
            continue;
        }
        if (!setupPortrait(slot, portrait))
            return;
    }
}

bool CSNGNpcStoryWnd::setupPortrait(int slot, const StorySubData::Portrait& p)
{
    if (m_portraits[slot]) {
        m_portraits[slot]->removeFromParentAndCleanup(true);
        m_portraits[slot] = nullptr;
        m_faces[slot] = nullptr;
    }
    const std::string script = p.SpriteName + ".spr";
    engine::RefPtr<CZQBaseSprite> portrait(CZQBaseSprite::create(script.c_str()));
    if (!portrait) {
        engine::logf("Error Npc ScriptInfo :: %s", script.c_str());
        return false;
    }
    addChild(portrait.get(), kPortraitZ, 0);
    portrait->setScale(p.Scale);
    portrait->setPosition({static_cast<float>(p.SpriteX), static_cast<float>(p.SpriteY)});
    portrait->setFlipX(p.Direction != 0);
    // The slot is filled before ImageAction runs, because that method finds the face by looking
    // for the portrait in m_portraits.
    m_portraits[slot] = portrait;
    m_portraitNames[slot] = p.SpriteName;
    const engine::Color3B colour = p.FocusAble ? engine::Color3B{255, 255, 255} : engine::Color3B{kDimmed, kDimmed, kDimmed};
    portrait->setColor(colour);
    // "NPC" anywhere in the name means a separate face sprite: "NPC_boy" loads "NPC_boy.spr" and
    // "NPC_boy_face.spr". Other portraits keep a null face.
    if (p.SpriteName.find("NPC") != std::string::npos) {
        const std::string faceScript = p.SpriteName + "_face.spr";
        CZQBaseSprite* face = CZQBaseSprite::create(faceScript.c_str());
        if (!face) {
            engine::logf("Error Npc ScriptInfo :: %s", faceScript.c_str());
            return false;
        }
        const engine::Size size = portrait->getContentSize();
        portrait->addChild(face, 0, 0);
        // A child takes the portrait's scale; the face stands at its middle.
        face->setPosition({size.width / 2, size.height / 2});
        face->setFlipX(p.Direction != 0);
        face->ChangeFrame(p.SpriteFace);
        face->setColor(colour);
        m_faces[slot] = face;
    }
    ImageAction(portrait.get(), p.Action);
    return true;
}

// Can be called repeatedly, as EndStory and the closing path both do. The names stay behind, but
// describe reads a name only where a portrait exists.
void CSNGNpcStoryWnd::removePortraits()
{
    for (int slot = 0; slot < kSlots; ++slot) {
        if (m_portraits[slot])
            m_portraits[slot]->removeFromParentAndCleanup(true);
        m_portraits[slot] = nullptr;
        m_faces[slot] = nullptr;
    }
}

void CSNGNpcStoryWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " NPC";
    if (!m_story)
        return;
    // Pages count from 1 here, while m_page counts from 0.
    out += " story=" + std::to_string(m_story->SI) + " page=" + std::to_string(m_page + 1) + "/" +
           std::to_string(m_pages.size()) + " portraits=";
    bool first = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!m_portraits[slot])
            continue;
        out += (first ? "" : ",") + m_portraitNames[slot] + (m_faces[slot] ? "+face" : "");
        first = false;
    }
}

// --- portrait actions --------------------------------------------------------------------------

void CSNGNpcStoryWnd::ImageAction(CZQBaseSprite* portrait, int action)
{
    using namespace engine;
    if (!portrait)
        return;
    // The position and scale set by setupPortrait are the resting state; entrances and pulses
    // start elsewhere and come back to these values.
    const Point at = portrait->getPosition();
    const float w = portrait->getContentSize().width;
    const float scale = portrait->getScale();
    Node* face = nullptr;
    for (int slot = 0; slot < kSlots; ++slot)
        if (m_portraits[slot].get() == portrait)
            face = m_faces[slot].get();
    // For a content width of 200 the left point is at x -100 and the right one at 900. Both keep
    // the resting height, so slides are level.
    const Point left{-w / 2, at.y};
    const Point right{w / 2 + kRightEdge, at.y};
    // The face is a node of its own and gets its own fade beside the portrait's.
    auto fadeInBoth = [&] {
        portrait->setOpacity(0);
        portrait->runAction(FadeIn::create(kFadeIn));
        if (face) {
            face->setOpacity(0);
            face->runAction(FadeIn::create(kFadeIn));
        }
    };
    // The portrait's fade ends with the move, at 0.2 + 0.3 = 0.5 seconds, and the face is gone at
    // 0.4. The slot stays filled until the next page or the close.
    auto leave = [&](Point to) {
        portrait->runAction(EaseOut::create(MoveTo::create(kMove, to), kEaseRate));
        portrait->runAction(Sequence::create(DelayTime::create(0.2f), FadeOut::create(0.3f)));
        if (face)
            face->runAction(Sequence::create(DelayTime::create(0.1f), FadeOut::create(0.3f)));
    };
    portrait->setVisible(true);
    switch (action) {
    case 0: break;
    // Actions 1 and 3 enter from the left, 2 and 4 from the right. The portrait jumps to the edge
    // point first and then moves to its resting place; 3 and 4 also fade in.
    case 1:
    case 3:
        portrait->setPosition(left);
        portrait->runAction(EaseIn::create(MoveTo::create(kMove, at), kEaseRate));
        if (action == 3)
            fadeInBoth();
        break;
    case 2:
    case 4:
        portrait->setPosition(right);
        portrait->runAction(EaseIn::create(MoveTo::create(kMove, at), kEaseRate));
        if (action == 4)
            fadeInBoth();
        break;
    case 5: fadeInBoth(); break;
    case 6:
        // At a scale of 1 this pops from 0.4 to 1.1 and settles at 1.0, in 0.3 seconds.
        portrait->setScale(0.4f);
        portrait->runAction(Sequence::create(ScaleTo::create(0.2f, scale + 0.1f), ScaleTo::create(0.1f, scale)));
        break;
    case 7:
        portrait->runAction(Sequence::create(ScaleTo::create(0.1f, scale + 0.1f), ScaleTo::create(0.1f, scale),
                                             ScaleTo::create(0.1f, scale + 0.1f), ScaleTo::create(0.1f, scale)));
        break;
    case 8: {
        std::vector<FiniteTimeAction*> steps;
        // Seven moves alternate between 10 points right and 10 left, starting and ending on the
        // right, so the extra step below is needed to bring the portrait back to rest.
        for (int i = 0; i < 7; ++i)
            steps.push_back(MoveTo::create(0.05f, {at.x + (i % 2 == 0 ? 10.0f : -10.0f), at.y}));
        steps.push_back(MoveTo::create(0.05f, at));
        portrait->runAction(Sequence::createWithList(steps));
        break;
    }
    case 9: {
        // Each call builds a new sequence, so the three wobbles share no running state. One lasts
        // 0.5 seconds and ends upright; with the two pauses the whole action takes 3.5.
        auto wobble = [] {
            return Sequence::create(RotateTo::create(0.1f, -10), RotateTo::create(0.1f, 10), RotateTo::create(0.1f, -10),
                                    RotateTo::create(0.1f, 10), RotateTo::create(0.1f, 0));
        };
        portrait->runAction(Sequence::create(wobble(), DelayTime::create(1.0f), wobble(), DelayTime::create(1.0f), wobble()));
        break;
    }
    case 10:
        portrait->runAction(FadeOut::create(0.7f));
        if (face)
            face->runAction(FadeOut::create(0.5f));
        break;
    case 11: leave(left); break;
    case 12: leave(right); break;
    default: break;
    }
}

// --- touches -----------------------------------------------------------------------------------

int CSNGNpcStoryWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kSkip:
        CZQWndControler::messageBox(kSkipTitle, kSkipText, this,
                                    engine::callfuncND_selector(&CSNGNpcStoryWnd::CBSkipPopup), MSGBOX_YESNO);
        return 1;
    case kPrev:
        if (m_page > 0)
            setting_Story_At_Page(m_page - 1);
        return 1;
    // Anything but skip and back turns the page, whichever control was touched. On the last page
    // this asks for one page too many, which ends the story.
    default: setting_Story_At_Page(m_page + 1); return 1;
    }
}
