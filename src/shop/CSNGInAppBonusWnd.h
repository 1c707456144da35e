#pragma once
// The payment bonus window: the tiers of the payment-bonus period with their gifts, the time left
// and a claim button per tier, from the server's payment history. The HUD's banner shows while a
// tier is unclaimed.
//
// Files: CSNGInAppBonusWnd.cpp (layout, opening, touches, countdown), CSNGInAppBonusWndRequests.cpp
// (the payment history and the claim).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;

// One gift of a tier, as a payment history line names it.
struct tagINAPPBONUSGIFT {
    int kind = 0;  // ePACKAGE_COMPONENTS_TYPE
    int type = 0;
    int subtype = 0;
    int frame = 0;
    int count = 0;
    int pictureFrame = 0;
    int extra = 0;
    std::string picture;
};

struct tagINAPPBONUSTIER {
    std::vector<tagINAPPBONUSGIFT> gifts;
    int number = 0;
    int64_t start = 0;
    uint32_t end = 0;        // end of the period, server seconds
    int64_t threshold = 0;   // total payment that opens the claim
};

class CSNGInAppBonusWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/package_pay.UI".
    enum Ctrl {
        kTierOnePanel = 4,     // image: tier 1's panel, greyed with its pictures when R1 is 2
        kTierOnePicture = 5,   // image: tier 1's first gift (8 its icon, 9 the second gift)
        kTierOneCount = 6,     // label: "x%d" of tier 1's first gift (12 the second's)
        kTierOneIcon = 8,
        kTierOneSecond = 9,
        kTierOneBadge = 10,    // image: greyed with the panel
        kTierOneNote = 11,     // label: bound, not filled (21, 31 the other tiers')
        kTierOneSecondCount = 12,
        kCheck = 45,           // image: do not show again; stores "inappbonus" and closes
        kTimeLeft = 48,        // label: the period's time left
        kClose = 50,           // button: closes (the back key presses it too)
        kTakenFirst = 51,      // images 51..53: taken marks of tiers 1..3
        kClaimFirst = 54,      // buttons 54..56: claim tiers 1..3
        kTierOneSpentFirst = 63,  // images 63, 64: shown when R1 is 2
        kTierOneSpentLast = 64,
    };
    // Each tier's controls sit this far after the previous tier's (5, 15, 25 ...).
    static constexpr int kTierStride = 10;
    static constexpr int kShownTiers = 3;
    static constexpr int kMaxTiers = 5;
    enum Text {
        kTextClaimedTitle = 3177,
        kTextClaimedBody = 3646,
    };
    static constexpr const char* kLayout = "Data/UI/package_pay.UI";
    static constexpr int kIndex = 346;

    static CSNGInAppBonusWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGInAppBonusWnd"; }

    void setShow_InAppBonus(bool show, bool fromHud);
    void setting_UI();
    void Check_Reward_Possible();
    void tick(float dt);
    // The first tier's end; 0 without tiers.
    uint32_t getInAppBonusEndTime() const;

    // --- the payment history and the claim (CSNGInAppBonusWndRequests.cpp) ---
    void sendserver_get_inapp_bonus_info(bool fromLogin);
    void recive_get_inapp_bonus_info(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Parses a payment history answer; false when it is no such answer.
    bool readserver_get_inapp_bonus_info(const char* answer);
    void sendserver_reward_gift_for_payment(int tier);
    void recive_reward_gift_for_payment(AsyncHttpClient* client, AsyncHttpResponse* response);

    bool getIsLogin() const { return m_isLogin; }
    void setIsLogin(bool on) { m_isLogin = on; }
    bool getUIShow() const { return m_uiShow; }
    void setUIShow(bool on) { m_uiShow = on; }
    const std::vector<tagINAPPBONUSTIER>& getTiers() const { return m_tiers; }
    // Tier 1 to 5's state flag (0 not claimed); 0 outside.
    int getTaken(int tier) const;
    int64_t getTotalPaid() const { return m_totalPaid; }
    bool getFromHud() const { return m_fromHud; }

private:
    const tagINAPPBONUSTIER* tier(int number) const;
    // The claim of a tier is open: not taken, the total reaches its threshold, no mark shown.
    bool claimable(int number);
    void close();
    void bannerFromFlags();
    void startTick();

    std::vector<tagINAPPBONUSTIER> m_tiers;  // by tier number - 1
    std::array<uint8_t, kMaxTiers> m_taken{};
    int64_t m_totalPaid = 0;
    bool m_fromHud = false;
    std::optional<int> m_claimAsked;  // the tier whose claim is in flight
    bool m_isLogin = false;
    bool m_uiShow = false;
    bool m_ticking = false;
};
