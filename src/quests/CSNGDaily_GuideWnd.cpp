/*
 * Shows one popup for a daily, monthly or quest mission and turns a release into the matching
 * guidance. Each setShow method runs prepare, fills the labels and picture, records m_mode with
 * its kind or quest, and ends in finish, which shows or hides the window. EventPro hides it and
 * hands over to setting_Indicator, which chooses the CSNGIndicatorMgr call by m_mode. A quest with
 * too short a picture name skips the popup and is guided at once.
 */
#include "quests/CSNGDaily_GuideWnd.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "petcare/PetcareApi.h"
#include "quests/CSNGIndicatorMgr.h"
#include "quests/QuestsApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Daily mission kind 8 has no guidance, so its popup has no go button.
constexpr int kDailyWithoutGuide = 8;

} // namespace

CSNGDaily_GuideWnd::CSNGDaily_GuideWnd() = default;
CSNGDaily_GuideWnd::~CSNGDaily_GuideWnd() = default;

CSNGDaily_GuideWnd* CSNGDaily_GuideWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGDaily_GuideWnd>(WndSlot::Daily_GuideWnd) : nullptr;
}

// --- layout -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGDaily_GuideWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    // The controls the setShow methods fill are remembered while the layout is read. Kind and
    // index must both match, and the cast leaves null if the control is of another class.
    if (kind == WND_KIND_IMAGE && index == kImage)
        m_image = dynamic_cast<CZQImageWnd*>(w);
    else if (kind == WND_KIND_LABELTTF && index == kGuideText)
        m_guideText = dynamic_cast<CZQLabelTTFWnd*>(w);
    else if (kind == WND_KIND_LABELTTF && index == kTitle)
        m_titleLabel = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

bool CSNGDaily_GuideWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening ----------------------------------------------------------------------------------

void CSNGDaily_GuideWnd::prepare()
{
    // The setShow methods write through the remembered control pointers, which are null until the
    // layout is read, and null ones are skipped silently. Without this step the first opening
    // would lose its texts and picture.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
}

void CSNGDaily_GuideWnd::finish(bool show)
{
    if (show) {
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->fnADDCLoseUIInfo(this, kBack, WND_MSG_ENDED);
    } else {
        // Closing forgets the daily kind and the quest but keeps m_mode and m_monthlyKind, so
        // m_mode can still be kQuest while m_quest is null.
        m_dailyKind = 0;
        m_quest = nullptr;
    }
    setVisible(show);
}

void CSNGDaily_GuideWnd::setText(CZQLabelTTFWnd* label, int id)
{
    if (label)
        label->setString(text(id).c_str());
}

void CSNGDaily_GuideWnd::showMissionTexts(int title, int guide, const std::string& image)
{
    // Daily and monthly missions share this path, and neither may keep the quest of an earlier
    // opening.
    m_quest = nullptr;
    setText(m_titleLabel, title);
    // An empty name leaves the picture that is already set.
    if (!image.empty() && m_image)
        m_image->setWndImage(image.c_str(), 1, false);
    setText(m_guideText, guide);
}

void CSNGDaily_GuideWnd::setShow_DailyGuide(bool show, int kind, int title, int guide, const std::string& image)
{
    prepare();
    if (show) {
        showMissionTexts(title, guide, image);
        // Stored in eight bits, so a kind must lie within 0 to 255; 300 would be kept as 44.
        m_dailyKind = static_cast<uint8_t>(kind);
        if (CZQBaseSpriteWnd* go = WndAtIndex(kGo))
            go->setVisible(kind != kDailyWithoutGuide);
        m_mode = kDaily;
    }
    finish(show);
}

void CSNGDaily_GuideWnd::setShow_MonthlyGuide(bool show, int title, int guide, const std::string& image, int missionKind)
{
    prepare();
    if (show) {
        showMissionTexts(title, guide, image);
        m_monthlyKind = missionKind;
        m_mode = kMonthly;
    }
    finish(show);
}

void CSNGDaily_GuideWnd::setShow_QuestGuide(bool show, const VQuestData* quest)
{
    prepare();
    // A null quest closes the popup even when show is true, so the code below can read quest
    // freely.
    if (!show || !quest) {
        finish(false);
        return;
    }
    m_quest = quest;
    // A name of three characters or fewer guides without opening the popup; four characters open
    // it. The quest is passed on directly, so the closing below may clear m_quest.
    if (quest->ShortCutImage.size() <= kShortPictureName) {
        CSNGIndicatorMgr::getInstance()->Create_Quest_Indicator(quest);
        CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        if (ObjData* item = table ? table->FindObjData(quest->Type, quest->SubType, quest->Frame) : nullptr)
            petcareApi().VAZPopupRecovery.setTargetObjData(item);
        // Goes one level deep only: with show false, the call ends in the closing branch above.
        setShow_QuestGuide(false, nullptr);
        return;
    }
    // Text id 0 means no title. The label is then hidden, and shown again for the next quest that
    // has one.
    if (m_titleLabel) {
        if (quest->GuideTitle)
            setText(m_titleLabel, quest->GuideTitle);
        m_titleLabel->setVisible(quest->GuideTitle != 0);
    }
    if (m_guideText) {
        if (quest->GuideText)
            setText(m_guideText, quest->GuideText);
        m_guideText->setVisible(quest->GuideText != 0);
    }
    if (m_image)
        m_image->setWndImage(quest->ShortCutImage.c_str(), 1, false);
    if (CZQBaseSpriteWnd* go = WndAtIndex(kGo)) {
        // The popup is reused, and daily kind 8 may have left the button hidden.
        go->setVisible(true);
        go->setScaleAction(true);
    }
    m_mode = kQuest;
    finish(true);
}

// --- touches ----------------------------------------------------------------------------------

int CSNGDaily_GuideWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Any release guides: the go button, the picture, the back key alike.
    setVisible(false);
    // EventPro hides with setVisible and not finish(false), because finish would reset m_dailyKind
    // and m_quest before this call reads them.
    setting_Indicator(m_dailyKind);
    return 1;
}

void CSNGDaily_GuideWnd::setting_Indicator(int kind)
{
    CSNGIndicatorMgr* marks = CSNGIndicatorMgr::getInstance();
    // Only daily mode uses the kind argument; the other two read what their setShow method stored.
    switch (m_mode) {
    case kDaily: marks->Create_Daily_Indicator(kind); break;
    case kQuest:
        if (m_quest)
            marks->Create_Quest_Indicator(m_quest);
        break;
    case kMonthly: marks->Create_Monthly_Indicator(m_monthlyKind); break;
    default: break;
    }
}

void CSNGDaily_GuideWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " popup_mission_shortcut mode=" + std::to_string(m_mode);
    // Monthly mode, or quest mode after the quest was cleared, writes the mode without a kind.
    if (m_mode == kQuest && m_quest)
        out += " kind=" + std::to_string(int{m_quest->Kind});
    else if (m_mode == kDaily)
        out += " kind=" + std::to_string(int{m_dailyKind});
}
