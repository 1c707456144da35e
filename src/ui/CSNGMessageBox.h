#pragma once
// The generic modal message box of every feature: an OK button or a yes/no pair with captions
// chosen by make type, and one of three content panels (plain text, count or price, mail
// rewards). Answers run the caller's member callback on the next frame with data 1 (yes, OK) or
// 0 (no).
//
// A call while the box is showing an earlier message whose answer is still awaited (it has a
// callback) is queued and shown once that message is answered; a call over a box without a
// pending callback replaces it.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQButtonWnd;
class CZQLabelTTFWnd;

// Buttons and captions of the box.
enum SNGMESSABEBOX_MAKETYPE : int {
    MSGBOX_OK = 0,          // OK only
    MSGBOX_YESNO = 1,       // yes 3191, no 57
    MSGBOX_KEEP = 2,        // buttons and captions as they are
    MSGBOX_KEEP2 = 3,
    MSGBOX_YES564 = 4,
    MSGBOX_YES12036 = 5,
    MSGBOX_YES128 = 6,
    MSGBOX_YES767 = 7,
    MSGBOX_YES3629 = 8,     // no 3628
    MSGBOX_YES2716 = 9,
    MSGBOX_YES2687 = 10,    // no 57
    MSGBOX_YES3655 = 11,    // no 1030
    MSGBOX_YES988 = 12,     // no 57
    MSGBOX_YES603 = 13,     // no 517, extra close shown
    MSGBOX_YES3681 = 14,    // no 57, extra close shown
};

enum class MESSAGE_KIND : int {
    TEXT = 0,   // plain text
    COUNT = 1,  // a count or price with its icon
    MAIL = 2,   // mail rewards
};

