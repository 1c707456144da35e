/*
 * Draws one sub-species' page of the album and turns taps into previews and claims on the
 * collection book. fnPetImgCollectionShow refreshes the book's data, fills the species list and
 * ends in fnPetSelect, which sets m_now and has fnSettingRewardUI draw the set slots. EventPro
 * works from m_now, so taps on images and sets do nothing until a selection has found an entry. A
 * tapped image goes to fnPetAnimation, which notes the image for later; fnPetAnimationStop removes
 * the pet and makes the claim. Counts and reward levels are only read here, and claims are handed
 * to the book.
 */
#include "petcare/VAZNew_PetCollectionWnd.h"

#include <algorithm>
#include <string>

#include "data/CZQLocalizaion.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "net/SettingsKeys.h"
#include "pets/CSNGPetCollectionMgr.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "pets/StateMachine.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQImageWnd.h"
#include "petcare/VAZPetSelectScrollItem.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kQuestAlbumShown = 115;
// The preview pet: kind (s - 1) x 12 + 1, facing 3, 1.6 times its size, at (120, -80) of its holder.
constexpr int kKindsPerSubSpecies = 12;
constexpr int kPreviewDirection = 3;
constexpr float kPreviewScale = 1.6f;
constexpr float kPreviewX = 120.0f;
constexpr float kPreviewY = -80.0f;
// The change-motion state ends the preview after 5 s with this parameter.
constexpr int kPreviewParameter = 9;
constexpr float kCloseButtonDelay = 1.0f;
constexpr int kIconSize = 0;

std::string countText(int n) { return "X " + std::to_string(n); }

CSNGPetCollectionMgr* book() { return CSNGPetCollectionMgr::getShareLocalizaion(); }

// The entry's value of image k, 0 past its list.
int valueAt(const std::vector<int>& values, int k)
{
    // A list shorter than the six image slots is no error: with four values, k = 5 gives 0, so
    // that slot draws grey with "X 0" and its tap plays nothing.
    return k >= 0 && static_cast<std::size_t>(k) < values.size() ? values[static_cast<std::size_t>(k)] : 0;
}

} // namespace

VAZNew_PetCollectionWnd::VAZNew_PetCollectionWnd() = default;
VAZNew_PetCollectionWnd::~VAZNew_PetCollectionWnd() = default;

VAZNew_PetCollectionWnd* VAZNew_PetCollectionWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZNew_PetCollectionWnd>(WndSlot::PetImgCollectionWnd) : nullptr;
}

bool VAZNew_PetCollectionWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call skips this class's own setVisible chain, because the layout can be read
    // from inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* VAZNew_PetCollectionWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        // Only the row template with kItemIndex becomes a VAZPetSelectScrollItem; fnPetSelect
        // finds the rows to focus by casting to that type, so plain rows are passed over there.
        CZQBaseSpriteWnd* row = index == VAZPetSelectScrollItem::kItemIndex
                                    ? static_cast<CZQBaseSpriteWnd*>(new VAZPetSelectScrollItem())
                                    : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_SCROLL_OPT});
    if (w) {
        // The list is caught while the layout is being read. m_list stays null if control 3 is
        // missing or of another type, which is why its users test it.
        if (index == kSpeciesList)
            m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    // Reached only when makeControlOf gave nothing; the base class then decides what to create.
    return CZQBaseSpriteWnd::getReadChildWnd(kind, index);
}

// --- opening -------------------------------------------------------------------------------------

void VAZNew_PetCollectionWnd::fnPetImgCollectionShow(bool show, int subSpecies)
{
    if (!show) {
        setVisible(false);
        return;
    }
    // The first show reads the layout; the show after it brings the window over the backdrop.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    setVisible(true);
    // Comes after the layout has been read, since the control can only be found by index once it
    // exists.
    setShown(kHiddenOnOpen, false);
    CSNGPetCollectionMgr* b = book();
    // Has to run before the list is sized and before getShowList() is read below, as both take
    // their content from the book.
    if (b)
        b->fnSettingPetImgCollectionShowData();
    if (m_list) {
        m_list->settotalItemCount(b ? static_cast<unsigned>(b->getBook().size()) : 0);
        m_list->updateScrollWnd(true, 0);
    }
    // Without a shown entry there is nothing to select first.
    if (subSpecies == 0 && b && !b->getShowList().empty() && b->getShowList().front())
        subSpecies = b->getShowList().front()->SubSpecies;
    // Follows the list update because fnPetSelect walks the list's slots to move the focus; the
    // rows must be in place by then.
    fnPetSelect(subSpecies, true);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // The help page opens by itself only while the setting is unset; writing it straight away
    // keeps later openings from showing it again.
    if (!readSetting(settings_keys::kpetcollect)) {
        eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData(true, kHelpPage);
        writeSetting(settings_keys::kpetcollect, true);
    }
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestAlbumShown, 0, 0, 0, 0, 0, 0, 0);
}

