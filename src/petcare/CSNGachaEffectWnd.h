#pragma once
// The event gacha's reveal: a light show over the gacha's picture, then up to twelve goods face
// down in a grid. The first touch turns every good over, the next one (once all show) sends them
// to the HUD one after another and closes. The mailbox queues the goods before it opens the
// window; the window talks to no server.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;

namespace engine {
class LabelTTF;
} // namespace engine

// One queued good: a reward kind with its item triple (or kind-specific numbers) and count.
struct GachaItemInfo {
    uint16_t kind = 0;
    uint16_t type = 0;
    uint16_t subtype = 0;
    uint16_t frame = 0;
    int32_t count = 0;
};

class CSNGachaEffectWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/gacha_effect.UI".
    enum Ctrl {
        kClose = 9,   // button over the whole screen: a touch (the back key sends it too)
        kFlash = 20,  // image: its sprite flashes during the light show
        kFrame = 21,  // image: shown at every opening
    };
    enum Text {
        kTextDrop = 9964,       // kind 0 with type 0
        kTextCurrency1 = 289,   // kind 1
        kTextCurrency2 = 3259,  // kind 2
        kTextStamp = 3545,      // kind 3
        kTextKind4 = 6862,
        kTextKind5 = 6866,
        kTextBillboard = 2862,  // kinds 201 to 208
    };
    static constexpr const char* kLayout = "Data/UI/gacha_effect.UI";
    static constexpr int kIndex = 276;
    static constexpr std::size_t kMostGoods = 12;

    CSNGachaEffectWnd();
    ~CSNGachaEffectWnd() override;
    static CSNGachaEffectWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGachaEffectWnd"; }

    // Queues one good; the thirteenth and later are dropped.
    void setGachaItemInfo(int kind, int type, int subtype, int frame, int count);
    void setShow_GachaEffectWnd(bool show, int eventGachaKind);

    // What a good shows: icon script, frame and name (empty file: no icon).
    struct Look {
        std::string file;
        int frame = 0;
        std::string name;
    };
    static Look lookOf(const GachaItemInfo& good);

    const std::vector<GachaItemInfo>& getQueue() const { return m_queue; }
    int getPhase() const { return m_phase; }
    bool getSkip() const { return m_skip; }
    int getEventGachaKind() const { return m_eventGachaKind; }
    CZQBaseSprite* getBackdrop() const { return m_backdrop.get(); }
    CZQBaseSprite* getSlotFrame(std::size_t i) const { return i < kMostGoods ? m_slots[i].frame.get() : nullptr; }
    CZQBaseSprite* getGood(std::size_t i) const { return i < kMostGoods ? m_slots[i].good.get() : nullptr; }
    engine::LabelTTF* getName(std::size_t i) const { return i < kMostGoods ? m_slots[i].name.get() : nullptr; }
    engine::LabelTTF* getCount(std::size_t i) const { return i < kMostGoods ? m_slots[i].count.get() : nullptr; }
    // The grid place of slot i among n goods.
    static engine::Point slotPosition(std::size_t i, std::size_t n);

private:
    struct Slot {
        engine::RefPtr<CZQBaseSprite> frame;    // the face-down card
        engine::RefPtr<CZQBaseSprite> twinkle;
        engine::RefPtr<CZQBaseSprite> good;
        engine::RefPtr<engine::LabelTTF> name;
        engine::RefPtr<engine::LabelTTF> count;
        std::string file;  // the good's icon, for its flight
        int iconFrame = 0;
    };

    void fnOpeningCreate();
    void fnGoodsCreate();
    void fnOpeningStart();
    void fnGoodsLayout();
    void fnSkip();
    void fnTurnOver(engine::Point world);
    bool allShown() const;
    void fnFlyAndRemove();
    void add(engine::Node* node);

    std::vector<GachaItemInfo> m_queue;
    int m_eventGachaKind = 0;
    engine::RefPtr<CZQBaseSprite> m_backdrop;
    std::array<engine::RefPtr<CZQBaseSprite>, 3> m_focus;
    engine::RefPtr<CZQBaseSprite> m_ring;
    engine::RefPtr<CZQBaseSprite> m_cross;
    std::array<Slot, kMostGoods> m_slots;
    // Holds the pending flights, which outlive the closing's removals and the skip's stop.
    engine::RefPtr<engine::Node> m_flights;
    bool m_skip = false;
    int m_phase = 0;
    int m_z = 0;
};
