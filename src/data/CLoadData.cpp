/*
 * Reads the motion, part and draw-order tables once, when the shared instance is first asked for,
 * and answers from them which script, image and frame-list files make up a sprite part. Motions
 * and parts are addressed by their position in the name lists, while looks are filed under the
 * part's Index attribute. The order table comes last because it only overwrites default rows sized
 * by the other two. Lookups with a number outside the tables give null, an empty string or false.
 */
#include "data/CLoadData.h"

#include <cstring>
#include <iterator>

#include "data/CZQBaseSprite.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

using Node = rapidxml::xml_node<char>;

// A missing attribute becomes an empty text, since a std::string must not be assigned a null
// pointer.
const char* textOr(Node* node, const char* name)
{
    const char* value = first_attributeChar(node, name);
    return value ? value : "";
}

int intOf(Node* node, const char* name)
{
    return attributeAs<int>(node, name);
}

} // namespace

// The tables are read inside this first call and the instance is not deleted here, so pointers
// into it outlive their callers. A table that failed to load is not tried again by later calls.
CLoadData* CLoadData::getInstance()
{
    static CLoadData* shared = new CLoadData();
    return shared;
}

// Looks count from 1: look 1 is the part's first entry in file order, look 3 lies two steps after
// it. The bounds test must come first, as advancing too far would run into the next part's looks.
const _PETSPRINFO* CLoadData::lookFiles(uint16_t part, uint16_t look) const
{
    if (look < 1 || look > lookCount(part))
        return nullptr;
    auto it = m_mmLookSpr.lower_bound(part);
    std::advance(it, look - 1);
    return &it->second;
}

std::string CLoadData::partScriptName(const std::string& stem, uint16_t motion, uint16_t part) const
{
    if (motion >= m_vtMotionName.size() || part >= m_vtPartName.size())
        return {};
    const std::string& motionName = m_vtMotionName[motion];
    const std::string& partName = m_vtPartName[part];
    std::string name;
    // The 6 covers the two underscores and ".spr": stem "a", motion "run" and part "head" give
    // "a_run_head.spr".
    name.reserve(stem.size() + motionName.size() + partName.size() + 6);
    name.append(stem).append(1, '_').append(motionName).append(1, '_').append(partName).append(".spr");
    return name;
}

bool CLoadData::loadPartSprite(CZQBaseSprite* sprite, const char* pack, const char* frameListFolder,
                               const std::string& pList, const std::string& png, const std::string& name, uint16_t motion,
                               uint16_t part) const
{
    if (!sprite || motion >= m_vtMotionName.size() || part >= m_vtPartName.size())
        return false;
    // The script must already be known to the read manager under this pack and name; otherwise the
    // sprite is left untouched and nothing is logged.
    const CZQSpriteReadInfo* cached = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(pack, name);
    if (!cached)
        return false;
    // The "%04d" stays in the name as a pattern for the frame number; it is not filled in here.
    const std::string realName = png + "_" + m_vtMotionName[motion] + "_" + m_vtPartName[part] + "%04d.png";
    const std::string fileName = std::string(frameListFolder) + pList + ".bplist";
    if (!sprite->AddSpriteScriptReadInfo(name.c_str(), cached, fileName.c_str(), realName.c_str())) {
        engine::logf("%s,%s", realName.c_str(), fileName.c_str());
        return false;
    }
    return true;
}

CLoadData::CLoadData()
{
    init();
}

// Each step needs the one before: default orders take their row length from the parts and their
// row count from the motions. Without either table no draw orders exist at all.
void CLoadData::init()
{
    m_vtSprInfo.clear();
    if (!readMotions())
        return;
    if (!readParts())
        return;
    makeDefaultOrders();
    readOrders();
    // Resolved and not read: nothing uses its content.
    (void)engine::FileUtils::instance().fullPathForFilename("Data/preload.lod");
}

