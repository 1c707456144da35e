/*
 * Runs the care window of a pet still at level 0: its care icons, a loyalty gauge and the
 * countdown to the next care. setShow copies the pet's state onto the controls and starts
 * UpdateTime, which refreshes the countdown and, after a care, moves the gauge up to the new
 * loyalty. A released icon reaches EventPro, where the pet's sub-care state decides between the
 * touch care popup, the milk check and the care itself. These steps share the pet in m_pet;
 * calling setShow with null, or with a pet above level 0, closes the window. ReadScriptInfo has to
 * run first, since reading the layout creates the icons and supplies the panel's resting position.
 */
#include "petcare/CSNGPetBabyCareWnd.h"

#include <cmath>

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "petcare/CSNGCarepopupWnd.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGStorageMgr.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"

namespace {

// The loyalty wording changes with a fade out and a fade in of this long each.
constexpr float kLoyalFadeSeconds = 0.5f;

// Both ends count, hence the + 1. setShow compares the number of finished cares with it to tell
// whether the full row is done.
constexpr int kIconCount = CSNGPetBabyCareWnd::kIconLast - CSNGPetBabyCareWnd::kIconFirst + 1;
constexpr const char* kAddedFormat = "( %d%% )";
constexpr std::size_t kTextCapacity = 64;
// The gauge reaches the new loyalty in 2 s.
constexpr float kFillPerAdded = 0.5f;

// Sub-care states: the milk care, the rubbed bath and sleep.
constexpr uint8_t kMilkCare = 1;
constexpr uint8_t kBath = 3;
constexpr uint8_t kSleep = 4;
constexpr int kGoodsType = 9;
constexpr int kMilkIndex = 2;
constexpr int kShortageForTarget = 2;

// The stamp's landing and the done icon's pulse.
constexpr float kStampStart = 3.0f;
constexpr int kStampPulses = 20;

} // namespace

// --- care icons -------------------------------------------------------------------------------

void CareIcon::initCare()
{
    if (CZQBaseSpriteWnd* s = stamp())
        s->setVisible(false);
    // Grey without a stamp stands for a care still to come; setIcon undoes both.
    setGray(true, false);
    m_grey = true;
}

// Shows the icon as stamped and takes it out of play. Running actions on stamp and sprite are
// ended first, since they may have stopped at any scale; the stamp then returns to its layout
// scale and the sprite to 1.
void CareIcon::setIcon(bool done)
{
    setGray(false, false);
    m_grey = false;
    if (CZQBaseSpriteWnd* s = stamp()) {
        s->setVisible(true);
        s->ChangeFrame(done ? 0 : 1);
        s->stopAllActions();
        if (const stWndInfo* info = s->getWindInfo())
            s->setScale(info->ScaleX);
    }
    // A stamped icon takes no touches unless setTouch_Action enables it again.
    setIsEnable(false);
    if (CZQBaseSprite* sprite = getWndSprite()) {
        sprite->stopAllActions();
        sprite->setScale(1.0f);
    }
}

void CareIcon::setCareIconAction()
{
    CZQBaseSpriteWnd* s = stamp();
    // A hidden stamp is not animated, so setIcon, which shows it, must have run before.
    if (!s || !s->isVisible())
        return;
    s->setScale(kStampStart);
    engine::FiniteTimeAction* pulse = engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f));
    // The stamp drops from three times its size and bounces for 0.2 + 3 * 0.05 = 0.35 s, then
    // pulses 20 times for 1 s each and comes to rest at scale 1.
    s->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.8f), engine::ScaleTo::create(0.05f, 1.0f),
                                          engine::ScaleTo::create(0.05f, 0.9f), engine::ScaleTo::create(0.05f, 1.0f),
                                          engine::Repeat::create(pulse, kStampPulses)));
}