class CSNGMessageBox : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Popup01.UI".
    enum Ctrl {
        kBody = 2,           // body text
        kYes = 3,            // yes button
        kNo = 4,             // no button (back-key close of every make type but 0)
        kOk = 5,             // OK button (back-key close of make type 0)
        kTitle = 6,          // title text
        kYesCaption = 7,     // caption on the yes button
        kNoCaption = 8,      // caption on the no button
        kPanelText = 10,     // plain-text panel
        kPanelCount = 11,    // count-or-price panel
        kCountText = 12,     // its message
        kCountNumber = 14,   // its number
        kCountIcon = 15,     // its icon
        kPanelMail = 17,     // mail reward panel
        kMailText = 18,      // its message
        kMailOne = 19,       // one reward
        kMailOneCount = 21,
        kMailOneIcon = 22,
        kMailTwo = 23,       // two rewards
        kMailTwoCount1 = 25,
        kMailTwoIcon1 = 26,
        kMailTwoCount2 = 28,
        kMailTwoIcon2 = 29,
        kMailThree = 31,     // three rewards
        kMailThreeCount1 = 33,
        kMailThreeIcon1 = 34,
        kMailThreeCount2 = 36,
        kMailThreeIcon2 = 37,
        kMailThreeCount3 = 39,
        kMailThreeIcon3 = 40,
        kPanelTwoTexts = 41, // message with two extra lines
        kTwoTextMessage = 42,
        kTwoTextA = 44,
        kTwoTextB = 45,
        kExtraClose = 46,    // extra close button of make types 13 and 14
    };
    // Icon frames of the reward kinds.
    enum MailIcon { kIconGold = 1, kIconCash = 2, kIconStamp = 3, kIconToken = 6, kIconCoupon = 7 };

    static constexpr const char* kLayout = "Data/UI/Popup01.UI";
    // Its index in the window table.
    static constexpr int kIndex = 7;

    CSNGMessageBox();
    ~CSNGMessageBox() override;

    // Shows a message; texts may be null. `number` is the count of MESSAGE_KIND::COUNT.
    void VAZMessageBox(const char* title, const char* message, int makeType, engine::Ref* target,
                       engine::SEL_CallFuncND yes, int kind, int number, engine::SEL_CallFuncND no,
                       const char* text2, const char* text3);
    int EventPro(stWndEventPrc event) override;
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;

    uint8_t getMakeType() const { return m_makeType; }
    void setMakeType(uint8_t t) { m_makeType = t; }
    CZQButtonWnd* getOKBtn() const { return m_okBtn; }
    void setOKBtn(CZQButtonWnd* b) { m_okBtn = b; }
    CZQButtonWnd* getYesBtn() const { return m_yesBtn; }
    void setYesBtn(CZQButtonWnd* b) { m_yesBtn = b; }
    CZQButtonWnd* getNoBtn() const { return m_noBtn; }
    void setNoBtn(CZQButtonWnd* b) { m_noBtn = b; }
    CZQLabelTTFWnd* getTitleMsg() const { return m_titleMsg; }
    void setTitleMsg(CZQLabelTTFWnd* l) { m_titleMsg = l; }
    CZQLabelTTFWnd* getInnerMsg() const { return m_innerMsg; }
    void setInnerMsg(CZQLabelTTFWnd* l) { m_innerMsg = l; }
    bool getOk() const { return m_ok; }
    void setOk(bool ok) { m_ok = ok; }
    bool getCall() const { return m_call; }
    void setCall(bool call) { m_call = call; }
    int getMailCash() const { return m_mailCash; }
    void setMailCash(int v) { m_mailCash = v; }
    int getMailGold() const { return m_mailGold; }
    void setMailGold(int v) { m_mailGold = v; }
    int getMailStamp() const { return m_mailStamp; }
    void setMailStamp(int v) { m_mailStamp = v; }
    int getMailToken() const { return m_mailToken; }
    void setMailToken(int v) { m_mailToken = v; }
    int getMailCoupon() const { return m_mailCoupon; }
    void setMailCoupon(int v) { m_mailCoupon = v; }
    int getMailTap() const { return m_mailTap; }
    void setMailTap(int v) { m_mailTap = v; }
    // Messages waiting behind the one shown.
    std::size_t getQueuedCount() const { return m_queue.size(); }

    // Leaving the scene for good: no answer can come, so the waiting messages and their callback
    // targets go; a target that holds the box (the game layer) is then freed with it.
    void cleanup() override;
    std::string_view kindName() const override { return "CSNGMessageBox"; }

private:
    struct Request {
        std::string title, message, text2, text3;
        bool hasText2 = false, hasText3 = false;
        int makeType = 0;
        engine::RefPtr<engine::Ref> target;
        engine::SEL_CallFuncND yes = nullptr;
        engine::SEL_CallFuncND no = nullptr;
        int kind = 0;
        int number = 0;
        int cash = 0, gold = 0, stamp = 0, token = 0, coupon = 0, tab = 0;
    };

    void show(const Request& r);
    // False when the mail panel has nothing to show (the box then hides).
    bool fillMail(const Request& r);
    void setIcon(int index, int frame);
    void answer(engine::SEL_CallFuncND callback, intptr_t data);
    void showNextQueued();

    uint8_t m_makeType = 255;
    CZQButtonWnd* m_okBtn = nullptr;
    CZQButtonWnd* m_yesBtn = nullptr;
    CZQButtonWnd* m_noBtn = nullptr;
    CZQLabelTTFWnd* m_titleMsg = nullptr;
    CZQLabelTTFWnd* m_innerMsg = nullptr;
    bool m_ok = false;
    bool m_call = false;
    int m_mailCash = 0, m_mailGold = 0, m_mailStamp = 0, m_mailToken = 0, m_mailCoupon = 0;
    int m_mailTap = 0;
    engine::RefPtr<engine::Ref> m_target;
    engine::SEL_CallFuncND m_yesCallback = nullptr;
    engine::SEL_CallFuncND m_noCallback = nullptr;
    std::deque<Request> m_queue;
};