bool CLoadData::readMotions()
{
    auto table = XmlTable::read("Data/motions.mod");
    if (!table)
        return false;
    Node* root = table->root("Motions");
    for (Node* motion = root ? root->first_node() : nullptr; motion; motion = motion->next_sibling()) {
        (void)first_attributeVal(motion, "Index");
        const char* name = first_attributeChar(motion, "Name");
        // A nameless motion takes no slot, so those after it move down by one. Name and frame
        // count are pushed together to keep both lists aligned.
        if (!name)
            continue;
        m_vtMotionName.emplace_back(name);
        m_vtMotionFrame.push_back(intOf(motion, "Frames"));
    }
    return true;
}

bool CLoadData::readParts()
{
    auto table = XmlTable::read("Data/parts.pat");
    if (!table)
        return false;
    Node* root = table->root("Parts");
    for (Node* part = root ? root->first_node() : nullptr; part; part = part->next_sibling()) {
        auto index = static_cast<uint16_t>(intOf(part, "Index"));
        const char* name = first_attributeChar(part, "Name");
        // Skipping a nameless part skips its looks as well.
        if (!name)
            continue;
        m_vtPartName.emplace_back(name);
        for (Node* look = part->first_node("Look"); look; look = look->next_sibling()) {
            (void)first_attributeVal(look, "Index");
            // The name is optional but the files are stored regardless, so look numbers follow the
            // file entries, not the names.
            if (const char* lookName = first_attributeChar(look, "Name"))
                m_mmLookName.emplace(index, lookName);
            _PETSPRINFO files;
            files.spr = textOr(look, "Spr");
            files.png = textOr(look, "Png");
            files.plist = textOr(look, "pList");
            m_mmLookSpr.emplace(index, std::move(files));
        }
    }
    return true;
}

// Gives every frame of every motion the parts in ascending order: 3 parts and 2 frames make
// {0,1,2} twice. A negative frame count is taken as 0 and leaves the motion without rows.
void CLoadData::makeDefaultOrders()
{
    std::vector<uint16_t> row(m_vtPartName.size());
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<uint16_t>(i);
    for (std::size_t m = 0; m < m_vtMotionFrame.size(); ++m) {
        int frames = m_vtMotionFrame[m] > 0 ? m_vtMotionFrame[m] : 0;
        m_mapDrawOrder[static_cast<uint16_t>(m)] = std::vector<std::vector<uint16_t>>(static_cast<std::size_t>(frames), row);
    }
}

void CLoadData::readOrders()
{
    auto table = XmlTable::read("Data/order.ord");
    if (!table)
        return;
    Node* root = table->root("DrawOrder");
    for (Node* motion = root ? root->first_node() : nullptr; motion; motion = motion->next_sibling()) {
        int motionIndex = intOf(motion, "Index");
        auto found = m_mapDrawOrder.find(static_cast<uint16_t>(motionIndex));
        // The range test matters although the lookup came first: 65536 narrows to 0 and would
        // otherwise find motion 0.
        if (motionIndex < 0 || motionIndex > 0xFFFF || found == m_mapDrawOrder.end())
            continue;
        auto& rows = found->second;
        for (Node* frame = motion->first_node("Frame"); frame; frame = frame->next_sibling()) {
            int frameIndex = intOf(frame, "Index");
            // Entries outside the motion's frames or the parts are ignored rather than written
            // past the table.
            bool frameFits = frameIndex >= 0 && static_cast<std::size_t>(frameIndex) < rows.size();
            // The slot number is the entry's place within the frame, and it advances past ignored
            // entries too. Slots without an entry keep their default part.
            std::size_t position = 0;
            for (Node* order = frame->first_node("Order"); order; order = order->next_sibling(), ++position) {
                int part = intOf(order, "PartIndex");
                if (frameFits && position < rows[static_cast<std::size_t>(frameIndex)].size())
                    rows[static_cast<std::size_t>(frameIndex)][position] = static_cast<uint16_t>(part);
            }
        }
    }
}
