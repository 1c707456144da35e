#pragma once
// The popup about a new version: page 0 asks for the app update before the game has loaded, and
// in the game announces the one-time update reward that its button claims; page 1 shows the
// notice text of the remote configuration. Laid out in code, not from a layout script.
#include <string>

#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQButtonWnd;
class CZQImageWnd;
namespace engine {
class LabelTTF;
}

class VAZPopupUpdateWnd : public CZQBaseSpriteWnd {
public:
    // Child indices of the popup's controls.
    enum Ctrl {
        kBoard = 1,       // image: the title board
        kPicture = 2,     // image: the update picture
        kButton = 3,      // button: store page, or the reward claim
        kRewardIcon = 6,  // image: the icon of the reward kind
    };
    // Language texts.
    enum Text {
        kTextTitle = 69,
        kTextButton = 3191,
        kTextRewardInfo = 147,  // in the game: the update reward
        kTextUpdateAsk = 137,   // before the game has loaded: please update
        kTextNotice = 146,      // the notice page
    };
    enum Page { kPageUpdate = 0, kPageNotice = 1 };
    // The back key fakes a touch with this index; every touch on the popup acts as its button.
    static constexpr int kCloseIndex = 1;
    static constexpr const char* kBackground = "search_board_a.spr";
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr int kIndex = 11;
    static constexpr float kWidth = 450;
    static constexpr float kHeight = 330;
    // The update reward: five of reward kind 1, flown out from the screen centre.
    static constexpr int kRewardKind = 1;
    static constexpr int kRewardAmount = 5;
    static constexpr int kRewardEffect = 8;
    // A notice of this type has no usable button.
    static constexpr int kNoticeNoButton = 3;

    VAZPopupUpdateWnd();
    ~VAZPopupUpdateWnd() override;

    // The popup of the running controller, or null.
    static VAZPopupUpdateWnd* shared();
    // Makes the popup once (above every window of the controller) and shows the page; a popup
    // that exists already is shown again on that page.
    static void fnPopupUpdateInit(int page);

    using CZQBaseSpriteWnd::CreateWnd;
    bool CreateWnd(CZQBaseSpriteWnd* parent, const char* spriteFile);
    void setting_Page(int page);
    int EventPro(stWndEventPrc event) override;

    void sendserver_set_check_reward_gift();
    void recive_set_check_reward_gift(AsyncHttpClient* client, AsyncHttpResponse* response);

    bool getStorePage() const { return m_storePage != 0; }
    engine::LabelTTF* getMessageLabel() const { return m_messageLabel; }
    engine::LabelTTF* getNoticeLabel() const { return m_noticeLabel; }
    engine::LabelTTF* getRewardCountLabel() const { return m_rewardCountLabel; }
    // What a label shows; empty for a label not made. Visible: made and shown.
    static std::string textOf(const engine::LabelTTF* label);
    static bool shows(const engine::LabelTTF* label);
    CZQImageWnd* getRewardIcon() const { return m_rewardIcon; }
    CZQButtonWnd* getButton() const { return m_button; }

    std::string_view kindName() const override { return "VAZPopupUpdateWnd"; }

private:
    engine::LabelTTF* makeLabel(const std::string& text, float fontSize, engine::Size box, engine::Point at);
    void setLabelText(engine::LabelTTF* label, const std::string& text);
    void addOnTop(engine::Node* node);
    // addOnTop for a control made with new: the popup takes over its reference.
    void adopt(CZQBaseSpriteWnd* wnd);
    static int noticeType();

    CZQImageWnd* m_boardImage = nullptr;   // children of the popup
    CZQImageWnd* m_pictureImage = nullptr;
    CZQImageWnd* m_rewardIcon = nullptr;
    CZQButtonWnd* m_button = nullptr;
    engine::LabelTTF* m_buttonLabel = nullptr;
    engine::LabelTTF* m_titleLabel = nullptr;
    engine::LabelTTF* m_messageLabel = nullptr;
    engine::LabelTTF* m_noticeLabel = nullptr;
    engine::LabelTTF* m_rewardCountLabel = nullptr;
    uint8_t m_storePage = 0;
};
