#pragma once
// The obstacle clearing popup: it sits over a touched obstacle and shows the tool it needs, how many
// the player owns and how many clearing takes. Dragging the tool picture down onto the obstacle
// checks the daily allowance, the avatar's energy and the tools, and asks the server to clear it.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatOut_DummyObj;
class CZQLabelTTFWnd;

class CSNGDummyObjectWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/hurdle.UI".
    enum Ctrl {
        kBack = -2,      // the back key's control id: closes
        kAxe = 2,        // image: the axe, dragged onto the obstacle
        kCountBG = 3,    // image: the box of the owned count
        kCount = 4,      // label: the tools owned (3 for the tutorial obstacle)
        kName = 5,       // label: the tool's name
        kPickaxe = 8,    // image: the pickaxe
        kSpade = 9,      // image: the spade
        kNeed = 10,      // label: "/ n", the tools one clearing takes
        kYoungHint = 11, // image: shown to players of level 21 or below
    };
    enum Text {
        kTextAllowanceTitle = 601,
        kTextAllowanceBody = 602, // "%d %d %d": the next level, cleared today, the allowance
    };
    static constexpr const char* kLayout = "Data/UI/hurdle.UI";
    static constexpr int kIndex = 214;
    // The obstacle of the tutorial, cleared without any check.
    static constexpr int kTutorialObstacle = 200;

    CSNGDummyObjectWnd();
    ~CSNGDummyObjectWnd() override;

    // The popup of the running controller, or null.
    static CSNGDummyObjectWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens over an obstacle, or closes.
    void setShow(bool show, CSNGCatOut_DummyObj* obstacle);
    // The tools, the energy and the request; true when the request went out. The flag is unused.
    bool SendServer_update_clearing_obj(bool flag);

    CZQBaseSpriteWnd* getItemImgAx() const { return m_axe; }
    CZQBaseSpriteWnd* getItemImgPicKax() const { return m_pickaxe; }
    CZQBaseSpriteWnd* getItemImgSpade() const { return m_spade; }
    CZQBaseSpriteWnd* getCountBG() const { return m_countBG; }
    CZQLabelTTFWnd* getCountLB() const { return m_countLB; }
    CZQLabelTTFWnd* getItemName() const { return m_itemName; }
    CSNGCatOut_DummyObj* getObstacle() const { return m_obstacle.get(); }
    bool getDragging() const { return m_dragging; }
    bool getSending() const { return m_sending; }
    // The layout position of a tool picture (what it returns to).
    engine::Point toolHome(int index) const;

    std::string_view kindName() const override { return "CSNGDummyObjectWnd"; }

private:
    CZQBaseSpriteWnd* tool(int index) const;
    void dragTo(CZQBaseSpriteWnd* picture, int index, engine::Point world);
    void useTool();
    void restoreTools();
    void fadeAround(bool on);
    void place();

    CZQBaseSpriteWnd* m_axe = nullptr;
    CZQBaseSpriteWnd* m_pickaxe = nullptr;
    CZQBaseSpriteWnd* m_spade = nullptr;
    CZQBaseSpriteWnd* m_countBG = nullptr;
    CZQLabelTTFWnd* m_countLB = nullptr;
    CZQLabelTTFWnd* m_itemName = nullptr;
    engine::RefPtr<CSNGCatOut_DummyObj> m_obstacle;
    CZQBaseSpriteWnd* m_youngHint = nullptr;
    bool m_dragging = false;
    bool m_sending = false;
    engine::Point m_home[3];
};
