#pragma once
// The confirm list of edit mode: before a multi-selection is stored or sold, one row per kind of
// selected object with its picture and count, and the sale's total. Its confirm button sends one
// blocking command for the whole selection through the world view; cancel drops the selection.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQBaseSprite;
class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;
class ObjData;

// One kind of selected object.
struct ListInfos {
    ObjData* item = nullptr;  // the kind's table row, not owned
    int kind = 2;
    std::string text;
    bool useBuff = false;
    int count = 1;
};

// One row of the list.
class CSNGInfoItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/redesign_popup01.UI".
    enum Ctrl {
        kItemImage = 1,  // image: the kind's picture
        kItemLabel = 2,  // label: the count
        kUseBuff = 3,    // image: shown for an entry with its use-buff flag
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    void setItemInfo(void* item, int count, const char* text);

    // The row's picture of a category sprite: cut at the first ".spr" and given "_icon.spr";
    // the whole name for object type 21.
    static std::string iconName(const std::string& sprite, int type);
    // Lays the picture out in a width x height box: placed by the sprite's anchor type, then
    // moved and scaled by its current frame's offset and scale, both authored for 120 x 120.
    static void placePicture(CZQBaseSprite* sprite, int width, int height);

    std::string_view kindName() const override { return "CSNGInfoItemWnd"; }
};

class CSNGConfirmItemsWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/redesign_popup01.UI".
    enum Ctrl {
        kResultTitle = 1,  // image: frame 0 storing, 1 selling (also the window's mode)
        kList = 2,         // list: one row per kind
        kRowTemplate = 3,  // row of the list
        kTextImage = 5,    // image: frame 0 storing, 1 selling
        kConfirm = 6,      // button: sends the store or the sale
        kCancel = 7,       // button: drops the selection
        kAmount = 8,       // label: the sale's total
    };
    enum Mode { kModeClose = 0, kModeStore = 1, kModeSell = 2 };
    static constexpr const char* kLayout = "Data/UI/redesign_popup01.UI";
    static constexpr int kIndex = 167;
    static constexpr int kZ = 0;

    using Selection = std::vector<engine::RefPtr<engine::Node>>;

    CSNGConfirmItemsWnd();
    ~CSNGConfirmItemsWnd() override;

    static CSNGConfirmItemsWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Fills and shows the list for a selection (mode 1 store all, 2 sell all); none or mode 0
    // hides it.
    void setShow(const Selection* objects, int mode);
    // The entry at `index`; null outside the list.
    ListInfos* getListInfoAtIndex(int index);
    std::size_t getListSize() const { return m_list.size(); }
    // The total the amount label shows.
    int getTotal() const { return m_total; }
    // The sale total's value of one table row: cash x 20, else gold / 10.
    static int saleValue(const ObjData* row);

    virtual CZQScrollWnd_Optimization* getScrollWnd() const { return m_scroll; }
    virtual CZQBaseSpriteWnd* getResultTitleImg() const { return m_resultTitle; }
    virtual CZQBaseSpriteWnd* getTextImg() const { return m_textImg; }
    virtual CZQLabelTTFWnd* getAmountLB() const { return m_amount; }
    virtual CSNGInfoItemWnd* getResultInfoItemWnd() const { return m_row; }

    std::string_view kindName() const override { return "CSNGConfirmItemsWnd"; }

private:
    CZQScrollWnd_Optimization* m_scroll = nullptr;
    CZQBaseSpriteWnd* m_resultTitle = nullptr;
    CZQBaseSpriteWnd* m_textImg = nullptr;
    CZQLabelTTFWnd* m_amount = nullptr;
    CSNGInfoItemWnd* m_row = nullptr;
    std::vector<std::unique_ptr<ListInfos>> m_list;
    int m_total = 0;
};
