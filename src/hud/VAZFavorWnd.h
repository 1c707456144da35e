#pragma once
// The favour entry of a friend's cafe: a touch on the friend's machine, NPC stand, outside object
// or pet that can take a favour now hands it to the favour manager; the window closes again at
// once and never stays on screen.
#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CSNGCatOutObj;
class CZQPet;

// What the touched target is.
enum eFAVOR_KIND : int {
    FAVOR_NONE = -1,
    FAVOR_MACHINE = 0,
    FAVOR_OUTSIDE = 1,
    FAVOR_NPC = 2,
    FAVOR_PET = 3,
};

class VAZFavorWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/favor.UI";
    static constexpr int kIndex = 231;
    // A friend who has had this many favours or more takes no more.
    static constexpr int kMaxFavourCount = 4;
    // NPC stands show VIPs 1 to 8.
    static constexpr int kFirstVip = 1;
    static constexpr int kLastVip = 8;
    // The built-in friend's cafe takes favours on targets a favour has not reached yet.
    static constexpr int kBuiltInFriendCafe = 1;

    VAZFavorWnd();
    ~VAZFavorWnd() override;

    // The window of the running controller, or null.
    static VAZFavorWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnShow_Favor_IncafeObj(bool show, CSNGCatInnerObj* object);
    void fnShow_Favor_Npc(bool show, CSNGCatInnerObj* object);
    void fnShow_Favor_OutcafeObj(bool show, CSNGCatOutObj* object);
    void fnShow_Favor_Pet(bool show, CZQPet* pet);
    void fnCloseUI();
    // Hands the target to the favour manager; false, so that the caller closes.
    bool fnSetObjData();

    CSNGCatInnerObj* getInnerObj() const { return m_inner.get(); }
    CSNGCatOutObj* getOutObj() const { return m_outer.get(); }
    CZQPet* getpPet() const { return m_pet.get(); }
    eFAVOR_KIND geteFavorType() const { return m_kind; }

    std::string_view kindName() const override { return "VAZFavorWnd"; }

private:
    // The common gate: a target, a friend's cafe, a friend with favours left.
    static bool friendTakesFavours();
    // The favour state accepted for a target kind (1; on the built-in friend's cafe below 2).
    static bool accepted(int state, bool petKind);
    void accept(eFAVOR_KIND kind);
    void releasePet();

    engine::RefPtr<CSNGCatInnerObj> m_inner;
    engine::RefPtr<CSNGCatOutObj> m_outer;
    engine::RefPtr<CZQPet> m_pet;
    eFAVOR_KIND m_kind = FAVOR_NONE;
};
