/*
 * Fills one row of the package tab, with either a landmark buff or a sale package, and leads a
 * touch on it to the store purchase. setItemWnd sets m_package or m_buff at most, never both, and
 * the touch, countdown and purchase methods choose their path by which pointer is set. A package
 * touch goes to the server check, then to the contents popup, whose callback starts the purchase;
 * a buff touch skips the server and opens its popup directly. While a package row is visible, tick
 * refreshes its countdown each frame.
 */
#include "shop/VAZInAppUINew_Package.h"

#include <optional>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZTimeSaleWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;
using wndctl::putText;

constexpr const char* kCategory = "bill";
constexpr const char* kCheckPackage = "check_cash_package";
constexpr const char* kCheckPackageGate = "VAZInAppUINew_Package:1864";
constexpr const char* kCheckPackageTag = "VAZInAppUINew_Package::fnCheckCashPackage_ForServer";
constexpr std::size_t kTextBuffer = 256;
// The countdown mark shows only for the last 90 days.
constexpr int64_t kMarkSeconds = int64_t{90} * 86400;
// Five content cells of three controls each.
constexpr int kCells = 5;
constexpr int kCellControls = 3;
// Event type 1 is the time-limited layout.
constexpr int kTimedEventType = 1;
// Pet classes 1 to 4 pick frames 0 to 3.
constexpr int kPetClasses = 4;
// The billboard layout's mark shows frame 2 when it has more than 2 frames.
constexpr unsigned kBillboardMarkFrame = 2;
// Billboard components of a package (kinds 201 to 208).
constexpr int kBillboardFirst = 201;
constexpr int kBillboardLast = 208;
// Layouts by Coupling for 1 to 7 billboards.
constexpr int kCouplingFive = 5;
constexpr int kCouplingSix = 6;
constexpr const char* kPackagePictures = "premium_img_package.spr";
// Players up to this level keep the starter landmark buff (index 1) when theirs runs out.
constexpr int kStarterBuffLevel = 12;

enum CheckResult { kAllowed = 1, kNotOnSale = -1, kBoughtBefore = -2 };

// Either the bought mark or a used-up purchase count ends the sale. BuyType 0 ignores the count:
// with BuyType 2 and BuyCount 3, a boughtCount of 2 is still on sale and 3 is sold out, while with
// BuyType 0 a count of 3 changes nothing.
bool soldOut(const tagPACKAGEINFO& p) { return p.bought != 0 || (p.BuyType != 0 && p.boughtCount >= p.BuyCount); }
bool billboard(const tagPACKAGECELL& c) { return c.kind >= kBillboardFirst && c.kind <= kBillboardLast; }

// A frame the control's sprite holds; others leave the control as it is.
void frameIfHeld(CZQBaseSpriteWnd* w, int frame)
{
    // Callers pass computed frames such as Coupling - 1 or frame - 2, which can be negative. The
    // test has to come before the cast, since -1 as unsigned would be a huge frame number.
    if (w && frame >= 0 && frame < w->getTotalCount())
        w->ChangeFrame(static_cast<unsigned>(frame));
}

} // namespace

