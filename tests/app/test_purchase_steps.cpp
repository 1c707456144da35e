// The store purchase steps of the application object against the local game server over real
// HTTP: what each bill command carries, the verdict each answer gives the recording Java side, the
// consume or cancel that follows a verification, and the ribbons the server books once.
#include "app/LoginFixture.h"

#include <optional>
#include <string>
#include <vector>

#include "player/CSNGFriend.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "support/PercentDecoded.h"

namespace {

constexpr long kCafe = 4242;
constexpr int kAccount = 77;
constexpr int kCash = 140;
constexpr const char* kRegist = "bill/regist_bill";
constexpr const char* kVerify = "bill/verify_bill";
constexpr const char* kConsume = "bill/consume_bill";
constexpr const char* kCancel = "bill/cancel_bill";
// The local store's pack of 55 ribbons.
constexpr const char* kPack = "dia_02";
constexpr int kPackRibbons = 55;
// The first transaction the server gives the cafe.
constexpr const char* kFirstTid = "T4242-1";
// Analytics detail ids of the bill category.
constexpr int kLogRegist = 1;
constexpr int kLogVerify = 2;
constexpr int kLogConsume = 3;

std::string base64(const std::string& text) { return CurlApi::base64_encode(text); }

class PurchaseStepsTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        // The application wires the subsystems again; the recorders below link over them.
        app.emplace();
        user = playAs({.cafe = kCafe, .account = kAccount, .cash = kCash});

        shopApi().VAZInAppUINew.fnBillingResult.link([this](bool success) { billing.push_back(success ? 1 : 0); });
        java->clearCalls();
    }
    void TearDown() override
    {
        app.reset();
        if (layer)
            layer->setFriend(nullptr);
        visited = nullptr;
        user = nullptr;
        LoginTest::TearDown();
    }

    // The store calls in order, as "SendVerify(Y)", "SendTID(T4242-1,dia_02)".
    std::vector<std::string> storeCalls() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->calls()) {
            const std::string& name = c.method.name;
            if (name.rfind("Send", 0) != 0 || name == "SendPetLog")
                continue;
            std::string line = name + "(";
            for (std::size_t i = 0; i < c.args.size(); ++i)
                if (const auto* s = std::get_if<std::string>(&c.args[i]))
                    line += (i ? "," : "") + *s;
            out.push_back(line + ")");
        }
        return out;
    }
    void regist(const char* product = kPack)
    {
        app->registCall("token-1", product, "order-9", "purchase-4", "sig-5", "receipt-6");
    }
    void verify(const char* seventh = "v7")
    {
        app->verifyCall("v1", "unused2", "unused3", "purchase-4", "unused5", "receipt-6", seventh);
    }
    std::string answer(int result) const
    {
        return "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"" + std::to_string(logintest::kNow) +
               "\"> </RSLT>";
    }
    std::int64_t heldRibbons() const
    {
        const auto held = server.cafeState(kCafe);
        return held ? held->player.number("C") : -1;
    }
    // Whether an analytics record of a bill action went out (its detail id: 1 regist, 2 verify,
    // 3 consume, 4 cancel).
    bool logged(int action) const
    {
        const std::string id = "\"I_LogId\":11,\"I_LogDetailId\":" + std::to_string(action) + ",";
        for (const std::string& r : logRecords())
            if (testsupport::percentDecoded(r, true).find(id) != std::string::npos)
                return true;
        return false;
    }

    std::optional<GameApplication> app;
    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<CSNGFriend> visited;
    // responseBilling's purchase-window steps: 1 success, 0 failure.
    std::vector<int> billing;
};

