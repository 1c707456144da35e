/*
 * Draws one bus order on a page and plays the page's two animations. InitPage picks one of four
 * looks, which are filled by a friend, filled by the player, help asked and still open, and keeps
 * a copy of the order for later events. Touches are not decided here: a press may start the
 * delayed detail popup, and a release goes to the board. Both animations move the anchor to the
 * centre while they run and put it back at their end.
 */
#include "trade/CSNGBusPageWnd.h"

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/AlertBox.h"
#include "guests/CZQAvataPhoto.h"
#include "trade/CSNGTouristBusWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kGoodsType = 9;
// The friend's portrait in the picture frame.
constexpr float kPortraitScale = 0.9f;
constexpr float kPortraitRaise = -75, kPortraitShift = 5;
constexpr int kDetailActionTag = 145;
constexpr float kHoldSeconds = 0.5f;
// The selection bounce: scales, each this long.
constexpr float kBounce[] = {1.2f, 1.0f, 1.1f, 1.0f};
constexpr float kBounceStep = 0.07f;
// The stamp falls from this scale.
constexpr float kStampFrom = 3.0f, kStampLand = 0.8f, kStampFall = 0.2f, kStampStep = 0.05f;

// Gives null for an index of 0 or below and when the object table is not there.
ObjData* goodsRecord(int idx)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return idx > 0 && table ? table->FindObjData(kGoodsType, idx) : nullptr;
}

bool shown(CZQBaseSpriteWnd* w) { return w && w->isVisible(); }

} // namespace

CSNGBusPageWnd::CSNGBusPageWnd() = default;
CSNGBusPageWnd::~CSNGBusPageWnd() = default;

CZQBaseSpriteWnd* CSNGBusPageWnd::getReadChildWnd(int kind, int)
{
    if (kind == WND_KIND_BASE)
        return makeControl(WND_KIND_BUTTON);
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGBusPageWnd::stampShown() { return shown(WndAtIndex(kStamp)); }
bool CSNGBusPageWnd::pictureShown() { return shown(WndAtIndex(kPicture)); }

void CSNGBusPageWnd::InitPage(const BUSODER_INFO& order, int slot)
{
    // These two are hidden first because only the friend branch shows them again; a page filled a
    // second time would otherwise keep them.
    setShown(kNameBack, false);
    setShown(kPortraitBack, false);
    // Index 0 marks an empty order. The return comes before m_slot and m_order are written, so
    // both keep their earlier values.
    if (order.idx == 0) {
        engine::AlertBox::show("CSNGBusPageWnd::InitPage Error !! OrderInfo Empty Data..", "Error");
        setVisible(false);
        return;
    }
    m_slot = static_cast<int8_t>(slot);
    // Frame, grey and green are put back before the order's state is applied, so nothing of the
    // previous order's look remains.
    ChangeFrame(0);
    setGray(false, true);
    setGreen(false);
    // If the goods are not in the table, icon and count keep what they showed before.
    if (const ObjData* goods = goodsRecord(order.idx)) {
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kItem); icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(goods->getType(), goods->getSubtype());
            if (!file.empty())
                icon->setWndImage(file.c_str(), goods->getSpriteframe(), true);
        }
        if (CZQLabelTTFWnd* count = label(kCount)) {
            count->setInt(order.cnt);
            count->setVisible(true);
        }
        setShown(kPicture, false);
        setShown(kFriendName, false);
    }
    if (order.compl_ != 0) {
        setShown(kHelpMark, false);
        setShown(kCount, false);
        if (order.filledByFriend()) {
            setGreen(true);
            CZQBaseSpriteWnd* frame = WndAtIndex(kPicture);
            // The portrait is made once and reused by later orders, which only change its looks.
            // Without the picture frame it is not made, and the block below is skipped.
            if (!m_portrait && frame) {
                m_portrait = new CZQAvataPhoto();
                const engine::Size size = frame->getContentSize();
                const CZQBaseSprite* picture = frame->getWndSprite();
                frame->addChild(m_portrait, picture ? picture->getZOrder() + 1 : 1, 0);
                // The frame holds the portrait after addChild, so the page gives up its own
                // reference; m_portrait is then a plain pointer that lives as long as the frame
                // keeps its child.
                m_portrait->release();
                m_portrait->setScale(kPortraitScale);
                // The portrait sits slightly right of the middle: a frame 100 wide puts it at x =
                // 55.
                m_portrait->setPosition({size.width * 0.5f + kPortraitShift, kPortraitRaise});
                m_portrait->fnSetClipping(static_cast<int>(kPortraitShift), 0, static_cast<int>(size.width),
                                          static_cast<int>(size.height));
            }
            if (m_portrait) {
                m_portrait->setVisible(true);
                // The parts are all exchanged first and sorted once afterwards.
                for (int i = 0; i < BUSODER_INFO::kParts; ++i)
                    m_portrait->ChangeLooks(static_cast<uint16_t>(order.avPart[static_cast<std::size_t>(i)]),
                                            static_cast<uint16_t>(order.avLook[static_cast<std::size_t>(i)]), false);
                m_portrait->fnZSort();
            }
            setShown(kNameBack, true);
            setShown(kPortraitBack, true);
            setShown(kPicture, true);
            // The name is optional; without one the friend's picture is still shown.
            if (!order.helpName.empty()) {
                setLabel(kFriendName, order.helpName);
                setShown(kFriendName, true);
            }
        } else {
            // An order the player filled is greyed as a whole and stamped.
            setGray(true, true);
            setShown(kStamp, true);
            setShown(kItem, true);
        }
    } else if (order.help != 0) {
        // Still open, but help was asked: green and marked, without a stamp.
        setGreen(true);
        setShown(kHelpMark, true);
        setShown(kStamp, false);
    } else {
        setShown(kStamp, false);
        setShown(kHelpMark, false);
    }
    // Stored last; EventPro looks up the goods for the detail popup from this copy.
    m_order = order;
}

