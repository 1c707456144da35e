#pragma once
// The windmill (type 63): its turning wing, and for the landmark-buff object the tooltip with the
// buff's remaining time.
#include "outside/CSNGCatOutObj.h"

class CSNGCatOut_WindmillObj : public CSNGCatOutObj {
public:
    CSNGCatOut_WindmillObj();
    ~CSNGCatOut_WindmillObj() override;

    void Create() override;
    int IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point) override;
    void setMirrorEffrct(int m) override;
    // Every second while the tooltip runs.
    virtual void Update(float dt);
    virtual bool getIsDeleteAction() const { return m_isDeleteAction; }
    virtual void setIsDeleteAction(bool on) { m_isDeleteAction = on; }
    virtual CZQBaseSprite* getEffect_Wing() const { return m_wing.get(); }
    virtual void setEffect_Wing(CZQBaseSprite* wing) { m_wing = wing; }
    virtual engine::LabelTTF* getLandMarkBuffTimeText() const { return m_timeText.get(); }
    virtual void setLandMarkBuffTimeText(engine::LabelTTF* label) { m_timeText = label; }

    void fnLandMarkBuffTimeInit(engine::Node* host);
    void fnLandMarkBuffTimeTick();
    void fnLandMarkBuffTimeDestroy();
    bool isBuffTimeRunning() const { return m_buffTimer; }
    void fnMomentStopAction(bool run);
    CZQBaseSprite* getBuffTooltip() const { return m_tooltip.get(); }
    engine::LabelTTF* getBuffTitleLabel() const { return m_titleLabel.get(); }

    std::string_view kindName() const override { return "CSNGCatOut_WindmillObj"; }

private:
    // The wing's side and flip follow the record's mirror.
    void placeWing();

    bool m_isDeleteAction = false;
    engine::RefPtr<CZQBaseSprite> m_wing;
    engine::RefPtr<engine::LabelTTF> m_timeText;
    engine::RefPtr<engine::LabelTTF> m_titleLabel;
    engine::RefPtr<CZQBaseSprite> m_tooltip;
    bool m_buffTimer = false;
};
