/*
 * Builds a single popup in code and reuses it for both pages. fnPopupUpdateInit finds or makes the
 * window, CreateWnd lays out its controls, and setting_Page swaps texts and visibility. A touch
 * then goes through EventPro: once the game has loaded it hides the popup and sends the reward
 * request, whose answer plays the reward effect and may open the board; before that it leads to
 * the app update. Whether the game has loaded is asked anew at each step, while m_storePage
 * remembers that a page leading to the update was set.
 */
#include "hud/VAZPopupUpdateWnd.h"

#include <algorithm>

#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "net/CZQConfig.h"
#include "app/AppApi.h"
#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr engine::Color3B kTextColour{255, 245, 215};
constexpr engine::Color3B kButtonTextColour{50, 80, 0};
const engine::Point kFlyOutFrom{400, 240};
constexpr float kFlyOutSeconds = 0.3f;

// Gives 0 when there is no user or no record yet, so the request parameters can be built in either
// case.
long playerCafeId()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    UserData* record = user ? user->getUserData() : nullptr;
    return record ? record->getCafeId() : 0;
}

// Decides two things for the labels: Chinese uses an empty font name instead of kFont, and its
// text skips fnPersianNumberChange. The match is exact, so the codes "tw" and "zt" do not count as
// Chinese here.
bool chinese() { return readSetting(settings_keys::kInGameLanguage) == "Language_zh"; }

// An image control made in code at a point with an anchor; null when its sprite is missing.
template <class T>
T* makeControlAt(const char* file, engine::Point at, engine::Point anchor, int index)
{
    // The reference made by new passes to the caller, who gives it up through adopt. A null file
    // becomes an empty sprite name, as for the reward icon, which setWndImgGtype sets up
    // afterwards.
    auto* w = new T();
    stWndInfo info;
    info.FileName = file ? file : "";
    info.Index = index;
    w->CreateWnd(nullptr, info);
    w->setAnchorPoint(anchor);
    w->setPosition(at);
    return w;
}

} // namespace

VAZPopupUpdateWnd::VAZPopupUpdateWnd() = default;
VAZPopupUpdateWnd::~VAZPopupUpdateWnd() = default;

VAZPopupUpdateWnd* VAZPopupUpdateWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPopupUpdateWnd>(WndSlot::PopupUpdateWnd) : nullptr;
}

void VAZPopupUpdateWnd::fnPopupUpdateInit(int page)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (!ctrl)
        return;
    if (VAZPopupUpdateWnd* existing = shared()) {
        // Shown again: a popup closed once must open again from the notice board.
        existing->setting_Page(page);
        existing->setVisible(true);
        // CreateWnd registers a new popup with the close stack; a reused one does not pass through
        // there, so it is registered here.
        ctrl->fnADDCLoseUIInfo(existing, kCloseIndex, WND_MSG_ENDED);
        return;
    }
    auto* popup = new VAZPopupUpdateWnd();
    if (!popup->CreateWnd(nullptr, kBackground)) {
        // The popup has not been handed to the controller yet, so the reference from new must be
        // dropped here or it would leak.
        popup->release();
        return;
    }
    popup->SetIndex(kIndex);
    // Starts at 0 and takes the highest order among the controller's children: with children at 3
    // and 12 the popup goes to 13, with none to 1.
    int top = 0;
    for (engine::Node* child : ctrl->getChildren())
        top = std::max(top, child->getZOrder());
    ctrl->setWnd(WndSlot::PopupUpdateWnd, popup);
    ctrl->addChild(popup, top + 1);
    // The controller holds the popup as its child by now, so giving up the reference from new
    // leaves it alive for the page setup below.
    popup->release();
    popup->setting_Page(page);
}

// The order is the child count plus one, so each added node lies above the ones before it. Windows
// also get the popup as owner; a label fails the cast and is just added.
void VAZPopupUpdateWnd::addOnTop(engine::Node* node)
{
    if (!node)
        return;
    if (auto* wnd = dynamic_cast<CZQBaseSpriteWnd*>(node))
        wnd->setOwnerWnd(this);
    addChild(node, static_cast<int>(getChildrenCount()) + 1);
}

// The control must be added before the release: until then the reference from new may be its last,
// and releasing first could destroy it.
void VAZPopupUpdateWnd::adopt(CZQBaseSpriteWnd* wnd)
{
    if (!wnd)
        return;
    addOnTop(wnd);
    wnd->release();  // the popup holds it now
}

// Texts of the popup's labels go through here, so the digit change is applied the same way at
// creation and on a page change. A null label is skipped, which covers one that could not be made.
void VAZPopupUpdateWnd::setLabelText(engine::LabelTTF* label, const std::string& text)
{
    if (!label)
        return;
    label->setString(chinese() ? text : appApi().CZQGameLayer.fnPersianNumberChange(text));
}

