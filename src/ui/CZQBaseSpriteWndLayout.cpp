/*
 * Turns a layout script into a tree of windows. ReadScriptInfo loads the text and ReadScriptText
 * parses it, refusing damaged input before anything is built; the window being read then takes the
 * role of the script's BASEWND element. From there addElement and buildChildren call each other
 * down the tree: attributes become a record, the factory root's getReadChildWnd picks the class,
 * and the new window takes the record over. Panels and scroll items become the factory root for
 * what lies below them. The path kept in m_readingPath is set only while a tree is being built.
 */
#include "ui/CZQBaseSpriteWnd.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "data/CZQLocalizaion.h"
#include "data/DataFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/XmlDepth.h"
#include "engine/platform/Log.h"
#include "ui/CActionInfos.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQLabelWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "ui/CZQScrollWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/WndScriptNumbers.h"

using wndnum::toBool;
using wndnum::toFloat;
using wndnum::toInt32;
using wndnum::toUnsigned;

namespace {

// Indexed by WND_KIND, so the order has to follow the enum's values.
constexpr const char* kElementNames[WND_KIND_COUNT] = {
    "BASEWND", "BUTTON", "IMAGE", "LABEL", "LABELTTF", "PROGRESS", "RADIO", "SCLORRLWND", "RADIOWND",
    "SCLORRLITEMWND", "SCLORRLWND_OPT",
};

// The order in which the children of one element are created, kind by kind.
constexpr int kBuildOrder[WND_KIND_COUNT] = {
    WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABEL, WND_KIND_LABELTTF, WND_KIND_PROGRESS,
    WND_KIND_RADIOWND, WND_KIND_RADIO, WND_KIND_SCROLL, WND_KIND_SCROLLITEM, WND_KIND_SCROLL_OPT,
};

// Gives the kind whose name matches in full, or -1. Comparing lengths first keeps memcmp within
// both strings and stops SCLORRLWND from matching the start of SCLORRLWND_OPT.
int kindOfElement(const char* name, std::size_t size)
{
    for (int k = 0; k < WND_KIND_COUNT; ++k)
        if (std::strlen(kElementNames[k]) == size && std::memcmp(kElementNames[k], name, size) == 0)
            return k;
    return -1;
}

// The attributes a layout element is read for. An element's attributes are walked once and
// matched here instead of being searched once per name (tens of names, mostly absent).
enum class WndAttr : uint8_t {
    // The values index the WndAttrs array, and kCount is its size. A new attribute needs an
    // enumerator, a table row at the place its length demands and a read in CreateWndInfo.
    kName, kFileName, kIsEnable, kRectX, kRectY, kRectW, kRectH, kFullSize, kPosX, kPosY, kFrame, kIndex,
    kShow, kAni, kScaleX, kScaleY, kFrameCnt, kAlign, kStartChar, kUseComma, kFixWidth, kMaxFontCount,
    kColorR, kColorG, kColorB, kUseStroke, kSrColorR, kSrColorG, kSrColorB, kSrWeight, kRadioFirst,
    kIsScroll, kScrollMode, kConnectionIndex, kCount
};

struct WndAttrName {
    std::string_view name;
    WndAttr attr;
};

// Grouped by name length: a name is compared only with the names of its length.
constexpr WndAttrName kWndAttrNames[] = {
    {"Ani", WndAttr::kAni},
    {"Name", WndAttr::kName},
    {"PosX", WndAttr::kPosX},
    {"PosY", WndAttr::kPosY},
    {"Show", WndAttr::kShow},
    {"Align", WndAttr::kAlign},
    {"Frame", WndAttr::kFrame},
    {"Index", WndAttr::kIndex},
    {"RectH", WndAttr::kRectH},
    {"RectW", WndAttr::kRectW},
    {"RectX", WndAttr::kRectX},
    {"RectY", WndAttr::kRectY},
    {"ColorB", WndAttr::kColorB},
    {"ColorG", WndAttr::kColorG},
    {"ColorR", WndAttr::kColorR},
    {"ScaleX", WndAttr::kScaleX},
    {"ScaleY", WndAttr::kScaleY},
    {"FileName", WndAttr::kFileName},
    {"FixWidth", WndAttr::kFixWidth},
    {"FrameCnt", WndAttr::kFrameCnt},
    {"FullSize", WndAttr::kFullSize},
    {"IsEnable", WndAttr::kIsEnable},
    {"IsScroll", WndAttr::kIsScroll},
    {"UseComma", WndAttr::kUseComma},
    {"StartChar", WndAttr::kStartChar},
    {"UseStroke", WndAttr::kUseStroke},
    {"sr_ColorB", WndAttr::kSrColorB},
    {"sr_ColorG", WndAttr::kSrColorG},
    {"sr_ColorR", WndAttr::kSrColorR},
    {"sr_Weight", WndAttr::kSrWeight},
    {"Radio_First", WndAttr::kRadioFirst},
    {"Scroll_Mode", WndAttr::kScrollMode},
    {"MaxFontCount", WndAttr::kMaxFontCount},
    {"ConnectionIndex", WndAttr::kConnectionIndex},
};
// Catches an enumerator added without a table row, or the reverse.
static_assert(std::size(kWndAttrNames) == static_cast<std::size_t>(WndAttr::kCount));
// The start positions by length describe one unbroken run per length, which holds only while the
// table is sorted that way.
static_assert(std::is_sorted(std::begin(kWndAttrNames), std::end(kWndAttrNames),
                             [](const WndAttrName& a, const WndAttrName& b) { return a.name.size() < b.name.size(); }));

constexpr std::size_t kLongestWndAttr = 15;

// Where the names of each length start in the table; entry n + 1 is where they end.
constexpr std::array<uint8_t, kLongestWndAttr + 2> kWndAttrByLength = [] {
    // Two entries more than the longest length, so that length + 1 is still a valid index for a
    // name of 15 letters.
    std::array<uint8_t, kLongestWndAttr + 2> first{};
    for (std::size_t length = 0; length < first.size(); ++length) {
        std::size_t at = 0;
        while (at < std::size(kWndAttrNames) && kWndAttrNames[at].name.size() < length)
            ++at;
        // Counts the names shorter than this length: length 4 starts at 1, after Ani, and length 5
        // at 5. No name has 7 letters, so lengths 7 and 8 both start at 17 and the run for 7 is
        // empty.
        first[length] = static_cast<uint8_t>(at);
    }
    return first;
}();
// Relies on the sort checked above: the last row holds the longest name. A longer attribute means
// raising kLongestWndAttr.
static_assert(kWndAttrNames[std::size(kWndAttrNames) - 1].name.size() == kLongestWndAttr);

const WndAttrName* findWndAttr(std::string_view name)
{
    // An empty name has no last letter to compare, and one longer than the table knows would index
    // past the start positions.
    if (name.empty() || name.size() > kLongestWndAttr)
        return nullptr;
    // Names of one length mostly differ in their last letter (RectX, RectY; ColorR, ColorG).
    for (std::size_t at = kWndAttrByLength[name.size()]; at < kWndAttrByLength[name.size() + 1]; ++at) {
        const std::string_view known = kWndAttrNames[at].name;
        if (known.back() == name.back() && known == name)
            return &kWndAttrNames[at];
    }
    return nullptr;
}

// The first attribute of each name, each taken off the element as the single reads take it.
using WndAttrs = std::array<rapidxml::xml_attribute<char>*, static_cast<std::size_t>(WndAttr::kCount)>;

// Collects the known attributes in one walk and unlinks them from the element; slots of absent
// ones stay null, as do all slots for a null element. Unknown names stay on the element. The
// unlinked attributes still live in the document's memory pool, so their values stay readable as
// long as the document does.
WndAttrs takeWndAttrs(rapidxml::xml_node<char>* e)
{
    WndAttrs found{};
    for (rapidxml::xml_attribute<char>* a = e ? e->first_attribute() : nullptr; a;) {
        // Fetched before the removal, because an unlinked attribute no longer leads to its
        // successor.
        rapidxml::xml_attribute<char>* next = a->next_attribute();
        const std::string_view name(a->name(), a->name_size());
        if (const WndAttrName* it = findWndAttr(name)) {
            rapidxml::xml_attribute<char>*& slot = found[static_cast<std::size_t>(it->attr)];
            // The first of several equal names wins, and later ones stay on the element.
            if (!slot) {
                slot = a;
                e->remove_attribute(a);
            }
        }
        a = next;
    }
    return found;
}

} // namespace

