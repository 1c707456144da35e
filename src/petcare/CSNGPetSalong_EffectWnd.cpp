/*
 * Builds a hidden preview copy of a pet, starts the shared effect timeline and lets the copy
 * appear late in the main phase. setShow(pet, true) drives all of this; the timeline's end and a
 * tap both come back through setShow(nullptr, false), which hides the effect and turns touches on
 * again. m_sparkleCopy comes from ReadScriptInfo, so the layout has to be read before the first
 * show, and m_dummyPet stays null when no copy could be made.
 */
#include "petcare/CSNGPetSalong_EffectWnd.h"

#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "petcare/CSNGGradeUpWnd.h"
#include "petcare/PetPreviewCopy.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace et = effect_timeline;

namespace {

constexpr int kPreviewZ = 100;
constexpr float kPreviewScale = 1.3f;
constexpr float kPreviewRaise = 1.3f;
constexpr int kPreviewDirection = 3;
constexpr unsigned short kPreviewMotion = 13;
// The pet copy shows this long before the main phase ends.
constexpr float kPetBeforeEnd = 4.2f;
// The copy's own motions run on it too: only its show step is stopped on hiding.
constexpr int kPetShowTag = 0x5A1;

} // namespace

CSNGPetSalong_EffectWnd::CSNGPetSalong_EffectWnd() = default;
CSNGPetSalong_EffectWnd::~CSNGPetSalong_EffectWnd() = default;

CSNGPetSalong_EffectWnd* CSNGPetSalong_EffectWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetSalong_EffectWnd>(WndSlot::Salong_EffectWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetSalong_EffectWnd::getReadChildWnd(int kind, int) { return et::makeChild(kind); }

bool CSNGPetSalong_EffectWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    m_sparkleCopy = et::readLayout(this);
    return true;
}

void CSNGPetSalong_EffectWnd::setShow(CZQPet* pet, bool show)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController()) {
            ctrl->setCloseUILock(false);
            if (CSNGGradeUpWnd* gradeUp = CSNGGradeUpWnd::shared())
                ctrl->fnADDCLoseUIInfo(gradeUp, -1, WND_MSG_ENDED);
        }
        et::hideAll(this, m_sparkleCopy);
        // A tap can come before the delay is over; the waiting step would then still make the copy
        // visible after the close.
        if (m_dummyPet)
            m_dummyPet->stopActionByTag(kPetShowTag);
        setVisible(false);
        et::setTouches(true);
        return;
    }
    Create_DummyPet(pet);
    setVisible(true);
    et::setTouches(false);
    const et::Times t = et::timesOf(this);
    et::play(this, m_sparkleCopy, t, [this] { EndEffect(); });
    if (m_dummyPet) {
        // With the main phase ending at 6.0 s the copy appears after 1.8 s; with an end at 3.0 s
        // the difference is negative and the copy appears at once.
        engine::Action* appear = engine::Sequence::create(
            engine::DelayTime::create(std::max(t.firstEnd + et::kMainPhase - kPetBeforeEnd, 0.0f)),
            engine::Show::create());
        appear->setTag(kPetShowTag);
        m_dummyPet->runAction(appear);
    }
}

void CSNGPetSalong_EffectWnd::EndEffect()
{
    setShow(nullptr, false);
    et::setTouches(true);
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->settouches({});
}

int CSNGPetSalong_EffectWnd::EventPro(stWndEventPrc event)
{
    // A release on any control closes the effect, since the index is not looked at.
    if (event.message == WND_MSG_ENDED)
        setShow(nullptr, false);
    return 1;
}

void CSNGPetSalong_EffectWnd::Create_DummyPet(CZQPet* pet)
{
    // The copy of an earlier show goes first, so that copies do not pile up in the window.
    petpreview::drop(m_dummyPet);
    CZQPet* copy = pet ? petpreview::make(*pet) : nullptr;
    // Without a copy the effect plays on its own.
    if (!copy)
        return;
    if (engine::LabelTTF* name = copy->getPetNameLabel())
        if (engine::LabelTTF* own = pet->getPetNameLabel())
            name->setString(own->getString());
    copy->ChangeDirection(kPreviewDirection);
    copy->ChangeMotion(kPreviewMotion);
    copy->setScale(kPreviewScale);
    copy->fnChangeParent(this, kPreviewZ, 0);
    if (CZQBaseSpriteWnd* anchor = WndAtIndex(et::kCentreAnchor)) {
        const engine::Size size = anchor->getContentSize();
        // Centred across the anchor and 1.3 of its heights below its position: an anchor at (200,
        // 300) sized 100 x 50 puts the copy at (250, 235).
        copy->setPosition(anchor->getPosition() + engine::Point{size.width * 0.5f, -size.height * kPreviewRaise});
    }
    // Stays hidden until the delayed step in setShow reveals it.
    copy->setVisible(false);
    m_dummyPet = copy;
}
