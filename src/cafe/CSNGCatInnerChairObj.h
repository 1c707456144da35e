#pragma once
// A guest chair (record type 11). It serves the table two tiles ahead in the direction it faces
// (the record's mirror, 0 to 3); directions 1 and 2 face away from the viewer and show the back
// half instead of the chair's own picture.
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerTableObj.h"

class CSNGCatInnerChairObj : public CSNGCatInnerObj {
public:
    static constexpr const char* kLockPicture = "Data/images/effect/chair_lock0001.png";
    // A table serves at most this many chairs.
    static constexpr int kChairsPerTable = 2;
    // Disable text kinds: no table ahead (or the table is full), no way from the door.
    static constexpr int kTextNoTable = 0;
    static constexpr int kTextNoPath = 1;

    CSNGCatInnerChairObj() = default;
    ~CSNGCatInnerChairObj() override;

    void Create() override;
    // The ghost that follows the finger while the chair is moved: never checks, never moves.
    void CreateCopy();
    // Negative: turns to the next direction and stores it; 0 to 3: that direction's look only.
    void setMirrorEffrct(int mirror) override;
    void setPutSelectOpacity() override;

    using CSNGCatInnerObj::setObjOpacity;
    // The opacity of the half shown.
    virtual void setObjOpacity(unsigned char opacity);
    virtual bool getUsed() const { return m_used; }
    virtual void setUsed(bool used) { m_used = used; }
    virtual bool getDisable() const { return m_disable; }
    virtual void setDisable(bool disable) { m_disable = disable; }
    virtual CSNGCatInnerTableObj* getdependencyTable() const { return m_table.get(); }
    virtual void setdependencyTable(CSNGCatInnerTableObj* table) { m_table = table; }

    // Whether guests can use the chair and which table it serves.
    void checkAttachAble(bool showText);
    // Whether the chair could join the table ahead without passing the limit.
    bool checkChairCount() override;
    void setDisableLock(bool disable) override;
    engine::Sprite* getStrokeCompanion() const override;
    void EndDisableChairText();

    bool isCopy() const { return m_copy; }
    CZQBaseSprite* getBackHalf() const { return m_back.get(); }
    engine::Sprite* getLock() const { return m_lock.get(); }
    // The tile of the table the chair serves when facing `direction` from (x, y).
    static engine::Point servedTile(engine::Point chair, int direction);

    std::string_view kindName() const override { return "CSNGCatInnerChairObj"; }
    void describe(std::string& out) const override;

private:
    void build();
    void showDirection(int direction);
    // The chairs other than this one bound to the table from its other sides.
    int boundAtTable(const CSNGCatInnerTableObj* table, engine::Point tableTile, int direction) const;
    void refuse(bool showText, int kind, bool checkBtnWhenSelected);
    bool isSelected() const;

    engine::RefPtr<CZQBaseSprite> m_back;
    engine::RefPtr<engine::Sprite> m_lock;
    bool m_copy = false;
    bool m_used = false;
    bool m_disable = true;
    // Held, so that a table taken off the map stays valid until the next re-check unbinds it.
    engine::RefPtr<CSNGCatInnerTableObj> m_table;
};
