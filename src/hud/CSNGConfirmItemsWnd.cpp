/*
 * Groups a multi-selection into one entry per kind of object and shows the entries as list rows
 * with a count, plus a total when selling. setShow() builds m_list and then refreshes the scroll
 * list. A row is given only an index in setItemWnd() and fetches its entry back from the shared
 * window, so m_list has to be complete before the refresh. The buttons act on the selection
 * through the current VAZPanZoomLayer, and both end by hiding the window.
 */
#include "hud/CSNGConfirmItemsWnd.h"

#include <algorithm>

#include "data/CZQBaseSprite.h"

#include "cafe/CafeApi.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "hud/CSNGPutObjectWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "data/SpriteFrameEx.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndScriptNumbers.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Object type 21 names its own picture file.
constexpr int kTypeWholeName = 21;
// A frame's offset and scale are authored for a 120 x 120 box.
constexpr float kAuthoredBox = 120.0f;

CZQWndControler* windows() { return CZQWndControler::sharedUIController(); }

// Null for a node that is not a PlaceableObject as well as for one without a table row; setShow()
// skips both.
ObjData* rowOf(engine::Node* node)
{
    auto* object = dynamic_cast<PlaceableObject*>(node);
    return object ? object->getObjData() : nullptr;
}

// Both rows must be non-null. The sprite frame counts too, so two looks of one subtype get
// separate rows.
bool sameKind(const ObjData* a, const ObjData* b)
{
    return a->getType() == b->getType() && a->getSubtype() == b->getSubtype() && a->getSpriteframe() == b->getSpriteframe();
}

} // namespace

// --- row ------------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGInfoItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

int CSNGInfoItemWnd::EventPro(stWndEventPrc event)
{
    (void)event;
    return 1;
}

// "chair.spr" becomes "chair_icon.spr". A name without ".spr" is kept whole and still gets the
// ending: "chair" gives "chair_icon.spr".
std::string CSNGInfoItemWnd::iconName(const std::string& sprite, int type)
{
    if (type == kTypeWholeName)
        return sprite;
    return sprite.substr(0, sprite.find(".spr")) + "_icon.spr";
}

// In a 60 x 60 box the fit is 0.5. With anchor type 4, a frame offset of (10, -20) and scale 1,
// the sprite starts at (30, 30), moves by (5, -10) to (35, 20) and is drawn at scale 0.5. A sprite
// without info, or whose current frame is out of range, is left untouched.
void CSNGInfoItemWnd::placePicture(CZQBaseSprite* sprite, int width, int height)
{
    if (!sprite || !sprite->getSpriteInfo())
        return;
    const auto& frames = sprite->getAniFrames();
    const unsigned frame = sprite->getCurFrame();
    if (frame >= frames.size())
        return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    engine::Point at{0, 0};
    switch (sprite->getSpriteInfo()->anchorType) {
    case 0: sprite->setAnchorPoint({0, 0}); break;
    case 1: at = {0, h}; sprite->setAnchorPoint({0, 1}); break;
    case 2: at = {w, h}; break;
    case 3: at = {w, 0}; sprite->setAnchorPoint({1, 0}); break;
    case 4:
        // Halved as integers, so a width of 75 centres at 37, not 37.5.
        at = {static_cast<float>(width / 2), static_cast<float>(height / 2)};
        sprite->setAnchorPoint({0.5f, 0.5f});
        break;
    case 5: at = {static_cast<float>(width / 2), 0}; sprite->setAnchorPoint({0.5f, 0}); break;
    default: break;
    }
    const engine::Point fit{w / kAuthoredBox, h / kAuthoredBox};
    const SpriteFrameEx* shown = frames[frame];
    at.x += shown->getOffset().x * fit.x;
    at.y += shown->getOffset().y * fit.y;
    sprite->setScaleX(shown->getScale().x * fit.x);
    sprite->setScaleY(shown->getScale().y * fit.y);
    sprite->setPosition(at);
}

void CSNGInfoItemWnd::setItemWnd(int index)
{
    // Without the picture control there is nothing to fill. This and the entry test below come
    // before the base class call, so a row with no entry keeps its earlier index and content.
    if (!WndAtIndex(kItemImage))
        return;
    CSNGConfirmItemsWnd* list = CSNGConfirmItemsWnd::shared();
    const ListInfos* entry = list ? list->getListInfoAtIndex(index) : nullptr;
    if (!entry)
        return;
    CZQScrollItemWnd::setItemWnd(index);
    setItemInfo(entry->item, entry->count, entry->text.c_str());
    setShown(kUseBuff, entry->useBuff);
}

void CSNGInfoItemWnd::setItemInfo(void* item, int count, const char* text)
{
    (void)text;
    // The cast is unchecked: item has to point to an ObjData. The text argument is not used.
    const auto* row = static_cast<const ObjData*>(item);
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    if (!row || !files)
        return;
    const std::string file = files->getFilename(row->getType(), row->getSubtype());
    if (file.empty())
        return;
    CZQBaseSpriteWnd* image = WndAtIndex(kItemImage);
    if (!image)
        return;
    // The image is set before its sprite is laid out, because placePicture() works on the sprite
    // and current frame the control holds at that moment. The box is the control's own rectangle
    // from the layout.
    image->setWndImage(iconName(file, row->getType()).c_str(), row->getSpriteframe(), true);
    if (const stWndInfo* box = image->getWindInfo())
        placePicture(image->getWndSprite(), wndnum::toInt32(box->RectW), wndnum::toInt32(box->RectH));
    image->setVisible(true);
    if (CZQLabelTTFWnd* l = label(kItemLabel))
        l->setInt(count);
}

