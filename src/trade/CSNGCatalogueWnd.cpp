/*
 * Lists goods on sale at other cafes in pages and sells one discounted offer. setShow goes through
 * setArray_CatalogueInfos, which either redraws the kept list or asks the server; the answer
 * passes through readCatalogue into m_entries and m_offer, and setScroll sizes the list from them.
 * A purchase runs from BuyOffer through a yes/no box to the request and its answer, with
 * m_offerAsked holding the offer in between, so a list that arrives meanwhile cannot change what
 * is delivered.
 */
#include "trade/CSNGCatalogueWnd.h"

#include <algorithm>
#include <cmath>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "player/CSNGStorageMgr.h"
#include "ui/CSNGMessageBox.h"
#include "trade/Catalogue_Scroll_ItemWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "sell_stand";
constexpr const char* kCmdList = "get_sell_stand_catalog";
constexpr const char* kCmdBuy = "buy_sell_stand_ad_obj";
constexpr const char* kGateList = "Catalogue_ProductItem_Sale:809";
constexpr const char* kGateBuy = "Catalogue_ProductItem_Sale:137";
constexpr const char* kTagList = "CSNGCatalogueWnd::get_sell_stand_catalog";
constexpr const char* kTagBuy = "CSNGCatalogueWnd::buy_sell_stand_ad_obj";
// The currency kind of cash for the payment check.
constexpr int kCashCurrency = 18;
constexpr int kMaterialKind = 2;

// The two kinds of node name the subtype attribute differently, hence the parameter. Null means
// the tables have no such good, and readCatalogue then leaves the node out.
ObjData* goodOf(rapidxml::xml_node<char>* n, const char* subtypeName)
{
    const int type = attributeAs<int>(n, "T");
    const int subtype = attributeAs<int>(n, subtypeName);
    const int frame = attributeAs<int>(n, "F");
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(type, subtype, frame) : nullptr;
}

} // namespace

Catalogue_ItemInfo* Catalogue_ItemInfo::create()
{
    // The new object is handed to the autorelease pool, so a caller that wants to keep it must
    // take a reference, as readCatalogue does with RefPtr.
    auto* info = new Catalogue_ItemInfo();
    info->autorelease();
    return info;
}

CSNGCatalogueWnd* CSNGCatalogueWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGCatalogueWnd>(WndSlot::CatalogueWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGCatalogueWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? new Catalogue_Scroll_ItemWnd() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
    // The list is remembered as it is made. If it is not of the expected class m_list is null,
    // which the code here checks before use.
    if (kind == WND_KIND_SCROLL_OPT && index == kList)
        m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    return w;
}

bool CSNGCatalogueWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    return true;
}

// --- opening and the list -------------------------------------------------------------------------

void CSNGCatalogueWnd::setShow(bool show)
{
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    if (!show) {
        setVisible(false);
        return;
    }
    setArray_CatalogueInfos();
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

void CSNGCatalogueWnd::setArray_CatalogueInfos()
{
    const uint32_t now = server_time::serverNow();
    // Signed: a last request stamped ahead of the clock does not hold requests back for ever.
    if (m_lastRequest != 0 && server_time::elapsed(now, m_lastRequest) <= kRequestWait &&
        server_time::elapsed(now, m_lastRequest) >= 0) {
        // Asked at 1000, an opening at 1120 still redraws the kept list (120 is within the wait)
        // and one at 1121 asks again. A clock now reading 990 gives -10 and asks too. A last
        // request of 0 means none was sent yet.
        setScroll(true);
        return;
    }
    if (!cafereq::post(kGateList, kCategory, kCmdList, RequestParams(cafereq::playerCafeId()), this,
                       httpresponse_selector(&CSNGCatalogueWnd::get_sell_stand_catalog), kTagList))
        return;
    // Stamped when the request goes out, not when it is answered. A request that could not be sent
    // leaves the old stamp, so the next opening tries again.
    m_lastRequest = now;
}

void CSNGCatalogueWnd::setArray_CatalogueInfos_Login()
{
    // m_lastRequest is left alone here, so the login list does not hold back the first request
    // made on opening.
    CurlApi api;
    if (!api.easyCmdCurlByPost(kCategory, kCmdList, RequestParams(cafereq::playerCafeId()).text(), false))
        return;
    // The kept login answer holds the list (SS3); the blocking answer is not read.
    const std::string kept = appApi().CZQGameLayer.getget_sell_stand_login_info();
    if (!kept.empty()) {
        // Cleared before parsing, so a kept answer that cannot be read leaves no entries; an empty
        // kept answer leaves the old ones in place.
        m_entries.clear();
        AnswerDocument doc;
        if (doc.parseFromFirstTag(kept))
            if (AnswerDocument::Node* root = doc.top(); root && root->first_node("SS3"))
                readCatalogue(root->first_node("SS3"));
    }
    setScroll(false);
}

void CSNGCatalogueWnd::get_sell_stand_catalog(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.passed())
        return;
    // Results 0 and 1 are both read as a list. Other results redraw what is already held, from the
    // first page.
    if (reply.result() != 1 && reply.result() != 0) {
        setScroll(false);
        return;
    }
    AnswerDocument doc;
    if (doc.parseFromFirstTag(reply.text()))
        readCatalogue(doc.top());
    setScroll(false);
}

