/*
 * Draws one NPC tab of the billboard window and passes a touch on it to that window. The row
 * number finds the record in the avatar window's list, but the tab keeps the NPC's VIP number,
 * which the selection mark and the touch work with.
 */
#include "guests/SNGNPCBillBoardTapWnd.h"

#include <cstdio>

#include "guests/CSNGAvataWnd.h"
#include "guests/NpcInfo.h"
#include "guests/SNGNPCBillBoardWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kLockedCover = "mark_question_a.spr";
constexpr float kCoverDarkness = 0.75f;

SNGNPCBillBoardWnd* windowOf(CZQBaseSpriteWnd* row)
{
    if (auto* w = dynamic_cast<SNGNPCBillBoardWnd*>(row->getMostParentWnd()))
        return w;
    return SNGNPCBillBoardWnd::shared();
}

} // namespace

CZQBaseSpriteWnd* SNGNPCBillBoardTapWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void SNGNPCBillBoardTapWnd::setSelected(bool on) { setShown(kSelect, on); }

void SNGNPCBillBoardTapWnd::setItemWnd(int row)
{
    SNGNPCBillBoardWnd* window = windowOf(this);
    CSNGAvataWnd* avata = CSNGAvataWnd::shared();
    const NpcInfo* npc = avata ? avata->getVector_NpcInfos_atIndex(row) : nullptr;
    if (!window || !npc) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_npcIndex = npc->vipIndex;
    if (CZQBaseSpriteWnd* face = WndAtIndex(kFace)) {
        char file[48];
        std::snprintf(file, sizeof file, "npc_billboard_face00%d.spr", m_npcIndex);
        face->setWndImage(file, 0, false);
        const int state = avata->fnBillBoardMountCheck(m_npcIndex);
        // The cover goes on for every state but opened and can open, so NPC_APPEAL_TOO_LOW and
        // NPC_NONE are both covered.
        face->fnBlindImg(state != NPC_OPENED && state != NPC_CAN_OPEN ? kLockedCover : "", -1, kCoverDarkness);
    }
    const NpcInfo* chosen = window->getSelectNpcInfo();
    setSelected(chosen && chosen->vipIndex == m_npcIndex);
}

int SNGNPCBillBoardTapWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    SNGNPCBillBoardWnd* window = windowOf(this);
    // m_npcIndex is 0 until a bind has found a record, and such a tab ignores touches.
    if (!window || getCurrentIndex() < 0 || m_npcIndex <= 0)
        return 1;
    window->ControllSelectBox_Tap(m_npcIndex);
    // The 1 tells the window that a tab chose the NPC, so its grades start at the first one and
    // not at the stand's.
    window->setting_NpcStandPopItem(m_npcIndex, 1);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->Action_ScaleBtn(window->WndAtIndex(SNGNPCBillBoardWnd::kMount), false, 0, 0.2f);
    return 1;
}
