/*
 * Reads a talk step and shows it in the tutorial talk window. The step keeps text numbers, not
 * texts, and looks them up at each showing. The window gets the quest record together with its
 * NextScenario callback, so moving on is the record's work and this step holds no progress.
 */
#include "quests/CSNGSubScenario_Talk.h"

#include <cstdlib>

#include "data/CZQLocalizaion.h"
#include "data/XmlAttr.h"
#include "quests/CSNGNew_QuestMgr.h"
#include "quests/CurrentQuestInfo.h"
#include "quests/QuestsApi.h"

namespace {

std::string localText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

std::string attrText(rapidxml::xml_node<char>* node, const char* name)
{
    const char* v = first_attributeChar(node, name);
    return v ? v : "";
}

} // namespace

bool CSNGSubScenario_Talk::setSubScenario(rapidxml::xml_node<char>* node)
{
    if (!node)
        return false;
    m_textBox = attributeAs<int>(node, "TextBox");
    m_titleIndex = attributeAs<int>(node, "TitleNameIndex");
    m_textIndex = attributeAs<int>(node, "TextIndex");
    // "skin,motion"
    const std::string pet = attrText(node, "Pet");
    // "12,3" gives skin 12 and motion 3; "12" alone sets the skin and leaves the motion as it was.
    // An empty attribute leaves both untouched.
    if (!pet.empty()) {
        char* end = nullptr;
        m_petSkin = static_cast<int>(std::strtol(pet.c_str(), &end, 10));
        if (end && *end == ',')
            m_petMotion = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    }
    m_npcImage = attrText(node, "NPCImgName");
    m_imageName = attrText(node, "ImageName");
    return true;
}

void CSNGSubScenario_Talk::Direct_Scenario()
{
    CurrentQuestInfo* record = CSNGNew_QuestMgr::getInstance()->getCurrentQuestInfo(m_questType);
    if (!record)
        return;
    // The NPC or pet left standing by a pointer step is hidden before the talk window opens.
    record->hideStandIns();
    // The text is looked up again: the language may have changed since the table was read.
    questsApi().CZQWndControler.setShow_NewQuestTalkWnd(
        m_npcImage, m_textBox, m_titleIndex > 0 ? localText(m_titleIndex) : std::string(), localText(m_textIndex),
        m_imageName, record, engine::callfunc_selector(&CurrentQuestInfo::NextScenario), m_petSkin, m_petMotion);
}