void VAZNew_PetCollectionWnd::fnPetSelect(int subSpecies, bool)
{
    // Kept apart from m_now because the preview's kind and the image claim are both made from this
    // number.
    m_petSubSpecies = static_cast<uint16_t>(subSpecies);
    if (m_list)
        for (CZQBaseSpriteWnd* slot : m_list->getSlots())
            if (auto* row = dynamic_cast<VAZPetSelectScrollItem*>(slot); row && row->isVisible())
                row->fnFocus(subSpecies);
    CSNGPetCollectionMgr* b = book();
    tagPETIMGCOLLECTIONDATA* entry = b ? b->fnGetPetImgCollectionDataSS(subSpecies) : nullptr;
    if (!entry)
        return;
    // Points at the book's own entry, not a copy, so a changed count or reward level shows at the
    // next redraw. The window must not delete it.
    m_now = entry;
    if (auto* gauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kSetGauge)))
        gauge->setProgress(entry->rewardLevel, entry->PetImageMaxCount);
    // Redraws all six slots on each selection, including those the entry has no values for, so
    // nothing of the previously selected sub-species stays visible.
    for (int k = 0; k < kImageSlots; ++k) {
        const int count = valueAt(entry->collected, k);
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kImagePicture[k])) {
            picture->setWndImage(entry->PetImageFileName.c_str(), static_cast<unsigned>(k), true);
            picture->setGray(count == 0, false);
        }
        if (CZQBaseSpriteWnd* frame = WndAtIndex(kImageFrame[k])) {
            frame->setGray(count == 0, false);
            // The anchor doubles as a "placed already" mark. The shift below is relative to the
            // current position, so without this test every selection would push the frame another
            // half width to the right.
            if (frame->getAnchorPoint() != engine::Point{0.5f, 1.0f}) {
                // The slots hang at angles: 340, 349, 358, 361, 368 and 375 degrees.
                frame->setAnchorPoint({0.5f, 1.0f});
                frame->setPosition(frame->getPosition() + engine::Point{frame->getContentSize().width / 2, 0});
                // Integer division makes k / -3 equal 0 for slots 0 to 2 and -1 for slots 3 to 5,
                // so the step per slot is 9 and then 7 degrees: k = 2 gives 2 * 9 + 340 = 358, k =
                // 3 gives 3 * 7 + 340 = 361.
                frame->setRotation(static_cast<float>(k * ((k / -3) * 2 + 9) + 340));
            }
        }
        setLabel(kImageCaption[k], valueAt(entry->imageTexts, k));
        setLabel(kImageCount[k][0], countText(count));
        setLabel(kImageCount[k][1], countText(count));
        // The size test comes first so that the book is not asked about an image the entry lacks.
        // b cannot be null here, because the entry came from it.
        setShown(kImageMark[k], k < static_cast<int>(entry->collected.size()) && b->fnCheckImgPetCollectReward(entry, k));
    }
    fnSettingRewardUI();
}

void VAZNew_PetCollectionWnd::fnSettingRewardUI()
{
    if (!m_now)
        return;
    // Complete sets of the entry's own image kinds (the book claims by those too).
    int sets = m_now->collected.empty() ? 0 : kMaxSets;
    // The scarcest image limits the sets: counts 3, 2, 5, 2, 4, 6 make 2 complete sets. Starting
    // from kMaxSets also caps the result at 10, and an empty list starts at 0 instead of counting
    // as full.
    for (int count : m_now->collected)
        sets = std::min(sets, count);
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    for (int j = 0; j < kSetSlots && static_cast<std::size_t>(j) < m_now->totalRewards.size(); ++j) {
        const tagPACKAGECELL* reward = m_now->totalRewards[static_cast<std::size_t>(j)].get();
        if (!reward)
            continue;
        if (buffs)
            buffs->setWndImgGtype(dynamic_cast<CZQImageWnd*>(WndAtIndex(kSetIcon[j])), reward->kind, reward->value,
                                  reward->subtype, reward->frame, true, kIconSize);
        setLabel(kSetCount[j][0], countText(reward->count));
        setLabel(kSetCount[j][1], countText(reward->count));
        CZQBaseSpriteWnd* button = WndAtIndex(kSetButton[j]);
        // Called with false for each filled slot before the due ones get true below, so a button
        // that was due for the last sub-species does not carry its state over to this one.
        CZQWndControler::Action_ScaleBtn(button, false, 0, 0.2f);
        const bool taken = j < m_now->rewardLevel;
        setShown(kSetReceived[j], taken);
        // Several slots can be due at once: with rewardLevel 1 and 3 sets, slot 0 is marked
        // received and slots 1 and 2 are both switched on, though EventPro accepts a tap on slot 1
        // only.
        if (!taken && j < sets)
            CZQWndControler::Action_ScaleBtn(button, true, 0, 0.2f);
    }
}

// --- touches -------------------------------------------------------------------------------------

