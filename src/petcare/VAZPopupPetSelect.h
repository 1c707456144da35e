#pragma once
// The chooser of the pet sent to a pet toy or a rest object (a sofa or bed kind): the cafe pets
// that may use the object, each with a small preview, and the send that walks the chosen pet
// there. Every refusal comes before the pet moves.
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CSNGCatInnerObj;
class CZQPet;
class CZQScrollWnd_Optimization;

class VAZPopupPetSelectItem : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/popup_petselect.UI".
    enum Ctrl {
        kStand = 4,   // image: the preview pet stands on it
        kFocus = 6,   // image: the selection mark
        kName = 7,    // label: the pet's name
        kRate = 10,   // progress bar: the pet's rate
        kLevel = 12,  // label: text 3272 with the pet's level
    };
    enum Text { kTextLevel = 3272 };

    ~VAZPopupPetSelectItem() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPopupPetSelectItem"; }

    void Create_DummyPet(CZQPet* pet);
    void setFocusImg(bool on);
    bool getFocusImg() const;
    CZQPet* getDummyPet() const { return m_dummy; }
    int getRowIndex() const { return m_row; }

private:
    CZQPet* m_dummy = nullptr;  // a child of the row
    int m_row = -1;
};

class VAZPopupPetSelect : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_petselect.UI".
    enum Ctrl {
        kIcon = 48,         // image: the object's icon
        kName = 49,         // label: the object's name
        kBonus = 57,        // label: "+ %d" with the object's bonus
        kSend = 23,         // button: sends the selected pet
        kClose = 50,        // button: hides the chooser
        kList = 52,         // scroll list: the pets
        kRowTemplate = 53,  // scroll item: a row
    };
    enum Text {
        kTextNoPetTitle = 13401,   // no pet may use the object
        kTextNoPet = 8003,
        kTextNoReactionTitle = 120,  // the pet's kind does not react to it
        kTextNoReaction = 12105,
        kTextBabyTitle = 121,      // a level-0 pet on a rest object
        kTextBaby = 250,
    };
    static constexpr const char* kLayout = "Data/UI/popup_petselect.UI";
    static constexpr int kIndex = 262;

    static VAZPopupPetSelect* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPopupPetSelect"; }

    void fnSetShow(bool show, CSNGCatInnerObj* object);

    int getScrollIndex() const { return m_selected; }
    void setScrollIndex(int index) { m_selected = index; }
    CSNGCatInnerObj* getObject() const { return m_object.get(); }
    CZQScrollWnd_Optimization* getScroll() const { return m_list; }
    // The rows' marks are being set by a fill at opening.
    bool isFillingAtOpening() const { return m_opening; }
    // A row was touched: its mark alone shows and its pet is the one sent.
    void selectRow(VAZPopupPetSelectItem* row);

    // A rest object: type 73, or a pet toy without a charge time.
    static bool isRestObject(const CSNGCatInnerObj& object);

private:
    void sendSelected();

    engine::RefPtr<CSNGCatInnerObj> m_object;
    CZQScrollWnd_Optimization* m_list = nullptr;  // a child control
    int m_selected = 0;
    bool m_opening = false;
};
