#pragma once
// The upgrade building (type 67): a touch opens the facility upgrade window on its upgrade tab.
#include "outside/CSNGCatOutObj.h"

class CSNGCatOut_UpgradeObj : public CSNGCatOutObj {
public:
    CSNGCatOut_UpgradeObj();
    ~CSNGCatOut_UpgradeObj() override;

    void Create() override {}
    int IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point) override;
    // Keeps the record's tile in step with the sprite; not scheduled.
    virtual void Update(float dt);
    virtual bool getIsDeleteAction() const { return m_isDeleteAction; }
    virtual void setIsDeleteAction(bool on) { m_isDeleteAction = on; }

    std::string_view kindName() const override { return "CSNGCatOut_UpgradeObj"; }

private:
    bool m_isDeleteAction = false;
};
