// The payment bonus window's server side: the payment history (kept from the login or asked
// again at each opening) and the claim of one tier.
#include "shop/CSNGInAppBonusWnd.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/XmlAttr.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "bill";
constexpr const char* kHistoryCommand = "get_payment_history";
constexpr const char* kHistoryGate = "CSNGInAppBonusWnd:1343";
constexpr const char* kHistoryTag = "CSNGInAppBonusWnd::recive_get_inapp_bonus_info";
constexpr const char* kClaimCommand = "reward_gift_for_payment";
constexpr const char* kClaimGate = "CSNGInAppBonusWnd::sendserver_reward_gift_for_payment:1699";
constexpr const char* kClaimTag = "CSNGInAppBonusWnd::recive_reward_gift_for_payment";
constexpr std::size_t kTextBuffer = 64;

// A gift line is cut after this many fields.
constexpr std::size_t kMaxFields = 501;
// Fields of a gift line.
enum GiftField {
    kFieldTier = 0,
    kFieldKind = 1,
    kFieldType = 2,
    kFieldSubtype = 3,
    kFieldFrame = 4,
    kFieldCount = 5,
    kFieldThreshold = 6,
    kFieldStart = 7,
    kFieldEnd = 8,
    kFieldPicture = 9,
    kFieldPictureFrame = 10,
    kFieldExtra = 11,
};

// Empty fields are kept, so later fields hold their places: a,,b gives three fields, and an empty
// line gives one empty field.
std::vector<std::string> splitLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (fields.size() < kMaxFields) {
        const std::size_t comma = line.find(',', from);
        fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        // After a trailing comma this equals the line's length, which substr() accepts and answers
        // with an empty last field.
        from = comma + 1;
    }
    return fields;
}

// A missing field, an empty one and one that does not begin with a number all read as 0, so a
// short line leaves its remaining values at 0.
int64_t numberAt(const std::vector<std::string>& fields, std::size_t at)
{
    return at < fields.size() ? std::strtoll(fields[at].c_str(), nullptr, 10) : 0;
}

int intAt(const std::vector<std::string>& fields, std::size_t at) { return clampTo<int>(numberAt(fields, at)); }

} // namespace

// --- bill/get_payment_history -----------------------------------------------------------------

void CSNGInAppBonusWnd::sendserver_get_inapp_bonus_info(bool fromLogin)
{
    // fromLogin selects the source: a request to the server, or the answer the game layer kept.
    // Whether the controls are filled depends on m_isLogin instead, which is set separately
    // through setIsLogin().
    if (!fromLogin) {
        cafereq::post(kHistoryGate, kCategory, kHistoryCommand, RequestParams(cafereq::playerCafeId()), this,
                      httpresponse_selector(&CSNGInAppBonusWnd::recive_get_inapp_bonus_info), kHistoryTag);
        return;
    }
    const std::string kept = appApi().CZQGameLayer.getget_payment_history();
    if (kept.empty() || !readserver_get_inapp_bonus_info(kept.c_str())) {
        // Reset here because a failed parse returns before its own reset; left on, it would keep
        // the next good answer from filling the window.
        m_isLogin = false;
        m_uiShow = false;
        hudApi().CZQHudInfoLayer.Banner_Controll(false);
        // Nothing is open at the login: no offer to hand on.
        setVisible(false);
        return;
    }
    bannerFromFlags();
}

void CSNGInAppBonusWnd::recive_get_inapp_bonus_info(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A lost or unanswered read changes nothing the window knew; only the window goes.
    if (!reply.passed() || reply.result() == 0) {
        setShow_InAppBonus(false, m_fromHud);
        return;
    }
    // A negative result or an unreadable answer withdraws the offer: with m_uiShow off, later
    // openings are refused as well, until a good answer sets it again.
    if (reply.result() < 0 || !readserver_get_inapp_bonus_info(reply.text().c_str())) {
        m_uiShow = false;
        hudApi().CZQHudInfoLayer.Banner_Controll(false);
        setShow_InAppBonus(false, m_fromHud);
        return;
    }
    bannerFromFlags();
}

