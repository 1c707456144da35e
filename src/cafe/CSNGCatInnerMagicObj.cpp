/*
 * Builds an interior object that may carry a separate effect sprite and an animation of its own.
 * CreateInnerObj reads both traits from the object tables, and the start, stop and mirror methods
 * then act only on what was found.
 */
#include "cafe/CSNGCatInnerMagicObj.h"

#include "data/CZQObjectTables.h"
#include "data/ObjData.h"

bool CSNGCatInnerMagicObj::CreateInnerObj(CSNGObjectInfo* info)
{
    if (!info)
        return false;
    // The object keeps a record of its own: the caller's may change or go.
    engine::RefPtr<CSNGObjectInfo> own(new CSNGObjectInfo());
    // The new record already has one reference and the RefPtr takes another; dropping the first
    // leaves the RefPtr's as the only one here.
    own->release();
    own->setObjsId(info->getObjsId());
    own->setFileName(info->getFileName());
    own->setObjType(info->getObjType());
    own->setObjSubType(info->getObjSubType());
    own->setObjSpriteFrame(info->getObjSpriteFrame());
    own->setMirror(info->getMirror());
    own->setMapPos(info->getMapPos());
    // Has to succeed before getObjData() is used below.
    if (!CSNGCatInnerObj::CreateInnerObj(own.get()))
        return false;
    const bool mirrored = own->getMirror() != 0;
    // For an inventory object both traits stay false and no effect is made, so starting or
    // stopping it does nothing.
    if (!getInven()) {
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        const int index = getObjData()->getIndex();
        m_hasEffect = tables->getMagicObject_IsEff(index);
        m_animated = tables->getMagicObject_IsAni(index);
        if (m_hasEffect) {
            const char* name = tables->getMagicObject_EffFileName(index);
            if (name && *name) {
                CZQBaseSprite* effect = CZQBaseSprite::create(name);
                // An effect that is named but does not load fails the whole object, while an empty
                // name merely leaves it without one.
                if (!effect)
                    return false;
                m_effect = effect;
                // Moves the effect right by half the object's width: at x = 5 on an object 100
                // wide it ends up at 55.
                effect->setPosition({effect->getPosition().x + getContentSize().width * 0.5f, effect->getPosition().y});
                effect->setVisible(true);
                addChild(effect, 1);
            }
        }
        if (m_hasEffect || m_animated)
            StartAnimation();
    }
    setFlipX(mirrored);
    if (m_effect)
        m_effect->setFlipX(mirrored);
    return true;
}

void CSNGCatInnerMagicObj::StartAnimation()
{
    if (m_animated)
        CZQBaseSprite::StartAnimation();
    if (m_effect)
        m_effect->StartAnimation();
}

void CSNGCatInnerMagicObj::StopAnimation()
{
    if (m_animated)
        CZQBaseSprite::StopAnimation();
    if (m_effect)
        m_effect->StopAnimation();
}

void CSNGCatInnerMagicObj::setObject_Mirror(int m)
{
    if (!m_effect)
        return;
    // A negative mode takes the flip from the record; other values give it directly, with 0
    // meaning unflipped.
    if (m < 0)
        m_effect->setFlipX(getObjInfo() && getObjInfo()->getMirror() != 0);
    else
        m_effect->setFlipX(m != 0);
}

void CSNGCatInnerMagicObj::setMirrorEffrct(int mode)
{
    // The base goes first, because for a negative mode the effect follows whatever mirror the
    // record holds after this call.
    CSNGCatInnerObj::setMirrorEffrct(mode);
    setObject_Mirror(mode);
}