TEST_F(PurchaseStepsTest, TheWholeRoadBooksTheBoughtRibbonsOnce)
{
    regist();
    ASSERT_EQ(fields(kRegist), (std::vector<std::string>{std::to_string(kCafe), "order-9", "Yarrowin", kPack, "kakao",
                                                         "token-1", "purchase-4", "sig-5", "receipt-6", "ETC", "0"}));
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{std::string("SendTID(") + kFirstTid + "," + kPack + ")"}));
    EXPECT_EQ(app->getBillTransactionId(), kFirstTid);
    EXPECT_EQ(app->getBillAccountId(), std::to_string(kAccount));
    EXPECT_EQ(app->getBillProductCode(), kPack);

    verify();
    EXPECT_EQ(fields(kVerify), (std::vector<std::string>{std::to_string(kCafe), "v1", std::to_string(kAccount), "v7",
                                                         "purchase-4", kFirstTid, base64("receipt-6")}));
    EXPECT_EQ(fields(kConsume),
              (std::vector<std::string>{std::to_string(kCafe), "kakao", "purchase-4", base64(kFirstTid)}));
    EXPECT_TRUE(server.requestsFor(kCancel).empty());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{std::string("SendTID(") + kFirstTid + "," + kPack + ")",
                                                      "SendVerify(Y)", "SendConsume(Y)"}));
    EXPECT_EQ(billing, (std::vector<int>{1}));
    // The verification's record brings the ribbons; the server keeps them.
    EXPECT_EQ(user->getUserData()->getRealCash(), static_cast<uint32_t>(kCash + kPackRibbons));
    EXPECT_EQ(heldRibbons(), kCash + kPackRibbons);
    EXPECT_TRUE(logged(kLogRegist));
    EXPECT_TRUE(logged(kLogVerify));
    EXPECT_TRUE(logged(kLogConsume));
    // Verified: the transaction stays for a later cancel, its account and product are done.
    EXPECT_EQ(app->getBillTransactionId(), kFirstTid);
    EXPECT_EQ(app->getBillAccountId(), "");
    EXPECT_EQ(app->getBillProductCode(), "");

    // The store asks again (it lost the answer): the server says booked, the store hears yes,
    // and nothing is booked twice.
    java->clearCalls();
    verify();
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"SendVerify(Y)", "SendConsume(Y)"}));
    EXPECT_EQ(heldRibbons(), kCash + kPackRibbons);
    EXPECT_TRUE(server.requestsFor(kCancel).empty());
}

// An already booked purchase (0, 2, -2000) is reported as verified: the store took the money, and
// a refusal would cancel a purchase the player paid for.
TEST_F(PurchaseStepsTest, EachVerificationResultGivesTheStoreItsVerdictAndTheNextStep)
{
    struct Case {
        const char* what;
        std::optional<int> result; // none: the transfer is dropped
        const char* verdict;
        const char* next;          // the command sent after the verification; null none
    } cases[] = {
        {.what = "verified", .result = 1, .verdict = "Y", .next = kConsume},
        {.what = "booked before (0)", .result = 0, .verdict = "Y", .next = kConsume},
        {.what = "booked before (2)", .result = 2, .verdict = "Y", .next = kConsume},
        {.what = "booked before (-2000)", .result = -2000, .verdict = "Y", .next = kConsume},
        {.what = "refused", .result = -1, .verdict = "N", .next = kCancel},
        {.what = "another refusal", .result = -3, .verdict = "N", .next = kCancel},
        {.what = "no answer", .result = std::nullopt, .verdict = "E", .next = nullptr},
    };
    server.setAnswer(kConsume, answer(1));
    server.setAnswer(kCancel, answer(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        regist();
        ASSERT_FALSE(app->getBillTransactionId().empty());
        const std::string tid = app->getBillTransactionId();
        if (c.result)
            server.setAnswer(kVerify, answer(*c.result));
        else
            server.setFault(kVerify, testserver::Fault::closedWithoutAnswer());
        server.clearRequests();
        java->clearCalls();
        billing.clear();
        verify();
        const std::vector<std::string> calls = storeCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), std::string("SendVerify(") + c.verdict + ")");
        EXPECT_EQ(server.requestsFor(kConsume).size(), c.next == kConsume ? 1u : 0u);
        EXPECT_EQ(server.requestsFor(kCancel).size(), c.next == kCancel ? 1u : 0u);
        if (c.next == kConsume) {
            EXPECT_EQ(fields(kConsume), (std::vector<std::string>{std::to_string(kCafe), "kakao", "purchase-4", base64(tid)}));
            EXPECT_EQ(billing, (std::vector<int>{1}));
        } else if (c.next == kCancel) {
            EXPECT_EQ(fields(kCancel), (std::vector<std::string>{std::to_string(kCafe), "kakao", "purchase-4", tid}));
            EXPECT_EQ(calls.back(), "SendCnacel(Y)");
            EXPECT_EQ(billing, (std::vector<int>{0}));
        } else {
            // No answer: the store settles it with a cancel later; the transaction stays for it,
            // and the windows are unlocked at once.
            EXPECT_EQ(calls.size(), 1u);
            EXPECT_EQ(billing, (std::vector<int>{0}));
            EXPECT_EQ(app->getBillTransactionId(), tid);
        }
        EXPECT_EQ(app->getBillAccountId(), "");
        EXPECT_EQ(app->getBillProductCode(), "");
        server.clearFaults();
    }
}

