/*
 * Fills either layout of the package offer from a table of control ids, so one set of code serves
 * both the smaller and the larger arrangement. fnSettingUI writes the texts, the content cells and
 * the prices, then remembers the package. EventPro later hands that package to the offer window
 * when a buy button is tapped. Purchases and closing are left to VAZPackageWnd, which also works
 * out the discount.
 */
#include "shop/VAZPackageWndLayout.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/VAZPackageWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr std::size_t kTextBuffer = 256;

// The icons and labels lists are read with the same position, so they must have equal length and
// order. The copies list may be shorter: cells past its end simply have no copy.
const PackageLayoutIds kThreeCellIds{
    .buy = VAZPackageWnd_Type5::kBuy,
    .buyHidden = VAZPackageWnd_Type5::kBuyHidden,
    .close = VAZPackageWnd_Type5::kClose,
    .period = VAZPackageWnd_Type5::kPeriod,
    .name1 = VAZPackageWnd_Type5::kName1,
    .name2 = VAZPackageWnd_Type5::kName2,
    .kind = VAZPackageWnd_Type5::kKind,
    .icons = {18, 19, 20, 21, 22},
    .labels = {9, 10, 11, 12, 13},
    .copies = {30, 31, 32},
    .discountPicture = VAZPackageWnd_Type5::kDiscountPicture,
    .regularPrice = VAZPackageWnd_Type5::kRegularPrice,
    .salePrice = VAZPackageWnd_Type5::kSalePrice,
    .discount = VAZPackageWnd_Type5::kDiscount,
    .price = VAZPackageWnd_Type5::kPrice,
};

// The sixth name label is 118 because 114, 116 and 117 in between belong to the buy button, the
// price and the close button. A kind of 0 makes fnSettingUI leave out the kind text.
const PackageLayoutIds kFourCellIds{
    .buy = VAZPackageWnd_Type6::kBuy,
    .buyHidden = VAZPackageWnd_Type6::kBuyHidden,
    .close = VAZPackageWnd_Type6::kClose,
    .period = VAZPackageWnd_Type6::kPeriod,
    .name1 = VAZPackageWnd_Type6::kName1,
    .name2 = VAZPackageWnd_Type6::kName2,
    .kind = 0,
    .icons = {119, 120, 121, 122, 123, 124},
    .labels = {109, 110, 111, 112, 113, 118},
    .copies = {132, 133, 134, 135},
    .discountPicture = VAZPackageWnd_Type6::kDiscountPicture,
    .regularPrice = VAZPackageWnd_Type6::kRegularPrice,
    .salePrice = VAZPackageWnd_Type6::kSalePrice,
    .discount = VAZPackageWnd_Type6::kDiscount,
    .price = VAZPackageWnd_Type6::kPrice,
};

// The displayed prices are looked up by product code; the numeric SalePrice and OliginalPrice
// serve here only to decide on the discount.
std::string price(const std::string& code) { return appApi().CZQGameLayer.fnFindInAppPrice(code); }

} // namespace

// The base class keeps a reference to the table, not a copy, so a table passed here has to outlive
// the window.
VAZPackageWnd_Type5::VAZPackageWnd_Type5() : VAZPackageWndLayout(kThreeCellIds) {}
VAZPackageWnd_Type6::VAZPackageWnd_Type6() : VAZPackageWndLayout(kFourCellIds) {}

CZQBaseSpriteWnd* VAZPackageWndLayout::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZPackageWndLayout::fnSettingUI(tagPACKAGEINFO* package)
{
    if (!package) {
        setVisible(false);
        return;
    }
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    putText(WndAtIndex(m_ids.period), text(buffs->fnPeriodCheck(package) ? kTextPeriod : kTextNoPeriod));
    if (m_ids.kind != 0)
        putText(WndAtIndex(m_ids.kind), text(package->end == kKindEightEnd ? kTextKindEight : kTextKind));
    const std::string name = buffs->fnGetPackageName(package->ItemType);
    putText(WndAtIndex(m_ids.name1), name);
    putText(WndAtIndex(m_ids.name2), name);

    for (std::size_t i = 0; i < m_ids.icons.size(); ++i) {
        auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(m_ids.icons[i]));
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(m_ids.labels[i]));
        // The layout's slots set the limit, not the package. With three cells and five slots,
        // slots 0 to 2 are filled and 3 and 4 are hidden; cells beyond the last slot are not
        // shown.
        const bool has = i < package->cells.size();
        showWnd(icon, has);
        showWnd(label, has);
        if (!has)
            continue;
        // This has to run before the copy below, which reads the finished name back from the
        // label. The label is null if the control is missing or of another class, hence the test
        // there.
        buffs->fnSettingImgAndName(&package->cells[i], &icon, &label, true, nullptr);
        if (i < m_ids.copies.size() && label)
            putText(WndAtIndex(m_ids.copies[i]), label->getString());
    }

    showWnd(WndAtIndex(m_ids.buy), true);
    showWnd(WndAtIndex(m_ids.buyHidden), false);
    // Equal prices need their own test because discountOf returns 0 for them, not nullopt. The
    // nullopt test also protects the dereference in the sale branch.
    const std::optional<int> discount = VAZPackageWnd::discountOf(*package);
    // Equal prices, or no regular price to compare with: no discount to show.
    if (package->SalePrice == package->OliginalPrice || !discount) {
        showWnd(WndAtIndex(m_ids.discountPicture), false);
        putText(WndAtIndex(m_ids.price), price(package->PriceKey));
    } else {
        showWnd(WndAtIndex(m_ids.discountPicture), true);
        putText(WndAtIndex(m_ids.regularPrice), price(package->OliginalPriceKey));
        putText(WndAtIndex(m_ids.salePrice), price(package->PriceKey));
        putText(WndAtIndex(m_ids.price), price(package->PriceKey));
        putText(WndAtIndex(m_ids.discount),
                formatChecked(text(kTextDiscount), kTextBuffer, "package discount", *discount).value_or(std::string()));
    }
    // The buy button sends this record, so it changes only once the window shows the matching
    // package.
    m_package = package;
}

int VAZPackageWndLayout::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    VAZPackageWnd* offer = VAZPackageWnd::shared();
    if (!offer)
        return 1;
    // Both buy buttons lead to the same purchase. The close passes the window's own login flag
    // back, since fnPackageShow overwrites the stored flag with its argument and would otherwise
    // lose the chain.
    if (event.index == m_ids.buy || event.index == m_ids.buyHidden)
        offer->fnBuyPackage(m_package);
    else if (event.index == m_ids.close)
        offer->fnPackageShow(false, nullptr, offer->getLogin());
    return 1;
}
