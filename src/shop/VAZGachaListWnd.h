#pragma once
// What a gacha box of the mystery store may give, before the player draws: the box's icon, a line
// about the box and one row per possible good. No odds: the draw is the server's.
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

struct tagMAGICGACHADATA;
class CZQScrollWnd_Optimization;

// A row: one good of the shown box.
class VAZGachaListItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row template (53).
    enum Ctrl {
        kName = 3,   // label: the good's name
        kIcon = 4,   // image: the good's icon
        kMark = 5,   // image: marks an object good
        kScore = 6,  // label: an object's score, else "X count"
        kBuff = 7,   // label: a billboard's buff
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int n) override;
    int EventPro(stWndEventPrc) override { return 1; }
    std::string_view kindName() const override { return "VAZGachaListItemWnd"; }
};

class VAZGachaListWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_magicitem.UI".
    enum Ctrl {
        kLine = 22,   // label: about the box, by its frame
        kClose = 23,  // button: closes (the back key presses it too)
        kIcon = 48,   // image: the box
        kList = 52,   // scroll list: the goods
        kRow = 53,    // scroll row template (VAZGachaListItemWnd)
    };
    enum Text {
        kTextFrame0 = 306,
        kTextFrame1 = 308,
        kTextFrame2 = 307,
    };
    static constexpr const char* kLayout = "Data/UI/popup_magicitem.UI";
    static constexpr int kIndex = 274;

    static VAZGachaListWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZGachaListWnd"; }

    // Shows the goods of a box, or closes for none (the box is forgotten).
    void setMagicGachaItemShow(const tagMAGICGACHADATA* box);
    const tagMAGICGACHADATA* getBox() const { return m_box; }
    CZQScrollWnd_Optimization* list();

private:
    const tagMAGICGACHADATA* m_box = nullptr;
};