// Every failed registration ends the purchase as failed: without it the shop stays locked.
TEST_F(PurchaseStepsTest, AFailedRegistrationAnswersOnTheVerificationsChannelKeepsNothingAndUnlocks)
{
    struct Case {
        const char* what;
        const char* product;
        std::optional<std::string> answer; // pinned answer; none: the server's own
        bool dropped;
        const char* call;
    } cases[] = {
        {.what = "a product the server does not sell", .product = "gem_99", .answer = {}, .dropped = false,
         .call = "SendVerify(N)"},
        {.what = "no answer", .product = kPack, .answer = {}, .dropped = true, .call = "SendVerify(E)"},
        {.what = "the answer's own Result -1", .product = kPack,
         .answer = "<RSLT Result=\"-1\" timestamp=\"" + std::to_string(logintest::kNow) +
                   "\"><RegistResult CafeId=\"4242\" TID=\"T-7\" AID=\"77\"/></RSLT>",
         .dropped = false, .call = "SendVerify(N)"},
        {.what = "Result 1 without RegistResult", .product = kPack, .answer = answer(1), .dropped = false,
         .call = "SendVerify(N)"},
        {.what = "Result 1 with an empty TID", .product = kPack,
         .answer = "<RSLT Result=\"1\" timestamp=\"" + std::to_string(logintest::kNow) +
                   "\"><RegistResult CafeId=\"4242\" TID=\"\" AID=\"77\"/></RSLT>",
         .dropped = false, .call = "SendVerify(N)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        java->clearCalls();
        billing.clear();
        if (c.dropped)
            server.setFault(kRegist, testserver::Fault::closedWithoutAnswer());
        if (c.answer)
            server.setAnswer(kRegist, *c.answer);
        regist(c.product);
        EXPECT_EQ(storeCalls(), (std::vector<std::string>{c.call}));
        EXPECT_EQ(billing, (std::vector<int>{0}));
        EXPECT_EQ(app->getBillTransactionId(), "");
        EXPECT_EQ(app->getBillProductCode(), "");
        EXPECT_FALSE(logged(kLogRegist));
        server.clearFaults();
        server.clearAnswers();
    }
}

// The parameters are comma-separated: a store value holding a comma would shift the fields after
// it. Such a step is refused before sending and the purchase ends as failed.
TEST_F(PurchaseStepsTest, AStoreValueHoldingACommaIsRefusedBeforeSending)
{
    app->registCall("token-1", kPack, "order-9", "purchase-4", "sig-5", "receipt,6");
    EXPECT_TRUE(server.requestsFor(kRegist).empty());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"SendVerify(N)"}));
    EXPECT_EQ(billing, (std::vector<int>{0}));

    // A "+" or "=" is no separator: the same receipt without its comma goes through as typed.
    java->clearCalls();
    app->registCall("token-1", kPack, "order-9", "purchase-4", "sig-5", "receipt+6=");
    ASSERT_EQ(fields(kRegist).size(), 11u);
    EXPECT_EQ(fields(kRegist)[8], "receipt+6=");

    // A verification whose purchase token holds a comma: refused, nothing consumed or booked.
    java->clearCalls();
    billing.clear();
    server.clearRequests();
    app->verifyCall("v1", nullptr, nullptr, "purchase,4", nullptr, "receipt-6", "v7");
    EXPECT_TRUE(server.requestsFor(kVerify).empty());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"SendVerify(N)"}));
    EXPECT_EQ(billing, (std::vector<int>{0}));
    EXPECT_EQ(heldRibbons(), kCash);

    // A cancel's second value goes raw as well.
    java->clearCalls();
    billing.clear();
    app->cancelTransactionCall("purchase-4", "T,9");
    EXPECT_TRUE(server.requestsFor(kCancel).empty());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"SendCnacel(N)"}));
    EXPECT_EQ(billing, (std::vector<int>{0}));
}

