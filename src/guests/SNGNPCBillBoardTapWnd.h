#pragma once
// One NPC tab of the billboard window: the NPC's face (covered while the NPC cannot be opened)
// and the selection mark.
#include "ui/CZQScrollItemWnd.h"

class SNGNPCBillBoardTapWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kFace = 1,    // image: the NPC's face
        kSelect = 2,  // image: the selection mark
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    void setSelected(bool on);

    int getNpcIndex() const { return m_npcIndex; }
    void setNpcIndex(int vip) { m_npcIndex = vip; }

    std::string_view kindName() const override { return "SNGNPCBillBoardTapWnd"; }

private:
    int m_npcIndex = 0;
};
