#pragma once
// Offer popups the window controller builds from their layouts and keeps hidden: no feature shows
// them, so they have no behaviour of their own.
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

// A popup that reads its layout as a modal window and stays hidden.
class VAZHiddenOfferPopup : public CZQBaseSpriteWnd {
public:
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;

protected:
    // The row of a list in the layout; null for a plain one.
    virtual CZQBaseSpriteWnd* makeRow(int index) { (void)index; return nullptr; }
};

class VAZNewItemPopupItem : public CZQScrollItemWnd {
public:
    std::string_view kindName() const override { return "VAZNewItemPopupItem"; }
};

class VAZNewItemPopupWnd : public VAZHiddenOfferPopup {
public:
    static constexpr const char* kLayout = "Data/UI/package_special.UI";
    static constexpr int kIndex = 347;
    static constexpr int kRowTemplate = 2;  // row template of its list
    std::string_view kindName() const override { return "VAZNewItemPopupWnd"; }

protected:
    CZQBaseSpriteWnd* makeRow(int index) override;
};

class VAZSystemUpdateSalongWnd : public VAZHiddenOfferPopup {
public:
    static constexpr const char* kLayout = "Data/UI/package_petsalong.UI";
    static constexpr int kIndex = 348;
    std::string_view kindName() const override { return "VAZSystemUpdateSalongWnd"; }
};

class VAZPopupEventShopWnd : public VAZHiddenOfferPopup {
public:
    static constexpr const char* kLayout = "Data/UI/package_event.UI";
    static constexpr int kIndex = 349;
    std::string_view kindName() const override { return "VAZPopupEventShopWnd"; }
};

class VAZPackagePandentItemLeftWnd : public CZQScrollItemWnd {
public:
    std::string_view kindName() const override { return "VAZPackagePandentItemLeftWnd"; }
};

class VAZPackagePandentItemRightWnd : public CZQScrollItemWnd {
public:
    std::string_view kindName() const override { return "VAZPackagePandentItemRightWnd"; }
};

class VAZPackagePandentWnd : public VAZHiddenOfferPopup {
public:
    static constexpr const char* kLayout = "Data/UI/package_pendant.UI";
    static constexpr int kIndex = 350;
    static constexpr int kLeftRow = 2;   // row templates of its list
    static constexpr int kRightRow = 3;
    std::string_view kindName() const override { return "VAZPackagePandentWnd"; }

protected:
    CZQBaseSpriteWnd* makeRow(int index) override;
};

class VAZPackageCostumGachaWnd : public VAZHiddenOfferPopup {
public:
    static constexpr const char* kLayout = "Data/UI/package_costume_gacha.UI";
    static constexpr int kIndex = 351;
    std::string_view kindName() const override { return "VAZPackageCostumGachaWnd"; }
};
