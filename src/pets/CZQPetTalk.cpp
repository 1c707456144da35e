// The pet's talk bubble: it pops up with a wobbling icon, a tap shows the line and asks for the
// talk reward (or offers a rewarded video for an advertisement bubble), the next tap pops it, and
// the game layer schedules the next talk.
#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "engine/platform/Log.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetChildren.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "shop/ShopApi.h"
#include "ui/UiApi.h"

namespace {

constexpr const char* kTalkGate = "CZQPet:10116";
constexpr int kBubbleDepth = 10000;
constexpr int kIconDepth = 10001;
constexpr engine::Point kBubbleAt{100, 210};
constexpr engine::Point kIconFromBubble{-110, -95};
constexpr float kBubbleScale = 2.0f;
// The pop of a bubble shown at kBubbleScale: it shrinks to these scales while it fades.
constexpr float kPopScale = 1.05f;
constexpr float kPopEndScale = 0.7f;
constexpr float kTextSize = 28.0f;
// The icon frame of an advertisement bubble.
constexpr int kAdIconFrame = 7;
// Motion event mode of a talk.
constexpr uint16_t kTalkMode = 8;
constexpr int kAdBoxKind = 14;
constexpr int kAdBoxTitle = 133;
constexpr int kAdBoxBody = 3684;
constexpr float kDustAbove = 14.0f;

uint16_t talkMotion(const PetData* row)
{
    const int sub = row ? row->getSubSpecies() : 0;
    return sub == 6 || sub == 11 ? 8 : 13;
}

// Rotate -6 degrees, six swings of 12 degrees each way, back to 0, then rest two seconds.
engine::ActionInterval* wobble()
{
    auto* swing = engine::Repeat::create(
        engine::Sequence::create(engine::RotateTo::create(0.1f, 6.0f), engine::RotateTo::create(0.1f, -6.0f)), 6);
    return engine::Sequence::create(engine::RotateTo::create(0.05f, -6.0f), swing,
                                    engine::RotateTo::create(0.05f, 0.0f), engine::DelayTime::create(2.0f));
}

} // namespace

void CZQPet::fnPetTalkSetting(const std::string& text, int iconFrame)
{
    if (iconFrame >= 0 && text.empty())
        return;
    m_talkText = text;
    m_talkIconFrame = iconFrame;
    fnPetTalkEffectSetting();
}

// Builds the bubble of a shown line: "pet_baloon_zb.spr" with the talk text on it.
static CZQBaseSprite* textBubble(CZQPet* pet, const std::string& line, engine::LabelTTF*& label)
{
    CZQBaseSprite* bubble = CZQBaseSprite::create("pet_baloon_zb.spr");
    label = nullptr;
    if (!bubble)
        return nullptr;
    bubble->setAnchorPoint({0.5f, 0.5f});
    bubble->setPosition(kBubbleAt);
    bubble->setScale(kBubbleScale);
    pet->addChild(bubble, kBubbleDepth, CZQPet::kTagTalkBubble);
    const engine::Size size = bubble->getContentSize();
    label = petchild::gameLabel(line, kTextSize, engine::Size(size.width, size.height));
    if (label) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({size.width * 0.5f, size.height * 0.5f});
        bubble->addChild(label);
    }
    return bubble;
}