bool CSNGInAppBonusWnd::readserver_get_inapp_bonus_info(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* top = doc.top();
    if (!top)
        return false;
    // Cleared only once the answer has a top node, so an unreadable one leaves the earlier state
    // whole. An answer without PAYDT still counts as read and leaves no tiers, which turns the
    // banner off.
    m_tiers.clear();
    m_taken.fill(0);
    m_totalPaid = 0;
    if (AnswerDocument::Node* lines = top->first_node("PAYDT")) {
        // The number in DT1 to DT5 counts lines, not tiers; the tier comes from the line's first
        // field. Two lines naming the same tier give it two gifts, and the later line's threshold
        // and period replace the earlier ones.
        for (int d = 1; d <= kMaxTiers; ++d) {
            const std::string name = "DT" + std::to_string(d);
            const char* value = first_attributeChar(lines, name.c_str());
            if (!value)
                continue;
            // For example, 2,1,9,35,0,3,5000,100,900 is a gift for tier 2 with count 3, opened by
            // a total of 5000 in a period from 100 to 900. The picture fields are absent there and
            // stay empty or 0.
            const std::vector<std::string> f = splitLine(value);
            const int number = intAt(f, kFieldTier);
            // A tier the window has no place for is skipped, not made room for.
            if (number < 1 || number > kMaxTiers)
                continue;
            // Grows but never shrinks, since a line for a lower tier may follow one for a higher
            // tier.
            if (m_tiers.size() < static_cast<std::size_t>(number))
                m_tiers.resize(static_cast<std::size_t>(number));
            // Taken after the resize, which can move the elements and would leave an earlier
            // reference dangling.
            tagINAPPBONUSTIER& t = m_tiers[static_cast<std::size_t>(number - 1)];
            t.number = number;
            t.threshold = numberAt(f, kFieldThreshold);
            t.start = numberAt(f, kFieldStart);
            t.end = clampTo<uint32_t>(numberAt(f, kFieldEnd));
            tagINAPPBONUSGIFT gift;
            gift.kind = intAt(f, kFieldKind);
            gift.type = intAt(f, kFieldType);
            gift.subtype = intAt(f, kFieldSubtype);
            gift.frame = intAt(f, kFieldFrame);
            gift.count = intAt(f, kFieldCount);
            gift.picture = kFieldPicture < f.size() ? f[kFieldPicture] : std::string();
            gift.pictureFrame = intAt(f, kFieldPictureFrame);
            gift.extra = intAt(f, kFieldExtra);
            t.gifts.push_back(std::move(gift));
        }
    }
    if (AnswerDocument::Node* pay = top->first_node("PAY")) {
        for (int r = 1; r <= kMaxTiers; ++r) {
            const std::string name = "R" + std::to_string(r);
            // R1 goes to slot 0, the same shift by one that getTaken() undoes.
            m_taken[static_cast<std::size_t>(r - 1)] = attributeAs<uint8_t>(pay, name.c_str());
        }
        m_totalPaid = attributeAs<int64_t>(pay, "AMT");
    }
    // The login's read only keeps the state; the window fills itself when it opens.
    if (!m_isLogin) {
        // The order matters: this sets the taken marks, and Check_Reward_Possible() reads their
        // visibility through claimable().
        setting_UI();
        Check_Reward_Possible();
        startTick();
        // Writes the time left at once instead of after the first half second. If the window is
        // hidden by now, this call also stops the tick just started.
        tick(0);
    }
    // The flag holds for one read, so the next answer fills the window.
    m_isLogin = false;
    return true;
}

// --- bill/reward_gift_for_payment -------------------------------------------------------------

void CSNGInAppBonusWnd::sendserver_reward_gift_for_payment(int number)
{
    // One claim at a time: further touches are dropped until the answer arrives. The number must
    // be from 1 to 5, because the answer handler uses it as an index into m_taken without a check;
    // EventPro() passes 1 to 3.
    if (m_claimAsked)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(number);
    // Set before the post and taken back if the post fails; otherwise the guard above would block
    // every later claim.
    m_claimAsked = number;
    if (!cafereq::post(kClaimGate, kCategory, kClaimCommand, params, this,
                       httpresponse_selector(&CSNGInAppBonusWnd::recive_reward_gift_for_payment), kClaimTag))
        m_claimAsked.reset();
}

void CSNGInAppBonusWnd::recive_reward_gift_for_payment(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Emptied before the result is looked at, so a failed claim can be tried again.
    const std::optional<int> asked = std::exchange(m_claimAsked, std::nullopt);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    // Recorded locally without asking for the history again. The flag and the mark both come
    // before Check_Reward_Possible(), which then greys this tier's button.
    m_taken[static_cast<std::size_t>(*asked - 1)] = 1;
    setShown(kTakenFirst + *asked - 1, true);
    Check_Reward_Possible();
    // With flags 1, 1, 0, claiming tier 3 leaves no shown tier open, so the banner goes off while
    // the window stays.
    bannerFromFlags();
    CZQWndControler::messageBox(kTextClaimedTitle, kTextClaimedBody);
    const std::string detail = formatChecked("Index:%d", kTextBuffer, "bonus claim", *asked).value_or(std::string());
    CZQOrvaneLog::instance().SendLog(kCategory, kClaimCommand, detail);
}
