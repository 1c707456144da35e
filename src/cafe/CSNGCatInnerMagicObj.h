#pragma once
// Furniture of the magic-cafe set: the object sprite plus, when the magic-cafe table says so, an
// animated overlay effect and the object's own frame animation.
#include "cafe/CSNGCatInnerObj.h"

class CSNGCatInnerMagicObj : public CSNGCatInnerObj {
public:
    CSNGCatInnerMagicObj() = default;

    // Builds nothing: the object is built in CreateInnerObj.
    void Create() override {}
    // Binds a copy of the record; false without a record, a table row, or when the table's
    // effect script does not load.
    bool CreateInnerObj(CSNGObjectInfo* info) override;
    using CSNGCatInnerObj::CreateInnerObj;
    // The object's own animation runs only when the table marks it animated; the effect's always.
    void StartAnimation() override;
    void StopAnimation() override;
    // Turns the effect with the object: m < 0 follows the record's mirror, else m itself.
    void setObject_Mirror(int m);
    // The base's turn, then the effect's.
    void setMirrorEffrct(int mode) override;

    CZQBaseSprite* getMagicEffect() const { return m_effect.get(); }
    bool getAnimated() const { return m_animated; }
    bool getHasEffect() const { return m_hasEffect; }

    std::string_view kindName() const override { return "CSNGCatInnerMagicObj"; }

private:
    engine::RefPtr<CZQBaseSprite> m_effect;
    bool m_animated = false;
    bool m_hasEffect = false;
};
