#pragma once
// The two layouts of the package offer window: three content cells (VAZPackageWnd_Type5, layout
// id 2) and four (VAZPackageWnd_Type6, layout id 102, every control 100 higher). One base class
// fills either from its table of control ids.
#include <array>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

struct tagPACKAGEINFO;

// The control ids of one layout.
struct PackageLayoutIds {
    int buy;                // button: buys the package
    int buyHidden;          // button: second buy button, kept hidden
    int close;              // button: closes the window (the back key presses it too)
    int period;             // label: text 2780 with a sale period, else 2787
    int name1, name2;       // labels: the package's name
    int kind;               // label: text 3609 or 2788 (0: none in this layout)
    std::vector<int> icons;      // images: content cell pictures
    std::vector<int> labels;     // labels: content cell names
    std::vector<int> copies;     // labels: copies of the first cells' names
    int discountPicture;    // image: shown while on sale
    int regularPrice;       // label: store price of OliginalPriceKey
    int salePrice;          // label: store price of PriceKey
    int discount;           // label: text 777 with the discount
    int price;              // label: store price of PriceKey
};

class VAZPackageWndLayout : public CZQBaseSpriteWnd {
public:
    explicit VAZPackageWndLayout(const PackageLayoutIds& ids) : m_ids(ids) {}
    enum Text {
        kTextPeriod = 2780,
        kTextNoPeriod = 2787,
        kTextKindEight = 3609,
        kTextKind = 2788,
        kTextDiscount = 777,
    };
    // The package's `end` that picks the second kind text.
    static constexpr uint32_t kKindEightEnd = 8;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnSettingUI(tagPACKAGEINFO* package);
    tagPACKAGEINFO* getPackageInfo() const { return m_package; }
    const PackageLayoutIds& ids() const { return m_ids; }

private:
    const PackageLayoutIds& m_ids;
    tagPACKAGEINFO* m_package = nullptr; // a ZQBuffData record, not owned
};

class VAZPackageWnd_Type5 : public VAZPackageWndLayout {
public:
    // Control ids of layout 2 of "Data/UI/package_hello.UI".
    enum Ctrl {
        kPeriod = 3,           // label: sale period text
        kKind = 5,             // label: kind text
        kName1 = 7,            // label: the name
        kName2 = 8,            // label: its shadow
        kCellLabelFirst = 9,   // labels 9..13: the five cells' names
        kBuy = 14,             // button: buys
        kPrice = 16,           // label: the store price
        kClose = 17,           // button: closes
        kCellIconFirst = 18,   // images 18..22: the five cells' pictures
        kBuyHidden = 24,       // button: kept hidden
        kRegularPrice = 25,    // label: the regular price
        kSalePrice = 26,       // label: the sale price
        kDiscountPicture = 28, // image: the discount badge
        kDiscount = 29,        // label: the discount
        kCopyFirst = 30,       // labels 30..32: copies of the first three cells' names
    };
    static constexpr int kLayoutId = 2;
    VAZPackageWnd_Type5();
    std::string_view kindName() const override { return "VAZPackageWnd_Type5"; }
};

class VAZPackageWnd_Type6 : public VAZPackageWndLayout {
public:
    // Control ids of layout 102 of "Data/UI/package_hello.UI".
    enum Ctrl {
        kPeriod = 103,          // label: sale period text
        kName1 = 107,           // label: the name
        kName2 = 108,           // label: its shadow
        kCellLabelFirst = 109,  // labels 109..113 and 118: the six cells' names
        kBuy = 114,             // button: buys
        kPrice = 116,           // label: the store price
        kClose = 117,           // button: closes
        kCellLabelSixth = 118,  // label: the sixth cell's name
        kCellIconFirst = 119,   // images 119..124: the six cells' pictures
        kBuyHidden = 126,       // button: kept hidden
        kRegularPrice = 127,    // label: the regular price
        kSalePrice = 128,       // label: the sale price
        kDiscountPicture = 130, // image: the discount badge
        kDiscount = 131,        // label: the discount
        kCopyFirst = 132,       // labels 132..135: copies of the first four cells' names
    };
    static constexpr int kLayoutId = 102;
    VAZPackageWnd_Type6();
    std::string_view kindName() const override { return "VAZPackageWnd_Type6"; }
};