// The label is created empty and filled through setLabelText, so its first text gets the same
// treatment as later ones. It is already a child of the popup when returned, so the caller must
// not release it.
engine::LabelTTF* VAZPopupUpdateWnd::makeLabel(const std::string& text, float fontSize, engine::Size box,
                                               engine::Point at)
{
    engine::LabelTTF* label = engine::LabelTTF::create("", chinese() ? std::string() : std::string(kFont), fontSize,
                                                       box, engine::TextHAlignment::Center,
                                                       engine::TextVAlignment::Center);
    if (!label)
        return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setColor(kTextColour);
    setLabelText(label, text);
    addOnTop(label);
    return label;
}

bool VAZPopupUpdateWnd::CreateWnd(CZQBaseSpriteWnd* parent, const char* spriteFile)
{
    const float w = kWidth * m_fReSolution;
    const float h = kHeight * m_fReSolutionY;
    const engine::Size screen = engine::Director::instance().getWinSize();
    stWndInfo info;
    info.FileName = spriteFile ? spriteFile : "";
    // Centred on the screen and then shifted by fixed offsets that do not scale with the window.
    // On an 800 x 480 screen with both factors at 1, x is 400 - 225 - 9 = 166 and y is 240 + 165 +
    // 34 = 439.
    info.PosX = screen.width / 2 - w / 2 - 9;
    info.PosY = screen.height / 2 + h / 2 + 34;
    info.RectW = w;
    info.RectH = h;
    info.Index = kIndex;
    // False goes back to fnPopupUpdateInit, which then drops the popup before it reaches the
    // controller.
    if (!CZQBaseSpriteWnd::CreateWnd(parent, info))
        return false;
    setType(WND_TYPE_POPUP);

    m_boardImage = makeControlAt<CZQImageWnd>("board_ab.spr", {w / 2 + 8, h - 5}, {0.5f, 0}, kBoard);
    adopt(m_boardImage);
    m_pictureImage = makeControlAt<CZQImageWnd>("gameupdate_img_a.spr", {w / 2 + 10, h / 2 + 88}, {0.5f, 0.5f}, kPicture);
    adopt(m_pictureImage);
    m_rewardIcon = makeControlAt<CZQImageWnd>(nullptr, {w / 2 + 10, h / 2 - 70}, {0.5f, 0.5f}, kRewardIcon);
    m_rewardIcon->setContentSize({50, 50});
    ZQBuffData::getShareGameBuffData()->setWndImgGtype(m_rewardIcon, kRewardKind, 0, 0, 0, true, 0);
    adopt(m_rewardIcon);
    // Reads "X 5" and takes its place from the icon, 25 to the right of it, so moving the icon in
    // the layout moves the count too.
    m_rewardCountLabel = makeLabel("X " + std::to_string(kRewardAmount), 18, {150, 50},
                                   {m_rewardIcon->getPositionX() + 25, m_rewardIcon->getPositionY()});

    m_button = makeControlAt<CZQButtonWnd>("btn_green_b.spr", {w / 2 + 10, 40}, {0.5f, 0.5f}, kButton);
    adopt(m_button);
    const engine::Size buttonSize = m_button->getContentSize();
    // Not made with makeLabel, which would add it to the popup: as a child of the button the
    // caption is placed in the button's own coordinates and disappears with it.
    m_buttonLabel = engine::LabelTTF::create("", chinese() ? std::string() : std::string(kFont), 20, buttonSize,
                                             engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (m_buttonLabel) {
        m_buttonLabel->setAnchorPoint({0.5f, 0.5f});
        m_buttonLabel->setPosition({buttonSize.width / 2, buttonSize.height / 2});
        m_buttonLabel->setColor(kButtonTextColour);
        setLabelText(m_buttonLabel, text(kTextButton));
        m_button->addChild(m_buttonLabel, static_cast<int>(m_button->getChildrenCount()) + 1,
                           WND_TAG_NOT_WINDOW + 1);
    }

    m_titleLabel = makeLabel(text(kTextTitle), 20, {260, 29}, {w / 2 + 10, h / 2 + 170});
    // Chooses both the text and the font size, 14 in the game and 12 before. setting_Page may
    // replace the text later, but the size stays as chosen here.
    const bool inGame = appApi().CZQGameLayer.getbInitEnd();
    m_messageLabel = makeLabel(text(inGame ? kTextRewardInfo : kTextUpdateAsk), inGame ? 14.0f : 12.0f,
                               {370, 78}, {w / 2 + 10, h / 2 - 12});
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kCloseIndex, WND_MSG_ENDED);
    return true;
}

