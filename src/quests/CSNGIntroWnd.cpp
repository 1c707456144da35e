/*
 * Runs the introductory picture book and hands over to the quests at its end. setIntroShow(true)
 * rewinds m_page and shows the window; EventPro then advances m_page on each ended touch outside
 * the skip button until pageCount() is reached and calls setIntroShow(false), which records the
 * intro as played and may schedule fnStartTutorial. showPage takes both picture frame and text
 * from m_page, which keeps the two in step.
 */
#include "quests/CSNGIntroWnd.h"

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "net/SettingsKeys.h"
#include "player/PlayerServices.h"
#include "quests/CSNGCheckQuestMgr.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

CSNGIntroWnd::CSNGIntroWnd() = default;
CSNGIntroWnd::~CSNGIntroWnd() = default;

CSNGIntroWnd* CSNGIntroWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGIntroWnd>(WndSlot::IntroWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGIntroWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGIntroWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

int CSNGIntroWnd::pageCount()
{
    CZQBaseSpriteWnd* picture = WndAtIndex(kPicture);
    CZQBaseSprite* sprite = picture ? picture->getWndSprite() : nullptr;
    // Without its picture the book still has its first text to show.
    return sprite && !sprite->getBaseFrames().empty() ? static_cast<int>(sprite->getBaseFrames().size()) : 1;
}

void CSNGIntroWnd::showPage()
{
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
        picture->ChangeFrame(static_cast<unsigned>(m_page));
    // Page 0 uses text 550 and page 3 text 553, so the text ids must run on without gaps in frame
    // order.
    const std::string text = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(kFirstText + m_page);
    for (int index : {kText, kTextShadow})
        if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(index)))
            label->setString(text.c_str());
}

void CSNGIntroWnd::setIntroShow(bool show)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (show) {
        m_page = 0;
        if (CZQBaseSpriteWnd* skip = WndAtIndex(kSkip))
            skip->setVisible(false);
        showPage();
        setVisible(true);
        return;
    }
    // Written at the close, not the opening, so an intro broken off midway is not recorded as
    // played.
    if (!readSetting(settings_keys::kIsIntroPlay))
        writeSetting(settings_keys::kIsIntroPlay, true);
    setVisible(false);
    if (playersvc::playerLevel() <= kTutorialLevel)
        scheduleOnce(engine::schedule_selector(&CSNGIntroWnd::fnStartTutorial), kTutorialDelay);
}

void CSNGIntroWnd::fnStartTutorial(float)
{
    CSNGCheckQuestMgr::getInstance();
    questsApi().CSNGNew_QuestMgr.updateQuest();
    questsApi().CSNGStoryMgr.updateStory();
}

int CSNGIntroWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index == kSkip)
        return 1;
    // With four frames, the touch on page 3 raises m_page to 4 and closes the book; the next
    // opening resets it. Without a picture the count is 1, so the first touch closes.
    if (++m_page >= pageCount()) {
        setIntroShow(false);
        return 1;
    }
    showPage();
    return 1;
}