int CSNGCatalogueWnd::getRowCount() const
{
    // Rounds up: with eight to a page, 8 entries give 15 / 8 = 1 row and 9 give 16 / 8 = 2. The
    // offer makes a row of its own only when there are no entries.
    if (!m_entries.empty())
        return static_cast<int>((m_entries.size() + Catalogue_Scroll_ItemWnd::kPerPage - 1) /
                                Catalogue_Scroll_ItemWnd::kPerPage);
    return m_offer ? 1 : 0;
}

void CSNGCatalogueWnd::setScroll(bool keepPage)
{
    const int rows = getRowCount();
    if (m_list) {
        // The page is read before the list is resized and refreshed, so it is still the one the
        // player was on. If that was page 2 and only 2 rows remain, min(2, 1) moves to page 1, the
        // last. With no rows there is no page to move to.
        const int page = keepPage ? m_list->getCurrentPageNum() : 0;
        m_list->settotalItemCount(static_cast<unsigned>(rows));
        m_list->updateScrollWnd(!keepPage, 0);
        if (keepPage && rows > 0)
            m_list->MoveToPage(std::min(page, rows - 1), false, nullptr, nullptr, true);
    }
    setShown(kEmpty, rows == 0);
    updatePageButtons();
}

void CSNGCatalogueWnd::updatePageButtons()
{
    const int rows = getRowCount();
    const int page = m_list && rows > 0 ? m_list->getCurrentPageNum() : 0;
    // Pages count from 0: of three, page 0 shows only the next button, page 1 both and page 2 only
    // the previous one.
    setShown(kPrevious, rows > 0 && page > 0);
    setShown(kNext, rows > 0 && page < rows - 1);
}

void CSNGCatalogueWnd::draw(engine::Renderer& renderer, const engine::AffineTransform& world)
{
    // Refreshed at each draw, so the buttons follow whatever page the list reports and not just
    // taps on them.
    if (isVisible() && getRowCount() > 0)
        updatePageButtons();
    CZQBaseSpriteWnd::draw(renderer, world);
}

void CSNGCatalogueWnd::readCatalogue(rapidxml::xml_node<char>* root)
{
    // Both are emptied first, so a null root means an empty catalogue and not the old one.
    m_entries.clear();
    m_offer.reset();
    if (!root)
        return;
    for (auto* n = root->first_node("CatalogAD"); n; n = n->next_sibling("CatalogAD")) {
        ObjData* good = goodOf(n, "ST");
        if (!good)
            continue;
        engine::RefPtr<Catalogue_ItemInfo> offer(Catalogue_ItemInfo::create());
        offer->item = good;
        offer->id = attributeAs<long>(n, "I");
        offer->count = attributeAs<int>(n, "A");
        offer->discount = attributeAs<int>(n, "D");
        // Should several offers be sent, the last one with a known good is kept.
        m_offer = offer;
    }
    for (auto* n = root->first_node("Catalog"); n; n = n->next_sibling("Catalog")) {
        ObjData* good = goodOf(n, "S");
        // Unknown goods never enter m_entries, so the page count covers only what can be drawn.
        if (!good)
            continue;
        engine::RefPtr<Catalogue_ItemInfo> e(Catalogue_ItemInfo::create());
        e->item = good;
        e->id = attributeAs<long>(n, "Cid");
        e->count = attributeAs<int>(n, "CNT");
        e->price = attributeAs<int>(n, "PRICE");
        const char* name = first_attributeChar(n, "Name");
        // The seller's name arrives in base64; a missing attribute is decoded as an empty text.
        e->sellerName = CurlApi::base64_decode(name ? name : "");
        e->favour = attributeAs<int>(n, "FVRC") != 0;
        m_entries.push_back(e);
    }
}

