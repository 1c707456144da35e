/*
 * Fills the talk window's controls for one tutorial line and reports back when the player
 * dismisses it. setTutorialShow sets text, name, pet and illustration, and stores the target and
 * callback if there is text to show. With an illustration, the next button stays hidden until a
 * delayed showNext reveals it. A finished touch reaches EventPro, which takes the stored callback,
 * closes the window through setTutorialShow with an empty text, and only then makes the call.
 */
#include "quests/CSNGNew_QuestNpcTalkWnd.h"

#include <cstring>
#include <utility>

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/SpriteFrameEx.h"
#include "engine/actions/Actions.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// The next button waits for the illustration: this long plus its frames but the last.
constexpr float kNextWait = 1.0f;
// The button's attention pulse.
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalf = 0.2f;
constexpr float kPulseRest = 0.3f;
constexpr int kPulseTag = 9811;

// NPC sprite -> its name text.
struct NpcName {
    const char* sprite;
    int text;
};
constexpr NpcName kNpcNames[] = {
    {"pet001_01.spr", 10289}, {"NPC000.spr", 13110}, {"NPC001.spr", 13111}, {"NPC002.spr", 13112},
    {"NPC003.spr", 13113},    {"NPC004.spr", 13114}, {"NPC005.spr", 13115}, {"NPC006.spr", 13116},
    {"NPC007.spr", 13117},    {"NPC008.spr", 13118}, {"NPC050.spr", 13119}, {"NPC051.spr", 13120},
    {"NPC052.spr", 13121},
};

// The dummy pet: every dye colour 12, the looks of its motion.
constexpr int kDummyColour = 12;
constexpr float kDummyScale = 1.7f;
// The pet stands at (150, lift): its lift depends on the motion.
constexpr float kDummyX = 150;
constexpr int kMotionErrand = -1;
constexpr int kMotionFood = -2;
constexpr int kMotionSitting = 42;

} // namespace

CSNGNew_QuestNpcTalkWnd::CSNGNew_QuestNpcTalkWnd() = default;
CSNGNew_QuestNpcTalkWnd::~CSNGNew_QuestNpcTalkWnd() = default;

// Null without a controller, so callers must check the result before use.
CSNGNew_QuestNpcTalkWnd* CSNGNew_QuestNpcTalkWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGNew_QuestNpcTalkWnd>(WndSlot::New_QuestNpcTalkWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGNew_QuestNpcTalkWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGNew_QuestNpcTalkWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call runs the plain node's setVisible and bypasses any override in the window
    // classes, so loading does not go through their show and hide handling.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Matches the sprite file name exactly. A name not in the table, or the empty one passed on
// closing, leaves the label's text as it was.
void CSNGNew_QuestNpcTalkWnd::npcName(const std::string& npcImage)
{
    auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kNpcName));
    if (!label)
        return;
    for (const NpcName& n : kNpcNames)
        if (npcImage == n.sprite) {
            label->setString(CZQLocalizaion::getShareLocalizaion()->getLocalizationText(n.text).c_str());
            return;
        }
}

void CSNGNew_QuestNpcTalkWnd::setTutorialShow(const std::string& npcImage, int textBox, const std::string& title,
                                              const std::string& text, const std::string& image, engine::Ref* target,
                                              engine::SEL_CallFunc callback, int petSkin, int petMotion)
{
    // A window not yet preloaded goes through one show and hide before its controls are looked up
    // below.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    auto* text1 = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kText1));
    auto* text2 = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kText2));
    // Any other value, such as the 0 that EventPro passes on closing, hides both text boxes.
    const bool box1 = textBox == 1;
    const bool box2 = textBox == 2;
    if (box2 && ctrl && !text.empty())
        ctrl->setOff_UI();
    if (text1) {
        text1->setVisible(box1);
        if (box1)
            text1->setString(text.c_str());
    }
    if (text2) {
        text2->setVisible(box2);
        if (box2)
            text2->setString(text.c_str());
    }
    npcName(npcImage);
    // Skins start at 1; a smaller number means a talk without a pet, so one left from the previous
    // talk is removed. The pointer is cleared with it, since the pet may not outlive its removal.
    if (petSkin < 1) {
        if (m_dummyPet) {
            m_dummyPet->removeFromParentAndCleanup(true);
            m_dummyPet = nullptr;
        }
    } else {
        fnDummyPetCreate(petSkin, petMotion);
    }
    if (!npcImage.empty())
        if (CZQBaseSpriteWnd* npc = WndAtIndex(kNpc))
            npc->setWndImage(npcImage.c_str(), 0, false);
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kTitle))) {
        label->setVisible(!title.empty());
        if (!title.empty())
            label->setString(title.c_str());
    }
    CZQBaseSpriteWnd* next = WndAtIndex(kNext);
    CZQBaseSpriteWnd* picture = WndAtIndex(kImage);
    CZQBaseSpriteWnd* frame = WndAtIndex(kFrame);
    // Ends the previous talk's pending delay or pulse. Otherwise an old showNext could reveal the
    // button too early, and pulses would pile up on it.
    if (next)
        next->stopAllActions();
    if (!image.empty() && picture) {
        picture->setWndImage(image.c_str(), 0, false);
        // With three frames of 0.5 s each the wait is 1.0 + 0.5 + 0.5 = 2.0 s, as the last frame's
        // delay is not counted.
        float wait = kNextWait;
        if (CZQBaseSprite* sprite = picture->getWndSprite()) {
            sprite->StartAnimation();
            const auto& frames = sprite->getAniFrames();
            // Written as i + 1 < size because size - 1 would wrap around on an empty list; with no
            // frame or just one, the wait stays at 1.0 s.
            for (std::size_t i = 0; i + 1 < frames.size(); ++i)
                wait += frames[i]->getDelay();
        }
        if (next) {
            next->setVisible(false);
            next->runAction(engine::Sequence::create(
                engine::DelayTime::create(wait),
                engine::CallFunc::create(this, engine::callfunc_selector(&CSNGNew_QuestNpcTalkWnd::showNext))));
        }
        picture->setVisible(true);
        if (frame)
            frame->setVisible(true);
    } else {
        // Hiding the frame also changes how the window closes: EventPro then accepts a finished
        // touch on any control.
        for (CZQBaseSpriteWnd* w : {next, picture, frame})
            if (w)
                w->setVisible(false);
    }
    // The text alone decides between showing and closing. Closing this way calls nobody back and
    // leaves the stored target and callback alone; EventPro has emptied them beforehand.
    if (!text.empty()) {
        m_target = target;
        m_callback = callback;
        if (ctrl)
            ctrl->setOff_UI();
        setVisible(true);
    } else {
        setVisible(false);
    }
}

