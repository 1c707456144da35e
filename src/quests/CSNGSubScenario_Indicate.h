#pragma once
// A pointer step: the guidance arrow goes on a window control, a pet, a map object, a guest or an
// outside object; the map may zoom and move to it, and the tutorial NPC or pet stands by with the
// step's text. Touching the marked thing (RepetCount + 1 times) passes the step.
#include <string>
#include <vector>

#include "quests/CSNGSubScenario_Base.h"

namespace engine {
class Node;
}

class CSNGSubScenario_Indicate : public CSNGSubScenario_Base {
public:
    // Target kinds.
    enum Target {
        kTargetControl = 1,  // a window control: UIName and the control index path
        kTargetPet = 2,
        kTargetMapObject = 3,
        kTargetGuest = 4,
        kTargetOutside = 5,
    };

    bool setSubScenario(rapidxml::xml_node<char>* node) override;
    void Direct_Scenario() override;
    bool checkSkip() override;
    bool checkComplet() override;
    bool isComplet() const override { return m_repetitions >= m_repetCount; }
    void initSN() override;

    void setTargetIndexSubArray(const char* text);

    int getNPCIndex() const { return m_npcIndex; }
    int getPETIndex() const { return m_petIndex; }
    int getTextIndex() const { return m_textIndex; }
    float getSDPosX() const { return m_sdX; }
    float getSDPosY() const { return m_sdY; }
    int getTarget() const { return m_target; }
    const std::string& getUIName() const { return m_uiName; }
    int getTgType() const { return m_tgType; }
    const std::vector<int>& getTgSubType() const { return m_subTypes; }
    int getRepetCount() const { return m_repetCount; }
    int getRepetitions() const { return m_repetitions; }
    int getIsFocus() const { return m_isFocus; }
    float getFScale() const { return m_fScale; }
    float getFX() const { return m_fx; }
    float getFY() const { return m_fy; }
    int getSDCenter() const { return m_sdCenter; }

private:
    int firstSubType() const { return m_subTypes.empty() ? 0 : m_subTypes[0]; }
    int secondSubType() const { return m_subTypes.size() < 2 ? 0 : m_subTypes[1]; }
    // Zooms and moves the map for the placed arrow; false when the step ends there.
    bool focus(engine::Node* arrow);
    float focusLift() const;
    void standBy(engine::Node* arrow);

    int m_npcIndex = 0;
    int m_petIndex = 0;
    int m_textIndex = 0;
    float m_sdX = 0;
    float m_sdY = 0;
    int m_target = 0;
    std::string m_uiName;
    int m_tgType = 0;
    std::vector<int> m_subTypes;
    int m_repetCount = 0;
    int m_repetitions = 0;
    int m_isFocus = 0;
    float m_fScale = 0;
    float m_fx = 0;
    float m_fy = 0;
    int m_sdCenter = 0;
};