// Turns a finished icon into one that invites a press: it pulses without end, takes touches and
// loses its stamp. It has to follow setIcon, which would stop the pulse and disable the icon.
void CareIcon::setTouch_Action()
{
    if (CZQBaseSprite* sprite = getWndSprite())
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f))));
    setIsEnable(true);
    if (CZQBaseSpriteWnd* s = stamp())
        s->setVisible(false);
}

// --- the window -------------------------------------------------------------------------------

CSNGPetBabyCareWnd::CSNGPetBabyCareWnd() = default;
CSNGPetBabyCareWnd::~CSNGPetBabyCareWnd() = default;

CSNGPetBabyCareWnd* CSNGPetBabyCareWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetBabyCareWnd>(WndSlot::PetBabyCareWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetBabyCareWnd::getReadChildWnd(int kind, int index)
{
    // The icons are kept in the order the layout is read, and setShow uses a care's number as the
    // index into m_icons. The icon images must therefore stand in the layout in the order of the
    // cares.
    if (kind == WND_KIND_IMAGE && index >= kIconFirst && index <= kIconLast) {
        auto* icon = new CareIcon();
        m_icons.push_back(icon);
        return icon;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    return w ? w : makeControl(kind);
}

bool CSNGPetBabyCareWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The resting height is remembered because setShow derives the panel's position from it each
    // time. Starting from the current position would add up the shift with every opening.
    if (CZQBaseSpriteWnd* panel = WndAtIndex(kPanel))
        m_panelY = panel->getPositionY();
    // The qualified call goes straight to the node and skips overrides of setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    for (CareIcon* icon : m_icons)
        icon->initCare();
    return true;
}

// Looks a control up inside the panel. Null comes back for a missing panel too, and a dynamic_cast
// of null stays null, so callers need just one check.
CZQBaseSpriteWnd* CSNGPetBabyCareWnd::panelControl(int index)
{
    CZQBaseSpriteWnd* panel = WndAtIndex(kPanel);
    return panel ? panel->WndAtIndex(index) : nullptr;
}

void CSNGPetBabyCareWnd::showGauge()
{
    if (auto* gauge = dynamic_cast<CZQProgressWnd*>(panelControl(kGauge)))
        gauge->setProgressPercent(m_gaugeValue);
    // The bar gets the exact value, the text a rounded one: 42.5 is written as "43%".
    if (auto* percent = dynamic_cast<CZQLabelTTFWnd*>(panelControl(kPercent)))
        percent->setString((std::to_string(static_cast<int>(std::lround(m_gaugeValue))) + "%").c_str());
}

// Fills and opens the window, or closes it. With justCared the pet's loyalty must already contain
// the care, as the value before it is worked out by subtraction.
void CSNGPetBabyCareWnd::setShow(CZQPet* pet, bool justCared, bool onlyIfVisible)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Lets a caller refresh an open window without opening a closed one; m_pet is then left as it
    // was.
    if (onlyIfVisible && !isVisible())
        return;
    m_pet = pet;
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    const PetData* kind = pet ? pet->getPetData() : nullptr;
    // Only level 0 has baby care. In all other cases the gauge is reset and the timer stopped, so
    // nothing goes on running behind the closed window.
    if (!info || !kind || info->getLevel() != 0) {
        m_gaugeValue = 0;
        m_target = 0;
        m_fillSpeed = 0;
        unschedule(engine::schedule_selector(&CSNGPetBabyCareWnd::UpdateTime));
        setVisible(false);
        return;
    }
    // The frame is clamped because the image call takes an unsigned number: -1 would turn into a
    // huge frame index.
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture); picture && !kind->getPetImage_FileName().empty())
        picture->setWndImage(kind->getPetImage_FileName().c_str(), static_cast<unsigned>(std::max<int16_t>(0, kind->getFrameNumber())), false);

    auto* loyalText = dynamic_cast<CZQLabelTTFWnd*>(panelControl(kLoyalText));
    auto* added = dynamic_cast<CZQLabelTTFWnd*>(panelControl(kAdded));
    const int loyal = info->getLoyal();
    if (justCared) {
        m_added = static_cast<int>(kind->getAddLoyal());
        if (added) {
            added->setVisible(true);
            added->setString(formatChecked(kAddedFormat, kTextCapacity, "baby care added", m_added).value_or("").c_str());
        }
        // Example: loyalty 60 after a care worth 20 gives a target of 60 and a start at 40. The
        // speed is 20 * 0.5 = 10 a second, so the gauge arrives after 2 s.
        m_target = loyal;
        m_gaugeValue = static_cast<float>(loyal - m_added);
        // The wording of the loyalty before this care.
        info->setLoyal(static_cast<uint16_t>(std::max(0, loyal - m_added)));
        if (loyalText)
            loyalText->setString(pet->getTextAtLoyal().c_str());
        // The record carried the old loyalty just long enough to read its wording. The real value
        // must be back before anything else reads the pet, so no return may come between the two
        // calls.
        info->setLoyal(static_cast<uint16_t>(loyal));
        m_fillSpeed = static_cast<float>(m_added) * kFillPerAdded;
    } else {
        if (added)
            added->setVisible(false);
        // Opened without a care, the gauge stands at the loyalty at once, and speed 0 keeps
        // UpdateTime from moving it.
        m_gaugeValue = static_cast<float>(loyal);
        m_fillSpeed = 0;
        if (loyalText)
            loyalText->setString(pet->getTextAtLoyal().c_str());
    }
    showGauge();

    // Limited by the icons the layout really has, so that m_done stays a valid count for m_icons.
    const int n = std::min<int>(kind->getNumber(), static_cast<int>(m_icons.size()));
    const std::vector<bool>& flags = info->getIsCares();
    m_done = 0;
    if (!flags.empty()) {
        // Counts the unbroken run of finished cares from the first one: flags 1, 1, 0, 1 give 2,
        // and the fourth icon is drawn as still to come.
        while (m_done < n && m_done < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(m_done)])
            ++m_done;
    }
    for (int k = 0; k < static_cast<int>(m_icons.size()); ++k) {
        CareIcon* icon = m_icons[static_cast<std::size_t>(k)];
        icon->setVisible(k < n);
        if (flags.empty() || k >= m_done)
            icon->initCare();
        else
            icon->setIcon(flags[static_cast<std::size_t>(k)]);
    }
    // Placed after the loop, as setIcon would stop these actions again. The care just finished
    // gets the landing stamp; when it completes the full row, its icon becomes the one to press.
    if (justCared && m_done > 0) {
        CareIcon* last = m_icons[static_cast<std::size_t>(m_done - 1)];
        if (m_done == kIconCount)
            last->setTouch_Action();
        else
            last->setCareIconAction();
    }
    if (CZQBaseSpriteWnd* panel = WndAtIndex(kPanel)) {
        const float height = panel->getContentSize().height;
        const float visible = getVisibleRect(panel).size.height;
        // Shifts the panel by half of what is not visible: with a height of 400 and 300 visible,
        // 50 is subtracted from the resting position. floor keeps the shift a whole number.
        panel->setPositionY(m_panelY - std::floor(height * 0.5f - visible * 0.5f));
    }
    setShown(kCountdown, m_done < n);
    schedule(engine::schedule_selector(&CSNGPetBabyCareWnd::UpdateTime));
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    for (int index = kHidden; index <= kLoyalText; ++index)
        if (CZQBaseSpriteWnd* w = WndAtIndex(index))
            w->setVisible(false);
}

int CSNGPetBabyCareWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kClose) {
        setShow(nullptr, false, false);
        return 1;
    }
    if (event.index < kIconFirst || event.index > kIconLast)
        return 1;
    CZQPet* pet = m_pet.get();
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return 1;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    const uint8_t care = info->getSubCareState();
    // Which icon was released does not matter; the pet's state alone picks the path. Bath and
    // sleep are carried out in the popup.
    if (care == kBath || care == kSleep) {
        if (c)
            c->setOff_UI();
        if (CSNGCarepopupWnd* popup = CSNGCarepopupWnd::shared())
            popup->setShowTouchCare(true, pet);
        return 1;
    }
    if (care == kMilkCare) {
        CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        ObjData* milk = table ? table->FindObjData(kGoodsType, kMilkIndex) : nullptr;
        const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // A missing table entry or storage counts as having no milk.
        if (!milk || !storage || storage->getStorage_Obj_Count(milk) < 1) {
            uiApi().CZQWndControler.CheckLake_At_OneObj(pet, milk, 1, kShortageForTarget);
            setShow(nullptr, false, false);
            if (c)
                c->setOff_UI();
            return 1;
        }
        // The care's answer takes the milk: a refused or failed care keeps it.
    }
    // Reached by the milk care with milk in stock and by states other than 1, 3 and 4.
    if (c)
        c->setOff_UI();
    pet->Reward_BabyCare(false);
    return 1;
}

