#pragma once
// The running-buff popup the HUD's laboratory button opens: one row per running buff with its
// time left, the description of the buff in focus, and the way to the laboratory tab.
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class VAZLabPopupScrollItem : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kIcon = 4,      // image: the buff's icon
        kTimeLeft = 5,  // label: its time left
        kFocus = 6,     // image: the row in focus
        kName = 7,      // label: the buff's name
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    void fnSetLabTimer();
    int EventPro(stWndEventPrc event) override;
    CZQBaseSpriteWnd* getFocus() { return WndAtIndex(kFocus); }
    int getKind() const { return m_kind; }

    std::string_view kindName() const override { return "VAZLabPopupScrollItem"; }

private:
    int m_kind = 0;  // the running buff's kind, 0 for none
};

class VAZLabPopupWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_laboratory.UI".
    enum Ctrl {
        kText = 22,        // label: the description of the buff in focus
        kToLab = 23,       // button: the laboratory tab
        kHeaderIcon = 48,  // image: the header icon
        kHeader = 49,      // label: the header text
        kClose = 50,       // button: closes
        kList = 52,        // scroll list: the running buffs
        kRow = 53,         // scroll row template (VAZLabPopupScrollItem)
    };
    enum Text { kTextHeader = 3724 };
    static constexpr const char* kLayout = "Data/UI/popup_laboratory.UI";
    static constexpr int kIndex = 307;

    static VAZLabPopupWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnLabPopupShow(bool show);
    // A row was released: its buff's description shows and the focus moves to it.
    void fnFocusRow(VAZLabPopupScrollItem* row);
    std::vector<VAZLabPopupScrollItem*> rows() const;
    CZQBaseSpriteWnd* getScroll() { return WndAtIndex(kList); }
    CZQLabelTTFWnd* getTextLB() { return label(kText); }

    std::string_view kindName() const override { return "VAZLabPopupWnd"; }
};
