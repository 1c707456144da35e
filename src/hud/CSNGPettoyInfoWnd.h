#pragma once
// The timed-object info popup: the effect and end date of a magic-cafe buff object, or the
// explanation of a pet matching item.
#include <cstdint>

#include "ui/CZQBaseSpriteWnd.h"

class ObjData;
struct tagMAGICCAFEOBJBUFF;

class CSNGPettoyInfoWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/period_system.UI".
    enum Ctrl {
        kTitle = 1,          // label: the record's name
        kImageA = 2,         // image: hidden for both kinds
        kImageB = 11,        // image: hidden for both kinds
        kMagicPanel = 21,    // panel: the magic-cafe rows
        kEffectCaption = 22, // label: text 3088
        kRateCaption = 25,   // label: text 395
        kScore = 26,         // label: the record's score
        kBuffInfo = 28,      // label: the buff's info text
        kRate = 29,          // label: the fixed fifty per cent
        kBuffTarget = 30,    // label: the buff's target text
        kEndCaption = 31,    // label: text 393
        kEndDate = 32,       // label: text 394 with the end month and day
        kExplain = 34,       // label: the pet matching item's explanation
    };
    static constexpr const char* kLayout = "Data/UI/period_system.UI";
    static constexpr int kIndex = 181;

    CSNGPettoyInfoWnd();
    ~CSNGPettoyInfoWnd() override;

    // The popup of the running controller, or null.
    static CSNGPettoyInfoWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Only the hide is asked of it: (false, …) stops, clears the open check and hides.
    void setShow_PettoyInfo(bool show, engine::Point point, int a, int b, bool flag, ObjData* record);
    void setShow_MagicCafe(ObjData* record, const tagMAGICCAFEOBJBUFF* buff);
    void setShow_PetMatchingObj(ObjData* record);

    virtual int16_t getOpenCheck() const { return m_openCheck; }
    virtual void setOpenCheck(int16_t check) { m_openCheck = check; }

    std::string_view kindName() const override { return "CSNGPettoyInfoWnd"; }

private:
    // The layout is read on the first show or hide.
    void loadLayout();

    int16_t m_openCheck = 0;
};