Catalogue_ItemInfo* CSNGCatalogueWnd::getCatalogueInfo(int position) const
{
    // A last page that is not full asks for positions past the end, such as 9 to 15 with 9
    // entries, and gets null for them.
    return position >= 0 && position < static_cast<int>(m_entries.size()) ? m_entries[static_cast<std::size_t>(position)].get()
                                                                          : nullptr;
}

// --- the offer --------------------------------------------------------------------------------

int CSNGCatalogueWnd::fullPrice(const Catalogue_ItemInfo& offer)
{
    return offer.item ? offer.item->getNeedRibbon() * offer.count : 0;
}

int CSNGCatalogueWnd::offerPrice(const Catalogue_ItemInfo& offer)
{
    const double full = fullPrice(offer);
    // 30 ribbons at 25 percent off come to 22.5; adding 0.5 and taking the floor gives 23.
    return static_cast<int>(std::floor(full * (1.0 - offer.discount / 100.0) + 0.5));
}

void CSNGCatalogueWnd::BuyOffer()
{
    if (!m_offer || m_offer->discount <= 0 || !m_offer->item)
        return;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // The price checked is the price shown.
    if (!c || !c->fnCheckCashGold(kCashCurrency, offerPrice(*m_offer)))
        return;
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    const int kind = m_offer->item->getInven();
    // An exact fit passes: 94 held plus 6 with room for 100 is 100, which is not more. A count of
    // 7 is refused before the player is asked.
    if (!storage || storage->getStorageCount(kind) + m_offer->count > storage->getStorageMaxCount(kind)) {
        cafereq::messageBox(kTextFullTitle, kind == kMaterialKind ? kTextFullMaterial : kTextFullProduct);
        return;
    }
    c->VAZMessageBox(text(kTextBuyTitle).c_str(), text(kTextBuyBody).c_str(), MSGBOX_YESNO, this,
                     engine::callfuncND_selector(&CSNGCatalogueWnd::fnBuy_sell_stand_ad_obj_Popup), 0, 0, nullptr,
                     nullptr, nullptr);
}

void CSNGCatalogueWnd::fnBuy_sell_stand_ad_obj_Popup(engine::Node*, void*)
{
    // Checked again because the offer may have gone while the yes/no box was open.
    if (!m_offer)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(m_offer->id);
    if (!cafereq::post(kGateBuy, kCategory, kCmdBuy, params, this,
                       httpresponse_selector(&CSNGCatalogueWnd::buy_sell_stand_ad_obj), kTagBuy))
        return;
    m_offerAsked = m_offer;
}

void CSNGCatalogueWnd::buy_sell_stand_ad_obj(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // The local reference keeps the offer alive until the end, also past the reset of m_offer
    // below.
    const engine::RefPtr<Catalogue_ItemInfo> asked = std::move(m_offerAsked);
    if (!reply.succeeded() || !asked) {
        setScroll(true);
        return;
    }
    // The units come with the server's yes, not at the tap.
    if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
        storage->AddStorage_Obj(asked->item, asked->count, true);
    // Only the offer that was bought is removed. If a new list has replaced it since, m_offer is
    // another object and stays.
    if (m_offer == asked)
        m_offer.reset();
    CZQOrvaneLog::instance().SendLog(kCategory, kCmdBuy, "");
    setScroll(true);
}

// --- touches ------------------------------------------------------------------------------------

int CSNGCatalogueWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kClose) {
        setShow(false);
    } else if ((event.index == kPrevious || event.index == kNext) && m_list) {
        const int page = m_list->getCurrentPageNum() + (event.index == kNext ? 1 : -1);
        // A step before the first page or past the last one is dropped.
        if (page >= 0 && page < getRowCount())
            m_list->MoveToPage(page, false, nullptr, nullptr, false);
        updatePageButtons();
    }
    return 1;
}