void CSNGPetBabyCareWnd::UpdateTime(float dt)
{
    CZQPet* pet = m_pet.get();
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    // The timer ends itself once the window is hidden or the pet has no record.
    if (!isVisible() || !info) {
        unschedule(engine::schedule_selector(&CSNGPetBabyCareWnd::UpdateTime));
        return;
    }
    const float interval = pet->getBabyCareStep();
    // An interval whose whole part is 0 has no modulo: the next care is due now.
    const int64_t whole = static_cast<int64_t>(interval);
    // Time left in the running interval: with 600 s between cares and 1300 s passed, 1300 % 600 =
    // 100, so 500 s remain. On an exact multiple the full interval is shown.
    const float left = whole > 0 ? interval - static_cast<float>(static_cast<int64_t>(info->getDuration_BabyTime()) % whole) : 0;
    const CZQWndControler* c = CZQWndControler::sharedUIController();
    setLabel(kCountdown, text(kTextNext) + (c ? c->getTimeText(static_cast<int>(left)) : std::string()));
    if (m_fillSpeed > 0) {
        m_gaugeValue += m_fillSpeed * dt;
        // The last step may overshoot, so the value is set to the target. With the speed at 0 this
        // branch is not entered again until the next care, and the wording is checked once.
        if (m_gaugeValue >= static_cast<float>(m_target)) {
            m_fillSpeed = 0;
            m_gaugeValue = static_cast<float>(m_target);
            Check_LoyalText();
        }
        showGauge();
    }
}

void CSNGPetBabyCareWnd::Check_LoyalText()
{
    auto* loyalText = dynamic_cast<CZQLabelTTFWnd*>(panelControl(kLoyalText));
    if (!loyalText || !m_pet)
        return;
    // Many cares leave the wording as it is; then there is no fade.
    if (loyalText->getString() == m_pet->getTextAtLoyal())
        return;
    // The old wording fades out, the new one in.
    engine::Node* node = loyalText->getLabelTTF();
    if (!node) {
        LoyalText();
        return;
    }
    // An earlier fade must end first, or two sequences would work on the same opacity.
    node->stopAllActions();
    // The text changes after 0.5 s, when the label is fully faded out; the whole change takes 1 s.
    node->runAction(engine::Sequence::create(engine::FadeOut::create(kLoyalFadeSeconds),
                                             engine::CallFunc::create([this] { LoyalText(); }),
                                             engine::FadeIn::create(kLoyalFadeSeconds)));
}

// Reads pet and wording when it runs, not when the fade began. The window may have been closed
// during the fade out, hence the check of m_pet.
void CSNGPetBabyCareWnd::LoyalText()
{
    auto* loyalText = dynamic_cast<CZQLabelTTFWnd*>(panelControl(kLoyalText));
    if (loyalText && m_pet)
        loyalText->setString(m_pet->getTextAtLoyal().c_str());
}