CZQBaseSpriteWnd* VAZInAppUINew_Package::getReadChildWnd(int kind, int index)
{
    (void)index;
    // The result can be null, so the wind type is set only on a control that was really made.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

uint32_t VAZInAppUINew_Package::countdownEnd(const tagPACKAGEINFO& package)
{
    if (package.Date == 1)
        return package.end;
    // tick asks again on each frame, so the countdown follows the event window that runs at that
    // moment rather than one remembered from the fill.
    const tagTIMEBUNDLE* window = ZQBuffData::getShareGameBuffData()->fnPackageEventTimeCheck(&package);
    return window ? window->end : package.end;
}

void VAZInAppUINew_Package::stopTick()
{
    // m_ticking pairs each unschedule with an earlier schedule, so this can be called on a row
    // that isn't ticking, as setItemWnd does on a first fill.
    if (m_ticking)
        unschedule(engine::schedule_selector(&VAZInAppUINew_Package::tick));
    m_ticking = false;
}

// --- the row's fill ---------------------------------------------------------------------------

void VAZInAppUINew_Package::setItemWnd(int row)
{
    // A row object can be filled again for another index. The old tick and both records are
    // dropped before any early return, so a hidden or empty row keeps nothing that a touch or a
    // tick could act on.
    stopTick();
    m_package = nullptr;
    m_buff = nullptr;
    showWnd(WndAtIndex(kPackagePanel), false);
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    // Buffs take the first rows and packages follow. With 3 buffs, rows 0 to 2 are buffs, row 3 is
    // package 0 and row 5 is package 2.
    const int buffRows = buffs->fnGetBuffDataCount();
    if (row < 0) {
        // A negative row keeps its index but is hidden, without the base fill and without a tick.
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    // Buff rows are scheduled too; their tick returns early because m_package is null.
    m_ticking = true;
    schedule(engine::schedule_selector(&VAZInAppUINew_Package::tick));
    showWnd(WndAtIndex(kBuffPanel), row < buffRows);
    if (row < buffRows) {
        fnPanduntView(row);
        return;
    }
    showWnd(WndAtIndex(kPackagePanel), true);
    tagPACKAGEINFO* package = buffs->fnGetPackage_to_Index(row - buffRows, kPackageTab);
    if (!package)
        return;
    m_package = package;
    // Taken once and used for the sold-out mark, the note's text and the final hiding of the
    // badge.
    const bool gone = soldOut(*package);
    showWnd(WndAtIndex(kSoldOut), gone);
    putText(WndAtIndex(kName), buffs->fnGetPackageName(package->ItemType));
    putText(WndAtIndex(kPrice), appApi().CZQGameLayer.fnFindInAppPrice(package->PriceKey));
    frameIfHeld(WndAtIndex(kPicture), package->Coupling - 1);
    // Emptied even when the note gets hidden below: tick shows the note whenever no countdown
    // runs, and a refilled row would then show the text of its previous package.
    putText(WndAtIndex(kSaleNote), "");
    if (package->Start == 0) {
        showWnd(WndAtIndex(kSaleNote), true);
        putText(WndAtIndex(kSaleNote), text(gone ? kTextSoldOut : kTextNoPeriod));
        showWnd(WndAtIndex(kCountdownMark), false);
    } else if (package->BuyType == 2) {
        showWnd(WndAtIndex(kSaleNote), true);
        putText(WndAtIndex(kSaleNote), text(gone ? kTextSoldOut : kTextLimited));
    } else {
        showWnd(WndAtIndex(kSaleNote), false);
    }

    // All cells and all four layouts are hidden first, because the branches below only show
    // controls and would otherwise leave a previous package's layout on the row.
    for (int i = kCellFirst; i <= kCellLast; ++i)
        showWnd(WndAtIndex(i), false);
    for (int hidden : {kCouplingLayout, kBillboardLayout, kPlainLayout, kPetLayout})
        showWnd(WndAtIndex(hidden), false);
    // Billboards are counted before pets, so a package holding both takes a billboard layout. A
    // count of 0 leads to the pet or plain layout, 8 to the full billboard layout, and 1 to 7 to
    // the coupling layout.
    const int billboards = buffs->fnCheckBillBoard(package);
    if (billboards == 0) {
        const int pets = buffs->fnCheckPet(package);
        if (pets == 0) {
            showWnd(WndAtIndex(kPlainLayout), true);
            // Bounded both by the five cells of the layout and by what the package holds; cells
            // without content stay hidden.
            for (int i = 0; i < kCells && i < static_cast<int>(package->cells.size()); ++i) {
                // Cell i starts at 9 + 3 * i: cell 2 owns controls 15, 16 and 17, and the last
                // cell, 4, ends at kCellLast, 23.
                const int first = kCellFirst + i * kCellControls;
                auto* image = dynamic_cast<CZQImageWnd*>(WndAtIndex(first));
                auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(first + 1));
                for (int c = 0; c < kCellControls; ++c)
                    showWnd(WndAtIndex(first + c), true);
                buffs->fnSettingImgAndName(&package->cells[static_cast<std::size_t>(i)], &image, &label, false, nullptr);
            }
        } else if (pets <= kPetClasses) {
            // Class 3 shows frame 2. A value above 4 shows no layout at all.
            frameIfHeld(WndAtIndex(kPetClass), pets - 1);
            showWnd(WndAtIndex(kPetLayout), true);
        }
    } else if (billboards == kAllBillboards) {
        showWnd(WndAtIndex(kBillboardLayout), true);
        CZQBaseSpriteWnd* mark = WndAtIndex(kBillboardMark);
        if (mark && mark->getTotalCount() > static_cast<int>(kBillboardMarkFrame))
            mark->ChangeFrame(kBillboardMarkFrame);
        // Counts the goods drawn, not the cells visited, so billboards between them use up no
        // place. Cells of kinds 201, 5, 202, 7 and 9 put 5 in the first image and 7 in the second,
        // and the loop stops at 9.
        int drawn = 0;
        for (const tagPACKAGECELL& cell : package->cells) {
            if (billboard(cell))
                continue;
            if (drawn == 2)
                break;
            auto* good = dynamic_cast<CZQImageWnd*>(WndAtIndex(drawn == 0 ? kBillboardGood1 : kBillboardGood2));
            buffs->fnSettingImgAndName(&cell, &good, nullptr, true, nullptr);
            ++drawn;
        }
        putText(WndAtIndex(kBillboardText1), text(kTextBillboard1));
        putText(WndAtIndex(kBillboardText2), text(kTextBillboard2));
        putText(WndAtIndex(kBillboardText3), text(kTextBillboard3));
        putText(WndAtIndex(kBillboardText4), text(kTextBillboard4));
    } else {
        showWnd(WndAtIndex(kCouplingLayout), true);
        if (package->Coupling == kCouplingFive || package->Coupling == kCouplingSix) {
            const bool five = package->Coupling == kCouplingFive;
            putText(WndAtIndex(kCouplingText), text(five ? kTextCoupling5 : kTextCoupling6));
            putText(WndAtIndex(kCouplingText2), text(kTextBillboard2));
            putText(WndAtIndex(kCouplingText3), text(kTextBillboard3));
            frameIfHeld(WndAtIndex(kCouplingMark), five ? 0 : 1);
        }
    }

    // Without an original price there is no discount, and no badge.
    CZQBaseSpriteWnd* badge = WndAtIndex(kBadge);
    CZQBaseSpriteWnd* discountLabel = WndAtIndex(kDiscount);
    if (!discountLabel)
        return;
    const std::optional<int> discount = VAZTimeSaleWnd::discountOf(*package);
    // Called only in branches that have already found a discount above 0, so the fallback 0 is
    // never printed. If the formatting yields no value, the label gets an empty text.
    const auto discountText = [&] {
        return formatChecked(text(kTextDiscount), kTextBuffer, "package discount", discount.value_or(0))
            .value_or(std::string());
    };
    putText(discountLabel, "");
    // For a timed package a running event window wins over the discount: frame 1 with the event
    // text. Without a window, a discount of 30 gives frame 0 and the discount text, and no
    // discount hides the badge.
    if (package->EventType == kTimedEventType) {
        showWnd(badge, true);
        if (buffs->fnPackageEventTimeCheck(package)) {
            putText(discountLabel, text(kTextEventRuns));
            frameIfHeld(badge, 1);
        } else if (discount && *discount > 0) {
            putText(discountLabel, discountText());
            frameIfHeld(badge, 0);
        } else {
            showWnd(badge, false);
        }
    } else if (!discount || *discount < 1) {
        showWnd(badge, false);
    } else {
        putText(discountLabel, discountText());
        showWnd(badge, true);
        // Packages of other event types use the type itself as the frame, so EventType 2 shows
        // frame 2 if the sprite holds it.
        frameIfHeld(badge, package->EventType);
    }
    // Has to stay after the branches above, since they may have just shown the badge.
    if (gone)
        showWnd(badge, false);
}

void VAZInAppUINew_Package::tick(float)
{
    // A hidden row ends its own tick; after that, setItemWnd is what schedules it again.
    if (!isVisible()) {
        stopTick();
        return;
    }
    if (!m_package)
        return;
    // The countdown and the sale note take turns in the row. Switching on leaves the 90-day mark
    // alone, because that depends on the time left and is decided below.
    const auto showCountdown = [this](bool on) {
        for (int i : {kTime, kTimeCaption, kTimeCaption2})
            showWnd(WndAtIndex(i), on);
        if (!on)
            showWnd(WndAtIndex(kCountdownMark), false);
        showWnd(WndAtIndex(kSaleNote), !on);
    };
    // Date 0 means no countdown, and a sold-out package drops it even if its end is still ahead.
    if (m_package->Date == 0 || soldOut(*m_package)) {
        showCountdown(false);
        return;
    }
    const int64_t left = server_time::remaining(server_time::serverNow(), countdownEnd(*m_package));
    if (left <= 0) {
        showCountdown(false);
        return;
    }
    showCountdown(true);
    // The limit is 90 * 86400 = 7776000 seconds. With 100 days left the time is shown without the
    // mark; with 89 days left both are shown.
    showWnd(WndAtIndex(kCountdownMark), left < kMarkSeconds);
    putText(WndAtIndex(kTime), VAZInAppUINew::countdownText(left));
    putText(WndAtIndex(kTimeCaption), text(kTextTimeCaption));
    putText(WndAtIndex(kTimeCaption2), text(kTextTimeCaption));
}

void VAZInAppUINew_Package::fnPanduntView(int row)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    tagBUFFITEMDATA* buff = buffs->fnSaleBuff(row);
    // m_buff stays null here, so a touch on this row opens nothing.
    if (!buff)
        return;
    m_buff = buff;
    putText(WndAtIndex(kBuffName), buff->Name);
    putText(WndAtIndex(kBuffPrice), appApi().CZQGameLayer.fnFindInAppPrice(buff->PriceKey));
    showWnd(WndAtIndex(kBuffHidden), false);
    frameIfHeld(WndAtIndex(kBuffPicture), buff->frame);
    // Both marks lag the picture by two frames: buff frame 2 gives mark frame 0. Frame 1 would
    // give -1, which frameIfHeld ignores.
    frameIfHeld(WndAtIndex(kBuffMark), buff->frame - 2);
    frameIfHeld(WndAtIndex(kBuffMark2), buff->frame - 2);
    std::string noteText = " ";
    switch (buff->nIndex) {
    case 2: noteText = text(kTextBuff2); break;
    case 7: noteText = text(kTextBuff7); break;
    case 3: noteText = text(kTextBuff3); break;
    default: break;
    }
    putText(WndAtIndex(kBuffNote), noteText);
    UserData* player = cafereq::playerRecord();
    // ownRuns tells whether whichever buff the player holds is still running; running narrows that
    // to the buff of this row. They are kept apart because the in-use marks need the second, while
    // the fallback below needs the first and so can change the player's record from any buff row.
    const bool ownRuns = player && buffs->fnCheckBuffDoItNow(player->getLMI(), player->getLMET());
    const bool running = ownRuns && player->getLMI() == buff->nIndex;
    showWnd(WndAtIndex(kBuffInUse), running);
    showWnd(WndAtIndex(kBuffInUse2), running);
    // A landmark buff that ran out falls back to the starter buff up to level 12, else to none.
    if (player && !ownRuns && player->getLMI() != 0)
        player->setLMI(static_cast<int16_t>(player->getLevel() <= kStarterBuffLevel ? 1 : 0));
    putText(WndAtIndex(kBuffEnd), buffs->fnGetEndConditionText(buff, 0, false, false));
    putText(WndAtIndex(kBuffCaption), text(kTextBuffCaption));
}