const char* WndKindElementName(int kind)
{
    return kind >= 0 && kind < WND_KIND_COUNT ? kElementNames[kind] : nullptr;
}

// --- reading a layout script ------------------------------------------------------------------

stWndInfo* CZQBaseSpriteWnd::CreateWndInfo(rapidxml::xml_node<char>* e)
{
    // The caller owns the record until it hands it to addElement or deletes it.
    auto* info = new stWndInfo();
    // This strips the element, so a second call on the same element would find just what the first
    // one left. Read a record once and pass it on.
    const WndAttrs found = takeWndAttrs(e);
    auto attr = [&found](WndAttr which) { return found[static_cast<std::size_t>(which)]; };
    auto text = [&attr](WndAttr which) {
        const rapidxml::xml_attribute<char>* a = attr(which);
        return std::string(a ? a->value() : "");
    };
    auto num = [&attr](WndAttr which) { return attributeNumber(attr(which)); };
    using A = WndAttr;
    info->Name = text(A::kName);
    info->FileName = text(A::kFileName);
    info->IsEnable = toBool(num(A::kIsEnable));
    info->RectX = toFloat(num(A::kRectX));
    info->RectY = toFloat(num(A::kRectY));
    info->RectW = toFloat(num(A::kRectW));
    info->RectH = toFloat(num(A::kRectH));
    info->FullSize = toBool(num(A::kFullSize));
    info->PosX = toFloat(num(A::kPosX));
    info->PosY = toFloat(num(A::kPosY));
    info->Frame = toUnsigned<uint16_t>(num(A::kFrame));
    info->Index = toInt32(num(A::kIndex));
    info->Show = toBool(num(A::kShow));
    info->Ani = toBool(num(A::kAni));
    info->ScaleX = toFloat(num(A::kScaleX));
    info->ScaleY = toFloat(num(A::kScaleY));
    info->FrameCnt = toUnsigned<uint16_t>(num(A::kFrameCnt));
    info->Align = toUnsigned<uint8_t>(num(A::kAlign));
    // The attribute is a character code, not the character itself: 48 gives the glyph '0'.
    info->StartChar = static_cast<char>(toUnsigned<uint8_t>(num(A::kStartChar)));
    info->UseComma = toBool(num(A::kUseComma));
    info->FixWidth = toUnsigned<uint8_t>(num(A::kFixWidth));
    info->MaxFontCount = toInt32(num(A::kMaxFontCount));
    info->ColorR = toUnsigned<uint8_t>(num(A::kColorR));
    info->ColorG = toUnsigned<uint8_t>(num(A::kColorG));
    info->ColorB = toUnsigned<uint8_t>(num(A::kColorB));
    info->UseStroke = toBool(num(A::kUseStroke));
    info->sr_ColorR = toUnsigned<uint8_t>(num(A::kSrColorR));
    info->sr_ColorG = toUnsigned<uint8_t>(num(A::kSrColorG));
    info->sr_ColorB = toUnsigned<uint8_t>(num(A::kSrColorB));
    info->sr_Weight = toUnsigned<uint8_t>(num(A::kSrWeight));
    info->Radio_First = toBool(num(A::kRadioFirst));
    info->IsScroll = toBool(num(A::kIsScroll));
    info->Scroll_Mode = toUnsigned<uint8_t>(num(A::kScrollMode));
    info->ConnectionIndex = toInt32(num(A::kConnectionIndex));
    // Chinese has no glyphs in the bundled font: fall back to the system font.
    if (CZQLocalizaion::getCurrentLanguageName() == "Language_zh") {
        // Clears the name only when the font name stands after other text, such as a folder; a
        // name that begins with it is kept. The test runs on records of every kind, not just
        // labels.
        const auto at = info->FileName.find("NotoSans-Bold");
        if (at != std::string::npos && at > 0) info->FileName.clear();
    }
    return info;
}

