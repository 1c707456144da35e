#include "ui/CZQBaseSpriteWnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "data/CZQBaseSprite.h"
#include "data/CZQOutLine.h"
#include "data/DataFile.h"
#include "data/SpriteFrameEx.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "ui/CActionInfos.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQLabelWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/UiLinks.h"

float CZQBaseSpriteWnd::m_fReSolution = 1.0f;
float CZQBaseSpriteWnd::m_fReSolutionY = 1.0f;

namespace {

constexpr const char* kElementNames[WND_KIND_COUNT] = {
    "BASEWND", "BUTTON", "IMAGE", "LABEL", "LABELTTF", "PROGRESS", "RADIO", "SCLORRLWND", "RADIOWND",
    "SCLORRLITEMWND", "SCLORRLWND_OPT",
};

// The order in which the children of one element are created, kind by kind.
constexpr int kBuildOrder[WND_KIND_COUNT] = {
    WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABEL, WND_KIND_LABELTTF, WND_KIND_PROGRESS,
    WND_KIND_RADIOWND, WND_KIND_RADIO, WND_KIND_SCROLL, WND_KIND_SCROLLITEM, WND_KIND_SCROLL_OPT,
};

int kindOfElement(const char* name, std::size_t size)
{
    for (int k = 0; k < WND_KIND_COUNT; ++k)
        if (std::strlen(kElementNames[k]) == size && std::memcmp(kElementNames[k], name, size) == 0)
            return k;
    return -1;
}

// Numbers from a script may be anything a fuzzer writes: clamp before every narrowing so that
// no conversion is undefined.
int64_t truncClamp(double v, double lo, double hi)
{
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return static_cast<int64_t>(v);
}

float toFloat(double v)
{
    if (std::isnan(v)) return 0;
    constexpr double m = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -m, m));
}

