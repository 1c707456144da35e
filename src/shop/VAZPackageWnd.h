#pragma once
// The package offer window: one real-money sale package with its contents, its name and its
// store price, and while on sale the regular price and the discount. Buying starts the store
// purchase; every close hands on to the costume package offer with the login-chain flag.
#include <optional>
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

struct tagPACKAGEINFO;
class VAZPackageWnd_Type5;
class VAZPackageWnd_Type6;

class VAZPackageWnd : public CZQBaseSpriteWnd {
public:
    // Layout ids of "Data/UI/package_hello.UI" (their controls: VAZPackageWndLayout.h).
    enum Ctrl {
        kThreeCells = 2,   // window: the three-cell layout
        kFourCells = 102,  // window: the four-cell layout
    };
    // Packages of these item types are never offered here.
    static constexpr int kSkippedItemTypeA = 3;
    static constexpr int kSkippedItemTypeB = 4;
    static constexpr const char* kLayout = "Data/UI/package_hello.UI";
    static constexpr int kIndex = 341;

    static VAZPackageWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPackageWnd"; }

    void fnPackageShow(bool show, tagPACKAGEINFO* package, bool loginFlag);
    void fnBuyPackage(tagPACKAGEINFO* package);

    // The pending purchase's name while the window shows one; nullopt otherwise.
    std::optional<std::string> pendingPurchase() const;
    // The end of a store purchase: the pending package is cleared and a shown window closes.
    void fnBillingResult(bool success);

    // The discount in percent: 100 - SalePrice / OliginalPrice x 100 in single precision, cut;
    // nullopt without an original price.
    static std::optional<int> discountOf(const tagPACKAGEINFO& package);

    tagPACKAGEINFO* getBuyPackageInfo() const { return m_buyPackage; }
    void setBuyPackageInfo(tagPACKAGEINFO* package) { m_buyPackage = package; }
    tagPACKAGEINFO* getPackageInfo() const { return m_package; }
    bool getLogin() const { return m_login; }
    void setLogin(bool on) { m_login = on; }

private:
    void handOn();

    VAZPackageWnd_Type5* m_type5 = nullptr;  // child windows, owned by the node tree
    VAZPackageWnd_Type6* m_type6 = nullptr;
    tagPACKAGEINFO* m_package = nullptr;     // ZQBuffData records, not owned
    tagPACKAGEINFO* m_buyPackage = nullptr;
    bool m_login = false;
};
