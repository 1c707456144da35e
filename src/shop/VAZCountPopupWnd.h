#pragma once
// The quantity chooser: before a shop sends a purchase, the player picks how many of one item to
// buy between the caller's limits and sees the total price. The popup holds the count itself and
// hands the chosen count to the caller's callback on OK; closing hands nothing back.
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class VAZCountPopupWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_magicitem_num.UI".
    enum Ctrl {
        kItemIcon = 113,     // image: the item's icon, when the caller names one
        kCount = 114,        // label: "X <count>"
        kMinus = 115,        // button: one fewer, not below the minimum
        kPlus = 116,         // button: one more, not above the maximum
        kCurrencyIcon = 118, // image: the currency, frame by kind
        kTotal = 119,        // label: unit price x count
        kClose = 121,        // button: closes without a count (the back key presses it)
        kOk = 123,           // button: hands the count to the caller, then closes
    };
    static constexpr const char* kLayout = "Data/UI/popup_magicitem_num.UI";
    static constexpr int kIndex = 260;

    // The caller's answer: the count chosen.
    using SEL_CountChosen = void (engine::Ref::*)(int count);
    template <class T>
    static constexpr SEL_CountChosen countChosen(void (T::*f)(int))
    {
        return static_cast<SEL_CountChosen>(f);
    }

    VAZCountPopupWnd();
    ~VAZCountPopupWnd() override;

    // The popup of the running controller, or null.
    static VAZCountPopupWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens the chooser at `count`, kept from `minimum` to `maximum`,
    // priced `unitPrice` a piece in the currency `kind` (19 gold, 18 ribbons, 72 time coupons),
    // with the item's icon at `iconFrame` (no file: the icon stays as it is); OK calls `chosen`
    // on `target`. show false closes it and forgets the caller.
    void setShow(bool show, int count, int minimum, int maximum, int kind, int unitPrice, const char* iconFile,
                 int iconFrame, engine::Ref* target, SEL_CountChosen chosen);

    int getCount() const { return m_count; }

    std::string_view kindName() const override { return "VAZCountPopupWnd"; }

private:
    void refresh();
    void close();

    int m_count = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_unitPrice = 0;
    engine::RefPtr<engine::Ref> m_target;
    SEL_CountChosen m_chosen = nullptr;
};
