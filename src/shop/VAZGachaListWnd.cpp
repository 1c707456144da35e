/*
 * Shows which goods a gacha box may give, in a popup and the rows of its scroll list.
 * setMagicGachaItemShow keeps the box pointer, sets the icon and the text line and then refreshes
 * the list. The rows hold no data of their own: setItemWnd gets an index and reads the box back
 * through VAZGachaListWnd::shared and getBox. The box therefore has to be stored before the list
 * is refreshed, and its record must stay alive while the popup shows it.
 */
#include "shop/VAZGachaListWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "shop/MagicGachaGoods.h"
#include "shop/MagicStoreState.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Money goods show their coin icons in these frames whatever the entry says.
constexpr unsigned kMoney1Frame = 8;
constexpr unsigned kMoney0Frame = 0;
// Objects other than decorations (type 9) sit on their anchor.
constexpr int kDecorationType = 9;
constexpr float kSortValue = 0.0f;

const ObjData* objectOf(int type, int subtype, int frame)
{
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    return objects ? objects->FindObjData(type, subtype, frame) : nullptr;
}

// The box's icon file: its object file with "_icon" before ".spr" when the name lacks it.
std::string iconFile(const ObjData& box)
{
    const CZQObjectInfo* kinds = CZQObjectInfo::_sm_SharedGameObjInfo;
    std::string file = kinds ? kinds->getFilename(box.getType(), box.getSubtype()) : std::string();
    // Without the shared table the name is empty too and is returned as it is; going on would
    // yield a bare "_icon.spr".
    if (file.empty() || file.find("_icon") != std::string::npos)
        return file;
    // Anything from the first ".spr" on is cut off before the ending is added, so "box.spr" and
    // plain "box" both give "box_icon.spr".
    const std::size_t dot = file.find(".spr");
    return (dot == std::string::npos ? file : file.substr(0, dot)) + "_icon.spr";
}

} // namespace

// --- a row ---

CZQBaseSpriteWnd* VAZGachaListItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void VAZGachaListItemWnd::setItemWnd(int n)
{
    const VAZGachaListWnd* window = VAZGachaListWnd::shared();
    const tagMAGICGACHADATA* box = window ? window->getBox() : nullptr;
    // A slot with no good behind it (negative, past the end or of the NONE type) still records its
    // index, but it is hidden and skips the base class's setItemWnd.
    if (!box || n < 0 || static_cast<std::size_t>(n) >= box->goods.size() ||
        box->goods[static_cast<std::size_t>(n)].gtype == MAGIC_GACHA_G_NONE) {
        setCurrentIndex(n);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(n);
    const tagMAGICHACHAOBJ& good = box->goods[static_cast<std::size_t>(n)];
    const std::string file = magic_goods::fnGachaObjImgFileName(good.gtype, good.type, good.subtype, good.frame);
    // Goods other than money use their own frame, raised to 0 when negative, because the cast
    // would turn -1 into 4294967295.
    const unsigned frame = good.gtype == MAGIC_GACHA_G_MONEY_1   ? kMoney1Frame
                           : good.gtype == MAGIC_GACHA_G_MONEY_0 ? kMoney0Frame
                                                                 : static_cast<unsigned>(std::max<int>(0, good.frame));
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon)) {
        icon->setWndImage(file.c_str(), frame, true);
        if (good.gtype == MAGIC_GACHA_G_OBJECT && good.type != kDecorationType)
            icon->fnImgSort(kSortValue);
    }
    setLabel(kName, magic_goods::fnGachaObjName(good.gtype, good.type, good.subtype, good.frame, good.count));
    // Mark and score get a default first and are corrected below, so a row filled a second time
    // keeps nothing of its former good. An object missing from the shared table keeps the mark and
    // shows no score.
    setShown(kMark, good.gtype == MAGIC_GACHA_G_OBJECT);
    setShown(kScore, false);
    if (good.gtype == MAGIC_GACHA_G_OBJECT) {
        if (const ObjData* object = objectOf(good.type, good.subtype, good.frame)) {
            setShown(kScore, true);
            // Score 0 gives way to the count and takes the mark off: score 0 with count 5 reads "X
            // 5", while score 120 reads "120" and stays marked.
            if (object->getQScore() != 0) {
                setLabel(kScore, std::to_string(object->getQScore()));
            } else {
                setLabel(kScore, "X " + std::to_string(good.count));
                setShown(kMark, false);
            }
        }
    }
    const bool billboard = good.gtype == MAGIC_GACHA_G_BILLBOARD;
    setShown(kBuff, billboard);
    if (billboard)
        if (CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::getInstance())
            setLabel(kBuff, buffs->fnBillBoardBuffText(good.type, good.subtype));
}

// --- the window ---

VAZGachaListWnd* VAZGachaListWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZGachaListWnd>(WndSlot::GachaListWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZGachaListWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? static_cast<CZQBaseSpriteWnd*>(new VAZGachaListItemWnd())
                                              : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControl(kind);
}

bool VAZGachaListWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

CZQScrollWnd_Optimization* VAZGachaListWnd::list() { return dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kList)); }

void VAZGachaListWnd::setMagicGachaItemShow(const tagMAGICGACHADATA* box)
{
    if (!box) {
        setVisible(false);
        m_box = nullptr;
        return;
    }
    // The layout may be read inside this call, so it comes before the WndAtIndex and list lookups
    // below.
    setVisible(true);
    m_box = box;
    if (!box->box) {
        setVisible(false);
        return;
    }
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon))
        icon->setWndImage(iconFile(*box->box).c_str(), box->box->getSpriteframe(), false);
    if (CZQScrollWnd_Optimization* rows = list()) {
        rows->deleteAll();
        rows->settotalItemCount(static_cast<unsigned>(box->goods.size()));
        rows->updateScrollWnd(true, 0);
    }
    const int frame = box->box->getSpriteframe();
    // The text ids do not follow the frame order: frame 1 takes 308 and frame 2 takes 307. Any
    // other frame gives 0, which stands for no text and empties the label, so the line of an
    // earlier box does not linger.
    const int line = frame == 0 ? kTextFrame0 : frame == 1 ? kTextFrame1 : frame == 2 ? kTextFrame2 : 0;
    if (line != 0)
        setLabel(kLine, line);
    else
        setLabel(kLine, std::string());
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

int VAZGachaListWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.index == kClose)
        setMagicGachaItemShow(nullptr);
    return 1;
}
