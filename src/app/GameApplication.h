#pragma once
// The application object of the library: configures the frame driver, fetches the remote
// configuration before anything shows, runs the first scene, keeps the server clock honest
// across pauses and receives every platform result the Java side reports.
//   GameApplication.cpp         start, pauses and the other platform results
//   GameApplicationBilling.cpp  the store purchase steps (bill/regist_bill .. cancel_bill)
#include <string>

#include "engine/platform/Application.h"

class GameApplication : public engine::Application {
public:
    // Design size and frame interval of the game.
    static constexpr float kDesignWidth = 800;
    static constexpr float kDesignHeight = 480;
    static constexpr double kFrameInterval = 0.025;
    // Longer away than this restarts the game.
    static constexpr long kRestartAfterSeconds = 120;
    static constexpr const char* kScreenshotFile = "screenshot.png";

    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Platform results, in the order the Java side's entry points reach them.
    virtual void responseBilling(int code);

    // --- store purchase steps (GameApplicationBilling.cpp) ---
    // Each sends its bill command on the blocking road and answers the Java side with "Y" (done),
    // "N" (refused) or "E" (no answer). The texts are the store side's values 1 to 6 or 7, valid
    // only during the call; a verification or a consume that fails cancels the transaction.
    virtual void registCall(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f);
    virtual void verifyCall(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f,
                            const char* g);
    virtual void consumeDataCall(const char* a, const char* b);
    // Without either value it cancels the kept transaction as "0".
    virtual void cancelTransactionCall(const char* a, const char* b);
    // The transaction a registration keeps until the cancel (its account and product until the
    // verification); empty when none.
    const std::string& getBillTransactionId() const { return m_billTransactionId; }
    const std::string& getBillAccountId() const { return m_billAccountId; }
    const std::string& getBillProductCode() const { return m_billProductCode; }

    virtual void andoirdMacAddress(const char* address);
    virtual void GetPhoneNumber(const char* number);
    virtual void fnSetProductData(const char* code, const char* data);
    virtual void onCafeSdkWidgetScreenshotClick();
    virtual void fnNetworkLog(const char* category, const char* action, const char* detail);
    virtual void fnADTimer(int network, int value);
    virtual void getFacebookUserInfo(const char* id, const char* name, const char* url);
    virtual void getFacebookFriendInfo(const char* id, const char* name, const char* url);
    virtual void setGameFriendFacebookURL(const char* a, const char* b);
    virtual void fnLogOut(bool flag);
    virtual void fnOneDayNotyClose();
    virtual void ShowPushDoGet();
    virtual void PushCreateFriend();
    virtual void fnUnityAdsResult(int result);
    virtual void fnCheckConfigResume();
    virtual void getGoogleUserInfo(const char* id, const char* a, const char* b);
    virtual void fnBackKey();
    virtual void setUUID(const char* text);
    virtual void setRID(const char* text);
    virtual void setFacebookStateChange(bool flag);
    virtual void FacebookLogin_Guest();
    virtual void ShowLoginBtn();
    virtual void SetLocale(const char* country, const char* language);

    const std::string& getMacAddress() const { return MacAddress; }

private:
    void runFirstScene();
    void forgetBillTransaction();

    std::string MacAddress;
    std::string m_billTransactionId;
    std::string m_billAccountId;
    std::string m_billProductCode;
};
