/*
 * Builds a visitor portrait inside a holder control, with its position and clip area derived from
 * the holder's size at that moment.
 */
#include "social/VisitorPortrait.h"

#include "guests/CZQAvataPhoto.h"
#include "ui/CZQBaseSpriteWnd.h"

namespace {

constexpr float kScale = 0.9f;
constexpr float kRight = 5.0f, kY = -75.0f;
constexpr int kClipLeft = 5;

} // namespace

namespace visitorportrait {

CZQAvataPhoto* makeIn(CZQBaseSpriteWnd* holder)
{
    if (!holder)
        return nullptr;
    const engine::Size size = holder->getContentSize();
    auto* portrait = new CZQAvataPhoto();
    portrait->setScale(kScale);
    portrait->setPosition(engine::Point{size.width / 2 + kRight, kY});
    portrait->fnSetClipping(kClipLeft, 0, static_cast<int>(size.width), static_cast<int>(size.height));
    holder->addChild(portrait, static_cast<int>(holder->getChildrenCount()) + 1, 0);
    // addChild took its own reference, so this drops the one from new and leaves the holder as
    // owner; the returned pointer is valid only while the portrait lives.
    portrait->release();
    return portrait;
}

} // namespace visitorportrait
