#pragma once
// The sell-stand catalogue: goods other cafes advertise on their stands (a tap visits the seller)
// and at most one discounted offer of the computer stand, bought here for cash. The list is asked
// again only when the last request is over 120 s old (by the signed server clock).
#include <cstdint>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollWnd_Optimization;
class ObjData;

// One catalogue entry, or the offer (discount 1 or more).
class Catalogue_ItemInfo : public engine::Ref {
public:
    static Catalogue_ItemInfo* create();
    long id = 0; // the seller's cafe for an entry, the offer id for the offer
    int count = 0;
    int price = 0;
    int discount = 0;
    ObjData* item = nullptr;
    std::string sellerName;
    bool visited = false;
    bool favour = false;
};

class CSNGCatalogueWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Catalogue.UI".
    enum Ctrl {
        kList = 2,      // scroll list: one page of eight entries a row
        kRow = 3,       // scroll item: a page
        kPrevious = 74, // button: the page before
        kNext = 75,     // button: the page after
        kClose = 76,    // button: closes; the back key presses it
        kEmpty = 83,    // label: nothing listed
    };
    enum Text {
        kTextFullTitle = 270,
        kTextFullMaterial = 271,
        kTextFullProduct = 272,
        kTextBuyTitle = 2888,
        kTextBuyBody = 114,
    };
    static constexpr const char* kLayout = "Data/UI/Catalogue.UI";
    static constexpr int kIndex = 324;
    // The list is asked again only after this many seconds.
    static constexpr int64_t kRequestWait = 120;

    static CSNGCatalogueWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGCatalogueWnd"; }

    void setShow(bool show);
    void setArray_CatalogueInfos();
    // At login: the blocking request, then the list from the kept login answer.
    void setArray_CatalogueInfos_Login();
    void get_sell_stand_catalog(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The CatalogAD and Catalog children of `root`.
    void readCatalogue(rapidxml::xml_node<char>* root);
    // Pages: one per eight entries, one for the offer alone; keeps the page shown when asked.
    void setScroll(bool keepPage);
    int getRowCount() const;
    CZQScrollWnd_Optimization* getList() const { return m_list; }
    // The page buttons show when there is a page before or after.
    void updatePageButtons();
    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;
    Catalogue_ItemInfo* getCatalogueInfo(int position) const;
    Catalogue_ItemInfo* getOffer() const { return m_offer.get(); }
    std::size_t getEntryCount() const { return m_entries.size(); }
    uint32_t getLastRequest() const { return m_lastRequest; }

    // The offer's full ribbons (ribbons a unit x count) and the one price shown and paid: the
    // discounted full price rounded to the nearest whole, halves up.
    static int fullPrice(const Catalogue_ItemInfo& offer);
    static int offerPrice(const Catalogue_ItemInfo& offer);
    // Offers the offer for its price; the units come into storage on the server's yes.
    void BuyOffer();
    void fnBuy_sell_stand_ad_obj_Popup(engine::Node* node, void* data);
    void buy_sell_stand_ad_obj(AsyncHttpClient* client, AsyncHttpResponse* response);

private:
    std::vector<engine::RefPtr<Catalogue_ItemInfo>> m_entries;
    engine::RefPtr<Catalogue_ItemInfo> m_offer;
    // What the purchase answer needs: the offer as it was asked.
    engine::RefPtr<Catalogue_ItemInfo> m_offerAsked;
    uint32_t m_lastRequest = 0;
    CZQScrollWnd_Optimization* m_list = nullptr; // a child of the layout
};
