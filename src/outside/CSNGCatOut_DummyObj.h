#pragma once
// An obstacle of the outside grounds (type 57): a tree, rock or pond on its layout cell, cleared
// with tools through the clearing popup or with ribbons through the shortage popup, then played
// away by its clearing animation.
#include <cstdint>

#include "outside/CSNGCatOutObj.h"
#include "outside/DummyObj_Info.h"

class CSNGCatOut_DummyObj : public CSNGCatOutObj {
public:
    // Obstacle kinds.
    enum Kind : uint8_t { kTree = 0, kRock = 1, kPond = 2 };
    // Obstacles use these ids plus their layout position.
    static constexpr int kFirstId = 1000000;
    // The tool item: type 9, subtype 31, frame = tool subtype.
    static constexpr int kToolType = 9;
    static constexpr int kToolSubtype = 31;

    CSNGCatOut_DummyObj();
    ~CSNGCatOut_DummyObj() override;

    // Sets the kind from the subtype; a tree gets its shadow.
    void Create() override;
    int IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point) override;
    // Never scheduled.
    virtual void Update(float) {}
    virtual uint8_t getDummyType() const { return m_kind; }
    virtual void setDummyType(uint8_t kind) { m_kind = kind; }
    virtual bool getIsDeleteAction() const { return m_deleting; }
    virtual void setIsDeleteAction(bool on) { m_deleting = on; }
    virtual DummyObj_Info* getDummy_Info() const { return m_entry; }
    virtual void setDummy_Info(DummyObj_Info* entry) { m_entry = entry; }
    virtual ObjData* getNeedRemoveObj() const { return m_tool; }
    virtual void setNeedRemoveObj(ObjData* tool) { m_tool = tool; }
    virtual bool getServerConnetCheck() const { return m_serverConnect; }
    virtual void setServerConnetCheck(bool on) { m_serverConnect = on; }

    // The obstacle kind of a subtype: 3 to 6 tree, 9 to 12 rock, any other pond.
    static Kind kindOf(int subtype);

    // The clearing animation by kind; DeleteThis ends it.
    void PlayDeleteAction();
    void DeleteThis(engine::Node* node, void* data);
    // Answers of outcafe_objs/update_clearing_obj and its ribbon form.
    void Recive_update_clearing_obj(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Recive_update_clearing_obj_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Parses a clearing answer (nothing is taken from it); false when it is not XML.
    bool ReadServerScript_update_clearing_obj(const char* answer);

    std::string_view kindName() const override { return "CSNGCatOut_DummyObj"; }

private:
    // The stored tools of the needed kind are below the entry's need (false without a tool row).
    bool toolsShort() const;
    // The objects faded around this obstacle come back.
    void restoreNeighbours();
    // The cleared count and the village quests of one clearing.
    void countCleared();
    void logClearing(const char* command) const;
    // An effect sprite of the animation as a child; null when its script does not load.
    CZQBaseSprite* addEffect(const char* script, engine::Point at, engine::Point anchor, bool visible);
    // The obstacle leaves the map after `delay` seconds (with the fade-out first).
    void runEnd(float delay, bool fade);

    uint8_t m_kind = kRock;
    bool m_deleting = false;
    DummyObj_Info* m_entry = nullptr; // the manager's, not owned
    ObjData* m_tool = nullptr;        // a table row, not owned
    bool m_serverConnect = false;
};