void CZQPet::fnPetTalkEffectSetting()
{
    // A tap the gate refuses keeps the bubble as it is, so the player can tap again.
    if (m_PetTalkState == PET_TALK_SHOWN && !appApi().CZQGameLayer.fnNetworkCountCheck(kTalkGate, false, false, false))
        return;
    // An advertisement bubble that cannot offer a video stays up as well.
    if (m_PetTalkState == PET_TALK_SHOWN && m_talkIconFrame < 0) {
        if (shopApi().ZQAd.fnADCheck(false))
            uiApi().CZQWndControler.VAZMessageBox(text(kAdBoxTitle), text(kAdBoxBody), kAdBoxKind, this,
                                                  engine::callfuncND_selector(&CZQPet::fnPetTalkADView));
        return;
    }

    petchild::dropChild(m_talkLabel);
    petchild::dropChild(m_talkIcon);
    petchild::dropChild(m_talkBubble);
    if (m_talkAction) {
        stopAction(m_talkAction);
        m_talkAction = nullptr;
    }

    switch (m_PetTalkState) {
    case PET_TALK_NONE: {
        if ((m_talkBubble = CZQBaseSprite::create("pet_baloon_za.spr"))) {
            m_talkBubble->setAnchorPoint({0.5f, 0.5f});
            m_talkBubble->setPosition(kBubbleAt);
            m_talkBubble->setScale(kBubbleScale);
            addChild(m_talkBubble, kBubbleDepth, kTagTalkBubble);
        }
        if (m_stateMachine) {
            m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{talkMotion(m_PetData), kTalkMode});
            m_stateMachine->changeState(PET_FS_CHANGEMOTION);
        }
        select();
        if ((m_talkIcon = CZQBaseSprite::create("eff_baloonicon_a.spr"))) {
            m_talkIcon->setScale(kBubbleScale);
            m_talkIcon->setAnchorPoint({0.5f, 0.5f});
            m_talkIcon->setPosition(kBubbleAt + kIconFromBubble);
            m_talkIcon->ChangeFrame(static_cast<unsigned>(m_talkIconFrame < 0 ? kAdIconFrame : m_talkIconFrame));
            addChild(m_talkIcon, kIconDepth);
            m_talkIcon->runAction(engine::RepeatForever::create(wobble()));
        }
        m_PetTalkState = PET_TALK_SHOWN;
        break;
    }
    case PET_TALK_SHOWN:
        m_talkBubble = textBubble(this, m_talkText, m_talkLabel);
        m_PetTalkState = PET_TALK_REWARD;
        reward_bubble_for_pet();
        break;
    case PET_TALK_REWARD: {
        m_talkBubble = textBubble(this, m_talkText, m_talkLabel);
        m_PetTalkState = PET_TALK_ENDING;
        if (!m_talkBubble) {
            fnPetTalkEffectSetting();
            break;
        }
        m_talkBubble->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, kPopScale),
                                     engine::ScaleTo::create(0.1f, kPopEndScale)),
            engine::FadeOut::create(0.2f)));
        if (m_talkLabel)
            m_talkLabel->runAction(engine::FadeOut::create(0.1f));
        CZQBaseSprite* dust = CZQBaseSprite::create("eff_baloondust_a.spr");
        if (dust) {
            dust->setAnchorPoint({0.5f, 0.5f});
            dust->setPosition(kBubbleAt + engine::Point(0, kDustAbove));
            dust->setVisible(false);
            addChild(dust, kIconDepth);
            m_talkIcon = dust;
        }
        // The dust plays once after 0.1 s; then the talk ends.
        const float dustTime = dust ? dust->getAniFrameTotalTime() : 0.0f;
        m_talkAction = runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f), engine::CallFunc::create([dust] {
                if (dust) {
                    dust->setVisible(true);
                    dust->StartAnimation();
                }
            }),
            engine::DelayTime::create(dustTime), engine::CallFunc::create([this] {
                m_talkAction = nullptr;
                fnPetTalkEffectSetting();
            })));
        break;
    }
    default:
        fnPetTalkEnd();
        appApi().CZQGameLayer.fnPetTalkAction();
        break;
    }
}

void CZQPet::fnPetTalkADView(engine::Node*, void*)
{
    // Marked only once the video starts: the mark refuses every other request until cleared.
    appApi().CZQGameLayer.setNetworkCheckAD(true);
    shopApi().ZQAd.fnADShow(this, engine::callfunc_selector(&CZQPet::reward_bubble_for_pet_with_ad));
}

void installTalkLinks(PetsApi& api)
{
    api.CZQPetMgr.fnPetTalkSetting.link([] {
        CZQPetMgr* manager = CZQPetMgr::shown();
        const std::optional<PetTalkChoice> choice = manager ? manager->fnPetTalkSetting() : std::nullopt;
        if (!choice || !choice->pet)
            return false;
        CZQPet* pet = choice->pet;
        pet->fnPetTalkSetting(choice->text, choice->frame);
        // A line whose level entries all missed shows nothing; the game layer then tries again
        // later instead of never scheduling another talk.
        if (pet->getPetTalkState() == PET_TALK_NONE)
            return false;
        engine::logf("CZQPet: pet %d talks (icon frame %d)", pet->getPetInfo() ? pet->getPetInfo()->getIndex() : 0,
                     choice->frame);
        return true;
    });
    auto& pet = api.CZQPet;
    pet.getPetTalkState.link([](engine::Node* node) {
        auto* p = dynamic_cast<CZQPet*>(node);
        return p && p->getPetTalkState() != PET_TALK_NONE;
    });
    pet.fnPetTalkEffectSetting.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->fnPetTalkEffectSetting();
    });
}