// --- touches ----------------------------------------------------------------------------------

int VAZInAppUINew_Package::EventPro(stWndEventPrc event)
{
    // Every path returns 1; only the end of a touch has an effect.
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kContents) {
        // No callback is passed, so this popup shows the contents without leading to a purchase.
        if (m_buff)
            shopApi().VAZComponentsWnd.setShow(true, m_buff, nullptr, nullptr);
        return 1;
    }
    if (m_package) {
        fnCheckCashPackage();
        return 1;
    }
    if (!m_buff)
        return 1;
    // Without a player record this is 0, and the test below then stops before it reads the
    // player's end time.
    const UserData* player = cafereq::playerRecord();
    const int running = player ? player->getLMI() : 0;
    // Values 0 (no buff) and 1 (the starter buff) never block a purchase. Any other buff that
    // still runs does, even when it is the one on this row.
    if (running != 0 && running != 1 &&
        ZQBuffData::getShareGameBuffData()->fnCheckBuffDoItNow(running, player->getLMET())) {
        cafereq::messageBox(kTextBuffRunsTitle, kTextBuffRuns);
        return 1;
    }
    shopApi().VAZComponentsWnd.setShow(true, m_buff, this,
                                       engine::callfuncND_selector(&VAZInAppUINew_Package::CB_fnBuyBuff));
    return 1;
}

