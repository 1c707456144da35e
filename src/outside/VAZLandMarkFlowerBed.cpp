/*
 * Fills the flower-bed panel with the current and next bed grade and decides whether the bed may
 * rise. The window passes two table rows to fnGetRatingUIView, which keeps the next one in m_next,
 * writes labels and pictures, and greys the button by fnCheckUpgrade. A released button calls the
 * parent's fnBedUpgrade, which reads that row back through getNext, so the panel must be filled
 * before a press has an effect.
 */
#include "outside/VAZLandMarkFlowerBed.h"

#include <string>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "outside/VAZLandMarkWnd.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// VAZLandMarkWnd.cpp holds the same two numbers for the expansion popup. They must agree, or the
// counts shown here belong to other items than the popup asks for.
constexpr int kGoodsType = 9;
constexpr int kBedItems = 34;

int treeGrade()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    CSNGBaseMapLayer* layer = map ? map->getMapLayer(0) : nullptr;
    return layer && layer->getMapInfo() ? layer->getMapInfo()->getLandMarkGrade() : 0;
}

// The frame tells the two materials apart, 0 and 1, as in fnBedUpgrade. An item that is not found
// counts as 0 stored.
int stored(int frame)
{
    CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
    ObjData* item = data ? data->FindObjData(kGoodsType, kBedItems, frame) : nullptr;
    return item ? CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item) : 0;
}

} // namespace

CZQBaseSpriteWnd* VAZLandMarkFlowerBed::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

int VAZLandMarkFlowerBed::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.index == kUpgrade) {
        // Grey is the look only: the release still hands the upgrade on.
        if (auto* window = dynamic_cast<VAZLandMarkWnd*>(getParent()))
            window->fnBedUpgrade();
        return 1;
    }
    return CZQBaseSpriteWnd::EventPro(event);
}

// Stored materials play no part here. With bed and tree both at grade 3 the bed may go to 4, given
// the points and at least 4 picture frames; with the tree already at 4 it may not.
bool VAZLandMarkFlowerBed::fnCheckUpgrade(const tagFLOWERPOTGROWINGCONDITINOSDATA* current,
                                          const tagFLOWERPOTGROWINGCONDITINOSDATA* next)
{
    if (!current || !next)
        return false;
    const int points = questsApi().VAZExpertWnd.fnGetAllCount(kExpertCategory);
    return points >= next->cond1 && treeGrade() == current->grade &&
           landmark_view::frameCount(WndAtIndex(kNextPicture)) >= next->grade;
}

void VAZLandMarkFlowerBed::fnGetRatingUIView(const tagFLOWERPOTGROWINGCONDITINOSDATA* current,
                                             const tagFLOWERPOTGROWINGCONDITINOSDATA* next)
{
    // Set before the null check, so a call without a current row still replaces the old target.
    // Null, at the top grade, makes fnBedUpgrade return early.
    m_next = next;
    if (!current)
        return;
    setLabel(kGrade, landmark_view::gradeText(kTextGrade, current->grade));
    setLabel(kTitle, current->titleIndex);
    setLabel(kExplain, current->explaintIndex);
    if (CZQBaseSpriteWnd* p = WndAtIndex(kPicture))
        p->ChangeFrame(landmark_view::gradeFrame(current->grade));
    setShown(kHidden, false);
    const int firstHeld = WndAtIndex(kMaterial1HeldAlt) ? kMaterial1HeldAlt : kMaterial1Held;
    if (!next) {
        setLabel(kNextGrade, kTextTop);
        for (int index : {kMaterial1Need, kMaterial2Need})
            setLabel(index, std::string("/-"));
        for (int index : {firstHeld, int{kMaterial2Held}, int{kGradeAgain}, int{kPointsNeed}})
            setLabel(index, std::string("-"));
        setShown(kNoPicture, true);
        setShown(kNextPicture, false);
        if (CZQBaseSpriteWnd* b = WndAtIndex(kUpgrade))
            b->setGray(true, true);
        return;
    }
    setLabel(kNextGrade, landmark_view::gradeText(kTextNext, next->grade));
    const int heldLabels[2] = {firstHeld, kMaterial2Held};
    const int needLabels[2] = {kMaterial1Need, kMaterial2Need};
    for (int k = 0; k < 2; ++k) {
        setLabel(needLabels[k], "/" + std::to_string(next->cond2));
        // Each material is measured against the full cond2: with cond2 at 5 and counts of 7 and 4,
        // the first keeps its layout colour and the second turns red.
        const int held = stored(k);
        setLabel(heldLabels[k], std::to_string(held));
        landmark_view::paintHeld(this, heldLabels[k], held < next->cond2);
    }
    setLabel(kPointsNeed, "/" + std::to_string(next->cond1));
    const int points = questsApi().VAZExpertWnd.fnGetAllCount(kExpertCategory);
    if (CZQLabelTTFWnd* l = label(kPointsHeld))
        l->setInt(points);
    landmark_view::paintHeld(this, kPointsHeld, points < next->cond1);
    // ChangeFrame needs frame grade - 1 to exist: grade 5 uses frame 4, hence 5 frames.
    const bool pictured = landmark_view::frameCount(WndAtIndex(kNextPicture)) >= next->grade;
    setShown(kNextPicture, pictured);
    setShown(kNoPicture, !pictured);
    if (pictured)
        if (CZQBaseSpriteWnd* p = WndAtIndex(kNextPicture))
            p->ChangeFrame(landmark_view::gradeFrame(next->grade));
    setLabel(kGradeAgain, landmark_view::gradeText(kTextGrade, current->grade));
    if (CZQBaseSpriteWnd* b = WndAtIndex(kUpgrade))
        b->setGray(!fnCheckUpgrade(current, next), true);
}
