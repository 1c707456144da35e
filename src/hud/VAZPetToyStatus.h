#pragma once
// The status bubble over a tapped pet toy or pet sofa, or over the pet matching house with its
// reward and cool time; its button leads to the tip (object) or to a help page (house).
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CSNGCatOutObj;

class VAZPetToyStatus : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pettoy_status.UI".
    enum Ctrl {
        kToyButton = 1,   // button: the tip of the object (or the help page of the house)
        kHousePanel = 2,  // panel: the pet matching house's reward and cool time
        kHouseButton = 3, // button: as control 1, inside the house panel
        kHouseText = 5,   // label: "reward / hours"
        kBack = 59,       // the close stack's control
    };
    static constexpr const char* kLayout = "Data/UI/pettoy_status.UI";
    static constexpr int kIndex = 265;
    // The help page of the pet matching house.
    static constexpr int kHousePage = 10;

    VAZPetToyStatus();
    ~VAZPetToyStatus() override;

    static VAZPetToyStatus* shared();

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;

    void fnSetShow(bool show, CSNGCatInnerObj* object);
    // `house` is the pet matching house (an outside object of type 79).
    void fnPetMatchingObjShow(bool show, CSNGCatOutObj* house);

    // The house line: the reward with commas every three digits and the cool time in whole hours.
    static std::string houseText(int rewardGold, int chargeSeconds);

    virtual int16_t getOpenCheck() const { return m_openCheck; }
    virtual void setOpenCheck(int16_t check) { m_openCheck = check; }
    CSNGCatInnerObj* getObject() const { return m_object.get(); }
    CSNGCatOutObj* getHouse() const { return m_house.get(); }

    std::string_view kindName() const override { return "VAZPetToyStatus"; }

private:
    void hide();

    int16_t m_openCheck = 0;
    engine::RefPtr<CSNGCatInnerObj> m_object;
    engine::RefPtr<CSNGCatOutObj> m_house;
};
