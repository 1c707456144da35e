/*
 * Draws one grade row of the billboard window from the selected NPC's record and passes touches
 * back to that window. setItemWnd binds the row to a grade and takes the window's selected NPC;
 * UpdateInfo later draws from the same pointer, so changed counts show without a new bind. Both go
 * through fill, whose flag picks the texts and decides whether the selection mark may show.
 */
#include "guests/SNGNPCBillBoardItemWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "guests/NpcInfo.h"
#include "guests/SNGNPCBillBoardWnd.h"

namespace {

constexpr std::size_t kTextCapacity = 256;

// The window whose list binds the row; the controller's window when the row hangs elsewhere.
SNGNPCBillBoardWnd* windowOf(CZQBaseSpriteWnd* row)
{
    if (auto* w = dynamic_cast<SNGNPCBillBoardWnd*>(row->getMostParentWnd()))
        return w;
    return SNGNPCBillBoardWnd::shared();
}

int countAt(const NpcInfo* npc, int grade)
{
    if (!npc || !npc->billboard || grade < 0 || grade >= tagNPCBILLBOARDINFO::kGrades)
        return 0;
    return npc->billboard->count[static_cast<std::size_t>(grade)];
}

} // namespace

CZQBaseSpriteWnd* SNGNPCBillBoardItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void SNGNPCBillBoardItemWnd::setSelected(bool on) { setShown(kSelect, on); }

void SNGNPCBillBoardItemWnd::setItemWnd(int grade)
{
    SNGNPCBillBoardWnd* window = windowOf(this);
    // The record keeps ten grades; a row past them has nothing to show.
    if (!window || grade < 0 || grade >= tagNPCBILLBOARDINFO::kGrades) {
        // The index is still noted although the base bind is skipped, and the row stays hidden.
        setCurrentIndex(grade);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(grade);
    m_frameIndex = grade;
    m_npc = window->getSelectNpcInfo();
    fill(false);
}

void SNGNPCBillBoardItemWnd::UpdateInfo()
{
    if (m_frameIndex < 0 || m_frameIndex >= tagNPCBILLBOARDINFO::kGrades)
        return;
    fill(true);
}

void SNGNPCBillBoardItemWnd::fill(bool refresh)
{
    const int g = m_frameIndex;
    const int vip = m_npc ? m_npc->vipIndex : 0;
    const std::string title =
        refresh ? formatChecked(text(SNGNPCBillBoardWnd::kTextRowTitle), kTextCapacity, "text 3229", g + 1, g + 1)
                      .value_or(std::string())
                : formatChecked(text(SNGNPCBillBoardWnd::kTextRowGrade), kTextCapacity, "text 3272", g + 1)
                      .value_or(std::string());
    setLabel(kTitle, title);
    SNGNPCBillBoardWnd* window = windowOf(this);
    setSelected(refresh && window && window->getSelectItemIndex() == g);

    // A grade counts as reached when it or a higher one is owned. Owning just grade index 3 makes
    // rows 0 to 3 reached; rows 0 to 2 then show count 0 and five grey slots.
    bool reached = false;
    for (int k = g; k < tagNPCBILLBOARDINFO::kGrades && !reached; ++k)
        reached = countAt(m_npc, k) > 0;
    int count = 0;
    char file[48];
    if (reached) {
        count = countAt(m_npc, g);
        std::snprintf(file, sizeof file, "npc_billboard%04d.spr", vip);
    } else {
        std::snprintf(file, sizeof file, "npc_question_billboard%04d.spr", vip);
    }
    // With 2 owned, slots 0 and 1 are coloured and 2 to 4 grey; with 9 owned the number is capped
    // at five. An unreached row keeps its question marks ungreyed.
    const int coloured = reached ? std::min(count, kSlots) : 0;
    for (int s = 0; s < kSlots; ++s)
        if (CZQBaseSpriteWnd* slot = WndAtIndex(kSlot1 + s)) {
            slot->setWndImage(file, static_cast<unsigned>(g), false);
            slot->setGray(reached && s >= coloured, true);
        }
    const std::string shown =
        refresh ? formatChecked(text(SNGNPCBillBoardWnd::kTextCount), kTextCapacity, "text 616", count)
                      .value_or(std::string())
                : "X" + std::to_string(count);
    setLabel(kCount, shown);
}

int SNGNPCBillBoardItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    SNGNPCBillBoardWnd* window = windowOf(this);
    if (!window || getCurrentIndex() < 0)
        return 1;
    // The first call redraws the preview and the call button, the second moves the selection and
    // redraws the mount, upgrade and sell controls.
    window->setting_NpcMainStandPopItem(m_frameIndex);
    window->ControllSelectBox_Item(m_frameIndex);
    return 1;
}
