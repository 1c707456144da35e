#pragma once
// A guest table (record type 10). Its order display shows what the guests at its chairs are
// eating; a littered table cannot be used until the litter is cleared.
#include <cstdint>

#include "cafe/CSNGCatInnerObj.h"

namespace engine {
class Sprite;
}

class CSNGCatInnerTableObj : public CSNGCatInnerObj {
public:
    static constexpr const char* kDisplayScript = "NPC_table_ob.spr";
    // The display frame of food left over.
    static constexpr unsigned kLeftOverFrame = 2;
    // Disable text kind: no chair serves the table.
    static constexpr int kTextNoChair = 2;
    // Wait gauge kind of clearing litter.
    static constexpr uint8_t kClearTrashGauge = 14;

    CSNGCatInnerTableObj() = default;
    ~CSNGCatInnerTableObj() override;

    void Create() override;
    // Handles every tap: a littered table of the own cafe starts clearing, anything else does
    // nothing.
    bool IsTouchedEvent(engine::Node* view, engine::Point point) override;

    using CSNGCatInnerObj::setObjOpacity;
    virtual void setObjOpacity(unsigned char opacity);
    virtual bool getDisable() const { return m_disable; }
    virtual void setDisable(bool disable) { m_disable = disable; }
    virtual unsigned char getsitDownCount() const { return m_sitDownCount; }
    virtual void setsitDownCount(unsigned char count) { m_sitDownCount = count; }

    void setDisableLock(bool disable) override;
    // Keeps the order display in step with the guests served; leftOver shows the left-over look.
    void showNpcObject(bool show, int leftOver);
    void reset(bool littered);
    void setMatching(bool matching);
    void checkAttachAble(bool showText);
    // The clear-litter request succeeded.
    void clearTrashToTabel();
    void EndDisableChairText();

    bool getMatching() const { return m_matching; }
    CZQBaseSprite* getOrderDisplay() const { return m_display.get(); }
    engine::Sprite* getLock() const { return m_lock.get(); }

    std::string_view kindName() const override { return "CSNGCatInnerTableObj"; }
    void describe(std::string& out) const override;

private:
    bool littered() const;
    // A served item: any display frame but the left-over one.
    void drawServedFrame();
    void onClearTrashGauge();

    engine::RefPtr<CZQBaseSprite> m_display;
    engine::RefPtr<engine::Sprite> m_lock;
    bool m_disable = false;
    unsigned char m_sitDownCount = 0;
    bool m_matching = false;
};
