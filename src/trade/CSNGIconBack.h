#pragma once
// One recipe layout of the production machine window: a drag-order page (outside/DragOrderPage.h)
// whose fired drag asks the machine window to produce the recipe.
#include "outside/DragOrderPage.h"

class CSNGIconBack : public DragOrderPage {
public:
    // Control indices inside a recipe layout.
    enum Ctrl {
        kRecipeFirst = kFirstButton,  // buttons: recipes 1 to 5 of the page; a drag orders one
        kRecipeLast = kLastButton,
    };
    // How far a recipe follows the finger before the drag orders it.
    static constexpr float kFireDistance = 50.0f;

    CSNGIconBack();

    int EventPro(stWndEventPrc event) override;

    // Fills the five buttons with the recipes of a page (a page past the last is the first).
    void setIcon(int page);

    std::string_view kindName() const override { return "CSNGIconBack"; }

protected:
    const engine::Node* orderWindow() const override;
    void fire(int k) override;
    void showUnlockedParts(CZQBaseSpriteWnd* button, bool unlocked) override;
};