int VAZNew_PetCollectionWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // While a preview pet stands, every tap but the preview's close button is swallowed, so no
    // second preview, set claim or window close can start from here.
    if (m_dummyPet) {
        if (event.index == kPreviewClose)
            fnPetAnimationStop();
        return 1;
    }
    const int* frame = std::find(std::begin(kImageFrame), std::end(kImageFrame), event.index);
    if (frame != std::end(kImageFrame) && m_now) {
        // The position in kImageFrame is the image number: control 13 is the fourth frame, so k =
        // 3. The same k indexes motions, collected and the reward check.
        const int k = static_cast<int>(frame - std::begin(kImageFrame));
        const int motion = valueAt(m_now->motions, k);
        if (motion != 0 && valueAt(m_now->collected, k) > 0)
            fnPetAnimation(m_petSubSpecies, motion, k);
        return 1;
    }
    const int* set = std::find(std::begin(kSetButton), std::end(kSetButton), event.index);
    if (set != std::end(kSetButton) && m_now) {
        // Strictly in order: only the slot after the taken ones claims.
        const int j = static_cast<int>(set - std::begin(kSetButton));
        // rewardLevel is the number of sets taken and so also the index of the next slot: after
        // two claims only j = 2 passes. The book must still confirm that the reward is due.
        if (j == m_now->rewardLevel && book() && book()->fnCheckImgPetCollectRewardTotal(m_now))
            book()->set_reward_pet_cols(m_now->SubSpecies);
        return 1;
    }
    if (event.index == kClose)
        fnPetImgCollectionShow(false, 0);
    else if (event.index == kHelp)
        eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData(true, kHelpPage);
    return 1;
}

// --- preview -------------------------------------------------------------------------------------

void VAZNew_PetCollectionWnd::fnPetAnimation(int subSpecies, int motion, int image)
{
    // Any earlier pet goes first, even when motion is 0. The pointer does not own the pet, so it
    // is cleared together with the removal.
    if (m_dummyPet) {
        m_dummyPet->removeFromParent();
        m_dummyPet = nullptr;
    }
    if (motion == 0)
        return;
    engine::RefPtr<PetInfo> record(new PetInfo());
    // Gives back the reference that came with new, leaving the RefPtr to hold the record for the
    // length of this call.
    record->release();
    CZQBaseSpriteWnd* holder = WndAtIndex(kPreviewHolder);
    // Picks the first kind of the sub-species: 1 gives kind 1, 2 gives 13, 3 gives 25. Without a
    // holder no pet is created, so none is left without a parent.
    CZQPet* pet = holder ? CZQPetCreator::getInstance()->PetCreate((subSpecies - 1) * kKindsPerSubSpecies + 1, record.get())
                         : nullptr;
    if (!pet)
        return;
    if (engine::LabelTTF* name = pet->getPetNameLabel())
        name->setVisible(false);
    pet->ChangeDirection(kPreviewDirection);
    if (auto* machine = pet->getStateMachine()) {
        // The message carries the motion number, which changeState does not take; it is sent
        // before the state is entered.
        machine->sendMsg(PET_FS_CHANGEMOTION,
                         fsm::stFSMEventMsg{static_cast<uint16_t>(motion), kPreviewParameter});
        machine->changeState(PET_FS_CHANGEMOTION);
    }
    pet->setScale(kPreviewScale);
    // The backdrop comes up only after the pet exists, so a failed creation does not cover the
    // album.
    setShown(kPreviewBack, true);
    holder->addChild(pet);
    pet->setPosition({kPreviewX, kPreviewY});
    m_dummyPet = pet;
    // Notes the image whether or not its reward is due; fnPetAnimationStop makes that check when
    // the preview ends.
    if (subSpecies > 0) {
        m_pendingSubSpecies = subSpecies;
        m_pendingImage = image;
    }
    if (CZQBaseSpriteWnd* close = WndAtIndex(kPreviewClose)) {
        // Hidden first and shown again by the sequence after one second, so the tap that opened
        // the preview cannot be followed at once by one that closes it.
        close->setVisible(false);
        close->runAction(engine::Sequence::create(engine::DelayTime::create(kCloseButtonDelay), engine::Show::create()));
    }
}

void VAZNew_PetCollectionWnd::fnPetAnimationStop()
{
    if (m_dummyPet) {
        m_dummyPet->removeFromParent();
        m_dummyPet = nullptr;
    }
    setShown(kPreviewBack, false);
    // m_pendingSubSpecies serves only as a flag here; the check uses m_now and the claim
    // m_petSubSpecies. The book is asked first, so replaying an image with no reward due sends no
    // claim.
    if (m_pendingSubSpecies != 0 && m_now && book() && book()->fnCheckImgPetCollectReward(m_now, m_pendingImage))
        book()->set_reward_pet_col(m_petSubSpecies, m_pendingImage);
    // Clearing both makes a repeated call harmless: it finds no pet and nothing pending, so the
    // same preview cannot claim twice.
    m_pendingSubSpecies = 0;
    m_pendingImage = 0;
}
