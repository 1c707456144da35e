#pragma once
// The tip bubble over a placed pet toy or attraction: one of two explanations.
#include <cstdint>

#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;

class VAZPetToyTip : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/tip_pettoy.UI".
    enum Ctrl {
        kTimedToy = 1, // panel: a pet toy with a play time
        kOther = 2,    // panel: any other toy or attraction
        kBack = 59,    // the close stack's control: the back key releases it
    };
    static constexpr const char* kLayout = "Data/UI/tip_pettoy.UI";
    static constexpr int kIndex = 264;

    VAZPetToyTip();
    ~VAZPetToyTip() override;

    static VAZPetToyTip* shared();

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;

    void fnSetShow(bool show, CSNGCatInnerObj* object);

    virtual int16_t getOpenCheck() const { return m_openCheck; }
    virtual void setOpenCheck(int16_t check) { m_openCheck = check; }

    std::string_view kindName() const override { return "VAZPetToyTip"; }

private:
    int16_t m_openCheck = 0;
};