std::string VAZPopupUpdateWnd::textOf(const engine::LabelTTF* label) { return label ? label->getString() : std::string(); }

bool VAZPopupUpdateWnd::shows(const engine::LabelTTF* label) { return label && label->isVisible(); }

int VAZPopupUpdateWnd::noticeType() { return CZQConfig::instance().getInspectType(); }

// A page number other than the two known ones changes nothing. m_storePage is raised here and not
// lowered again, which does no harm in the game, because EventPro asks getbInitEnd first.
void VAZPopupUpdateWnd::setting_Page(int page)
{
    if (page == kPageUpdate) {
        if (appApi().CZQGameLayer.getbInitEnd()) {
            setLabelText(m_messageLabel, text(kTextRewardInfo));
        } else {
            setLabelText(m_messageLabel, text(kTextUpdateAsk));
            m_storePage = 1;
        }
        if (m_noticeLabel)
            m_noticeLabel->setVisible(false);
        if (m_rewardIcon)
            m_rewardIcon->setVisible(true);
        if (m_rewardCountLabel)
            m_rewardCountLabel->setVisible(true);
    } else if (page == kPageNotice) {
        m_storePage = 1;
        setLabelText(m_messageLabel, text(kTextNotice));
        const float w = getContentSize().width;
        const float h = getContentSize().height;
        // Made on the first visit to the notice page, with the text configured at that moment;
        // later visits show the same label. At a height of 330 its centre is at 165 - 72 = 93,
        // almost on the reward icon at 95, so the icon and count are hidden below.
        if (!m_noticeLabel)
            m_noticeLabel = makeLabel(CZQConfig::instance().getInspectText(), 12, {370, 78}, {w / 2 + 10, h / 2 - 72});
        if (m_noticeLabel)
            m_noticeLabel->setVisible(true);
        if (m_rewardIcon)
            m_rewardIcon->setVisible(false);
        if (m_rewardCountLabel)
            m_rewardCountLabel->setVisible(false);
        // Type 3 hides the button, and EventPro ignores touches for that type as well, so the two
        // tests have to stay in step.
        if (m_button)
            m_button->setVisible(noticeType() != kNoticeNoButton);
    }
}

// The control index is not tested, so the close stack's touch acts like the button. After loading,
// the popup hides at once without waiting for the server; before loading it stays open while the
// update is started.
int VAZPopupUpdateWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || noticeType() == kNoticeNoButton)
        return 1;
    AppApi::CZQGameLayerLinks& layer = appApi().CZQGameLayer;
    if (layer.getbInitEnd()) {
        sendserver_set_check_reward_gift();
        setVisible(false);
    } else if (m_storePage) {
        layer.AppUpdate();
    }
    return 1;
}

void VAZPopupUpdateWnd::sendserver_set_check_reward_gift()
{
    // No game layer: no request, whatever the gate would answer.
    AppApi::CZQGameLayerLinks& layer = appApi().CZQGameLayer;
    // The test for the layer comes first, so the network check is not asked without one. Either
    // refusal ends quietly with no request sent.
    if (!layer.exists() || !layer.fnNetworkCountCheck("VAZPopupUpdateWnd:225", false, false, false))
        return;
    RequestParams params(playerCafeId());
    AsyncHttpRequest* request = CurlApi::makeGameRequest(
        "bill", "set_check_reward_gift", params, this,
        httpresponse_selector(&VAZPopupUpdateWnd::recive_set_check_reward_gift),
        "VAZPopupUpdateWnd::recive_set_check_reward_gift");
    AsyncHttpClient::getInstance()->send(request);
    // Drops the reference held here, and only after send has taken the request.
    request->release();
}

// A failed answer stops before the effect, so the reward is not marked as checked. The popup was
// already hidden when the request was sent, so nothing is closed here.
void VAZPopupUpdateWnd::recive_set_check_reward_gift(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    CZQEffectAction::GetInstance()->SetEffectActionUI(kFlyOutFrom, kRewardEffect, kFlyOutSeconds, kFlyOutSeconds,
                                                      kRewardAmount, false);
    appApi().CZQGameLayer.setRewardCheck(true);
    CZQOrvaneLog::instance().SendLog("bill", "set_check_reward_gift", "");
    // The answer may be empty, and then the board is left alone; it is opened only on a definite
    // "not visible".
    if (const std::optional<bool> visible = socialApi().VAZBoardWnd.isVisible(); visible && !*visible)
        socialApi().VAZBoardWnd.setShow(true, false);
}