TEST_F(PurchaseStepsTest, AConsumeThatFailsCancelsAndAnyPositiveResultIsConsumed)
{
    struct Case {
        const char* what;
        std::optional<int> result;
        std::vector<std::string> calls;
        std::vector<int> billing;
    } cases[] = {
        {.what = "consumed", .result = 1, .calls = {"SendConsume(Y)"}, .billing = {1}},
        {.what = "consumed before", .result = 3, .calls = {"SendConsume(Y)"}, .billing = {1}},
        {.what = "refused", .result = 0, .calls = {"SendConsume(N)", "SendCnacel(Y)"}, .billing = {0}},
        {.what = "no answer", .result = std::nullopt, .calls = {"SendConsume(E)", "SendCnacel(Y)"}, .billing = {0}},
    };
    server.setAnswer(kCancel, answer(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.result)
            server.setAnswer(kConsume, answer(*c.result));
        else
            server.setFault(kConsume, testserver::Fault::closedWithoutAnswer());
        server.clearRequests();
        java->clearCalls();
        billing.clear();
        app->consumeDataCall("purchase-4", "T-9");
        EXPECT_EQ(storeCalls(), c.calls);
        EXPECT_EQ(billing, c.billing);
        if (c.calls.size() > 1) {
            EXPECT_EQ(fields(kCancel), (std::vector<std::string>{std::to_string(kCafe), "kakao", "purchase-4", "T-9"}));
        }
        server.clearFaults();
    }
}

TEST_F(PurchaseStepsTest, ACancelWithoutValuesCancelsTheKeptTransactionOrOnlyReports)
{
    // Nothing registered: nothing goes to the server.
    app->cancelTransactionCall(nullptr, nullptr);
    EXPECT_TRUE(server.requestsFor(kCancel).empty());
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"SendCnacel(Y)"}));
    EXPECT_EQ(billing, (std::vector<int>{0}));

    regist();
    java->clearCalls();
    billing.clear();
    app->cancelTransactionCall("purchase-4", nullptr);
    EXPECT_EQ(fields(kCancel), (std::vector<std::string>{std::to_string(kCafe), "kakao", "0", kFirstTid}));
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"SendCnacel(Y)"}));
    EXPECT_EQ(billing, (std::vector<int>{0}));
    EXPECT_EQ(app->getBillTransactionId(), "");
    EXPECT_EQ(app->getBillAccountId(), "");
    // The cancelled transaction can no longer be booked.
    java->clearCalls();
    app->verifyCall("v1", nullptr, nullptr, "purchase-4", nullptr, "receipt-6", nullptr);
    const std::vector<std::string> calls = storeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "SendVerify(N)");
    EXPECT_EQ(heldRibbons(), kCash);

    // A refused cancel is reported as such.
    server.setAnswer(kCancel, answer(-1));
    java->clearCalls();
    app->cancelTransactionCall("purchase-4", "T-9");
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"SendCnacel(N)"}));
    server.setFault(kCancel, testserver::Fault::closedWithoutAnswer());
    java->clearCalls();
    app->cancelTransactionCall("purchase-4", "T-9");
    EXPECT_EQ(storeCalls(), (std::vector<std::string>{"SendCnacel(E)"}));
}

TEST_F(PurchaseStepsTest, APurchaseOnAFriendsMapFromTheCashTabNamesThatFriendAsTheReceiver)
{
    constexpr int kFriendCafe = 5151;
    auto* info = new FriendInfo();
    info->setCafeId(kFriendCafe);
    visited = engine::RefPtr<CSNGFriend>(CSNGFriend::Create(info));
    layer->setFriend(visited.get());
    int tab = 0;
    bool shopShown = false;
    shopApi().VAZInAppUINew.isVisible.link([&] { return shopShown; });
    shopApi().VAZInAppUINew.getCurrentTap.link([&] { return tab; });
    struct Case {
        const char* what;
        bool friendMap;
        bool shown;
        int tab;
        std::string target;
    } cases[] = {
        {.what = "own map", .friendMap = false, .shown = true, .tab = 2, .target = "0"},
        {.what = "friend's map, cash tab", .friendMap = true, .shown = true, .tab = 2,
         .target = std::to_string(kFriendCafe)},
        {.what = "friend's map, gold tab", .friendMap = true, .shown = true, .tab = 1, .target = "0"},
        {.what = "friend's map, shop closed", .friendMap = true, .shown = false, .tab = 2, .target = "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->setisFriendMap(c.friendMap);
        shopShown = c.shown;
        tab = c.tab;
        server.clearRequests();
        regist();
        const std::vector<std::string> sent = fields(kRegist);
        ASSERT_EQ(sent.size(), 11u);
        EXPECT_EQ(sent.back(), c.target);
    }
    layer->setisFriendMap(false);
}

} // namespace
