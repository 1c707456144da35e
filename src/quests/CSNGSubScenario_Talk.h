#pragma once
// A talk step: the tutorial talk window shows an NPC (and perhaps a dummy pet and an
// illustration) saying one text; its "next" button passes the step.
#include <string>

#include "quests/CSNGSubScenario_Base.h"

class CSNGSubScenario_Talk : public CSNGSubScenario_Base {
public:
    bool setSubScenario(rapidxml::xml_node<char>* node) override;
    void Direct_Scenario() override;
    bool checkSkip() override { return false; }
    bool checkComplet() override { return true; }
    bool isComplet() const override { return true; }
    void initSN() override {}

    const std::string& getNPCImgName() const { return m_npcImage; }
    int getTextBox() const { return m_textBox; }
    int getTextIndex() const { return m_textIndex; }
    int getTitleNameIndex() const { return m_titleIndex; }
    const std::string& getImageName() const { return m_imageName; }
    int getPetSkin() const { return m_petSkin; }
    int getPetMotion() const { return m_petMotion; }

private:
    std::string m_npcImage;
    int m_textBox = 0;
    int m_textIndex = 0;
    int m_titleIndex = 0;
    std::string m_imageName;
    int m_petSkin = 0;
    int m_petMotion = 0;
};
