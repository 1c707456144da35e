#pragma once
// The placement bar of edit mode: the buttons that float over the held object (interior or
// outside) and end its placement: confirm, rotate, sell, store, remove, buy the look for the whole
// cafe, and the move handle. Every action ends in the world view's, the game layer's or the held
// object's own operations, which send the server commands.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndControler.h"

class CSNGCatInnerObj;
class CSNGCatOutObj;
class VAZPanZoomLayer;

class CSNGPutObjectWnd : public CZQBaseSpriteWnd, public IPutObjectBar {
public:
    // Control indices of "Data/UI/Redesign_btn.UI".
    enum Ctrl {
        kSell = 2,        // button: sells the held object
        kRemove = 3,      // button: takes a not yet placed object off the map
        kStore = 4,       // button: stores the held object (active only at opacity 255)
        kRotate = 5,      // button: mirrors the held object
        kConfirm = 6,     // button: commits the placement
        kMoveHandle = 7,  // image: a drag from it moves the held object
        kHint = 8,        // image: the hint, hidden at the first touch
        kBuyAll = 9,      // button: lays the held floor or wall over the whole cafe
    };
    // The back key's releases; they name no control, so no tint blocks them.
    enum BackKey {
        kBackCancel = -2,  // the object goes back where it was picked up
        kBackRemove = -3,  // acts as the remove button
    };
    // Language texts.
    enum Text {
        kTextRefusedTitle = 12086,
        kTextMailbox = 12087,       // sell, remove or store the mailbox
        kTextNotAllowed = 12088,    // not sellable, or not for the inventory
        kTextPetOnIt = 12089,       // sell or remove with a pet on it
        kTextNoSelection = 12090,   // store all or sell all with nothing selected
        kTextSellPrompt = 12091,    // "%s" name and "%d" price ("%d" then "%s" in Chinese)
        kTextSellTitle = 12092,
        kTextStorePetOnIt = 12093,
        kTextTurnPetOnIt = 12094,   // rotate or confirm with a pet on it
        kTextBuyAllTitle = 116,
        kTextNothingDiffers = 117,  // buy all at price 0
        kTextCashPrice = 118,       // "%d" ribbons
        kTextGoldPrice = 119,       // "%d" gold
        kTextOrdersTitle = 355,
        kTextHoldsOrders = 360,     // an outside production building with orders
    };
    static constexpr const char* kLayout = "Data/UI/Redesign_btn.UI";
    static constexpr int kIndex = 53;
    static constexpr int kZ = 0;
    static constexpr const char* kSound = "Data/Sound/yarro_win_SE_Act05.mp3";
    // A release on a button of this tint does nothing.
    static constexpr engine::Color3B kEnabled{255, 255, 255};
    static constexpr engine::Color3B kDisabled{255, 100, 100};

    CSNGPutObjectWnd();
    ~CSNGPutObjectWnd() override;

    // The bar of the running controller, or null.
    static CSNGPutObjectWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Only the bar's controls take a touch; its empty area is the map's.
    bool MessageProc(int message, const engine::Point& point) override;
    void setVisible(bool visible) override;
    // Held while a finger is down on a button (the world view re-places the bar at every touch
    // began, and a button that moved away under the finger would lose its release); a drag of
    // the move handle still carries it along.
    void setPosition(const engine::Point& p) override;
    using CZQBaseSpriteWnd::setPosition;
    // The controller's end of every touch: a finger released off the bar lets it go too.
    void setIsBegan(bool began) override;

    // --- the bar's face (IPutObjectBar) ---
    void setBtnType(unsigned char barType) override;
    void setBtnState(unsigned char state) override;
    void setMoveBtnPos(int objectHeight, float scale) override;
    void setRotateBuyBtn(bool on) override;
    void setVisible_MoveIcon(bool on) override;
    void setCheckBtn(bool on);
    void setAllBuyBtn(bool on);

    // --- message-box answers (a null data pointer is no) ---
    void SellObject(engine::Node* node, void* data);
    void SellOutObject(engine::Node* node, void* data);
    void AllBuyObject(engine::Node* node, void* data);

    virtual CZQBaseSpriteWnd* getHelpImg() const { return m_helpImg; }
    virtual void setHelpImg(CZQBaseSpriteWnd* img) { m_helpImg = img; }

    bool getTouchDown() const { return m_touchDown; }
    // The place saved at the pick-up; (0, 0) when nothing is saved.
    engine::Point getSavedTile() const { return m_savedTile; }
    engine::Point getSavedOutTile() const { return m_savedOutTile; }

    // A control's tint rule: enabled unless tinted (255, 100, 100).
    static bool isEnabled(const CZQBaseSpriteWnd* control);
    // The single sale's price of a table row: cash x 20, else gold / 10.
    static int salePrice(const ObjData* row);

    std::string_view kindName() const override { return "CSNGPutObjectWnd"; }

private:
    void tint(CZQBaseSpriteWnd* button, bool enabled);
    bool petOnHeld(VAZPanZoomLayer* view) const;
    void refuse(int title, int body);
    void hideAndReset(VAZPanZoomLayer* view);
    void endEditMode();
    void sellOrRemove(VAZPanZoomLayer* view, int index);
    void sell(VAZPanZoomLayer* view, bool outside);
    void store(VAZPanZoomLayer* view);
    void rotate(VAZPanZoomLayer* view);
    void confirm(VAZPanZoomLayer* view);
    void confirmTail(VAZPanZoomLayer* view);
    void cancel(VAZPanZoomLayer* view);
    void buyAll(VAZPanZoomLayer* view);
    void savePlace(VAZPanZoomLayer* view);
    void clearSaved();

    CZQBaseSpriteWnd* m_sell = nullptr;
    CZQBaseSpriteWnd* m_remove = nullptr;
    CZQBaseSpriteWnd* m_store = nullptr;
    CZQBaseSpriteWnd* m_buyAll = nullptr;
    CZQBaseSpriteWnd* m_rotate = nullptr;
    CZQBaseSpriteWnd* m_confirm = nullptr;
    CZQBaseSpriteWnd* m_moveHandle = nullptr;
    CZQBaseSpriteWnd* m_helpImg = nullptr;
    bool m_touchDown = false;
    engine::Point m_savedTile;
    engine::Point m_savedPos;
    engine::Point m_savedOutTile;
    engine::Point m_savedOutPos;
    uint8_t m_savedMirror = 0;
    uint8_t m_savedOutMirror = 0;
};