int32_t toInt32(double v)
{
    return static_cast<int32_t>(truncClamp(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Truncated to unsigned and kept to the field's width (the value wraps as a cast would).
template <class T>
T toUnsigned(double v)
{
    const int64_t n = truncClamp(v, -9.0e15, 9.0e15);
    return static_cast<T>(static_cast<uint64_t>(n));
}

bool toBool(double v) { return v != 0; }

engine::Size screenSize() { return engine::Director::instance().getWinSize(); }

} // namespace

const char* WndKindElementName(int kind)
{
    return kind >= 0 && kind < WND_KIND_COUNT ? kElementNames[kind] : nullptr;
}

CZQBaseSpriteWnd::CZQBaseSpriteWnd()
{
    setAnchorPoint({0, 1});
}

CZQBaseSpriteWnd::~CZQBaseSpriteWnd()
{
    if (m_windInfo && m_windInfo->Ani && m_wndSprite)
        m_wndSprite->StopAnimation();
    delete m_windInfo;
}

std::vector<CZQBaseSpriteWnd*> CZQBaseSpriteWnd::childWindows() const
{
    std::vector<CZQBaseSpriteWnd*> out;
    for (engine::Node* child : getChildren()) {
        if (!IsWindowTag(child->getTag())) continue;
        if (auto* w = dynamic_cast<CZQBaseSpriteWnd*>(child)) out.push_back(w);
    }
    return out;
}

void CZQBaseSpriteWnd::setWindInfo(stWndInfo* info)
{
    if (info == m_windInfo) return;
    delete m_windInfo;
    m_windInfo = info;
}

// --- reading a layout script ------------------------------------------------------------------

stWndInfo* CZQBaseSpriteWnd::CreateWndInfo(rapidxml::xml_node<char>* e)
{
    auto* info = new stWndInfo();
    auto text = [e](const char* name) {
        const char* v = first_attributeChar(e, name);
        return std::string(v ? v : "");
    };
    auto num = [e](const char* name) { return first_attributeVal(e, name); };
    info->Name = text("Name");
    info->FileName = text("FileName");
    info->IsEnable = toBool(num("IsEnable"));
    info->RectX = toFloat(num("RectX"));
    info->RectY = toFloat(num("RectY"));
    info->RectW = toFloat(num("RectW"));
    info->RectH = toFloat(num("RectH"));
    info->FullSize = toBool(num("FullSize"));
    info->PosX = toFloat(num("PosX"));
    info->PosY = toFloat(num("PosY"));
    info->Frame = toUnsigned<uint16_t>(num("Frame"));
    info->Index = toInt32(num("Index"));
    info->Show = toBool(num("Show"));
    info->Ani = toBool(num("Ani"));
    info->ScaleX = toFloat(num("ScaleX"));
    info->ScaleY = toFloat(num("ScaleY"));
    info->FrameCnt = toUnsigned<uint16_t>(num("FrameCnt"));
    info->Align = toUnsigned<uint8_t>(num("Align"));
    info->StartChar = static_cast<char>(toUnsigned<uint8_t>(num("StartChar")));
    info->UseComma = toBool(num("UseComma"));
    info->FixWidth = toUnsigned<uint8_t>(num("FixWidth"));
    info->MaxFontCount = toInt32(num("MaxFontCount"));
    info->ColorR = toUnsigned<uint8_t>(num("ColorR"));
    info->ColorG = toUnsigned<uint8_t>(num("ColorG"));
    info->ColorB = toUnsigned<uint8_t>(num("ColorB"));
    info->UseStroke = toBool(num("UseStroke"));
    info->sr_ColorR = toUnsigned<uint8_t>(num("sr_ColorR"));
    info->sr_ColorG = toUnsigned<uint8_t>(num("sr_ColorG"));
    info->sr_ColorB = toUnsigned<uint8_t>(num("sr_ColorB"));
    info->sr_Weight = toUnsigned<uint8_t>(num("sr_Weight"));
    info->Radio_First = toBool(num("Radio_First"));
    info->IsScroll = toBool(num("IsScroll"));
    info->Scroll_Mode = toUnsigned<uint8_t>(num("Scroll_Mode"));
    info->ConnectionIndex = toInt32(num("ConnectionIndex"));
    // Chinese has no glyphs in the bundled font: fall back to the system font.
    if (UiLinks::instance().callCurrentLanguage() == "Language_zh") {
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
    return ReadScriptText(text->data(), path);
}

bool CZQBaseSpriteWnd::ReadScriptText(char* text, const char* path)
{
    if (!text) return false;
    if (!path) path = "";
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
        int windows = 0;
        for (auto* n = ui->first_node("BASEWND"); n; n = n->next_sibling("BASEWND")) ++windows;
        // One script describes one window; building a second one over it would leave the first
        // half-replaced.
        if (windows > 1) {
            engine::logf("UI script %s holds %d top-level windows", path, windows);
            return false;
        }
        m_readingPath = path;
        for (auto* n = ui->first_node(); n; n = n->next_sibling()) {
            if (n->type() != rapidxml::node_element) continue;
            if (kindOfElement(n->name(), n->name_size()) == WND_KIND_BASE) {
                addElement(this, nullptr, n, CreateWndInfo(n), 0);
            } else if (std::strcmp(n->name(), "ActionInfo") == 0) {
                const int index = toInt32(first_attributeVal(n, "ActionInfo_Index"));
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
    CountChild(this);
    m_preLoad = true;
    return true;
}

void CZQBaseSpriteWnd::AddUIScriptXMLDoc(CZQBaseSpriteWnd* root, CZQBaseSpriteWnd* parent,
                                         rapidxml::xml_node<char>* element, stWndInfo* info)
{
    addElement(root, parent, element, info, 0);
}

void CZQBaseSpriteWnd::addElement(CZQBaseSpriteWnd* root, CZQBaseSpriteWnd* parent,
                                  rapidxml::xml_node<char>* element, stWndInfo* info, int depth)
{
    if (!root) {
        delete info;
        return;
    }
    CreateWnd(parent, info);
    if (parent && (parent->getWindType() == WND_KIND_SCROLL || parent->getWindType() == WND_KIND_SCROLL_OPT))
        UiLinks::instance().callAddScrollPage(parent, this);
    if (element) buildChildren(root, element, depth);
}

void CZQBaseSpriteWnd::buildChildren(CZQBaseSpriteWnd* root, rapidxml::xml_node<char>* element, int depth)
{
    const char* path = root->m_readingPath ? root->m_readingPath : "";
    for (auto* n = element->first_node(); n; n = n->next_sibling()) {
        if (n->type() == rapidxml::node_element && kindOfElement(n->name(), n->name_size()) < 0)
            engine::logf("UI script %s: element %s skipped", path, n->name());
    }
    if (depth + 1 > kMaxScriptDepth) {
        if (element->first_node()) engine::logf("UI script %s: nesting deeper than %d skipped", path, kMaxScriptDepth);
        return;
    }
    for (int kind : kBuildOrder) {
        const char* name = kElementNames[kind];
        for (auto* n = element->first_node(name); n; n = n->next_sibling(name)) {
            stWndInfo* info = CreateWndInfo(n);
            CZQBaseSpriteWnd* child = root->getReadChildWnd(kind, info->Index);
            if (!child) {
                delete info;
                continue;
            }
            CZQBaseSpriteWnd* childRoot = (kind == WND_KIND_BASE || kind == WND_KIND_SCROLLITEM) ? child : root;
            // A new factory root reports its own log lines under the same script.
            if (childRoot != root) childRoot->m_readingPath = root->m_readingPath;
            child->addElement(childRoot, this, n, info, depth + 1);
            if (childRoot != root) {
                childRoot->m_readingPath = nullptr;
                child->CountChild(child);
            }
            if (kind == WND_KIND_RADIO) {
                child->setOwnerWnd(root);
                auto* radio = dynamic_cast<CZQRadioButtonWnd*>(child);
                const stWndInfo* ci = child->getWindInfo();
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
    return makeControl(kind);
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::makeControlOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? makeControl(kind) : nullptr;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::makeControl(int kind)
{
    CZQBaseSpriteWnd* w = nullptr;
    const UiLinks& links = UiLinks::instance();
    switch (kind) {
    case WND_KIND_BASE: w = new CZQBaseSpriteWnd(); break;
    case WND_KIND_BUTTON: w = new CZQButtonWnd(); break;
    case WND_KIND_IMAGE: w = new CZQImageWnd(); break;
    case WND_KIND_LABEL: w = new CZQLabelWnd(); break;
    case WND_KIND_LABELTTF: w = new CZQLabelTTFWnd(); break;
    case WND_KIND_PROGRESS: w = new CZQProgressWnd(); break;
    case WND_KIND_RADIO: w = new CZQRadioButtonWnd(); break;
    case WND_KIND_SCROLL: w = links.makeScrollWnd ? links.makeScrollWnd() : new CZQBaseSpriteWnd(); break;
    case WND_KIND_RADIOWND: w = new CZQBaseSpriteWnd(); break;
    case WND_KIND_SCROLLITEM: w = links.makeScrollItemWnd ? links.makeScrollItemWnd() : new CZQBaseSpriteWnd(); break;
    case WND_KIND_SCROLL_OPT: w = links.makeScrollWndOpt ? links.makeScrollWndOpt() : new CZQBaseSpriteWnd(); break;
    default: return nullptr;
    }
    if (w) w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

// --- creating ---------------------------------------------------------------------------------

CZQBaseSprite* CZQBaseSpriteWnd::loadSprite(const std::string& file, bool scriptFirst)
{
    if (file.empty()) return nullptr;
    if (scriptFirst) {
        if (CZQBaseSprite* s = CZQBaseSprite::create(file.c_str())) return s;
    }
    auto* s = new CZQBaseSprite(false);
    if (!s->initWithFile(file)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

void CZQBaseSpriteWnd::replaceWndSprite(CZQBaseSprite* sprite)
{
    if (m_wndSprite) removeChild(m_wndSprite, true);
    m_wndSprite = sprite;
}

bool CZQBaseSpriteWnd::applyRecord(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    stWndInfo& r = *info;
    setAnchorPoint({0, 1});
    if (r.FullSize || (r.PosX == 0 && r.PosY == 0)) {
        const float h = parent ? parent->getContentSize().height : screenSize().height;
        setPosition(0, h);
        setContentSize({r.RectW, r.RectH});
    } else {
        setPosition(r.PosX, r.PosY);
        if (r.RectW != 0 && r.RectH != 0) setContentSize({r.RectW, r.RectH});
    }
    return true;
}

bool CZQBaseSpriteWnd::CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    if (!info) return false;
    setWindInfo(info);
    stWndInfo& r = *m_windInfo;
    if (r.Name.compare(0, 5, "shine") == 0) UiLinks::instance().callAddShineWnd(this);
    applyRecord(parent, info);

    if (!m_wndSprite && !r.FileName.empty() && m_windType != WND_KIND_LABELTTF) {
        CZQBaseSprite* sprite = loadSprite(r.FileName, r.FileName.find(".spr") != std::string::npos);
        if (!sprite) {
            engine::AlertBox::show("CZQBaseSpriteWnd CreateWnd FileName " + r.FileName, "CZQBaseSprite");
        } else {
            if (r.RectW == 0) setContentSize(sprite->getContentSize());
            sprite->setAnchorPoint({0, 1});
            sprite->setPosition(0, getContentSize().height);
            m_sprFileName = r.FileName;
            addChild(sprite, 0, WND_TAG_IMAGE);
            m_wndSprite = sprite;
            sprite->ChangeFrame(r.Frame);
        }
    }
    setScaleX(r.ScaleX);
    setScaleY(r.ScaleY);
    m_index = r.Index;
    setIsEnable(r.IsEnable);
    m_wndRect = boundingBox();
    if (parent) {
        m_ownerWnd = parent;
        parent->addChild(this, r.Index);
        release();  // the parent holds the window now
        setVisible(r.Show);
    }
    if (r.Ani && m_wndSprite) {
        if (isVisible()) m_wndSprite->StartAnimation();
        else m_wndSprite->StopAnimation();
    }
    engine::Node::setVisible(isVisible());
    return true;
}

bool CZQBaseSpriteWnd::CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& src)
{
    auto* info = new stWndInfo();
    info->FileName = src.FileName;
    info->FullSize = src.FullSize;
    info->IsEnable = src.IsEnable;
    info->Frame = src.Frame;
    info->PosX = src.PosX;
    info->PosY = src.PosY;
    info->RectX = src.RectX;
    info->RectY = src.RectY;
    info->RectW = src.RectW;
    info->RectH = src.RectH;
    info->Index = src.Index;
    info->Show = src.Show;
    info->Ani = src.Ani;
    info->ScaleX = src.ScaleX;
    info->ScaleY = src.ScaleY;
    info->FrameCnt = src.FrameCnt;
    info->Align = src.Align;
    setWindInfo(info);
    stWndInfo& r = *m_windInfo;
    applyRecord(parent, info);
    if (!m_wndSprite && !r.FileName.empty()) {
        CZQBaseSprite* sprite = loadSprite(r.FileName, r.FileName.find(".spr") != std::string::npos);
        if (!sprite) {
            engine::AlertBox::show(std::string(alertName()) + " CreateWnd FileName " + r.FileName, "CZQBaseSprite");
            return false;
        }
        if (r.RectW == 0) {
            const engine::Size s = sprite->getContentSize();
            setContentSize({s.width * r.ScaleX, s.height * r.ScaleY});
            if (r.ScaleX != 1) setScaleX(r.ScaleX);
            if (r.ScaleY != 1) setScaleY(r.ScaleY);
        }
        sprite->setAnchorPoint({0, 1});
        sprite->setPosition(0, getContentSize().height);
        m_sprFileName = r.FileName;
        addChild(sprite, 0, WND_TAG_IMAGE);
        m_wndSprite = sprite;
        if (r.Frame != 0) sprite->ChangeFrame(r.Frame);
    }
    m_index = r.Index;
    setIsEnable(r.IsEnable);
    m_wndRect = boundingBox();
    if (parent) {
        m_ownerWnd = parent;
        parent->addChild(this, r.Index);
    }
    setVisible(r.Show);
    return true;
}

bool CZQBaseSpriteWnd::CreateWnd(CZQBaseSpriteWnd* parent, const char* file, int z, bool autorelease)
{
    setWindInfo(new stWndInfo());
    setAnchorPoint({0, 1});
    if (file && *file) {
        if (CZQBaseSprite* sprite = loadSprite(file, true)) {
            setContentSize(sprite->getContentSize());
            sprite->setAnchorPoint({0, 1});
            sprite->setPosition(0, getContentSize().height);
            addChild(sprite, z, WND_TAG_IMAGE);
            m_wndSprite = sprite;
            m_sprFileName = file;
        }
        m_windInfo->FileName = file;
    }
    if (parent) {
        m_ownerWnd = parent;
        parent->addChild(this, static_cast<int>(parent->getChildrenCount()));
        const engine::Rect& pr = parent->getWndRect();
        m_wndRect = {pr.origin.x + getPositionX(), pr.origin.y + getPositionY() - getContentSize().height,
                     getContentSize().width, getContentSize().height};
    } else {
        m_wndRect = boundingBox();
    }
    if (autorelease) this->autorelease();
    return true;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::CopyWnd(CZQBaseSpriteWnd* root, CZQBaseSpriteWnd* newParent, CZQBaseSpriteWnd* source)
{
    if (!root || !source) return nullptr;
    const stWndInfo* s = source->getWindInfo();
    CZQBaseSpriteWnd* copy = root->getReadChildWnd(source->getWindType(), source->getIndex());
    if (!copy) return nullptr;
    auto* info = new stWndInfo();
    if (s) {
        *info = *s;
        info->ConnectionIndex = -1;
        info->Radio_First = false;
    }
    info->Index = source->getIndex();
    CZQBaseSpriteWnd* grand = newParent ? dynamic_cast<CZQBaseSpriteWnd*>(newParent->getParent()) : nullptr;
    if (source->getWindType() == WND_KIND_SCROLLITEM && grand)
        grand = dynamic_cast<CZQBaseSpriteWnd*>(grand->getParent());
    if (newParent && newParent != root && grand && grand->getWindInfo() && grand == root &&
        root->getWindType() != WND_KIND_SCROLLITEM)
        info->Index = root->getTotalCount();
    if (newParent && newParent->getWindType() == WND_KIND_RADIOWND)
        info->Radio_First = newParent->childWindows().empty();
    copy->CreateWnd(newParent, info);
    const uint8_t kind = copy->getWindType();
    CZQBaseSpriteWnd* childRoot = (kind == WND_KIND_BASE || kind == WND_KIND_SCROLLITEM) ? copy : root;
    if (kind == WND_KIND_RADIO && newParent) {
        copy->setOwnerWnd(root);
        auto* radio = dynamic_cast<CZQRadioButtonWnd*>(copy);
        const auto siblings = newParent->childWindows();
        auto* head = siblings.empty() ? nullptr : dynamic_cast<CZQRadioButtonWnd*>(siblings.front());
        if (radio && head && head != radio && !copy->getWindInfo()->Radio_First) head->AddRadioButton(radio);
    }
    if (newParent && newParent->getWindType() == WND_KIND_SCROLL) UiLinks::instance().callAddScrollPage(newParent, copy);
    for (CZQBaseSpriteWnd* child : source->childWindows()) CopyWnd(childRoot, copy, child);
    return copy;
}

// --- index scopes and look-up -----------------------------------------------------------------

void CZQBaseSpriteWnd::CountChild(CZQBaseSpriteWnd* window)
{
    if (!window) return;
    for (CZQBaseSpriteWnd* child : window->childWindows()) {
        if (child->getWindInfo() && child->getWindInfo()->Index > m_totalCount) m_totalCount = child->getWindInfo()->Index;
        if (child->getWindType() != WND_KIND_BASE) CountChild(child);
    }
}

int CZQBaseSpriteWnd::getTotalCount()
{
    if (m_totalCount < std::numeric_limits<int>::max()) ++m_totalCount;
    return m_totalCount;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::WndAtIndex(int index)
{
    if (index == 0) return nullptr;
    for (CZQBaseSpriteWnd* child : childWindows()) {
        if (child->getIndex() == index) return child;
        const uint8_t k = child->getWindType();
        if (k != WND_KIND_BASE && k != WND_KIND_SCROLLITEM) {
            if (CZQBaseSpriteWnd* found = child->WndAtIndex(index); found && found->getIndex() == index) return found;
        }
    }
    return nullptr;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::WndAtName(const char* prefix)
{
    if (!prefix) return nullptr;
    const std::size_t n = std::strlen(prefix);
    for (CZQBaseSpriteWnd* child : childWindows()) {
        if (child->getWindInfo() && child->getWindInfo()->Name.compare(0, n, prefix) == 0) return child;
        if (child->getWindType() != WND_KIND_BASE) {
            if (CZQBaseSpriteWnd* found = child->WndAtName(prefix)) return found;
        }
    }
    return nullptr;
}

bool CZQBaseSpriteWnd::isVisible_ChildWnd(const std::vector<int>& path)
{
    CZQBaseSpriteWnd* w = this;
    for (int index : path) {
        w = w->WndAtIndex(index);
        if (!w) break;
        if (!w->isVisible()) return false;
    }
    return true;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::getMostParentWnd()
{
    CZQBaseSpriteWnd* w = this;
    const UiLinks& links = UiLinks::instance();
    while (true) {
        engine::Node* p = w->getParent();
        if (!p || links.callIsController(p)) return w;
        auto* pw = dynamic_cast<CZQBaseSpriteWnd*>(p);
        if (!pw) return w;
        w = pw;
    }
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::getBaseParentWnd()
{
    const UiLinks& links = UiLinks::instance();
    CZQBaseSpriteWnd* w = this;
    while (auto* pw = dynamic_cast<CZQBaseSpriteWnd*>(w->getParent())) {
        if (!pw->getParent() || links.callIsController(pw->getParent())) return pw;
        const uint8_t k = pw->getWindType();
        if ((k == WND_KIND_BASE || k == WND_KIND_SCROLLITEM) && !(pw->getWindInfo() && pw->getWindInfo()->IsScroll))
            return pw;
        w = pw;
    }
    return w == this ? nullptr : w;
}

// --- touch ------------------------------------------------------------------------------------

bool CZQBaseSpriteWnd::IsTouch(const engine::Point& point)
{
    bool hit = false;
    if (m_windType == WND_KIND_BUTTON && getMostParentWnd()->isAnimating()) {
        hit = false;
    } else {
        const engine::Point local = getParent() ? getParent()->convertToNodeSpace(point) : point;
        hit = boundingBox().containsPoint(local);
    }
    m_touched = hit;
    return hit;
}

bool CZQBaseSpriteWnd::MessageProc(int message, const engine::Point& point)
{
    if (!IsTouch(point)) return false;
    if (message == WND_MSG_ENDED) {
        if (engine::Node* pointer = getChildByTag(WND_TAG_POINTER)) {
            UiLinks::instance().callShineWndsVisible(true);
            UiLinks::instance().callQuestNextScenario(pointer);
        }
    }
    // Keep the children alive while one of them may hide or reorder the others.
    std::vector<engine::RefPtr<CZQBaseSpriteWnd>> children;
    for (CZQBaseSpriteWnd* c : childWindows()) children.emplace_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CZQBaseSpriteWnd* c = it->get();
        if (!c->isVisible() || !c->getIsEnable()) continue;
        if (c->MessageProc(message, point)) return true;
    }
    if (!m_touched) return false;
    if (message == WND_MSG_BEGAN) {
        m_began = true;
        TouchBegin(point);
        return true;
    }
    if (message == WND_MSG_ENDED) {
        const bool began = m_began;
        m_began = false;
        if (began) {
            TouchEnded(point);
            return true;
        }
    }
    return false;
}

void CZQBaseSpriteWnd::TouchMove(const engine::Point& point)
{
    if (IsTouch(point)) {
        IsTouchIn();
    } else {
        IsTouchOut();
        m_touched = false;
    }
    stWndEventPrc e;
    e.kind = WND_KIND_BASE;
    e.message = WND_MSG_MOVED;
    e.index = m_index;
    e.point = point;
    if (m_ownerWnd) m_ownerWnd->EventPro(e);
    else EventPro(e);
    for (CZQBaseSpriteWnd* c : childWindows())
        if (c->isVisible() && c->getIsEnable() && c->isTouched()) c->TouchMove(point);
}

int CZQBaseSpriteWnd::sendEvent(int kind, WND_MSG_TYPE message, int index, const engine::Point& point)
{
    stWndEventPrc e;
    e.kind = kind;
    e.message = message;
    e.index = index;
    e.point = point;
    return CZQBaseSpriteWnd::EventPro(e);
}

// A plain window hands its own touches to its own (possibly overridden) EventPro; controls send
// theirs through the base EventPro to their owner.
void CZQBaseSpriteWnd::TouchBegin(const engine::Point& point)
{
    EventPro(stWndEventPrc{WND_KIND_BASE, WND_MSG_BEGAN, m_index, point});
}

void CZQBaseSpriteWnd::TouchEnded(const engine::Point& point)
{
    EventPro(stWndEventPrc{WND_KIND_BASE, WND_MSG_ENDED, m_index, point});
}

int CZQBaseSpriteWnd::EventPro(stWndEventPrc event)
{
    if (!m_ownerWnd) return 1;
    if (event.message == WND_MSG_ENDED) UiLinks::instance().callDeleteCloseUIInfo(m_ownerWnd, event.index);
    return m_ownerWnd->EventPro(event);
}

bool CZQBaseSpriteWnd::IsBegan()
{
    if (m_began) return true;
    for (CZQBaseSpriteWnd* c : childWindows()) {
        if (c->IsBegan()) {
            m_began = true;
            return true;
        }
    }
    return false;
}

void CZQBaseSpriteWnd::setIsBegan(bool began)
{
    m_began = began;
    for (CZQBaseSpriteWnd* c : childWindows()) c->setIsBegan(began);
}

void CZQBaseSpriteWnd::UpdateUI(float dt)
{
    if (!isVisible()) return;
    for (CZQBaseSpriteWnd* c : childWindows()) c->UpdateUI(dt);
}

// --- showing and hiding -----------------------------------------------------------------------

void CZQBaseSpriteWnd::setVisible(bool v)
{
    if (m_animating) return;
    bool firstLoad = false;
    if (!m_preLoad && !m_uiLoadingFileName.empty()) {
        engine::Node::setVisible(v);
        engine::logf("Open Load %s !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", m_uiLoadingFileName.c_str());
        const int index = m_index;
        if (!ReadScriptInfo(m_uiLoadingFileName.c_str())) return;
        m_preLoad = true;
        m_index = index;
        firstLoad = true;
    }
    const bool wasVisible = isVisible();
    if (m_openAction && m_openActionIndex != 0) {
        if (firstLoad) {
            engine::Node::setVisible(false);
        } else if (v) {
            UiLinks::instance().callRunActionUI(this, m_openActionIndex, true);
        }
    }
    if (!m_animating) engine::Node::setVisible(v);

    const UiLinks& links = UiLinks::instance();
    if (m_type == WND_TYPE_POPUP || m_type == WND_TYPE_MODAL) {
        if (CZQBaseSpriteWnd* bg = links.callMessageBG()) bg->setVisible(links.callIsMessageTypeVisible());
    }
    bool front = v;
    if (m_windInfo && m_windInfo->Ani && m_wndSprite) {
        if (v) m_wndSprite->StartAnimation();
        else m_wndSprite->StopAnimation();
    }
    if (front && m_windType == WND_KIND_BASE && m_type != WND_TYPE_BACKDROP && m_type != WND_TYPE_MODAL)
        links.callReorderChildUI(this);
    if (v && m_windType == WND_KIND_RADIOWND) {
        for (engine::Node* child : getChildren()) {
            if (child->getTag() == 0) continue;
            if (auto* radio = dynamic_cast<CZQRadioButtonWnd*>(child)) {
                radio->getHead()->SetAllCheck(1);
                break;
            }
        }
    }
    if (m_preLoad && v && !m_uiLoadingFileName.empty()) links.callShowRewardList(true, m_uiLoadingFileName);
    if (!v && !firstLoad && (!getParent() || links.callIsController(getParent()))) {
        if (engine::Node* pointer = isIndicator()) links.callQuestRollbackScenario(pointer);
    }
    if (wasVisible && !m_uiLoadingFileName.empty()) links.callClearIndicatorEffect(m_uiLoadingFileName);
    if (!v && m_preLoad && !m_uiLoadingFileName.empty()) links.callDeleteCloseUiInfoVisibleFalse();
}

void CZQBaseSpriteWnd::setAction(bool animating, bool visible)
{
    m_animating = animating;
    if (!animating) engine::Node::setVisible(visible);
    else if (!isVisible()) engine::Node::setVisible(true);
    const UiLinks& links = UiLinks::instance();
    if (m_type == WND_TYPE_POPUP) {
        if (CZQBaseSpriteWnd* bg = links.callMessageBG()) bg->setVisible(links.callIsMessageTypeVisible());
    }
    if (animating && m_windType == WND_KIND_BASE) links.callReorderChildUI(this);
}

engine::Node* CZQBaseSpriteWnd::isIndicator()
{
    for (CZQBaseSpriteWnd* c : childWindows()) {
        if (engine::Node* p = c->getChildByTag(WND_TAG_POINTER)) return p;
        if (engine::Node* p = c->isIndicator()) return p;
    }
    return nullptr;
}

// --- images -----------------------------------------------------------------------------------

bool CZQBaseSpriteWnd::setWndImage(const char* file, unsigned frame, bool fit)
{
    if (!file) return false;
    const bool keep = m_wndSprite && m_sprFileName == file && m_wndSprite->getSpriteInfo();
    if (!keep) {
        CZQBaseSprite* sprite = loadSprite(file, true);
        replaceWndSprite(nullptr);
        if (!sprite) return false;
        addChild(sprite, 0, WND_TAG_IMAGE);
        m_wndSprite = sprite;
        m_sprFileName = file;
        if (m_windInfo) m_windInfo->FileName = file;
    }
    m_wndSprite->ChangeFrame(frame);
    const engine::Size ws = getContentSize();
    const engine::Size ss = m_wndSprite->getContentSize();
    if (fit && ss.width > 0 && ss.height > 0 && !(ss == ws))
        m_wndSprite->setScale(std::min(ws.width / ss.width, ws.height / ss.height), true);
    m_wndSprite->setAnchorPoint({0.5f, 0.5f});
    m_wndSprite->setPosition(ws.width / 2, ws.height / 2);
    return true;
}

bool CZQBaseSpriteWnd::setWndImage(CZQBaseSprite* source, bool fit)
{
    if (!source || !source->getSpriteInfo()) return false;
    const std::string name = source->getSpriteInfo()->scriptName;
    const unsigned frame = source->getCurFrame();
    if (!setWndImage(name.c_str(), frame, fit)) return false;
    // Centred as the source shows it: shifted by the offset of its current animation frame.
    const auto& frames = source->getAniFrames();
    if (frame < frames.size()) {
        const engine::Point offset = frames[frame]->getOffset();
        const engine::Size ws = getContentSize();
        m_wndSprite->setPosition((ws.width - offset.x) / 2, (ws.height - offset.y) / 2);
    }
    m_wndSprite->setGray(source->isGray());
    return true;
}

bool CZQBaseSpriteWnd::setWndImagePNG(const char* file, bool fit)
{
    removeChildByTag(WND_TAG_IMAGE, true);
    m_wndSprite = nullptr;
    CZQBaseSprite* sprite = file ? loadSprite(file, false) : nullptr;
    if (!sprite) {
        engine::logLine("CZQImageWnd Fail");
        return false;
    }
    const engine::Size ws = getContentSize();
    const engine::Size ss = sprite->getContentSize();
    if (fit && ss.width > 0 && ss.height > 0 && (ss.width > ws.width || ss.height > ws.height))
        sprite->setScale(std::min(ws.width / ss.width, ws.height / ss.height));
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(ws.width / 2, ws.height / 2);
    addChild(sprite, 0, WND_TAG_IMAGE);
    m_wndSprite = sprite;
    m_sprFileName = file;
    return true;
}

void CZQBaseSpriteWnd::ChangeFrame(unsigned frame)
{
    if (m_wndSprite) m_wndSprite->ChangeFrame(frame);
}

void CZQBaseSpriteWnd::setGray(bool gray, bool withChildren)
{
    if (m_wndSprite) m_wndSprite->setGray(gray);
    if (withChildren)
        for (CZQBaseSpriteWnd* c : childWindows()) c->setGray(gray, withChildren);
}

void CZQBaseSpriteWnd::setGreen(bool green)
{
    if (m_wndSprite) m_wndSprite->setGreen(green);
}

void CZQBaseSpriteWnd::fnBlindImg(const char* overlay, int frame, float scale)
{
    if (!m_wndSprite) return;
    constexpr int kOverlayTag = 820;
    const std::string name = overlay ? overlay : "";
    auto showOverlay = [&] {
        if (m_wndSprite->getChildByTag(kOverlayTag)) return;
        CZQBaseSprite* o = CZQBaseSprite::create(name.c_str());
        if (!o) return;
        const engine::Size ss = m_wndSprite->getContentSize(), os = o->getContentSize();
        if (os.width > 0 && os.height > 0) o->setScale(std::max(ss.width / os.width, ss.height / os.height) * scale);
        o->setPosition(ss.width / 2, ss.height / 2);
        m_wndSprite->addChild(o, 1, kOverlayTag);
    };
    if (frame == -1) {
        if (name.empty()) {
            m_wndSprite->setColor({255, 255, 255});
            m_wndSprite->removeChildByTag(kOverlayTag, true);
        } else {
            m_wndSprite->setColor({0, 0, 0});
            showOverlay();
        }
        return;
    }
    if (frame < 0 || static_cast<std::size_t>(frame) >= m_wndSprite->getBaseFrames().size()) return;
    m_wndSprite->ChangeFrame(static_cast<unsigned>(frame));
    if (name.size() >= 5) showOverlay();
    else m_wndSprite->removeChildByTag(kOverlayTag, true);
}

engine::RenderTexture* CZQBaseSpriteWnd::createStroke(engine::Sprite* sprite, int width, const engine::Color3B& colour,
                                                      uint8_t opacity)
{
    if (!sprite || !sprite->getTexture() || width < 0)
        return nullptr;
    const engine::Size size = sprite->getTexture()->getContentSize();
    engine::RenderTexture* stroke =
        engine::RenderTexture::create(static_cast<int>(size.width) + 2 * width, static_cast<int>(size.height) + 2 * width);
    if (!stroke)
        return nullptr;
    // Text keeps its own blend: added light would wash a dark outline out to the text colour.
    const bool text = getWindType() == WND_KIND_LABELTTF;
    CZQOutLine::drawCopies(stroke, sprite, size, width, colour, opacity, !text);
    stroke->getTexture()->setAntiAliasTexParameters();
    engine::Point at = sprite->getPosition();
    if (text) {
        // The label hangs from its corner while the texture shows centred on its position.
        at.x += size.width / 2;
        at.y += size.height / 2;
    }
    stroke->setPosition(at);
    addChild(stroke, sprite->getZOrder() + 1, WND_TAG_IMAGE);
    return stroke;
}

void CZQBaseSpriteWnd::setScaleAction(bool on)
{
    const float sx = m_windInfo ? m_windInfo->ScaleX : 1, sy = m_windInfo ? m_windInfo->ScaleY : 1;
    if (on) {
        const engine::Size s = getContentSize();
        const engine::Point a = getAnchorPoint();
        setAnchorPoint({0.5f, 0.5f});
        setPosition(getPositionX() + (0.5f - a.x) * s.width * getScaleX(),
                    getPositionY() + (0.5f - a.y) * s.height * getScaleY());
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, sx + 0.2f, sy + 0.2f), engine::ScaleTo::create(0.2f, sx, sy),
            engine::DelayTime::create(1.0f))));
    } else {
        stopAllActions();
        setAnchorPoint({0, 1});
        if (m_windInfo) setPosition(m_windInfo->PosX, m_windInfo->PosY);
        setScaleX(sx);
        setScaleY(sy);
    }
}

void CZQBaseSpriteWnd::fnImgSort(float value)
{
    if (m_wndSprite && m_windInfo)
        m_wndSprite->fnImgSort(static_cast<int>(toInt32(m_windInfo->RectW)), static_cast<int>(toInt32(m_windInfo->RectH)), value);
}

// --- geometry ---------------------------------------------------------------------------------

void CZQBaseSpriteWnd::ReRectWnd()
{
    const engine::Size s = getContentSize();
    const engine::Point o = m_ownerWnd ? m_ownerWnd->getWndRect().origin : engine::Point{};
    m_wndRect = {o.x + getPositionX(), o.y + getPositionY() - s.height, s.width, s.height};
}

void CZQBaseSpriteWnd::ReRectAllChildWnd()
{
    if (m_ownerWnd) ReRectWnd();
    else m_wndRect = boundingBox();
    for (CZQBaseSpriteWnd* c : childWindows()) c->ReRectAllChildWnd();
}

void CZQBaseSpriteWnd::setWindInfo()
{
    if (m_windInfo) {
        const engine::Size s = getContentSize();
        m_windInfo->PosX = getPositionX();
        m_windInfo->PosY = getPositionY();
        m_windInfo->RectX = getPositionX();
        m_windInfo->RectY = getPositionY() - s.height;
        m_windInfo->RectW = s.width;
        m_windInfo->RectH = s.height;
        m_windInfo->Show = isVisible();
        m_windInfo->ScaleX = getScaleX();
        m_windInfo->ScaleY = getScaleY();
    }
    for (CZQBaseSpriteWnd* c : childWindows()) c->setWindInfo();
}

void CZQBaseSpriteWnd::ChangParent(CZQBaseSpriteWnd* newParent, int z, int tag)
{
    if (getParent() == newParent) return;
    engine::RefPtr<CZQBaseSpriteWnd> keep(this);
    if (getParent()) {
        removeFromParentAndCleanup(false);
        m_ownerWnd = nullptr;
    }
    if (newParent) {
        newParent->addChild(this, z == 0 && m_windInfo ? m_windInfo->Index : z, tag);
        m_ownerWnd = newParent;
    }
}

engine::Point CZQBaseSpriteWnd::fnFineTuning(engine::Point p, const engine::Size& size)
{
    p.x = std::clamp(p.x, std::min(size.width, 800.0f), 800.0f);
    p.y = std::clamp(p.y, std::min(size.height, 480.0f), 480.0f);
    return p;
}

engine::Point CZQBaseSpriteWnd::fnGetLocalPosition(engine::Point point, bool accumulate, CZQBaseSpriteWnd* stop,
                                                   const engine::Size& size)
{
    CZQBaseSpriteWnd* w = this;
    while (w) {
        const stWndInfo* r = w->getWindInfo();
        if (!accumulate) {
            if (r) point = {r->PosX, r->PosY};
            accumulate = true;
        } else if (r) {
            point.x += r->PosX;
            point.y += r->PosY - r->RectH;
        }
        if (w == stop) break;
        w = dynamic_cast<CZQBaseSpriteWnd*>(w->getParent());
    }
    return fnFineTuning(point, size);
}

engine::Rect CZQBaseSpriteWnd::getVisibleRect(CZQBaseSpriteWnd* target)
{
    float nx = 0, ny = 0, fx = 0, fy = 0;
    if (isVisible() && getChildByTag(WND_TAG_IMAGE)) {
        const engine::Size s = getContentSize();
        const float ax = std::trunc(getPositionX() - s.width * getAnchorPoint().x);
        const float ay = std::trunc(getPositionY() - s.height * getAnchorPoint().y);
        const float bx = std::trunc(ax + s.width), by = std::trunc(ay + s.height);
        if (bx >= 0 && by >= 0) {
            nx = ax; ny = ay; fx = bx; fy = by;
        }
    }
    for (CZQBaseSpriteWnd* c : childWindows()) {
        if (!c->isVisible()) continue;
        const engine::Rect r = c->getVisibleRect(target);
        auto conv = [&](float x, float y) {
            engine::Point world = convertToWorldSpace({std::trunc(x), std::trunc(y)});
            engine::Point p = target ? target->convertToNodeSpace(world) : world;
            return engine::Point{std::trunc(p.x), std::trunc(p.y)};
        };
        const engine::Point n = conv(r.origin.x, r.origin.y), f = conv(r.size.width, r.size.height);
        if (nx == 0 && ny == 0 && fx == 0 && fy == 0) {
            nx = n.x; ny = n.y; fx = f.x; fy = f.y;
        } else {
            nx = std::min(nx, n.x); ny = std::min(ny, n.y);
            fx = std::max(fx, f.x); fy = std::max(fy, f.y);
        }
    }
    if (target == this) {
        fx = std::min(fx - nx, getContentSize().width);
        fy = std::min(fy - ny, getContentSize().height);
    }
    // Near corner in origin, far corner (or size, for the target) in size.
    return {nx, ny, fx, fy};
}

void CZQBaseSpriteWnd::setBaseWndNaviSystem(const std::vector<int>& path, engine::Sprite* pointer, bool remove)
{
    CZQBaseSpriteWnd* found = this;
    for (int index : path) {
        found = found ? found->WndAtIndex(index) : nullptr;
    }
    if (!found || found == this || !pointer) return;
    if (found->getParent()) found->getParent()->reorderChild(found, 500);
    if (remove) {
        if (pointer->getParent() == found) found->removeChild(pointer, false);
        pointer->setVisible(false);
        if (auto* s = dynamic_cast<CZQBaseSprite*>(pointer)) s->StopAnimation();
        return;
    }
    if (m_uiLoadingFileName == "Data/UI/market_delivery.UI" && found->getIndex() == 5) {
        if (CZQBaseSpriteWnd* c = WndAtIndex(22)) c->setVisible(true);
    }
    const engine::Size fs = found->getContentSize();
    pointer->setAnchorPoint({0.5f, 0});
    pointer->setPosition(fs.width / 2, fs.height / 2 - (m_uiLoadingFileName == "Data/UI/favor.UI" ? 50.0f : 0.0f));
    pointer->setVisible(true);
    auto* spr = dynamic_cast<CZQBaseSprite*>(pointer);
    if (spr) spr->StartAnimation();
    if (pointer->getParent() != found) {
        engine::RefPtr<engine::Sprite> keep(pointer);
        if (pointer->getParent()) pointer->removeFromParentAndCleanup(false);
        found->addChild(pointer, 100, WND_TAG_POINTER);
    }
    UiLinks::instance().callShineWndsVisible(false);
    const bool fromIndicator = spr && spr->getSpriteInfo() && spr->getSpriteInfo()->scriptName.find("Indicator.spr") != std::string::npos;
    const float top = pointer->convertToWorldSpace({0, 0}).y + pointer->getContentSize().height / 2;
    if (fromIndicator) {
        const bool flip = top > screenSize().height;
        pointer->setAnchorPoint({0.5f, flip ? 1.0f : 0.0f});
        pointer->setFlipY(flip);
    } else {
        pointer->setAnchorPoint({0.35f, 0.65f});
        pointer->setFlipY(false);
    }
    if (found->getChildByTag(WND_TAG_NO_POINTER)) {
        if (spr) spr->StopAnimation();
        pointer->setVisible(false);
    }
    if (m_uiLoadingFileName == "Data/UI/bill.UI") {
        if (spr) spr->setRotation(275, true);
        pointer->setPositionX(pointer->getPositionX() + 180);
        pointer->setVisible(false);
    } else if (m_uiLoadingFileName == "Data/UI/Main_HUD.UI" && !path.empty() && path.front() == 146) {
        if (spr) spr->setRotation(90, true);
    }
}

void CZQBaseSpriteWnd::draw(engine::Renderer& renderer, const engine::AffineTransform& world)
{
    (void)renderer;
    (void)world;
}

void CZQBaseSpriteWnd::describe(std::string& out) const
{
    out += "index=" + std::to_string(m_index);
    if (!m_isEnable) out += " disabled";
}
