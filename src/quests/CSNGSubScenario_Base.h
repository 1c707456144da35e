#pragma once
// One step of a scenario quest: a talk step (the talk window speaks) or a pointer step (the
// guidance arrow marks what the player must touch). The quest manager makes a step current, runs
// it, asks whether it is done and whether it may be skipped.
#include <rapidxml/rapidxml.hpp>

#include "engine/core/Ref.h"

class CSNGSubScenario_Base : public engine::Ref {
public:
    enum Kind { kTalk = 1, kPointer = 2 };

    // Reads the step's own attributes; false drops the step.
    virtual bool setSubScenario(rapidxml::xml_node<char>* node) = 0;
    virtual void Direct_Scenario() = 0;
    virtual bool checkSkip() = 0;
    virtual bool checkComplet() = 0;
    // Whether checkComplet would pass now, without counting a repetition.
    virtual bool isComplet() const = 0;
    virtual void initSN() = 0;

    bool getDone() const { return m_done; }
    void setDone(bool done) { m_done = done; }
    int getKind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    int getNumber() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    int getRBindex() const { return m_rbIndex; }
    void setRBindex(int index) { m_rbIndex = index; }
    int getQuestType() const { return m_questType; }
    void setQuestType(int type) { m_questType = type; }

protected:
    bool m_done = false;
    int m_kind = 0;
    int m_number = 0;   // from 1, counting every Scenario element of the quest
    int m_rbIndex = 0;  // pointer steps; 0 for talk steps
    int m_questType = 0;
};
