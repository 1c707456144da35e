#pragma once
// The running quest of one quest type: which quest and step run, the guidance arrow and drag
// hint, and the tutorial stand-ins (NPC, pet). The manager keeps one per type that still has a
// quest; the talk window calls NextScenario on it.
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "guests/CZQGuest.h"
#include "pets/CZQPet.h"
#include "quests/CSNGQuestData.h"

class CZQBaseSprite;
class CZQGuest;
class CZQPet;

class CurrentQuestInfo : public engine::Node {
public:
    // The delayed start of the next quest.
    static constexpr int kDelayTag = 7894;

    static CurrentQuestInfo* create(int type);
    ~CurrentQuestInfo() override;

    int getQuestType() const { return m_type; }
    int getNextIndex() const { return m_nextIndex; }
    CSNGQuestData* getCurrentQuest() const { return m_quest.get(); }
    CSNGSubScenario_Base* getCurrentStep() const { return m_step.get(); }
    CZQBaseSprite* getIndicator() const { return m_indicator.get(); }
    CZQBaseSprite* getDragHint() const { return m_dragHint.get(); }
    // The marker is one of this record's sprites.
    bool owns(const engine::Node* marker) const;

    void setQuest(int index);
    void checkQuestSkip();
    void checkSkip();
    void setTutorial();
    // The talk window's callback: a talk step was read.
    void NextScenario();
    // A pointer step's marked thing was touched.
    void NextScenario(CZQBaseSprite* marker);
    void rollbackScenario();
    void checkCompletQuest(int demand);
    void setNextQuest();
    void collback_Delay_Quest();
    bool CurrentQuestCompletCheck() const;
    void initIndecator();
    // The arrow (or, for some tutorial drags, the drag hint) for the current step.
    CZQBaseSprite* Create_Indicator();

    // The tutorial NPC dressed as a look (101-104 built in, else a guest-list entry's); 0 gives
    // the NPC as it is, null when none was made.
    CZQGuest* getSDNpc(int npc);
    // The tutorial pet of a skin kind; 0 gives the pet as it is.
    CZQPet* fnCreatePet(int skin);
    CZQGuest* getSDNpcNode() const { return m_sdNpc.get(); }
    CZQPet* getSDPetNode() const { return m_sdPet.get(); }

    // Hides the tutorial NPC and pet (a talk step speaks alone).
    void hideStandIns();
    // Shows the step's NPC and pet by the arrow, or hides them.
    void standIn(int npc, int pet, engine::Point at, int text, bool shown);

private:
    bool levelReached() const;
    bool reached(const CSNGQuestData* quest) const;
    int stepPosition() const;
    void runStep();
    CZQBaseSprite* makeDragHint(const char* file);

    int m_type = 0;
    int m_nextIndex = 0;
    engine::RefPtr<CSNGQuestData> m_quest;
    engine::RefPtr<CSNGSubScenario_Base> m_step;
    engine::RefPtr<CZQBaseSprite> m_indicator;
    engine::RefPtr<CZQBaseSprite> m_dragHint;
    engine::RefPtr<CZQGuest> m_sdNpc;
    engine::RefPtr<CZQPet> m_sdPet;
    int m_sdPetSkin = 0;
};
