#pragma once
#include <cstdint>
#include <optional>
#include <initializer_list>
// Base of every window and every control: an engine node built from one element of a UI layout
// script ("Data/UI/*.UI"), optionally showing one image sprite (child tag 0), knowing the window
// that owns it (its events bubble there) and offering touches to its child windows.
//
// Reference counts: a window made by a factory starts with its creator's reference; CreateWnd
// with a parent adds it to the parent and drops that reference. ReadScriptInfo never changes the
// count of the window it builds: whoever made a top-level window keeps (and later drops) its
// reference, e.g. the controller adds it to its layer and releases it.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "engine/core/Node.h"

class CZQBaseSprite;
class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;
class ActionInfoData;
namespace engine {
class RenderTexture;
class Sprite;
}

// Window kinds, fixed by the layout-script element name.
enum WND_KIND : uint8_t {
    WND_KIND_BASE = 0,          // "BASEWND": panel or top-level window (an index scope)
    WND_KIND_BUTTON = 1,        // "BUTTON"
    WND_KIND_IMAGE = 2,         // "IMAGE"
    WND_KIND_LABEL = 3,         // "LABEL": bitmap-font number label
    WND_KIND_LABELTTF = 4,      // "LABELTTF": TrueType text label
    WND_KIND_PROGRESS = 5,      // "PROGRESS": gauge
    WND_KIND_RADIO = 6,         // "RADIO"
    WND_KIND_SCROLL = 7,        // "SCLORRLWND": scroll list
    WND_KIND_RADIOWND = 8,      // "RADIOWND": container of one radio group
    WND_KIND_SCROLLITEM = 9,    // "SCLORRLITEMWND": scroll item (an index scope)
    WND_KIND_SCROLL_OPT = 10,   // "SCLORRLWND_OPT": optimised scroll list
    WND_KIND_COUNT = 11,        // kinds at or above this yield no window
};

// The element name of a kind ("BASEWND" ...); null for a kind of WND_KIND_COUNT or above.
const char* WndKindElementName(int kind);

// Modal categories of getType, read by the controller.
enum WND_TYPE : uint8_t {
    WND_TYPE_NORMAL = 0,
    WND_TYPE_BACKDROP = 3,   // the dim backdrop itself
    WND_TYPE_POPUP = 4,      // popups: shows the backdrop while visible
    WND_TYPE_MODAL = 6,      // also shows the backdrop, not brought to the front on show
};

// Reserved child tags: children with these tags (or above kTagNotWindow) are not windows.
enum WND_CHILD_TAG : int {
    WND_TAG_IMAGE = 0,        // own sprite and outline textures
    WND_TAG_POINTER = 1,      // navigation pointer of the tutorial
    WND_TAG_DECOR = 2,        // decoration
    WND_TAG_NO_POINTER = 3,   // decoration that keeps the navigation pointer hidden
    WND_TAG_NOT_WINDOW = 10000,  // every tag above this is a node made in code
};

// Whether a child with this tag is a window.
inline bool IsWindowTag(int tag) { return !(tag >= 0 && tag <= 3) && tag <= WND_TAG_NOT_WINDOW; }

enum WND_MSG_TYPE : int32_t {
    WND_MSG_BEGAN = 0,
    WND_MSG_MOVED = 1,
    WND_MSG_ENDED = 2,
};

// One element's attributes. Windows made in code keep these defaults; elements of a script read
// every absent attribute as 0 (so no ScaleX means scale 0 and no IsEnable means disabled).
struct stWndInfo {
    std::string Name;
    std::string FileName;       // sprite script or image; font file for kind 4
    bool IsEnable = true;
    float RectX = 0, RectY = 0, RectW = 0, RectH = 0;
    bool FullSize = false;
    float PosX = 0, PosY = 0;
    uint16_t Frame = 0;
    int32_t Index = 0;          // control index, also the z-order within the parent
    bool Show = true;
    bool Ani = false;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    uint16_t FrameCnt = 0;      // glyphs in a bitmap-font sheet
    uint8_t Align = 0;          // 0 left, 1 centre, 2 right
    uint8_t Spare = 0;          // copied along by CopyWnd, not read by any script
    char StartChar = 0;         // first glyph of a bitmap-font sheet
    bool UseComma = false;
    uint8_t FixWidth = 0;       // glyph width of bitmap labels; font size of TrueType labels
    int32_t MaxFontCount = 0;   // max glyphs of bitmap labels; text id of TrueType labels
    uint8_t ColorR = 0, ColorG = 0, ColorB = 0;
    bool UseStroke = false;
    uint8_t sr_ColorR = 0, sr_ColorG = 0, sr_ColorB = 0;
    uint8_t sr_Weight = 0;
    bool Radio_First = false;
    bool IsScroll = false;      // panel of a scrolling area
    uint8_t Scroll_Mode = 0;    // scroll direction of lists; fill mode of gauges
    int32_t ConnectionIndex = -1;
};

