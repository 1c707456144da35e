#pragma once
// The icon bar of edit mode, shown in place of the HUD: clear the selection, open the shop, end
// edit mode, switch between the two edit map modes, the chooser preview of a shop object that
// replaces like objects, and the pulse of the end button. The world view, the object managers
// and the shop do the work; the bar decides when and in which order.
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

class CSNGRedsignIconsWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Redesign_icons.UI".
    enum Ctrl {
        kClear = 1,         // button: clears the selection
        kShop = 2,          // button: opens the shop
        kEnd = 3,           // button: ends edit mode (the back key presses it); pulses
        kModeToggle = 4,    // button: map mode 3 <-> 4; frame 0 for mode 3, frame 1 for mode 4
        kMark = 6,          // image: hidden at load and by clearEditMode
        kChooser = 8,       // panel: the chooser preview
        kChooserImage = 9,  // image: the chooser's picture
        kChooserName = 10,  // label: the chooser's object name
        kChooserCaption = 11,  // label: text 2982
    };
    // Language texts.
    enum Text {
        kTextHeldTitle = 3173,
        kTextHeldPet = 12044,     // a pet from the inventory is held
        kTextHeldObject = 12045,  // an object from the inventory is held
        kTextCounterBusy = 12095, // ending while the counter is in use
        kTextChooserCaption = 2982,
    };
    static constexpr const char* kLayout = "Data/UI/Redesign_icons.UI";
    static constexpr int kIndex = 54;
    static constexpr int kZ = 0;

    CSNGRedsignIconsWnd();
    ~CSNGRedsignIconsWnd() override;

    // The bar of the running controller, or null.
    static CSNGRedsignIconsWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Only the bar's controls take a touch; its empty area is the map's.
    bool MessageProc(int message, const engine::Point& point) override;

    // The mode icon (0 mode 3, 1 mode 4) and the back key armed as the end button.
    void setRedisignModeIcon(unsigned char frame);
    void clearEditMode();
    void fnChoiseObjView(bool show, int type, int subtype, int frame);
    // Shows (with the end button's pulse) or hides the end, mode and shop buttons.
    void Action_ScaleBtn(bool show, float duration);

    // The chooser's picture of a category sprite: "_icon" names as they are, others cut at
    // their first ".spr" and given "_icon.spr".
    static std::string iconName(const std::string& sprite);

    std::string_view kindName() const override { return "CSNGRedsignIconsWnd"; }

private:
    // The common start of every button; false when an inventory object or pet is held.
    bool endObjectChange(int index);
    void endEdit();
};
