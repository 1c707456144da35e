#pragma once
// The mission guide popup: a mission's title, picture and guide text; any release on it (or the
// back key) closes it and starts the guidance of its daily mission, village quest or monthly
// mission. Built once from "Data/UI/popup_mission_shortcut.UI".
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

class CZQImageWnd;
class CZQLabelTTFWnd;
struct VQuestData;

class CSNGDaily_GuideWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_mission_shortcut.UI".
    enum Ctrl {
        kBack = 1,      // the back key's event: it guides like any release
        kImage = 7,     // image: the mission's picture
        kGuideText = 8, // label: the guide text
        kTitle = 10,    // label: the title
        kGo = 11,       // button: the go button (hidden for daily kind 8, which has no guidance)
    };
    enum Mode { kDaily = 0, kQuest = 1, kMonthly = 2 };
    static constexpr const char* kLayout = "Data/UI/popup_mission_shortcut.UI";
    static constexpr int kIndex = 254;
    // A village quest picture name this short or shorter means "no picture": guide at once.
    static constexpr std::size_t kShortPictureName = 3;

    CSNGDaily_GuideWnd();
    ~CSNGDaily_GuideWnd() override;

    static CSNGDaily_GuideWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setShow_DailyGuide(bool show, int kind, int title, int text, const std::string& image);
    void setShow_MonthlyGuide(bool show, int title, int text, const std::string& image, int missionKind);
    void setShow_QuestGuide(bool show, const VQuestData* quest);
    void setting_Indicator(int kind);

    CZQImageWnd* getImage() const { return m_image; }
    void setImage(CZQImageWnd* w) { m_image = w; }
    CZQLabelTTFWnd* getTitleLabel() const { return m_titleLabel; }
    void setTitleLabel(CZQLabelTTFWnd* w) { m_titleLabel = w; }
    CZQLabelTTFWnd* getGuideTextLabel() const { return m_guideText; }
    void setGuideTextLabel(CZQLabelTTFWnd* w) { m_guideText = w; }
    int getDailyKind() const { return m_dailyKind; }
    const VQuestData* getQuest() const { return m_quest; }
    int getMode() const { return m_mode; }
    int getMonthlyKind() const { return m_monthlyKind; }

    std::string_view kindName() const override { return "CSNGDaily_GuideWnd"; }
    void describe(std::string& out) const override;

private:
    // Loads the layout on the first showing; registers the back key when shown.
    void prepare();
    void finish(bool show);
    void setText(CZQLabelTTFWnd* label, int id);
    // The title, guide text and picture of a daily or monthly mission's guide.
    void showMissionTexts(int title, int guide, const std::string& image);

    uint8_t m_dailyKind = 0;
    CZQImageWnd* m_image = nullptr;
    CZQLabelTTFWnd* m_titleLabel = nullptr;
    CZQLabelTTFWnd* m_guideText = nullptr;
    const VQuestData* m_quest = nullptr;
    int m_mode = kDaily;
    int m_monthlyKind = 0;
};
