#pragma once
// One row of the language list: the flag of its language and a check on the stored one. A tap
// on another language asks first; yes stores it and restarts the app in it.
#include <string>

#include "ui/CZQScrollItemWnd.h"

class VAZLanguageScrollItem : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kFlag = 1,   // image: the language's flag, frame = language number
        kCheck = 2,  // image: frame 1 on the stored language
    };
    static constexpr int kTextConfirmTitle = 3240;
    static constexpr int kYesNoBox = 1;
    static constexpr int kRows = 10;

    // The language number of a list row; -1 outside the list.
    static int languageOfRow(int row);
    // "ko", "en" ... of a language number; empty outside 0 to 9.
    static std::string codeOf(int language);
    // The confirmation text of a language number; 0 outside.
    static int confirmTextOf(int language);

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;

    // True when the stored language is that language.
    bool fnConryCheck(int language) const;
    // Message-box callback: stores the row's language and restarts the app.
    void fnPopupResult(engine::Node* node, void* data);

    // The language of the row bound last; -1 before.
    int getLanguage() const { return languageOfRow(getCurrentIndex()); }

    std::string_view kindName() const override { return "VAZLanguageScrollItem"; }
};
