#pragma once
// The hint window: the pages of one hint type, each with an NPC and its text, an arrow on a
// control of the feature's window, and perhaps a control it presses for the player. Every touch
// turns the page; the last page closes.
#include <vector>

#include "engine/core/Ref.h"
#include "quests/CSNGCheckQuestMgr.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;

class CSNGCheckQuestWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/tutorial_b.UI".
    enum Ctrl {
        kPanel = 1,  // image: the text panel, moved to the page's position
        kText = 3,   // label: the page's text
        kNpc = 4,    // image: the NPC picture, one frame per NPC
    };
    static constexpr const char* kLayout = "Data/UI/tutorial_b.UI";
    static constexpr int kIndex = 9820;
    // Above every other window.
    static constexpr int kTopZ = 1000;
    static constexpr int kArrowTag = 1;

    CSNGCheckQuestWnd();
    ~CSNGCheckQuestWnd() override;

    static CSNGCheckQuestWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setshow_CheckQuestWnd(bool show, int type);
    void setting_page();

    int getPage() const { return m_page; }
    int getHintType() const { return m_hintType; }
    CZQBaseSprite* getArrow() const { return m_arrow.get(); }
    std::string_view kindName() const override { return "CSNGCheckQuestWnd"; }

private:
    void pointAt(const CheckQuestData& page);

    std::vector<const CheckQuestData*> m_pages;
    int m_page = 0;
    int m_hintType = 0;
    engine::RefPtr<CZQBaseSprite> m_arrow;
};
