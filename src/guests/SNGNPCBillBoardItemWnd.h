#pragma once
// One grade row of the billboard window: five billboard slots (coloured for the ones owned, up to
// five), the grade's title and its count. Grades the NPC has not reached show question marks.
#include "ui/CZQScrollItemWnd.h"

struct NpcInfo;

class SNGNPCBillBoardItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kSlot1 = 1,    // images 1..5: the five billboard slots
        kSlot5 = 5,
        kTitle = 6,    // label: the grade's title
        kCount = 7,    // label: how many of the grade are owned
        kSelect = 8,   // image: the selection mark
    };
    static constexpr int kSlots = 5;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int grade) override;
    // Fills the row again from the record, with its refresh texts and the selection mark.
    void UpdateInfo();
    void setSelected(bool on);

    int getFrameIndex() const { return m_frameIndex; }
    void setFrameIndex(int grade) { m_frameIndex = grade; }
    NpcInfo* getpNpcInfo() const { return m_npc; }
    void setpNpcInfo(NpcInfo* npc) { m_npc = npc; }

    std::string_view kindName() const override { return "SNGNPCBillBoardItemWnd"; }

private:
    void fill(bool refresh);

    int m_frameIndex = 0;
    NpcInfo* m_npc = nullptr;  // a record of the profile window
};
