#pragma once
// The settings popup: music and sound switches, the push and language pages, the social and
// Google sign-in switches, web pages, the coupon popup, the name window (leaving the account),
// the app version and the device user key. It also keeps the stored switches that other code
// reads through it, and the login answers the world view later turns into the cafe.
#include <cstdint>
#include <string>

#include "net/KeptLoginAnswers.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQButtonWnd;
class CZQImageWnd;
class CZQLabelTTFWnd;

// Addresses of the web pages the window opens. They are configuration values: whoever reads the
// remote configuration may replace them; an empty address opens nothing.
struct OptionPages {
    std::string communityNotice;     // Korean: the community's notice page
    std::string communityMenu;       // Korean: the community's menu page
    std::string community;           // Korean: the community page
    std::string publisherCommunity;  // the publisher's community page
    std::string socialPage;          // the social page
    std::string socialPageJa;        // the Japanese social page
    std::string termsOfService = "Data/Terms_of_Service-En.files/TermsOfService-En.html";
};

class CSNGOptionWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Game_option_new.UI".
    enum Ctrl {
        kMusicSwitch = 1,       // image: the music switch; a tap flips it
        kSoundSwitch = 3,       // image: the sound-effect switch; a tap flips it
        kPushPage = 5,          // button: the push page of the settings pages
        kTermsPage = 7,         // button: the community notice (Korean) or the terms of service
        kCurrentVer = 9,        // label: current version
        kServerVer = 10,        // label: server version
        kClose = 11,            // button: closes (the back key presses it too)
        kSocialPage = 18,       // button: the social page by language
        kPublisherPage = 19,    // button: the publisher's community page
        kMusicLabel = 20,       // label: the music switch's state
        kSoundLabel = 21,       // label: the sound switch's state
        kCaption = 23,          // label: the sign-in caption
        kSocialSwitch = 26,     // image: the social sign-in switch
        kSocialLabel1 = 27,     // label: social caption
        kSocialLabel2 = 29,     // label: the social sign-in state
        kLanguagePage = 32,     // button: the language page of the settings pages
        kFlag = 33,             // image: the flag of the stored language
        kUserKey = 48,          // label: the device user key, masked until tapped
        kCommunityPage = 49,    // button: the community page by language
        kCoupon = 51,           // button: the coupon popup
        kGoogleBtn = 53,        // button: the Google Play Games switch
        kGoogleLabel = 54,      // label: the Google switch's state
        kHiddenA = 135,         // hidden whenever the window shows
        kChoiceKo = 136,        // image: Korean
        kChoiceEn = 137,        // image: English
        kChoiceZh = 145,        // image: Simplified Chinese
        kChoiceTw = 146,        // image: Traditional Chinese
        kChoiceJa = 147,        // image: Japanese
        kVersion = 148,         // label: "ver.%s"
        kNameWnd = 149,         // button: the name window
        kHiddenB = 151,         // hidden whenever the window shows
        kHiddenC = 157,         // hidden whenever the window shows
        kHiddenD = 162,         // hidden whenever the window shows
    };
    // Language texts.
    enum Text {
        kTextCaption = 3146,
        kTextMusicOn = 3147,
        kTextMusicOff = 3295,
        kTextSoundOn = 3148,
        kTextSoundOff = 3296,
        kTextGoogleIn = 12147,
        kTextGoogleOut = 12148,
        kTextSocialIn = 12160,
        kTextSocialOut = 12161,
        kTextLanguageTitle = 3240,
        kTextLeaveFailTitle = 12157,
        kTextLeaveFailBody = 12158,
        kTextLeaveLastTitle = 227,   // result -2: the last chance to keep the cafe
        kTextLeaveLastBody = 225,
    };
    static constexpr const char* kLayout = "Data/UI/Game_option_new.UI";
    static constexpr int kIndex = 0;
    static constexpr int kYesNoBox = 1;
    static constexpr int kLeaveConfirmBox = 5;
    // What the user key label shows of the key: the last characters, the rest as this mark.
    static constexpr std::size_t kUserKeyShown = 4;
    static constexpr char kMaskChar = '*';

    CSNGOptionWnd();
    ~CSNGOptionWnd() override;

    // The window of the running controller, or null.
    static CSNGOptionWnd* shared();
    static OptionPages& pages();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void SetShow(bool show);
    // Registers the push id again when the social push switch changed since the window opened.
    void fnAlarmChange();
    // Message-box callbacks of the five language choices.
    void setLanguage_ko(engine::Node* node, void* data);
    void setLanguage_en(engine::Node* node, void* data);
    void setLanguage_zh(engine::Node* node, void* data);
    void setLanguage_tw(engine::Node* node, void* data);
    void setLanguage_ja(engine::Node* node, void* data);
    // True: tell the server the social profile of the player; false: forget the social sign-in.
    void setFacebook_Login_Out(bool login);
    // Leaving the account: the confirmation of the name window, then the last-chance box.
    void AcountOutGame(engine::Node* node, void* data);
    void AcountOutGame_fifteen(engine::Node* node, void* data);

    // The user key as the label shows it; revealed only after a tap on the label.
    static std::string maskUserKey(const std::string& key);
    bool getUserKeyRevealed() const { return m_userKeyRevealed; }

    // --- fields ---------------------------------------------------------------------------
    CZQImageWnd* getOptionOn1Image() const { return m_OptionOn1Image; }
    CZQImageWnd* getOptionOn2Image() const { return m_OptionOn2Image; }
    CZQImageWnd* getFacebookImg() const { return m_FacebookImg; }
    CZQLabelTTFWnd* getFacebook_1_LB() const { return m_Facebook_1_LB; }
    CZQLabelTTFWnd* getFacebook_2_LB() const { return m_Facebook_2_LB; }
    CZQButtonWnd* getGoogleBtn() const { return m_GoogleBtn; }
    CZQLabelTTFWnd* getGoogle_LB() const { return m_Google_LB; }
    CZQLabelTTFWnd* getCurrentVer() const { return m_CurrentVer; }
    CZQLabelTTFWnd* getServerVer() const { return m_ServerVer; }
    uint32_t getAccount() const { return m_Account; }
    void setAccount(uint32_t v) { m_Account = v; }
    std::string getId() const { return m_Id; }
    void setId(std::string v) { m_Id = std::move(v); }
    std::string getPw() const { return m_Pw; }
    void setPw(std::string v) { m_Pw = std::move(v); }
    std::string getRID() const { return m_RID; }
    void setRID(std::string v) { m_RID = std::move(v); }
    bool getIsLogin() const { return m_IsLogin; }
    void setIsLogin(bool v) { m_IsLogin = v; }
    bool getIsBgm() const { return m_IsBgm; }
    void setIsBgm(bool v) { m_IsBgm = v; }
    bool getIsFx() const { return m_IsFx; }
    void setIsFx(bool v) { m_IsFx = v; }
    bool getIsAlarm() const { return m_IsAlarm; }
    void setIsAlarm(bool v) { m_IsAlarm = v; }
    bool getBeforAlarm() const { return m_BeforAlarm; }
    void setBeforAlarm(bool v) { m_BeforAlarm = v; }
    bool getZoom() const { return m_Zoom; }
    void setZoom(bool v) { m_Zoom = v; }
    // The kept login answers (map, objects, pets, landmarks ...).
    KeptLoginAnswers& getKeptAnswers() { return m_kept; }

    std::string_view kindName() const override { return "CSNGOptionWnd"; }

