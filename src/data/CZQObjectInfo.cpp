/*
 * Builds a two-level lookup from XML: an index file gives a category for each object type, and the
 * category's own file gives its entries by subtype. Both levels are read in one pass, the second
 * file as soon as its category is stored. Queries find the category first and then the subtype,
 * and an unknown key comes back as null or an empty name.
 */
#include "data/CZQObjectInfo.h"

#include <string_view>

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kRootElement = "Object";
constexpr const char* kInfoElement = "Object_Info";

int intAttr(rapidxml::xml_node<char>* node, const char* name)
{
    return toIntField(first_attributeVal(node, name));
}

// "a.spr^b.spr" into its non-empty names.
std::vector<std::string> splitParts(std::string_view text)
{
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto cut = text.find('^');
        // A separator at the front means an empty name, so "a^^b" gives just a and b.
        if (cut != 0)
            parts.emplace_back(text.substr(0, cut));
        // npos + 1 wraps to 0, so without this break the last name would be added over and over.
        if (cut == std::string_view::npos)
            break;
        text.remove_prefix(cut + 1);
    }
    return parts;
}

} // namespace

CZQObjectInfo* CZQObjectInfo::_sm_SharedGameObjInfo = nullptr;

CZQObjectInfo::CZQObjectInfo()
{
    createDictionary();
    if (!_sm_SharedGameObjInfo)
        _sm_SharedGameObjInfo = this;
}

CZQObjectInfo::~CZQObjectInfo()
{
    if (_sm_SharedGameObjInfo == this)
        _sm_SharedGameObjInfo = nullptr;
}

bool CZQObjectInfo::ReadScriptInfo(const char* path)
{
    std::unique_ptr<XmlTable> xml = XmlTable::read(path);
    if (!xml)
        return false;
    // Comes after the read so that a missing or unreadable file leaves the present categories in
    // place.
    Dictionary& categories = createDictionary();
    rapidxml::xml_node<char>* root = xml->root(kRootElement);
    for (auto* node = root ? root->first_node(kInfoElement) : nullptr; node; node = node->next_sibling(kInfoElement)) {
        int index = intAttr(node, "Index");
        int type = intAttr(node, "Type");
        const char* file = first_attributeChar(node, "ObJectFile");
        if (!file || !*file)
            continue;
        if (!isSafeDataPath(file)) {
            engine::logf("%s: category file %s is outside the data folder; skipped", path, file);
            continue;
        }
        engine::RefPtr<ObjCategory> category(new ObjCategory());
        category->release();
        category->setIndex(index);
        category->setType(type);
        category->setFileName(file);
        categories.set(type, category.get());
        // The result is not used: a category whose file cannot be read stays, found by getCategory
        // but without entries.
        ReadScriptInfo(category.get());
    }
    return true;
}

bool CZQObjectInfo::ReadScriptInfo(ObjCategory* category)
{
    if (!category)
        return false;
    std::unique_ptr<XmlTable> xml = XmlTable::read(category->getFileName().c_str());
    if (!xml)
        return false;
    rapidxml::xml_node<char>* root = xml->root(kRootElement);
    for (auto* node = root ? root->first_node(kInfoElement) : nullptr; node; node = node->next_sibling(kInfoElement)) {
        int subtype = intAttr(node, "Index");
        const char* file = first_attributeChar(node, "ObJectFile");
        // Only a missing attribute drops the entry; one with an empty file name is kept with its
        // size and name.
        if (!file)
            continue;
        engine::RefPtr<ObjCategory> entry(new ObjCategory());
        entry->release();
        entry->setIndex(subtype);
        // Takes the category's Index, though the category itself is stored under its Type; the two
        // can differ.
        entry->setType(category->getIndex());
        entry->setFileName(file);
        entry->setTileSize(engine::Size(static_cast<float>(intAttr(node, "sx")), static_cast<float>(intAttr(node, "sy"))));
        if (const char* name = first_attributeChar(node, "Name"))
            entry->setName(name);
        if (const char* parts = first_attributeChar(node, "Parts"))
            entry->setSpriteParts(splitParts(parts));
        category->getEntries().set(subtype, entry.get());
    }
    return true;
}

ObjCategory* CZQObjectInfo::getCategory(int type) const
{
    return findRecord<ObjCategory>(type);
}

ObjCategory* CZQObjectInfo::getObjInfo(int type, int subtype) const
{
    ObjCategory* category = getCategory(type);
    return category ? category->getEntries().get(subtype) : nullptr;
}

// An empty result can also mean a known entry whose file name is empty; getObjInfo tells the two
// apart.
std::string CZQObjectInfo::getFilename(int type, int subtype) const
{
    ObjCategory* entry = getObjInfo(type, subtype);
    return entry ? entry->getFileName() : std::string();
}
