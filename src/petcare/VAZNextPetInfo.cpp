/*
 * Lists pets with the level each one asks for, set against the player's own level. setShow_NextPet
 * sizes the list from the collection book and refreshes it, and each VAZNextPetInfoItem looks up
 * its entry by row index through fnNextPetData. Neither class stores pet data: a row reads the
 * book and the player record at the time it is filled.
 */
#include "petcare/VAZNextPetInfo.h"

#include <string>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "pets/CSNGPetCollectionMgr.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr std::size_t kTextBuffer = 64;

} // namespace

// --- a row ------------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZNextPetInfoItem::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

void VAZNextPetInfoItem::setItemWnd(int index)
{
    const tagPETIMGCOLLECTIONDATA* entry = CSNGPetCollectionMgr::getShareLocalizaion()->fnNextPetData(index);
    // The base step runs before the empty-row test, so that hiding the row is the last word on its
    // visibility.
    CZQScrollItemWnd::setItemWnd(index);
    if (!entry) {
        setVisible(false);
        return;
    }
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture); picture && entry->petData)
        picture->setWndImage(entry->petData->getPetImage_FileName().c_str(),
                             static_cast<unsigned>(entry->petData->getFrameNumber()), true);
    showWnd(WndAtIndex(kUnused), false);
    putText(WndAtIndex(kTitle), text(entry->Title));
    const int need = entry->petGuidanceReqLevel;
    CZQBaseSpriteWnd* mark = WndAtIndex(kLevelMark);
    // A negative level means the pet is not gained by level: the row shows the note and mark frame
    // 1, and returns before any level comparison.
    if (need < 0) {
        showWnd(mark, true);
        if (mark)
            mark->ChangeFrame(1);
        showWnd(WndAtIndex(kLevel), false);
        showWnd(WndAtIndex(kNote), true);
        putText(WndAtIndex(kNote), text(kTextAnotherWay));
        showWnd(WndAtIndex(kLevelBack), false);
        return;
    }
    const UserData* player = cafereq::playerRecord();
    // The required level itself counts as reached: for 20, a player at 19 still sees the mark and
    // one at 20 does not. Without a player record the level counts as not reached.
    const bool reached = player && player->getLevel() >= need;
    showWnd(mark, !reached);
    if (mark && !reached)
        mark->ChangeFrame(0);
    // Both branches set the level, note and level back explicitly, so a row filled again for
    // another entry keeps nothing from the earlier one.
    showWnd(WndAtIndex(kLevel), true);
    // If the level text fails the format check, the label is emptied and the rest of the row is
    // still drawn.
    putText(WndAtIndex(kLevel),
            formatChecked(text(kTextLevel), kTextBuffer, "next pet level", need).value_or(std::string()));
    showWnd(WndAtIndex(kNote), false);
    showWnd(WndAtIndex(kLevelBack), true);
}

// --- the list ---------------------------------------------------------------------------------

VAZNextPetInfo* VAZNextPetInfo::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZNextPetInfo>(WndSlot::NextPetInfo) : nullptr;
}

CZQBaseSpriteWnd* VAZNextPetInfo::getReadChildWnd(int kind, int index)
{
    // The row template yields VAZNextPetInfoItem objects, and the control with index kList is
    // stored in m_list, which setShow_NextPet needs to fill the list.
    return makeListChild(kind, index, kRowTemplate, kList, m_list,
                         [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNextPetInfoItem()); },
                         {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZNextPetInfo::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZNextPetInfo::setShow_NextPet(bool show)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        setVisible(false);
        return;
    }
    if (m_list) {
        const auto& book = CSNGPetCollectionMgr::getShareLocalizaion()->getBook();
        // The count is that of the whole book; a row for which fnNextPetData has no entry hides
        // itself in setItemWnd.
        m_list->settotalItemCount(static_cast<unsigned>(book.size()));
        m_list->updateScrollWnd(true, 0);
    }
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // Shown last, after the rows have been filled for the current book and player level.
    setVisible(true);
}

int VAZNextPetInfo::EventPro(stWndEventPrc event)
{
    // Closing is the only action; taps on rows are taken without effect.
    if (event.message == WND_MSG_ENDED && event.index == kClose)
        setShow_NextPet(false);
    return 1;
}