// --- bill/check_cash_package ------------------------------------------------------------------

void VAZInAppUINew_Package::fnCheckCashPackage()
{
    if (!m_package)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(m_package->ItemType));
    cafereq::post(kCheckPackageGate, kCategory, kCheckPackage, params, this,
                  httpresponse_selector(&VAZInAppUINew_Package::fnCheckCashPackage_ForServer), kCheckPackageTag);
}

void VAZInAppUINew_Package::fnCheckCashPackage_ForServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // An answer that doesn't pass ends here, with no popup and no purchase.
    const CurlAnswer reply(response);
    if (!reply.passed())
        return;
    switch (static_cast<int>(reply.result())) {
    // Permission only opens the contents popup; the purchase waits for that popup's callback.
    // Codes other than 1, -1 and -2 do nothing.
    case kAllowed:
        shopApi().VAZPackageComponentsWnd.setShow(true, m_package, this,
                                                  engine::callfuncND_selector(&VAZInAppUINew_Package::CB_fnBuyPackage));
        break;
    case kNotOnSale: cafereq::messageBox(kTextPackageTitle, kTextPackageGone); break;
    case kBoughtBefore: cafereq::messageBox(kTextPackageTitle, kTextPackageBought); break;
    default: break;
    }
}

// --- the store purchase -----------------------------------------------------------------------

void VAZInAppUINew_Package::CB_fnBuyPackage(engine::Node*, void*)
{
    VAZInAppUINew* shop = VAZInAppUINew::shared();
    // Sold-out state and price key are tested at this point because the popup's callback comes
    // later than the touch and the server's answer. An empty key would leave the store nothing to
    // look up.
    if (!shop || !m_package || soldOut(*m_package) || m_package->PriceKey.empty() || shop->getisInApp())
        return;
    // The shop is given the package before the purchase starts, so it already knows the package
    // when the store reports back.
    shop->setBuyPackage(m_package);
    shop->purchase().start(m_package->PriceKey,
                           ZQBuffData::getShareGameBuffData()->fnGetPackageName(m_package->ItemType));
}

void VAZInAppUINew_Package::CB_fnBuyBuff(engine::Node*, void*)
{
    VAZInAppUINew* shop = VAZInAppUINew::shared();
    if (!shop || !m_buff || m_buff->PriceKey.empty() || shop->getisInApp())
        return;
    // A buff goes to the store with just its price key and name; unlike a package, it isn't handed
    // to the shop first.
    shop->purchase().start(m_buff->PriceKey, m_buff->Name);
}
