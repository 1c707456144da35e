#pragma once
// The menu board (object type 44): twelve memo cards mirror the twelve guest order slots and show
// for each whether it can be served from storage; a marker above the board opens the order board
// and a bell rings beside it.
#include <array>
#include <string>

#include "cafe/CSNGCatInnerObj.h"

class CSNGCatInnerMenuObj : public CSNGCatInnerObj {
public:
    static constexpr int kMemos = 12;
    static constexpr int kMemoColumns = 4;
    static constexpr const char* kMemoScript = "order_memo.spr";
    static constexpr const char* kMarkerScript = "mark_pettrain.spr";
    static constexpr const char* kBellScript = "eff_order_bell.spr";
    // Origins of the memo grid, flipped and not.
    static constexpr engine::Point kFlippedOrigin{0, 228};
    static constexpr engine::Point kOrigin{128, 195};

    // Frames of the memo script.
    enum MemoFrame {
        kFrameWaiting = 0,       // an order that cannot be served yet
        kFrameReady = 1,         // an order that can be served
        kFrameVipWaiting = 2,    // a VIP guest's order not ready, or a special item short
        kFrameVipReady = 3,      // a VIP guest's order ready, or one with its special item ready
        kFrameTimed = 4,         // the timed entry before its time
        kFramePetWaiting = 6,    // a pet order not ready
        kFramePetReady = 7,      // a pet order ready
        kFrameNoItem = 9,        // a guest's slot without a first item
        kFrameAdGuest = 10,      // the ad guest entry
    };
    // Guests above this index are VIP guests; their memos show from this player level on.
    static constexpr int kVipGuestIndex = 16;
    static constexpr int kVipLevel = 6;
    // Pet orders show from this player level.
    static constexpr int kPetOrderLevel = 14;
    // The HUD's order icon follows the memos above this level.
    static constexpr int kHudIconLevel = 2;
    // Seconds the ad guest's memo stays after its time.
    static constexpr int kAdGuestSeconds = 50;

    void Create() override;
    void setMirrorEffrct(int mode) override;

    virtual CZQBaseSprite* getTouchEffect() const { return m_touchEffect.get(); }
    virtual void setTouchEffect(CZQBaseSprite* sprite) { m_touchEffect = sprite; }
    virtual CZQBaseSprite* getShineEffect() const { return m_shineEffect.get(); }
    virtual void setShineEffect(CZQBaseSprite* sprite) { m_shineEffect = sprite; }

    // The marker and the bell.
    void fnMenuObjEffect();
    // The memos from the guest orders; the argument is not used.
    void setting_MenuPage(bool page);
    // The memo grid, the memos' and effects' flips for the board's flip state.
    void setting_Flip_Pos();

    // Memo k (null when its script did not load).
    CZQBaseSprite* getMemo(int k) const { return k >= 0 && k < kMemos ? m_memos[static_cast<size_t>(k)].get() : nullptr; }
    // The frame memo k shows; -1 when it is hidden or missing.
    int memoFrame(int k) const;

    std::string_view kindName() const override { return "CSNGCatInnerMenuObj"; }
    void describe(std::string& out) const override;

private:
    bool boardFlipped() const { return isFlipX(); }
    void placeMemos();
    void placeEffects();
    void showMemo(int k, int frame);
    void hideMemo(int k);

    std::array<engine::RefPtr<CZQBaseSprite>, kMemos> m_memos{};
    engine::RefPtr<CZQBaseSprite> m_touchEffect;
    engine::RefPtr<CZQBaseSprite> m_shineEffect;
    bool m_memosMade = false;
};
