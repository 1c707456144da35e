#pragma once
// The scenario tutorial's staged pet scenes, played with copies of the actors: the errand (a pet
// leaves, charms a customer and comes back), the hunger motion, and the next pet walking in.
// Each runs on timers and closes itself; while one shows, the current scenario quest's tutorial
// NPC and pet are hidden and afterwards get back the visibility they had. Takes no input.
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
class CZQGuest;
class CZQPet;

class VAZPetErrandEffectWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/tutorial_errand.UI".
    enum Ctrl {
        kCustomerStage = 2,  // image: holds the customer copy
        kBoard = 3,          // image: the errand's backdrop; hidden in the hunger and next-pet scenes
        kGuestBalloon = 4,   // image: the customer's balloon, charmed
        kGuestText = 5,      // label: the customer's line
        kPetStage = 6,       // image: holds the pet copy and the sweat; moved during the scenes
        kPetBalloon = 7,     // image: the pet's balloon
        kPetText = 8,        // label: the pet's line
    };
    enum Text {
        kTextOffOnErrand = 2056,  // the pet's line as it leaves
        kTextCharmed = 2057,      // the customer's line
        kTextNextPet = 3737,      // the new pet's line
    };
    // The scene shown (getEAction): 3 is set by no scene here, the pet's feeding reads it.
    enum EAction { kNone = 0, kErrand = 1, kHunger = 2, kEat = 3, kNextPet = 4 };
    enum Tag {
        kTagPetCopy = 10101,
        kTagSweat = 10102,
        kTagCustomer = 10103,
        kTagNextPet = 10106,
    };
    static constexpr const char* kLayout = "Data/UI/tutorial_errand.UI";
    static constexpr int kIndex = 308;

    VAZPetErrandEffectWnd();
    ~VAZPetErrandEffectWnd() override;
    static VAZPetErrandEffectWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPetErrandEffectWnd"; }

    void fnErrandEffectShow(bool show, CZQPet* pet);
    void fnHungryEffectShow(bool show, CZQPet* pet);
    void fnDummyPetHungryEffectStart();
    void fnNextPetShow(bool show, int kind, bool unused);

    int getEAction() const { return m_action; }
    void setEAction(int action) { m_action = action; }
    CZQPet* getPetCopy() const { return m_petCopy.get(); }
    CZQGuest* getCustomer() const { return m_customer.get(); }
    CZQBaseSprite* getSweat() const { return m_sweat.get(); }
    CZQPet* getRealPet() const { return m_realPet.get(); }
    // The default colours of a new pet copy by its sub-species (0 where none).
    struct Colours {
        int c1 = 0, c2 = 0, c3 = 0;
    };
    static Colours defaultColours(int subSpecies);

private:
    // --- copies ---
    bool fnDummyPetCreate(CZQPet* pet);
    void fnDummyNPCCreate();
    bool fnPetCreatePetKind(int kind);
    void removeActors();
    // --- the tutorial's own actors ---
    void hideTutorialActors();
    void restoreTutorialActors();
    // --- errand steps ---
    void fnDummyPetAction();
    void fnDummyPetGoErrand();
    void fnDummyPetChaming();
    void fnDummyPetDelayTurnAction();
    void fnDummyPetTurnAction();
    void fnDummyPetEndAction();
    // --- next-pet steps ---
    void fnNextPetShowAction();
    void fnNextPetShowCuteAction();
    void fnNextPetShowGetOut();

    void after(float delay, void (VAZPetErrandEffectWnd::*step)());
    void balloonIn(int index, float wait);

    engine::RefPtr<CZQPet> m_realPet;
    engine::RefPtr<CZQPet> m_petCopy;
    engine::RefPtr<CZQGuest> m_customer;
    engine::RefPtr<CZQBaseSprite> m_sweat;
    int m_action = kNone;
    bool m_tutorialHidden = false;
    bool m_npcWasShown = false;
    bool m_petWasShown = false;
    engine::Point m_stageHome;
};
