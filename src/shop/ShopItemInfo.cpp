/*
 * Fills one shop entry from its values and sprite script, and plays its icon on request.
 */
#include "shop/ShopItemInfo.h"

#include "data/CZQBaseSprite.h"

ShopItemInfo::~ShopItemInfo() = default;

bool ShopItemInfo::Init(const std::string& file, const std::string& name, uint16_t crownPrice, uint32_t price,
                        uint8_t type, uint16_t frame, uint16_t sort)
{
    engine::RefPtr<CZQBaseSprite> sprite(CZQBaseSprite::create(file.c_str()));
    // Returning before the first setter leaves the entry as it was.
    if (!sprite)
        return false;
    m_itemsprite = sprite;
    setName(name);
    setCrownPrice(crownPrice);
    setPrice(price);
    setType(type);
    setFrame(frame);
    setSort(sort);
    // Marks and inventory values start empty; callers set them after Init.
    setIconVisible(kMarkNone);
    setFream_IconVisible(kMarkNone);
    setInvenId(0);
    setInvenNum(0);
    setInvenType(0);
    m_itemsprite->ChangeFrame(frame);
    return true;
}

void ShopItemInfo::SetAnimate()
{
    // One frame has nothing to play.
    if (getUIType() != 0 || !m_itemsprite || m_itemsprite->getAniFrames().size() < 2)
        return;
    // Frames carry their own scale, so each takes the icon's.
    for (SpriteFrameEx* f : m_itemsprite->getAniFrames())
        f->setScale({m_itemsprite->getScaleX(), m_itemsprite->getScaleY()});
    m_itemsprite->StartAnimation();
}