// Without a board the page does not react at all.
int CSNGBusPageWnd::EventPro(stWndEventPrc event)
{
    CSNGTouristBusWnd* board = CSNGTouristBusWnd::shared();
    if (!board)
        return 1;
    if (event.message == WND_MSG_BEGAN) {
        // A press is ignored on a stamped page and while a different page is being completed.
        // Releases are not filtered this way, so pageReleased must expect such pages too.
        const CSNGBusPageWnd* busy = board->getCompletePage();
        if (stampShown() || (busy && busy != this))
            return 1;
        // A pending action with this tag is stopped first, so two quick presses do not leave two
        // running.
        stopActionByTag(kDetailActionTag);
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail_Delay(this, kHoldSeconds, goodsRecord(m_order.idx), event.point);
        return 1;
    }
    if (event.message == WND_MSG_ENDED)
        board->pageReleased(this);
    return 1;
}

void CSNGBusPageWnd::Select_Action()
{
    // A second call during the bounce would take the shifted position for the page's own and leave
    // it there, so it is ignored.
    if (m_bouncing)
        return;
    m_bouncing = true;
    const engine::Point at = getPosition();
    const engine::Size size = getContentSize();
    // Scaling should work from the centre, so the anchor moves there and the position follows by
    // half the size to keep the page in place. A page at (100, 300) of size 80 x 40 goes to (140,
    // 280).
    setAnchorPoint({0.5f, 0.5f});
    setPosition({at.x + size.width / 2, at.y - size.height / 2});
    std::vector<engine::FiniteTimeAction*> steps;
    for (float s : kBounce)
        steps.push_back(engine::ScaleTo::create(kBounceStep, s));
    // Runs after the four scale steps, 0.28 s in all: restores the top left anchor and the
    // position, then allows the next bounce.
    steps.push_back(engine::CallFunc::create([this, at] {
        setAnchorPoint({0, 1});
        setPosition(at);
        m_bouncing = false;
    }));
    runAction(engine::Sequence::createWithList(steps));
}

void CSNGBusPageWnd::Completa_Action()
{
    CZQBaseSpriteWnd* stamp = WndAtIndex(kStamp);
    if (!stamp)
        return;
    // Stopping a fall midway also drops its final callback, which would have put the stamp back.
    stamp->stopAllActions();
    stamp->setVisible(true);
    // The place is taken from the layout where there is one, because an interrupted fall leaves
    // the current position shifted.
    const stWndInfo* info = stamp->getWindInfo();
    const engine::Point at = info ? engine::Point(info->PosX, info->PosY) : stamp->getPosition();
    const engine::Size size = stamp->getContentSize();
    stamp->setAnchorPoint({0.5f, 0.5f});
    stamp->setPosition({at.x + size.width / 2, at.y - size.height / 2});
    // The stamp starts at three times its size, shrinks to 0.8 in 0.2 s and settles at 1.0 in
    // three steps of 0.05 s.
    stamp->setScale(kStampFrom);
    stamp->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kStampFall, kStampLand), engine::ScaleTo::create(kStampStep, 1.0f),
        engine::ScaleTo::create(kStampStep, 0.9f), engine::ScaleTo::create(kStampStep, 1.0f),
        engine::CallFunc::create([stamp, at] {
            stamp->setAnchorPoint({0, 1});
            stamp->setPosition(at);
        })));
}
