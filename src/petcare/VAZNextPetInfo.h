#pragma once
// The upcoming pets list: the pets of the collection book in guidance order, each with its
// picture, title and the player level it comes at (or a note for a pet that comes another way).
// The HUD's next-pet button opens it.
#include <string_view>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;

class VAZNextPetInfoItem : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/popup_petbtn.UI".
    enum Ctrl {
        kPicture = 4,     // image: the pet's picture
        kLevel = 5,       // label: text 3272 with the required level
        kUnused = 6,      // image: always hidden
        kTitle = 7,       // label: the entry's title
        kLevelMark = 8,   // image: frame 0 not reached yet, frame 1 another way
        kLevelBack = 9,   // image: shown with the level label
        kNote = 10,       // label: text 828 for a pet that does not come by level
    };
    enum Text {
        kTextLevel = 3272,
        kTextAnotherWay = 828,
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    // Rows ignore touches.
    int EventPro(stWndEventPrc) override { return 1; }
    std::string_view kindName() const override { return "VAZNextPetInfoItem"; }
};

class VAZNextPetInfo : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_petbtn.UI".
    enum Ctrl {
        kClose = 23,        // button: closes the list (the back key presses it too)
        kList = 52,         // scroll list: the rows
        kRowTemplate = 53,  // scroll item: a row
    };
    static constexpr const char* kLayout = "Data/UI/popup_petbtn.UI";
    static constexpr int kIndex = 309;

    static VAZNextPetInfo* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZNextPetInfo"; }

    void setShow_NextPet(bool show);
    CZQScrollWnd_Optimization* getList() const { return m_list; }

private:
    CZQScrollWnd_Optimization* m_list = nullptr;  // a child control
};