// One event, copied by value up the owner chain.
struct stWndEventPrc {
    int32_t kind = 0;                      // sender: 0 base, 1 button/radio, 2 image, 3 label, 4 TTF label
    WND_MSG_TYPE message = WND_MSG_BEGAN;
    int32_t index = 0;                     // sender's index
    engine::Point point;                   // world coordinates
};

class CZQBaseSpriteWnd : public engine::Node {
public:
    // Factors by which the backdrop scales the 800 x 480 design size (kept at 1.0).
    static float m_fReSolution;
    static float m_fReSolutionY;
    // Deepest element nesting a script may have; deeper elements are skipped.
    static constexpr int kMaxScriptDepth = 64;
    // The node family mark every window carries from its construction on.
    static constexpr uint8_t kWindowMark = 1;

    CZQBaseSpriteWnd();
    ~CZQBaseSpriteWnd() override;
    // The node as a window, or null: what a dynamic_cast gives, without its cost at every child
    // of a control look-up.
    static CZQBaseSpriteWnd* asWindow(engine::Node* node)
    {
        return node && node->getFamilyMark() == kWindowMark ? static_cast<CZQBaseSpriteWnd*>(node) : nullptr;
    }

    // --- building -------------------------------------------------------------------------
    // Builds `info` under `parent` as this window, then its children from `element` with
    // `root`'s factory. Null root: nothing.
    virtual void AddUIScriptXMLDoc(CZQBaseSpriteWnd* root, CZQBaseSpriteWnd* parent,
                                   rapidxml::xml_node<char>* element, stWndInfo* info);
    // Reads a layout script into this window. False (nothing built) when the file is missing or
    // empty, is not XML, or holds more than one top-level "BASEWND". A missing "UI" root builds
    // nothing and still counts as read.
    virtual bool ReadScriptInfo(const char* path);
    // The same on a deciphered, NUL-terminated text, parsed in place; `path` names it in logs.
    bool ReadScriptText(char* text, const char* path);
    // The child factory: a new window (one reference, the caller's) for a kind and index, or
    // null to drop the element. Feature windows override it for chosen indices.
    virtual CZQBaseSpriteWnd* getReadChildWnd(int kind, int index);
    // The control class the framework builds for a kind; null for a kind it does not know.
    static CZQBaseSpriteWnd* makeControl(int kind);
    // The same, but only for the listed kinds: a window that holds just those calls this.
    static CZQBaseSpriteWnd* makeControlOf(int kind, std::initializer_list<int> kinds);
    // A list window's child: the row `makeRow` builds at the scroll item `rowTemplate` (other
    // scroll items plain windows), the scroll list at `listIndex` (kept in `list`), and the
    // listed plain kinds; other kinds are dropped. The child's window type is its kind.
    static CZQBaseSpriteWnd* makeListChild(int kind, int index, int rowTemplate, int listIndex,
                                           CZQScrollWnd_Optimization*& list, CZQBaseSpriteWnd* (*makeRow)(),
                                           std::initializer_list<int> plainKinds);
    // A window made in code with just an image (sprite script, else image file).
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const char* file, int z, bool autorelease);
    virtual bool MessageProc(int message, const engine::Point& point);
    virtual void TouchBegin(const engine::Point& point);
    virtual void TouchEnded(const engine::Point& point);
    virtual void TouchMove(const engine::Point& point);
    virtual bool IsTouch(const engine::Point& point);
    virtual void IsTouchIn() {}
    virtual void IsTouchOut() {}
    virtual int EventPro(stWndEventPrc event);
    // Creates this window from a record it takes over.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info);
    // The same from a copy of a record.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& info);
    virtual void UpdateUI(float dt);
    virtual void SetIndex(int index) { m_index = index; }
    virtual int getIndex() const { return m_index; }
    virtual void setIsEnable(bool enabled) { m_isEnable = enabled; }
    virtual bool getIsEnable() const { return m_isEnable; }
    virtual void ReRectWnd();
    virtual void ReRectAllChildWnd();
    // Writes the node's state back into the record, recursively.
    virtual void setWindInfo();
    virtual void ChangParent(CZQBaseSpriteWnd* newParent, int z, int tag);
    // A fresh index in this window's scope.
    virtual int getTotalCount();
    virtual void CountChild(CZQBaseSpriteWnd* window);
    // A new record filled from the element's attributes (absent ones read 0).
    virtual stWndInfo* CreateWndInfo(rapidxml::xml_node<char>* element);
    virtual CZQBaseSpriteWnd* CopyWnd(CZQBaseSpriteWnd* root, CZQBaseSpriteWnd* newParent, CZQBaseSpriteWnd* source);
    virtual CZQBaseSpriteWnd* getMostParentWnd();
    // Null for 0; panels and scroll items are matched but not searched through.
    virtual CZQBaseSpriteWnd* WndAtIndex(int index);
    virtual void Hide(bool fadeOut) { (void)fadeOut; }
    virtual void setIsBegan(bool began);
    virtual stWndInfo* getWindInfo() const { return m_windInfo; }
    virtual void setWindInfo(stWndInfo* info);
    virtual uint8_t getWindType() const { return m_windType; }
    virtual void setWindType(uint8_t kind) { m_windType = kind; }
    virtual uint8_t getType() const { return m_type; }
    virtual void setType(uint8_t type) { m_type = type; }
    virtual const std::string& getUILoadingFileName() const { return m_uiLoadingFileName; }
    virtual void setUILoadingFileName(const std::string& file) { m_uiLoadingFileName = file; }
    virtual bool getPreLoad() const { return m_preLoad; }
    virtual void setPreLoad(bool loaded) { m_preLoad = loaded; }

    // --- look-up and geometry -------------------------------------------------------------
    // Child controls found by WndAtIndex; a missing child (or one that is not a TrueType
    // label, for the label calls) is left alone.
    void setShown(int index, bool shown);
    CZQLabelTTFWnd* label(int index);
    void setLabel(int index, const std::string& text);
    // The language text of `textId`, looked up only when the label is there.
    void setLabel(int index, int textId);
    CZQBaseSpriteWnd* WndAtName(const char* prefix);
    CZQBaseSpriteWnd* getBaseParentWnd();
    bool isVisible_ChildWnd(const std::vector<int>& path);
    void setBaseWndNaviSystem(const std::vector<int>& path, engine::Sprite* pointer, bool remove);
    engine::Rect getVisibleRect(CZQBaseSpriteWnd* target);
    engine::Point fnGetLocalPosition(engine::Point point, bool accumulate, CZQBaseSpriteWnd* stop, const engine::Size& size);
    static engine::Point fnFineTuning(engine::Point point, const engine::Size& size);

    // --- touch ------------------------------------------------------------------------------
    bool IsBegan();
    bool isTouched() const { return m_touched; }
    CZQBaseSpriteWnd* getOwnerWnd() const { return m_ownerWnd; }
    void setOwnerWnd(CZQBaseSpriteWnd* owner) { m_ownerWnd = owner; }
    const engine::Rect& getWndRect() const { return m_wndRect; }

    // --- visibility and images ------------------------------------------------------------
    // Reads the layout script on the first show; ignored while animating.
    void setVisible(bool visible) override;
    void setAction(bool animating, bool visible);
    bool isAnimating() const { return m_animating; }
    bool setWndImage(const char* file, unsigned frame, bool fit);
    bool setWndImage(CZQBaseSprite* source, bool fit);
    bool setWndImagePNG(const char* file, bool fit);
    void ChangeFrame(unsigned frame);
    void setGray(bool gray, bool withChildren);
    void setGreen(bool green);
    void fnBlindImg(const char* overlay, int frame, float scale);
    engine::RenderTexture* createStroke(engine::Sprite* sprite, int width, const engine::Color3B& colour, uint8_t opacity);
    void setScaleAction(bool on);
    void fnImgSort(float value);
    // The navigation pointer held by a child window, or null.
    engine::Node* isIndicator();

    CZQBaseSprite* getWndSprite() const { return m_wndSprite; }
    const std::string& getSprFileName() const { return m_sprFileName; }
    ActionInfoData* getOpenAction() const { return m_openAction; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;
    std::string_view kindName() const override { return "CZQBaseSpriteWnd"; }
    void describe(std::string& out) const override;

protected:
    // Child windows in child order (reserved tags skipped).
    std::vector<CZQBaseSpriteWnd*> childWindows() const;
    // Loads `file` as sprite script (".spr" in the name) or image into a new sprite; null on failure.
    static CZQBaseSprite* loadSprite(const std::string& file, bool scriptFirst);
    // Sends an event of `kind` through the base EventPro.
    int sendEvent(int kind, WND_MSG_TYPE message, int index, const engine::Point& point);
    void replaceWndSprite(CZQBaseSprite* sprite);
    // The class name a failed image load names in its alert.
    virtual const char* alertName() const { return "CZQBaseSpriteWnd"; }

    CZQBaseSpriteWnd* m_ownerWnd = nullptr;
    CZQBaseSprite* m_wndSprite = nullptr;   // child with tag 0, held by the child list
    int m_index = 0;
    std::string m_sprFileName;
    bool m_isEnable = true;
    bool m_began = false;
    bool m_touched = false;
    engine::Rect m_wndRect;
    stWndInfo* m_windInfo = nullptr;        // owned
    uint8_t m_windType = WND_KIND_BASE;
    int m_totalCount = 0;
    uint8_t m_type = WND_TYPE_NORMAL;
    std::string m_uiLoadingFileName;
    bool m_preLoad = false;
    std::optional<uint64_t> m_loadedInFrame;  // the frame whose showing read the layout
    ActionInfoData* m_openAction = nullptr; // held by the animation table
    int m_openActionIndex = 0;
    bool m_animating = false;

private:
    void buildChildren(CZQBaseSpriteWnd* root, rapidxml::xml_node<char>* element, int depth);
    void addElement(CZQBaseSpriteWnd* root, CZQBaseSpriteWnd* parent, rapidxml::xml_node<char>* element,
                    stWndInfo* info, int depth);
    bool applyRecord(CZQBaseSpriteWnd* parent, stWndInfo* info);
    const char* m_readingPath = nullptr;    // script being read, for its log lines
};
