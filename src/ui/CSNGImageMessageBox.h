#pragma once
// The message box with an NPC portrait. Two faces share one layout script: the talk face, where
// an NPC says a text and the player answers with one or two buttons, and the repair face, which
// offers to repair a broken cafe object and, while the repair runs, counts down with a
// finish-now price in ribbons.
#include <string>

#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQButtonWnd;
class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQProgressWnd;

// What the repair face shows of a cafe object (the interior object class fills it).
struct RepairObjectInfo {
    int state = 0;            // the record's build-time value: 0 idle, 1 under repair
    bool repairing = false;   // the object's repair flag
    std::string name;         // the name texts 320 and 321 are formatted with
    std::string titleName;    // the title shown while idle
    int gold = 0;             // price of a repair in gold
    int buildTime = 0;        // seconds a repair takes
    double elapsed = 0;       // seconds repaired so far
};

class CSNGImageMessageBox : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_message01.UI".
    enum Ctrl {
        kTalkPanel = 1,        // talk face
        kText = 2,             // the NPC's text
        kAnswerNo = 52,        // second answer button (answers 0)
        kAnswerYes = 53,       // first answer button (answers 1)
        kAnswerNoCaption = 54,
        kAnswerYesCaption = 55,
        kRepairPanel = 57,     // repair face
        kRepairText = 58,      // question or state text
        kRepairName = 59,      // object name or state caption
        kPricePanel = 60,      // price of the repair offer
        kPrice = 62,           // repair price in gold
        kPriceCaption = 63,
        kStartRepair = 65,     // start the repair
        kCountdownPanel = 67,
        kGauge = 68,           // repair progress
        kFinishNow = 69,       // finish now for ribbons
        kFinishPrice = 70,     // ribbons to finish now
        kPortrait = 71,        // NPC portrait
        kClose = 73,           // back-key close control
        kRemaining = 74,       // remaining time
    };
    // Texts of the repair face.
    enum Text { kAskRepair = 320, kRepairing = 321, kRepairingCaption = 2314 };
    // Currency of the finish-now check (time coupons, then ribbons) and kind of its charge prompt.
    static constexpr int kFinishCurrency = 72;
    static constexpr int kFinishChargeKind = 7;

    static constexpr const char* kLayout = "Data/UI/PopUp_message01.UI";
    // Its index in the window table.
    static constexpr int kIndex = 4;

    CSNGImageMessageBox();
    ~CSNGImageMessageBox() override;

    // The talk face; nothing for an empty text.
    void VAZImageMessageBox(int npc, const char* text, engine::Ref* target, engine::SEL_CallFuncND callback);
    // Shows the answer buttons whose caption is not empty.
    void setBtn(const char* captionNo, const char* captionYes);
    // The repair face for `object` (a cafe object), or closes the box for null.
    void setRepairWnd(int npc, engine::Node* object);
    void CBCompleteSoon(engine::Node* node, void* data);
    void tick(float dt);

    int EventPro(stWndEventPrc event) override;
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;

    // The portrait sprite script of an NPC number.
    static std::string portraitFile(int npc);

    CZQImageWnd* getNpcImg() const { return m_npcImg; }
    void setNpcImg(CZQImageWnd* w) { m_npcImg = w; }
    CZQLabelTTFWnd* getInnerMsg() const { return m_innerMsg; }
    void setInnerMsg(CZQLabelTTFWnd* l) { m_innerMsg = l; }
    bool getCall() const { return m_call; }
    void setCall(bool call) { m_call = call; }
    engine::Node* getRepairObject() const { return m_object.get(); }
    // Ribbons the finish-now button costs, as last shown.
    int getFinishPrice() const { return m_finishPrice; }

    std::string_view kindName() const override { return "CSNGImageMessageBox"; }

private:
    bool shown(int index);
    void close();
    void open(int npc);
    void answer(intptr_t data);

    CZQImageWnd* m_npcImg = nullptr;
    CZQLabelTTFWnd* m_innerMsg = nullptr;
    CZQButtonWnd* m_answerNo = nullptr;
    CZQButtonWnd* m_answerYes = nullptr;
    CZQProgressWnd* m_gauge = nullptr;
    // Held while the box refers to it, so a cafe object removed meanwhile is never touched freed.
    engine::RefPtr<engine::Node> m_object;
    int m_finishPrice = 0;
    bool m_call = false;
    engine::RefPtr<engine::Ref> m_target;
    engine::SEL_CallFuncND m_callback = nullptr;
};