bool CZQBaseSpriteWnd::ReadScriptInfo(const char* path)
{
    if (!path) return false;
    std::optional<DataText> text = ReadDataFile(path, true);
    if (!text) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    // The parser works inside this buffer, which lives until the call returns. That is long
    // enough, since the records copy their strings out of it.
    return ReadScriptText(text->data(), path);
}

bool CZQBaseSpriteWnd::ReadScriptText(char* text, const char* path)
{
    if (!text) return false;
    if (!path) path = "";
    // Has to come before the parse: rapidxml descends by recursion, so very deep nesting would use
    // up the stack there.
    if (!engine::xmlDepthAllowed(text)) {
        engine::logf("UI script %s is nested too deeply", path);
        return false;
    }
    rapidxml::xml_document<char> doc;
    try {
        // Closing tags are checked: a mismatched one means a damaged script, not a different tree.
        doc.parse<rapidxml::parse_validate_closing_tags>(text);
    } catch (const rapidxml::parse_error& e) {
        engine::logf("UI script %s is not XML: %s", path, e.what());
        return false;
    }
    rapidxml::xml_node<char>* ui = doc.first_node("UI");
    if (ui) {
        // Counted in a pass of its own so that a refused script has not built anything yet.
        int windows = 0;
        for (auto* n = ui->first_node("BASEWND"); n; n = n->next_sibling("BASEWND")) ++windows;
        // One script describes one window; building a second one over it would leave the first
        // half-replaced.
        if (windows > 1) {
            engine::logf("UI script %s holds %d top-level windows", path, windows);
            return false;
        }
        // Only the pointer is kept, so it is cleared again once the loop is done. Nested roots
        // borrow it for their own log lines.
        m_readingPath = path;
        for (auto* n = ui->first_node(); n; n = n->next_sibling()) {
            if (n->type() != rapidxml::node_element) continue;
            if (kindOfElement(n->name(), n->name_size()) == WND_KIND_BASE) {
                // With this window as root and no parent, the element is built into the window
                // itself, and its own getReadChildWnd is asked for the children. Controls directly
                // under the UI element are not built; they end in the skip log below.
                addElement(this, nullptr, n, CreateWndInfo(n), 0);
            } else if (std::strcmp(n->name(), "ActionInfo") == 0) {
                const int index = toInt32(first_attributeVal(n, "ActionInfo_Index"));
                // An index without a record leaves the open action as it was.
                if (ActionInfoData* record = CActionInfos::getShareGameActionInfo()->ActionInfoAtIndex(index)) {
                    m_openAction = record;
                    m_openActionIndex = static_cast<int>(record->getIndex());
                }
            } else {
                engine::logf("UI script %s: element %s skipped", path, n->name());
            }
        }
        m_readingPath = nullptr;
    }
    // Runs after the whole tree stands. Nested panels and scroll items have had their own
    // CountChild call by then, in buildChildren.
    CountChild(this);
    m_preLoad = true;
    return true;
}