// Runs at the end of the delay that setTutorialShow puts on the button.
void CSNGNew_QuestNpcTalkWnd::showNext()
{
    CZQBaseSpriteWnd* next = WndAtIndex(kNext);
    if (!next)
        return;
    next->setVisible(true);
    // One round lasts 0.7 s: 0.2 growing to 1.1, 0.2 shrinking back, 0.3 at rest. It repeats until
    // stopAllActions in the next setTutorialShow.
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseHalf, kPulseScale), engine::ScaleTo::create(kPulseHalf, 1.0f),
        engine::DelayTime::create(kPulseRest)));
    pulse->setTag(kPulseTag);
    next->runAction(pulse);
}

// The old pet goes first, so if the holder is missing or no pet can be made, the window is left
// without one and m_dummyPet is null.
void CSNGNew_QuestNpcTalkWnd::fnDummyPetCreate(int skin, int motion)
{
    if (m_dummyPet) {
        m_dummyPet->removeFromParentAndCleanup(true);
        m_dummyPet = nullptr;
    }
    CZQBaseSpriteWnd* holder = WndAtIndex(kPetHolder);
    if (!holder)
        return;
    engine::RefPtr<PetInfo> record(new PetInfo());
    // Gives up the reference from new, leaving the RefPtr as the holder for the rest of this
    // function.
    record->release();
    record->setKind(static_cast<int16_t>(skin));
    record->setType_1_Color(kDummyColour);
    record->setType_2_Color(kDummyColour);
    record->setType_3_Color(kDummyColour);
    CZQPet* pet = CZQPetCreator::getInstance()->PetCreateStandard_Light(skin, record.get());
    if (!pet)
        return;
    // Used as the vertical position despite its name: -130 by default, -80 for motion 42.
    float x = -130;
    // The negative motions are markers and must be sorted out before the cast below, which would
    // turn -2 into 65534. -1 plays motion 1, and -2 keeps the motion the pet was created with.
    if (motion == kMotionErrand)
        pet->ChangeMotion(1);
    else if (motion != kMotionFood) {
        pet->ChangeMotion(static_cast<unsigned short>(motion));
        if (motion == kMotionSitting)
            x = -80;
    }
    pet->setPosition({kDummyX, x});
    pet->setScale(kDummyScale);
    holder->addChild(pet, 0, kDummyPetTag);
    m_dummyPet = pet;
}

int CSNGNew_QuestNpcTalkWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CZQBaseSpriteWnd* frame = WndAtIndex(kFrame);
    // While the illustration's frame is up, touches elsewhere are ignored. Control 12 is accepted
    // even during the wait, when the next button is still hidden.
    if (frame && frame->isVisible() && event.index != kNext && event.index != kNextArea)
        return 1;
    // Both are taken out before anything else runs, so one talk calls back at most once, and a new
    // pair stored by the callback is not wiped afterwards.
    engine::Ref* target = std::exchange(m_target, nullptr);
    const engine::SEL_CallFunc callback = std::exchange(m_callback, nullptr);
    // Must come before the callback: that may open the next talk in this same window, and closing
    // afterwards would hide it again.
    setTutorialShow("", 0, "", "", "", nullptr, nullptr, 0, 0);
    if (target && callback)
        (target->*callback)();
    return 1;
}
