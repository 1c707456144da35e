/*
 * Fills the tree panel with the current and next tree grade and decides whether the tree may rise.
 * The window hands two table rows to fnGetRatingUIView, which keeps the next one in m_next, shifts
 * the grade pictures by their offsets and greys the button by fnCheckUpgrade. A released button
 * goes to the parent's fnTreeUpgrade, which takes the target from getNext. The places in m_home
 * outlive a single fill, so the panel can be filled again and again without the pictures drifting.
 */
#include "outside/VAZLandMarkTreeWnd.h"

#include <string>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "outside/VAZLandMarkWnd.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// The held-gold label's font shrinks from this amount on, so that seven digits fit.
constexpr long long kLongGold = 1000000;
constexpr uint8_t kLongGoldFont = 12;

// Without a user or user data the amount is 0, which paints the gold label red as soon as the next
// grade costs anything.
long long playerGold()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* r = user ? user->getUserData() : nullptr;
    return r ? static_cast<long long>(r->getGold()) : 0;
}

int bedGrade()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    CSNGBaseMapLayer* layer = map ? map->getMapLayer(0) : nullptr;
    return layer && layer->getMapInfo() ? layer->getMapInfo()->getFlowerpotGrade() : 0;
}

} // namespace

// Works from the first place seen for each index, not from the present one, because the panel is
// refilled at each show. With a home y of 100, an offset of 40 gives 140 and a later one of 30
// gives 130, not 170.
void VAZLandMarkTreeWnd::raise(int index, float by)
{
    CZQBaseSpriteWnd* picture = WndAtIndex(index);
    if (!picture)
        return;
    // The layout place, taken before the first move.
    const auto [home, fresh] = m_home.try_emplace(index, picture->getPosition());
    (void)fresh;
    picture->setPosition({home->second.x, home->second.y + by});
}

CZQBaseSpriteWnd* VAZLandMarkTreeWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

int VAZLandMarkTreeWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.index == kUpgrade) {
        // Grey is the look only: the release still hands the upgrade on.
        if (auto* window = dynamic_cast<VAZLandMarkWnd*>(getParent()))
            window->fnTreeUpgrade();
        return 1;
    }
    return CZQBaseSpriteWnd::EventPro(event);
}

// The bed has to be one step ahead: from tree grade 3 to 4 the row asks for bed grade 4, so a bed
// still at 3 blocks the tree. Gold is not part of the answer.
bool VAZLandMarkTreeWnd::fnCheckUpgrade(const tagLANDMARKGROWINGCONDITIONSDATA* current,
                                        const tagLANDMARKGROWINGCONDITIONSDATA* next)
{
    if (!current || !next)
        return false;
    const int points = questsApi().VAZExpertWnd.fnGetAllCount(kExpertCategory);
    return points >= next->cond1 && bedGrade() == next->needBedGrade &&
           landmark_view::frameCount(WndAtIndex(kNextPictureA)) >= next->grade;
}

void VAZLandMarkTreeWnd::fnGetRatingUIView(const tagLANDMARKGROWINGCONDITIONSDATA* current,
                                           const tagLANDMARKGROWINGCONDITIONSDATA* next)
{
    // Kept even when the current row is null. At the top grade it becomes null, and fnTreeUpgrade
    // then does nothing.
    m_next = next;
    if (!current)
        return;
    const float offset = landmark_view::gradeOffset(current->grade);
    setLabel(kGrade, landmark_view::gradeText(kTextGrade, current->grade));
    setLabel(kTitle, current->titleIndex);
    setLabel(kExplain, current->explaintIndex);
    for (int index : {kPictureA, kPictureB}) {
        if (CZQBaseSpriteWnd* p = WndAtIndex(index))
            p->ChangeFrame(landmark_view::gradeFrame(current->grade));
        // Runs at each fill even for a zero offset, since that is what brings a picture back down
        // after a grade that had raised it.
        raise(index, offset);
    }
    if (!next) {
        setLabel(kNextGrade, kTextTop);
        for (int index : {kPointsNeed, kBedNeed, kGoldHeld})
            setLabel(index, std::string("-"));
        setLabel(kGoldNeed, std::string("/-"));
        setShown(kNextPictureA, false);
        setShown(kNextPictureB, false);
        setShown(kNoPicture, true);
        if (CZQBaseSpriteWnd* b = WndAtIndex(kUpgrade))
            b->setGray(true, true);
        return;
    }
    setLabel(kNextGrade, landmark_view::gradeText(kTextNext, next->grade));
    setLabel(kPointsNeed, "/" + std::to_string(next->cond1));
    const int points = questsApi().VAZExpertWnd.fnGetAllCount(kExpertCategory);
    if (CZQLabelTTFWnd* l = label(kPointsHeld))
        l->setInt(points);
    landmark_view::paintHeld(this, kPointsHeld, points < next->cond1);
    setLabel(kBedNeed, landmark_view::gradeText(kTextGrade, next->needBedGrade));
    if (CZQLabelTTFWnd* l = label(kGoldNeed))
        l->setIntX(next->cond2, "/", false);
    const long long gold = playerGold();
    if (CZQLabelTTFWnd* l = label(kGoldHeld)) {
        l->setInt(static_cast<int>(gold));
        if (gold >= kLongGold)
            l->setFontSize(kLongGoldFont);
    }
    landmark_view::paintHeld(this, kGoldHeld, gold < next->cond2);
    // Picture A alone decides for both pictures. If it has 4 frames, grade 4 is shown with frame
    // 3, while for grade 5 both are hidden and the substitute image appears.
    const bool pictured = landmark_view::frameCount(WndAtIndex(kNextPictureA)) >= next->grade;
    setShown(kNoPicture, !pictured);
    const float nextOffset = landmark_view::gradeOffset(next->grade);
    for (int index : {kNextPictureA, kNextPictureB}) {
        if (CZQBaseSpriteWnd* p = WndAtIndex(index)) {
            p->setVisible(pictured);
            if (pictured)
                p->ChangeFrame(landmark_view::gradeFrame(next->grade));
        }
        raise(index, nextOffset);
    }
    // Gold does not grey the button: the expansion popup shows what is short.
    if (CZQBaseSpriteWnd* b = WndAtIndex(kUpgrade))
        b->setGray(!fnCheckUpgrade(current, next), true);
}