void CZQBaseSpriteWnd::AddUIScriptXMLDoc(CZQBaseSpriteWnd* root, CZQBaseSpriteWnd* parent,
                                         rapidxml::xml_node<char>* element, stWndInfo* info)
{
    // Nesting depth counts from this element. Children below it go through addElement directly, so
    // an override of this method is not called for them.
    addElement(root, parent, element, info, 0);
}

// Builds this window from the record, then its children. The record is used up on every path:
// deleted when there is no root, otherwise taken over by CreateWnd.
void CZQBaseSpriteWnd::addElement(CZQBaseSpriteWnd* root, CZQBaseSpriteWnd* parent,
                                  rapidxml::xml_node<char>* element, stWndInfo* info, int depth)
{
    if (!root) {
        delete info;
        return;
    }
    CreateWnd(parent, info);
    // A child of either scroll list kind is also registered as a page, once it has been created
    // and before its own children are.
    if (parent && (parent->getWindType() == WND_KIND_SCROLL || parent->getWindType() == WND_KIND_SCROLL_OPT))
        AddScrollPage(parent, this);
    if (element) buildChildren(root, element, depth);
}

// Builds the children of this window from the element, while root serves as their factory and may
// be a window further up.
void CZQBaseSpriteWnd::buildChildren(CZQBaseSpriteWnd* root, rapidxml::xml_node<char>* element, int depth)
{
    const char* path = root->m_readingPath ? root->m_readingPath : "";
    // The build loop below looks elements up by known names and would pass over unknown ones
    // silently, so they are reported here first. Comments and text nodes are not elements and stay
    // unreported.
    for (auto* n = element->first_node(); n; n = n->next_sibling()) {
        if (n->type() == rapidxml::node_element && kindOfElement(n->name(), n->name_size()) < 0)
            engine::logf("UI script %s: element %s skipped", path, n->name());
    }
    // The top element has depth 0 and the limit is 64: a window at depth 63 still gets its
    // children, one at depth 64 does not.
    if (depth + 1 > kMaxScriptDepth) {
        if (element->first_node()) engine::logf("UI script %s: nesting deeper than %d skipped", path, kMaxScriptDepth);
        return;
    }
    // Children are created by kind, not in script order: with an IMAGE written before a BUTTON,
    // the button is still created first. Within one kind the script's order holds.
    for (int kind : kBuildOrder) {
        const char* name = kElementNames[kind];
        for (auto* n = element->first_node(name); n; n = n->next_sibling(name)) {
            // The record comes before the window because the factory decides by its index.
            stWndInfo* info = CreateWndInfo(n);
            CZQBaseSpriteWnd* child = root->getReadChildWnd(kind, info->Index);
            // A null from the factory drops the element with everything below it. No window took
            // the record, so it is deleted here.
            if (!child) {
                delete info;
                continue;
            }
            // Panels and scroll items choose the classes of their own descendants, so an override
            // of getReadChildWnd in such a child takes effect from here down. Other kinds pass the
            // current root on.
            CZQBaseSpriteWnd* childRoot = (kind == WND_KIND_BASE || kind == WND_KIND_SCROLLITEM) ? child : root;
            // A new factory root reports its own log lines under the same script.
            if (childRoot != root) childRoot->m_readingPath = root->m_readingPath;
            child->addElement(childRoot, this, n, info, depth + 1);
            // The subtree is complete now: the borrowed path is dropped and the child's own scope
            // is counted.
            if (childRoot != root) {
                childRoot->m_readingPath = nullptr;
                child->CountChild(child);
            }
            if (kind == WND_KIND_RADIO) {
                // A radio button's events go to the factory root, whichever window holds the
                // button.
                child->setOwnerWnd(root);
                auto* radio = dynamic_cast<CZQRadioButtonWnd*>(child);
                const stWndInfo* ci = child->getWindInfo();
                // Radio buttons not marked as first join the parent's first child window, provided
                // that is a radio button too. If a plain button comes first among the child
                // windows, nothing is linked.
                if (radio && ci && !ci->Radio_First) {
                    const auto siblings = childWindows();
                    auto* head = siblings.empty() ? nullptr : dynamic_cast<CZQRadioButtonWnd*>(siblings.front());
                    if (head && head != radio) head->AddRadioButton(radio);
                }
            }
        }
    }
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    // The default builds the same class for every index; overrides use the index to put their own
    // class in chosen places.
    return makeControl(kind);
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::makeControlOf(int kind, std::initializer_list<int> kinds)
{
    // In a getReadChildWnd override, the null for an unlisted kind makes buildChildren drop that
    // element.
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? makeControl(kind) : nullptr;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::makeListChild(int kind, int index, int rowTemplate, int listIndex,
                                                  CZQScrollWnd_Optimization*& list, CZQBaseSpriteWnd* (*makeRow)(),
                                                  std::initializer_list<int> plainKinds)
{
    CZQBaseSpriteWnd* w = nullptr;
    if (kind == WND_KIND_SCROLLITEM) {
        // Scroll items other than the row template become plain windows, not CZQScrollItemWnd.
        w = index == rowTemplate ? makeRow() : makeControl(WND_KIND_BASE);
    } else if (kind == WND_KIND_SCROLL_OPT) {
        w = makeControl(kind);
        // Other indices leave the list pointer untouched. It does not hold a reference of its own.
        if (index == listIndex)
            list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    } else {
        w = makeControlOf(kind, plainKinds);
    }
    // Needed after makeControl too: a plain window made for a scroll item was marked WND_KIND_BASE
    // and has to carry the scroll item kind instead.
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::makeControl(int kind)
{
    CZQBaseSpriteWnd* w = nullptr;
    switch (kind) {
    case WND_KIND_BASE: w = new CZQBaseSpriteWnd(); break;
    case WND_KIND_BUTTON: w = new CZQButtonWnd(); break;
    case WND_KIND_IMAGE: w = new CZQImageWnd(); break;
    case WND_KIND_LABEL: w = new CZQLabelWnd(); break;
    case WND_KIND_LABELTTF: w = new CZQLabelTTFWnd(); break;
    case WND_KIND_PROGRESS: w = new CZQProgressWnd(); break;
    case WND_KIND_RADIO: w = new CZQRadioButtonWnd(); break;
    case WND_KIND_SCROLL: w = new CZQScrollWnd(); break;
    // A radio group container has no class of its own; only the window type tells it from a panel.
    case WND_KIND_RADIOWND: w = new CZQBaseSpriteWnd(); break;
    case WND_KIND_SCROLLITEM: w = new CZQScrollItemWnd(); break;
    case WND_KIND_SCROLL_OPT: w = new CZQScrollWnd_Optimization(); break;
    // Leaves before the type is set, so a kind outside the enum yields no window.
    default: return nullptr;
    }
    // Other code goes by this type instead of the class: addElement tests it to find scroll lists,
    // createStroke to spot text labels.
    if (w) w->setWindType(static_cast<uint8_t>(kind));
    return w;
}