private:
    void storeSwitches();
    void showSwitch(CZQImageWnd* image, int labelIndex, bool on, int onText, int offText);
    void showLanguage();
    void showUserKey();
    void showSocial(bool signedIn);
    void openPage(const std::string& address);
    void askLanguage(int bodyText, engine::SEL_CallFuncND yes);
    void changeLanguage(const char* code);
    // firstAsk 1: the first request; 0: the one after the last-chance box.
    void leaveCafe(int firstAsk);
    void googleSwitch();
    void socialSwitch();
    void setLabelColour(int index, bool layoutColour);

    CZQImageWnd* m_OptionOn1Image = nullptr;
    CZQImageWnd* m_OptionOn2Image = nullptr;
    CZQImageWnd* m_FacebookImg = nullptr;
    CZQLabelTTFWnd* m_Facebook_1_LB = nullptr;
    CZQLabelTTFWnd* m_Facebook_2_LB = nullptr;
    CZQButtonWnd* m_GoogleBtn = nullptr;
    CZQLabelTTFWnd* m_Google_LB = nullptr;
    CZQLabelTTFWnd* m_CurrentVer = nullptr;
    CZQLabelTTFWnd* m_ServerVer = nullptr;
    uint32_t m_Account = static_cast<uint32_t>(-1);
    std::string m_Id;
    std::string m_Pw;
    std::string m_RID;
    bool m_IsLogin = true;
    bool m_IsBgm = true;
    bool m_IsFx = true;
    bool m_IsAlarm = true;
    bool m_BeforAlarm = true;
    bool m_Zoom = false;
    KeptLoginAnswers m_kept;
    bool m_guideVisible[2] = {false, false};
    bool m_userKeyRevealed = false;
};
