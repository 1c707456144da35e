#pragma once
// One row of the HUD's quest icon list: a running village-quest line with its giver's picture and
// its new, sub-quest reached and complete marks, or (row 0 above level 2) the order board. A tap
// opens the village-quest window on the row's quest, or the order board.
#include <string>

#include "ui/CZQScrollItemWnd.h"

class CZQImageWnd;
class CZQLabelTTFWnd;
struct VQuestData;

class CSNGQuestIconItem : public CZQScrollItemWnd {
public:
    // Control indices inside the row (control 146 of the HUD).
    enum Ctrl {
        kNewEffect = 1,      // image: rotating glow behind a new quest
        kNpc = 3,            // image: the quest giver's picture, or the order board's
        kEffect = 4,         // image: hidden by every fill
        kSubComplete = 5,    // image: sub-quest reached mark
        kCompleteBack = 6,   // TTF label: text 234 (shadow copy)
        kComplete = 7,       // TTF label: text 234
        kNew = 8,            // image: "new" mark
        kCompleteMark = 9,   // image: "complete" mark
        kSubText = 10,       // TTF label: the text of the sub-quest just reached
        kSubCount = 11,      // TTF label: its progress "%d/%d"
    };
    static constexpr int kTextComplete = 234;
    // The low-level pointer's child tag.
    static constexpr int kPointerTag = 10010;
    // The HUD's guide pointer on the row template.
    static constexpr int kGuideTag = 1;

    CSNGQuestIconItem();
    ~CSNGQuestIconItem() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Fills the row for list item `row`; above level 2 item 0 is the order board.
    void setItemWnd(int row) override;

    void setting_CompleteEffect();
    void setting_SubCompleteEffect(const std::string& text, int count, int target);
    void setting_LowLevelIndicator();

    // The quest data of the line that fills list item `row` below the order board (0-based, lines
    // in order, only lines whose record index gives a quest). Null past the last.
    static const VQuestData* questOfRow(int row);

    virtual CZQImageWnd* getNpcImage() const { return m_NpcImage; }
    virtual void setNpcImage(CZQImageWnd* w) { m_NpcImage = w; }
    virtual CZQImageWnd* getNewEffectImage() const { return m_NewEffectImage; }
    virtual void setNewEffectImage(CZQImageWnd* w) { m_NewEffectImage = w; }
    virtual CZQImageWnd* getCompleteImage() const { return m_CompleteImage; }
    virtual void setCompleteImage(CZQImageWnd* w) { m_CompleteImage = w; }
    virtual CZQImageWnd* getEffectImage() const { return m_EffectImage; }
    virtual void setEffectImage(CZQImageWnd* w) { m_EffectImage = w; }
    virtual CZQImageWnd* getNewImage() const { return m_NewImage; }
    virtual void setNewImage(CZQImageWnd* w) { m_NewImage = w; }
    virtual CZQImageWnd* getSubCompleteImage() const { return m_SubCompleteImage; }
    virtual void setSubCompleteImage(CZQImageWnd* w) { m_SubCompleteImage = w; }
    virtual CZQLabelTTFWnd* getSubCompleteLB() const { return m_SubCompleteLB; }
    virtual void setSubCompleteLB(CZQLabelTTFWnd* w) { m_SubCompleteLB = w; }
    virtual CZQLabelTTFWnd* getSubCompleteCountLB() const { return m_SubCompleteCountLB; }
    virtual void setSubCompleteCountLB(CZQLabelTTFWnd* w) { m_SubCompleteCountLB = w; }
    virtual CZQLabelTTFWnd* getCompleteText() const { return m_CompleteText; }
    virtual void setCompleteText(CZQLabelTTFWnd* w) { m_CompleteText = w; }
    virtual CZQLabelTTFWnd* getCompleteBackText() const { return m_CompleteBackText; }
    virtual void setCompleteBackText(CZQLabelTTFWnd* w) { m_CompleteBackText = w; }
    virtual const VQuestData* getQuestMainData() const { return m_QuestMainData; }
    virtual void setQuestMainData(const VQuestData* quest) { m_QuestMainData = quest; }
    bool getbOrderBoardRow() const { return m_bOrderBoardRow; }

    std::string_view kindName() const override { return "CSNGQuestIconItem"; }

private:
    void fillOrderBoard();
    void fillQuest(int row, int level);
    // A control back at its layout position, its actions stopped.
    static void toLayout(CZQBaseSpriteWnd* control);

    CZQImageWnd* m_NpcImage = nullptr;
    CZQImageWnd* m_NewEffectImage = nullptr;
    CZQImageWnd* m_CompleteImage = nullptr;
    CZQImageWnd* m_EffectImage = nullptr;
    CZQImageWnd* m_NewImage = nullptr;
    CZQImageWnd* m_SubCompleteImage = nullptr;
    CZQLabelTTFWnd* m_SubCompleteLB = nullptr;
    CZQLabelTTFWnd* m_SubCompleteCountLB = nullptr;
    CZQLabelTTFWnd* m_CompleteText = nullptr;
    CZQLabelTTFWnd* m_CompleteBackText = nullptr;
    const VQuestData* m_QuestMainData = nullptr;  // a row of the quest tables, kept for the run
    bool m_bOrderBoardRow = false;
};
