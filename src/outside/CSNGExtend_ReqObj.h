#pragma once
// One required-item slot of the expansion popup: the item's picture, owned and required counts,
// a check mark once met, and for a short item its ribbon price and buy button; the gold slot
// shows owned and required gold instead.
#include "engine/core/Geometry.h"
#include "ui/CZQImageWnd.h"

class CZQLabelTTFWnd;
class ObjData;

class CSNGExtend_ReqObj : public CZQImageWnd {
public:
    // Control indices of the four slot positions (0, 1, 2 items; 3 the gold slot).
    enum Ctrl {
        kSlot0 = 23, kSlot1 = 24, kSlot2 = 25, kGoldSlot = 64, // images: the slots themselves
    };
    // A role's control at each position; -1 where the gold slot has none.
    enum Role { kPicture, kOwned, kRequired, kBackground, kCheck, kBuy, kPrice, kOwnedGold, kRequiredGold,
                kGuide, kGuideIcon, kGuideCaption, kRoles };
    static constexpr int kPositions = 4;
    static int controlOf(Role role, int position);

    // Takes its parts among its children; `position` 0 to 3.
    void initSlot(int position);
    int getSlotPosition() const { return m_position; }

    // Storage path: an item need, free when the next level is waived; true when met.
    bool setSlot(ObjData* item, int need, bool free);
    // Storage path: the gold slot; true when the gold suffices.
    bool setSlotMoney(int need, bool isShort);
    // Landmark path: an item requirement (`buyable` false hides the buy button); true when met.
    bool fnSlotSetting(ObjData* item, int need, bool buyable);
    // Landmark path: a gold requirement; true when met.
    bool fnSlotGoldSetting(int need);
    // Back to the layout position.
    void restorePosition();
    engine::Point getLayoutPosition() const { return m_layoutPosition; }

    int EventPro(stWndEventPrc event) override;

    ObjData* getItem() const { return m_item; }
    int getMissing() const { return m_missing; }
    CZQBaseSpriteWnd* part(Role role) const { return m_parts[role]; }
    CZQLabelTTFWnd* label(Role role) const;

    std::string_view kindName() const override { return "CSNGExtend_ReqObj"; }

private:
    void show(Role role, bool on) const;
    // Guide controls follow the item's bookmark (hidden without one).
    void showGuide(bool on) const;

    CZQBaseSpriteWnd* m_parts[kRoles] = {};
    int m_position = 0;
    engine::Point m_layoutPosition;
    ObjData* m_item = nullptr; // a table row, not owned
    int m_missing = 0;
};
