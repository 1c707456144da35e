// Placement of the edit-mode button bar above the selected map object.
#include "engine/core/Director.h"
#include "ui/CZQWndControler.h"
#include "cafe/CafeApi.h"
#include "outside/OutsideApi.h"

namespace {

// The selected object's records: the interior object class or the outside one answers.
bool describePutObject(engine::Node* object, bool outside, PutObjectSelection& sel)
{
    // A false result hides the bar in SetPutObjectWnd, while SetPutObjectWndMove still moves it,
    // just without the rules that depend on the type.
    return outside ? outsideApi().CSNGCatOutObj.describePutObject(object, sel)
                   : cafeApi().CSNGCatInnerObj.describePutObject(object, sel);
}

// The bar's point above an object: one object height (in map scale) plus 80 points up, centred.
engine::Point barPoint(engine::Point pos, engine::Node* object, float barWidth)
{
    // With height 100, map scale 0.5 and a bar 200 wide, y rises by 0.5 * 100 + 80 = 130 and x
    // drops by 100. An object without a parent keeps its y.
    if (engine::Node* parent = object->getParent())
        pos.y += parent->getScaleX() * object->getContentSize().height + 80;
    pos.x -= barWidth / 2;
    return pos;
}

float parentScale(engine::Node* object) { return object->getParent() ? object->getParent()->getScaleX() : 1.0f; }

bool isOneOf(int v, std::initializer_list<int> set)
{
    for (int s : set)
        if (v == s)
            return true;
    return false;
}

void configureInterior(IPutObjectBar& bar, const PutObjectSelection& sel, unsigned char btnType)
{
    // The calls add up in order and are not alternatives. A sellable object of type 14 that is not
    // inven gets 6, 2, 1 and then 5, with the rotate button off.
    bar.setBtnState(6);
    // The object type is tested before the data type, so an object of type 4 with data type 76
    // takes this branch.
    if (isOneOf(sel.objType, {4, 5, 6, 7, 8, 14, 20})) {
        bar.setBtnState(2);
        bar.setBtnState(1);
        if (sel.objType == 14)
            bar.setRotateBuyBtn(false);
    } else if (sel.dataType == 76) {
        bar.setBtnState(3);
        bar.setBtnState(2);
    } else if (isOneOf(sel.objType, {12, 13, 15, 44, 51})) {
        bar.setBtnState(3);
    } else {
        bar.setBtnState(0);
    }
    // Runs after the type branches for every object. One that is both sellable and inven gets no
    // further state here.
    if (!sel.sellable)
        bar.setBtnState(sel.inven ? 2 : 1);
    else if (!sel.inven)
        bar.setBtnState(5);
    if (isOneOf(sel.dataType, {2, 73}) && sel.maxQueue > 0)
        bar.setBtnState(5);
    if (isOneOf(sel.objType, {20, 52}))
        bar.setBtnState(1);
    if (sel.effectBoxVisible)
        bar.setRotateBuyBtn(false);
    bar.setVisible_MoveIcon(sel.objType != 13);
    bar.setBtnType(btnType);
}

void configureOutside(IPutObjectBar& bar, const PutObjectSelection& sel, unsigned char btnType)
{
    // Unlike the interior version, this one ignores maxQueue and the effect box and leaves the
    // move icon untouched.
    bar.setBtnState(6);
    if (isOneOf(sel.dataType, {62, 67, 68, 69})) {
        bar.setBtnState(5);
        bar.setBtnState(1);
    } else if (sel.objType == 79) {
        bar.setBtnState(1);
    } else {
        bar.setBtnState(6);
    }
    if (!sel.sellable)
        bar.setBtnState(sel.inven ? 2 : 1);
    bar.setBtnType(btnType);
}

} // namespace

void CZQWndControler::SetPutObjectWnd(bool show, engine::Point pos, engine::Node* object, unsigned char btnType, bool outside)
{
    CZQBaseSpriteWnd* wnd = getWnd(WndSlot::PutObjectWnd);
    auto* bar = dynamic_cast<IPutObjectBar*>(wnd);
    if (!wnd || !bar)
        return;
    PutObjectSelection sel;
    // The order matters: describePutObject is reached only with an object to describe. All three
    // cases end with the bar hidden.
    if (!show || !object || !describePutObject(object, outside, sel)) {
        wnd->setVisible(false);
        return;
    }
    // Position and visibility are saved before they are changed below; the test after setPosition
    // needs the old values.
    const engine::Point before = wnd->getPosition();
    const bool wasVisible = wnd->isVisible();
    wnd->setVisible(true);

    const float width = wnd->getContentSize().width;
    pos = barPoint(pos, object, width);
    if (!outside && sel.objType == 13)
        pos.y += 15;
    bar->setMoveBtnPos(static_cast<int>(object->getContentSize().height), parentScale(object));
    wnd->ReRectAllChildWnd();

    const engine::Size design = engine::Director::instance().getWinSize();
    if (pos.x < 0)
        pos.x = 0;
    else if (pos.x > design.width)
        pos.x = design.width - width;
    // Compared in whole points, so a y of 720.6 on a design height of 720 is left as it is.
    if (static_cast<int>(pos.y) > static_cast<int>(design.height))
        pos.y = design.height;

    wnd->setPosition(pos);
    // The same object selected again while the bar is open keeps its button states.
    if (wasVisible && before == pos)
        return;
    if (outside)
        configureOutside(*bar, sel, btnType);
    else
        configureInterior(*bar, sel, btnType);
}

// Lets the open bar follow a moving object. Visibility and button states are not touched; those
// are set in SetPutObjectWnd.
void CZQWndControler::SetPutObjectWndMove(engine::Point pos, engine::Node* object, bool outside)
{
    CZQBaseSpriteWnd* wnd = getWnd(WndSlot::PutObjectWnd);
    auto* bar = dynamic_cast<IPutObjectBar*>(wnd);
    if (!wnd || !bar || !object)
        return;
    PutObjectSelection sel;
    const bool described = describePutObject(object, outside, sel);
    const float width = wnd->getContentSize().width;
    pos = barPoint(pos, object, width);
    if (!outside && described) {
        if (sel.dataType == 14)
            return;  // this kind of object is not followed by the bar
        if (sel.objType == 13)
            pos.y += 15;
    }
    const engine::Size design = engine::Director::instance().getWinSize();
    // Keeps the whole bar on screen: with a design width of 1280 and a bar 300 wide, an x of 1100
    // becomes 980.
    if (pos.x < 0)
        pos.x = 0;
    else if (pos.x + width > design.width)
        pos.x = design.width - width;
    wnd->setPosition(pos);
    bar->setMoveBtnPos(static_cast<int>(object->getContentSize().height), parentScale(object));
    wnd->ReRectAllChildWnd();
}