// --- the list window ------------------------------------------------------------------------

CSNGConfirmItemsWnd::CSNGConfirmItemsWnd() = default;
CSNGConfirmItemsWnd::~CSNGConfirmItemsWnd() = default;

CSNGConfirmItemsWnd* CSNGConfirmItemsWnd::shared()
{
    CZQWndControler* c = windows();
    return c ? c->getWndAs<CSNGConfirmItemsWnd>(WndSlot::ConfirmItemsWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGConfirmItemsWnd::getReadChildWnd(int kind, int index)
{
    // Only the scroll item with the template's index becomes a CSNGInfoItemWnd; other scroll items
    // are plain base controls. Kinds not listed are refused with null. The members set here stay
    // null until the layout is read.
    CZQBaseSpriteWnd* w = nullptr;
    switch (kind) {
    case WND_KIND_SCROLLITEM:
        if (index == kRowTemplate) {
            m_row = new CSNGInfoItemWnd();
            w = m_row;
        } else {
            w = makeControl(WND_KIND_BASE);
        }
        break;
    case WND_KIND_SCROLL_OPT:
        w = makeControl(kind);
        if (index == kList)
            m_scroll = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        break;
    case WND_KIND_BASE:
    case WND_KIND_BUTTON:
    case WND_KIND_IMAGE:
    case WND_KIND_LABELTTF: w = makeControl(kind); break;
    default: return nullptr;
    }
    if (!w)
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    if (kind == WND_KIND_IMAGE && index == kResultTitle)
        m_resultTitle = w;
    else if (kind == WND_KIND_IMAGE && index == kTextImage)
        m_textImg = w;
    else if (kind == WND_KIND_LABELTTF && index == kAmount)
        m_amount = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

bool CSNGConfirmItemsWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    return true;
}

// Shares the price rule of CSNGPutObjectWnd, so a change to salePrice() changes this total as
// well.
int CSNGConfirmItemsWnd::saleValue(const ObjData* row) { return CSNGPutObjectWnd::salePrice(row); }

ListInfos* CSNGConfirmItemsWnd::getListInfoAtIndex(int index)
{
    // The negative test comes first because the cast would turn -1 into a huge index. The entry
    // belongs to m_list, so the pointer is good only until the next setShow(), which clears the
    // list.
    if (index < 0 || static_cast<std::size_t>(index) >= m_list.size())
        return nullptr;
    return m_list[static_cast<std::size_t>(index)].get();
}

void CSNGConfirmItemsWnd::setShow(const Selection* objects, int mode)
{
    m_list.clear();
    m_total = 0;
    // The first show reads the layout.
    setVisible(mode != kModeClose && objects);
    if (!objects) {
        setVisible(false);
        return;
    }
    if (mode == kModeStore || mode == kModeSell) {
        const bool selling = mode == kModeSell;
        if (m_textImg) {
            m_textImg->setVisible(true);
            m_textImg->ChangeFrame(selling ? 1 : 0);
        }
        // The title's frame is more than a picture: EventPro() reads it back to tell a sale from a
        // store.
        if (m_resultTitle)
            m_resultTitle->ChangeFrame(selling ? 1 : 0);
        if (m_amount)
            m_amount->setVisible(selling);
        for (const auto& node : *objects) {
            // A null entry ends the walk, while a node without a table row is only skipped.
            if (!node)
                break;
            ObjData* row = rowOf(node.get());
            if (!row)
                continue;
            // Entries keep the order in which their kinds first appear: chair, table, chair gives
            // a chair row with count 2, then a table row with count 1.
            auto same = std::find_if(m_list.begin(), m_list.end(),
                                     [row](const std::unique_ptr<ListInfos>& e) { return sameKind(e->item, row); });
            if (same != m_list.end())
                ++(*same)->count;
            else
                m_list.push_back(std::make_unique<ListInfos>(ListInfos{.item = row, .kind = 2, .text = {}, .useBuff = false, .count = 1}));
            // Added per object and not per row, so two chairs worth 50 each add 100.
            if (selling)
                m_total += saleValue(row);
        }
        if (m_amount)
            m_amount->setInt(m_total);
    }
    if (m_scroll) {
        // The new count is set before the refresh, which works from it. With kModeClose and a
        // selection, the code also gets here and empties the list of the hidden window.
        m_scroll->settotalItemCount(static_cast<unsigned>(m_list.size()));
        m_scroll->updateScrollWnd(true, 0);
    }
}

int CSNGConfirmItemsWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    switch (event.index) {
    case kConfirm: {
        // No mode is stored; a non-zero title frame means selling. If the title image or its
        // sprite is missing, the choice falls to storing.
        const bool selling = m_resultTitle && m_resultTitle->getWndSprite() && m_resultTitle->getWndSprite()->getCurFrame() != 0;
        // The command for the selection goes out before DeleteObject() and the reset of the put
        // type. Cancel sends nothing and also clears the selection array. Without a current view,
        // either button just hides the window.
        if (view) {
            if (selling)
                view->ServerSend_SelectAllObjs_Sell();
            else
                view->ServerSend_SelectAllObjs_inInven();
            view->DeleteObject();
            view->setPutType(VAZPanZoomLayer::kPutNone);
        }
        break;
    }
    case kCancel:
        if (view) {
            view->DeleteObject();
            view->setPutType(VAZPanZoomLayer::kPutNone);
            view->SelectObjsArrayDelete_all();
        }
        break;
    default: return 1;
    }
    setShow(nullptr, kModeClose);
    return 1;
}
