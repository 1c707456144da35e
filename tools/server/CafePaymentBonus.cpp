// The payment bonus's server side of CafeState: the payment history (its gift lines and each
// tier's claim flag with the total paid) and the claim of one tier's gifts.
#include <optional>
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr const char* kHistoryKey = "bill/get_payment_history";
constexpr int kOk = 1;
// reward_gift_for_payment: no such tier, too little paid, already claimed.
constexpr int kNoSuchTier = -1;
constexpr int kBelowThreshold = -2;
constexpr int kTaken = -3;
constexpr int kTiers = 5;
// Fields of a gift line: the tier it belongs to, and that tier's threshold.
constexpr std::size_t kTierField = 0;
constexpr std::size_t kThresholdField = 6;

std::string field(const std::string& line, std::size_t at)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < at; ++i) {
        from = line.find(',', from);
        if (from == std::string::npos)
            return {};
        ++from;
    }
    return line.substr(from, line.find(',', from) - from);
}

} // namespace

void CafeState::seedPayment(Cafe& c, const FileReader& files, const AnswerContext& context)
{
    for (int r = 1; r <= kTiers; ++r)
        c.content.payment.set("R" + std::to_string(r), std::int64_t{0});
    c.content.payment.set("AMT", std::int64_t{0});
    const auto file = files(kHistoryKey);
    if (!file)
        return;
    const std::string text = fillPlaceholders(*file, context);
    for (const XmlRecord& r : readElements(text, "PAYDT"))
        c.content.paymentGifts = r;
    for (const XmlRecord& r : readElements(text, "PAY"))
        for (const auto& [name, value] : r.attributes)
            c.content.payment.set(name, value);
}

std::string CafeState::paymentHistory(Cafe& c, const Args&, std::int64_t now)
{
    return reply(kOk, now, writeElement("PAYDT", c.content.paymentGifts) + writeElement("PAY", c.content.payment));
}

std::string CafeState::claimPaymentGift(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, tier. The tier's threshold is the one its gift lines name.
    const std::int64_t tier = a[1];
    std::optional<std::int64_t> threshold;
    for (const auto& [name, line] : c.content.paymentGifts.attributes)
        if (parseInteger(field(line, kTierField)) == tier)
            threshold = parseInteger(field(line, kThresholdField));
    if (tier < 1 || tier > kTiers || !threshold)
        return reply(kNoSuchTier, now);
    const std::string flag = "R" + std::to_string(tier);
    if (c.content.payment.number(flag) != 0)
        return reply(kTaken, now);
    if (c.content.payment.number("AMT") < *threshold)
        return reply(kBelowThreshold, now);
    c.content.payment.set(flag, std::int64_t{1});
    return reply(kOk, now);
}

} // namespace testserver
