/*
 * Builds a tree of UI windows from layout records and runs it: look-up, touches, visibility and
 * geometry. Each window owns its record and keeps a pointer to an owner, which may differ from its
 * parent node. Touches go down the tree from the front child to the back one, and the resulting
 * events climb the owner chain until an override handles them. Showing a window for the first time
 * may read its layout, so much of a window's state is settled in setVisible rather than in
 * CreateWnd.
 */
#include "ui/CZQBaseSpriteWnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Director.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQActionPlay.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "hud/HudApi.h"
#include "quests/QuestsApi.h"

float CZQBaseSpriteWnd::m_fReSolution = 1.0f;
float CZQBaseSpriteWnd::m_fReSolutionY = 1.0f;

namespace {

engine::Size screenSize() { return engine::Director::instance().getWinSize(); }

// The shared controller; null when there is none (a window may outlive it).
CZQWndControler* controller() { return CZQWndControler::sharedUIController(); }

// The node is the controller's layer: top-level windows are its children.
bool isController(const engine::Node* node) { return node && node == controller(); }

// The dim backdrop follows whether a modal window wants it.
void updateMessageBG()
{
    CZQWndControler* c = controller();
    if (CZQBaseSpriteWnd* bg = c ? c->getMessageBG() : nullptr)
        bg->setVisible(c->isMessageType_Visible());
}

void reorderChildUI(CZQBaseSpriteWnd* w)
{
    if (CZQWndControler* c = controller())
        c->reorderChildUI(w);
}

void shineWndsVisible(bool visible)
{
    if (CZQWndControler* c = controller())
        c->ShineWndsVisible(visible);
}

} // namespace

CZQBaseSpriteWnd::CZQBaseSpriteWnd()
{
    m_familyMark = kWindowMark;
    // The anchor is the top left corner and y grows upwards, so a window's position names its top
    // edge and the geometry code subtracts the height to reach the lower one.
    setAnchorPoint({0, 1});
}

CZQBaseSpriteWnd::~CZQBaseSpriteWnd()
{
    // The Ani flag lives in the record, so this test has to come before the delete.
    if (m_windInfo && m_windInfo->Ani && m_wndSprite)
        m_wndSprite->StopAnimation();
    delete m_windInfo;
    // What is left while the node's own destructor runs is no window.
    m_familyMark = 0;
}

std::vector<CZQBaseSpriteWnd*> CZQBaseSpriteWnd::childWindows() const
{
    // The list is a snapshot in child order, so callers may add or remove children while walking
    // it. It holds plain pointers and keeps no window alive.
    std::vector<CZQBaseSpriteWnd*> out;
    for (engine::Node* child : getChildren()) {
        if (!IsWindowTag(child->getTag())) continue;
        if (auto* w = asWindow(child)) out.push_back(w);
    }
    return out;
}

void CZQBaseSpriteWnd::setWindInfo(stWndInfo* info)
{
    // The window owns its record. Setting the same pointer again must stop here, or the delete
    // below would free the record that is being set.
    if (info == m_windInfo) return;
    delete m_windInfo;
    m_windInfo = info;
}

// --- creating ---------------------------------------------------------------------------------

CZQBaseSprite* CZQBaseSpriteWnd::loadSprite(const std::string& file, bool scriptFirst)
{
    if (file.empty()) return nullptr;
    if (scriptFirst) {
        if (CZQBaseSprite* s = CZQBaseSprite::create(file.c_str())) return s;
    }
    // Reached for plain images and also when the script load gave nothing, so a name is tried as a
    // script first and then as an image.
    auto* s = new CZQBaseSprite(false);
    if (!s->initWithFile(file)) {
        // Gives up the only reference, which destroys the half-made sprite. On success the
        // reference goes to the pool instead, so the caller has to add the sprite to a node to
        // keep it.
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool CZQBaseSpriteWnd::applyRecord(CZQBaseSpriteWnd* parent, stWndInfo* info)
{
    stWndInfo& r = *info;
    setAnchorPoint({0, 1});
    // A record at 0,0 means the parent's top left corner, not its origin: in a parent 480 high the
    // window goes to (0, 480). This branch takes the size even when it is zero, while the other
    // one keeps the present size unless both sides are given.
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
    // On null nothing has been taken over. Past this point the window owns the record and frees
    // it.
    if (!info) return false;
    setWindInfo(info);
    stWndInfo& r = *m_windInfo;
    // Only the first five characters count, so a name such as "shine_2" registers the window too.
    if (r.Name.compare(0, 5, "shine") == 0 && controller()) controller()->addShineWnd(this);
    applyRecord(parent, info);

    if (!m_wndSprite && !r.FileName.empty() && m_windType != WND_KIND_LABELTTF) {
        CZQBaseSprite* sprite = loadSprite(r.FileName, r.FileName.find(".spr") != std::string::npos);
        if (!sprite) {
            // A missing picture is reported but does not stop the creation: the window still gets
            // its index, its parent and a true result. The overload that copies a record returns
            // false instead.
            engine::AlertBox::show("CZQBaseSpriteWnd CreateWnd FileName " + r.FileName, "CZQBaseSprite");
        } else {
            // A zero width asks for the picture's own size. This has to come before the sprite is
            // placed, because the sprite hangs from the window's height.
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
    // Taken after the scale is set, in the parent's coordinates and without the parent's own
    // offset; ReRectAllChildWnd adds the owners' origins.
    m_wndRect = boundingBox();
    if (parent) {
        m_ownerWnd = parent;
        parent->addChild(this, r.Index);
        release();  // the parent holds the window now
        setVisible(r.Show);
    }
    // Without a parent setVisible was not called above, so the animation is matched to the node's
    // visibility here.
    if (r.Ani && m_wndSprite) {
        if (isVisible()) m_wndSprite->StartAnimation();
        else m_wndSprite->StopAnimation();
    }
    engine::Node::setVisible(isVisible());
    return true;
}

bool CZQBaseSpriteWnd::CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& src)
{
    // Takes a private copy, so the caller keeps its record. Name, IsScroll and the radio fields
    // are not carried over and keep their defaults. The creator's reference is not released here,
    // unlike in the overload that takes over the record.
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
            // The window already owns the new record at this point, but it has no parent, index or
            // owner yet.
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
        // The name is recorded even when no sprite could be loaded; the window is then still
        // created, just without a picture.
        m_windInfo->FileName = file;
    }
    if (parent) {
        m_ownerWnd = parent;
        // The number of children so far becomes the z order, so the window lands above siblings
        // with lower values. The z argument applies only to the picture inside the window.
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
    // The root makes an empty window of the same kind, which is filled from a copy of the source's
    // record. Null ends the copying of this branch, and the caller goes on with the next sibling.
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
    // One level below the root's direct children (two for a scroll item) the copy gets a fresh
    // number from the root instead of the source's, so that repeated copies in one list can be
    // told apart by WndAtIndex.
    if (newParent && newParent != root && grand && grand->getWindInfo() && grand == root &&
        root->getWindType() != WND_KIND_SCROLLITEM)
        info->Index = root->getTotalCount();
    // Has to be asked before CreateWnd adds the copy to the group, since afterwards the group is
    // no longer empty.
    if (newParent && newParent->getWindType() == WND_KIND_RADIOWND)
        info->Radio_First = newParent->childWindows().empty();
    copy->CreateWnd(newParent, info);
    const uint8_t kind = copy->getWindType();
    // Base windows and scroll items open an index scope of their own, so their children are copied
    // with the copy as root. Children of other kinds stay in the present scope.
    CZQBaseSpriteWnd* childRoot = (kind == WND_KIND_BASE || kind == WND_KIND_SCROLLITEM) ? copy : root;
    if (kind == WND_KIND_RADIO && newParent) {
        // CreateWnd made the group the owner. The root takes its place, so the button's events
        // reach the root directly.
        copy->setOwnerWnd(root);
        auto* radio = dynamic_cast<CZQRadioButtonWnd*>(copy);
        const auto siblings = newParent->childWindows();
        auto* head = siblings.empty() ? nullptr : dynamic_cast<CZQRadioButtonWnd*>(siblings.front());
        // The group's first button is its head and later ones join it. The head itself is kept
        // out, so it is not added to its own list.
        if (radio && head && head != radio && !copy->getWindInfo()->Radio_First) head->AddRadioButton(radio);
    }
    if (newParent && newParent->getWindType() == WND_KIND_SCROLL) AddScrollPage(newParent, copy);
    for (CZQBaseSpriteWnd* child : source->childWindows()) CopyWnd(childRoot, copy, child);
    return copy;
}

// --- index scopes and look-up -----------------------------------------------------------------

void CZQBaseSpriteWnd::CountChild(CZQBaseSpriteWnd* window)
{
    if (!window) return;
    for (CZQBaseSpriteWnd* child : window->childWindows()) {
        // The count only rises to the highest record index found: with 3, 7 and 5 it becomes 7,
        // and the next getTotalCount gives 8. Base windows count themselves but their children do
        // not.
        if (child->getWindInfo() && child->getWindInfo()->Index > m_totalCount) m_totalCount = child->getWindInfo()->Index;
        if (child->getWindType() != WND_KIND_BASE) CountChild(child);
    }
}

int CZQBaseSpriteWnd::getTotalCount()
{
    // Stops at the largest int instead of overflowing; from then on the same number comes back
    // each time.
    if (m_totalCount < std::numeric_limits<int>::max()) ++m_totalCount;
    return m_totalCount;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::WndAtIndex(int index)
{
    // Zero stands for no index, so windows numbered 0 cannot be found this way.
    if (index == 0) return nullptr;
    // Walks the children in place: every control look-up comes here, and a list a level cost
    // an allocation each.
    for (engine::Node* node : getChildren()) {
        if (!IsWindowTag(node->getTag())) continue;
        auto* child = asWindow(node);
        if (!child) continue;
        if (child->getIndex() == index) return child;
        const uint8_t k = child->getWindType();
        // A base window or scroll item can be found itself, but the search does not enter it,
        // because the numbers inside belong to another scope. The search goes depth first, so with
        // duplicates a match inside an earlier sibling wins over a later sibling.
        if (k != WND_KIND_BASE && k != WND_KIND_SCROLLITEM) {
            if (CZQBaseSpriteWnd* found = child->WndAtIndex(index); found && found->getIndex() == index) return found;
        }
    }
    return nullptr;
}

void CZQBaseSpriteWnd::setShown(int index, bool shown)
{
    if (CZQBaseSpriteWnd* w = WndAtIndex(index))
        w->setVisible(shown);
}

// Gives null both for an unknown index and for a window of another kind, which makes the setLabel
// calls do nothing in those cases.
CZQLabelTTFWnd* CZQBaseSpriteWnd::label(int index) { return dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(index)); }

void CZQBaseSpriteWnd::setLabel(int index, const std::string& text)
{
    if (CZQLabelTTFWnd* l = label(index))
        l->setString(text.c_str());
}

void CZQBaseSpriteWnd::setLabel(int index, int textId)
{
    if (CZQLabelTTFWnd* l = label(index))
        l->setString(text(textId).c_str());
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::WndAtName(const char* prefix)
{
    if (!prefix) return nullptr;
    const std::size_t n = std::strlen(prefix);
    for (CZQBaseSpriteWnd* child : childWindows()) {
        // Compares only the prefix's length, so "item" also finds "item_3", and an empty prefix
        // matches the first child that has a record.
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
        // Each index is looked up inside the window found by the one before. A step that is not
        // found ends the walk with true; only a window that is found and hidden gives false. This
        // window's own visibility is not tested.
        w = w->WndAtIndex(index);
        if (!w) break;
        if (!w->isVisible()) return false;
    }
    return true;
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::getMostParentWnd()
{
    CZQBaseSpriteWnd* w = this;
    while (true) {
        engine::Node* p = w->getParent();
        // The controller's layer is not counted as a parent, so the result is the top-level
        // window, or this window when it is one itself.
        if (!p || isController(p)) return w;
        auto* pw = dynamic_cast<CZQBaseSpriteWnd*>(p);
        if (!pw) return w;
        w = pw;
    }
}

CZQBaseSpriteWnd* CZQBaseSpriteWnd::getBaseParentWnd()
{
    CZQBaseSpriteWnd* w = this;
    while (auto* pw = dynamic_cast<CZQBaseSpriteWnd*>(w->getParent())) {
        // A top-level window ends the climb whatever its kind. Below it, only a base window or
        // scroll item whose record is not marked IsScroll will do.
        if (!pw->getParent() || isController(pw->getParent())) return pw;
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
    // Buttons take no touches while their top-level window is animating, so a window sliding in
    // cannot be pressed by accident.
    if (m_windType == WND_KIND_BUTTON && getMostParentWnd()->isAnimating()) {
        hit = false;
    } else {
        // The bounding box is in the parent's coordinates, so the point has to be brought there
        // first. The result is kept in m_touched, which decides whether later moves reach this
        // window.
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
        // Runs before the children see the message. The pointer is looked up by tag alone, so one
        // that is attached but hidden moves the scenario on as well.
        if (engine::Node* pointer = getChildByTag(WND_TAG_POINTER)) {
            shineWndsVisible(true);
            questsApi().CSNGNew_QuestMgr.setNextScenario(pointer);
        }
    }
    // Keep the children alive while one of them may hide or reorder the others.
    std::vector<engine::RefPtr<CZQBaseSpriteWnd>> children;
    for (CZQBaseSpriteWnd* c : childWindows()) children.emplace_back(c);
    // Later children are drawn on top, so they are asked first, and the first one that takes the
    // message ends the search. The window itself comes last.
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
        // An end counts only where the touch began. A finger that slid in from elsewhere gives
        // false, and the caller goes on looking. The flag is cleared before the handler runs, so
        // it is already down if the handler sends further messages.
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
    // Moves go only to children still marked as touched. A child the finger has left clears its
    // mark and gets no more moves until another message hits it.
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
    // The qualified call skips an override in the derived class, so the event goes straight to the
    // owner.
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
    // The end of the owner chain: an event nobody has handled gives 1.
    if (!m_ownerWnd) return 1;
    if (event.message == WND_MSG_ENDED && controller()) controller()->fnDeleteCloseUIInfo(m_ownerWnd, event.index);
    return m_ownerWnd->EventPro(event);
}

bool CZQBaseSpriteWnd::IsBegan()
{
    if (m_began) return true;
    for (CZQBaseSpriteWnd* c : childWindows()) {
        if (c->IsBegan()) {
            // The answer is stored on the way back up, so the ancestors of a pressed window count
            // as pressed too until setIsBegan or an end message clears them.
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
    // A hidden window cuts off its whole branch, so its descendants get no updates either.
    if (!isVisible()) return;
    for (CZQBaseSpriteWnd* c : childWindows()) c->UpdateUI(dt);
}

// --- showing and hiding -----------------------------------------------------------------------

void CZQBaseSpriteWnd::setVisible(bool v)
{
    // While the opening animation runs, requests to show or hide are dropped. setAction works on
    // the node directly for that reason.
    if (m_animating) return;
    bool firstLoad = false;
    // The layout is read on the first call, even when that call hides the window. If reading
    // fails, m_preLoad stays false and the next call tries again.
    if (!m_preLoad && !m_uiLoadingFileName.empty()) {
        engine::Node::setVisible(v);
        engine::logf("Open Load %s !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", m_uiLoadingFileName.c_str());
        // Reading the layout may overwrite the index by which the parent finds this window, so it
        // is saved here and put back below.
        const int index = m_index;
        if (!ReadScriptInfo(m_uiLoadingFileName.c_str())) return;
        m_preLoad = true;
        m_index = index;
        firstLoad = true;
    }
    const bool wasVisible = isVisible();
    // A window hidden in the frame its layout was read in was shown only to read it: the
    // highlights registered for its coming opening stay.
    const uint64_t frame = engine::Director::instance().getTotalFrames();
    // Example: loaded by a show in frame 100 and hidden in frame 100, the highlights stay; hidden
    // in frame 101, they are cleared further down. The mark serves one call only, as it is reset
    // right after.
    const bool onlyLoaded = !firstLoad && m_loadedInFrame && *m_loadedInFrame == frame;
    m_loadedInFrame.reset();
    if (firstLoad && v)
        m_loadedInFrame = frame;
    if (m_openAction && m_openActionIndex != 0) {
        if (firstLoad) {
            engine::Node::setVisible(false);
        } else if (v) {
            // Has to run before the node is shown, because runAction_UI does nothing for a window
            // that is already visible. The call that loads the layout plays no animation.
            CZQActionPlay::runAction_UI(this, m_openActionIndex, true);
        }
    }
    // If an animation has just started, visibility is left to it.
    if (!m_animating) engine::Node::setVisible(v);

    if (m_type == WND_TYPE_POPUP || m_type == WND_TYPE_MODAL) updateMessageBG();
    bool front = v;
    if (m_windInfo && m_windInfo->Ani && m_wndSprite) {
        if (v) m_wndSprite->StartAnimation();
        else m_wndSprite->StopAnimation();
    }
    if (front && m_windType == WND_KIND_BASE && m_type != WND_TYPE_BACKDROP && m_type != WND_TYPE_MODAL)
        reorderChildUI(this);
    if (v && m_windType == WND_KIND_RADIOWND) {
        for (engine::Node* child : getChildren()) {
            if (child->getTag() == 0) continue;
            if (auto* radio = dynamic_cast<CZQRadioButtonWnd*>(child)) {
                // The group is reset through the head of the first button found, so one call is
                // enough for the whole group.
                radio->getHead()->SetAllCheck(1);
                break;
            }
        }
    }
    if (m_preLoad && v && !m_uiLoadingFileName.empty()) hudApi().CSNGRewardListWnd.setShow_RewardList(true, m_uiLoadingFileName);
    // Applies only to top-level windows. If a guide pointer sits somewhere inside, its scenario
    // step is taken back, since the player can no longer reach the target.
    if (!v && !firstLoad && (!getParent() || isController(getParent()))) {
        if (engine::Node* pointer = isIndicator()) questsApi().CSNGNew_QuestMgr.rollbackScenario(pointer);
    }
    if (wasVisible && !onlyLoaded && !m_uiLoadingFileName.empty())
        questsApi().CSNGIndicatorMgr.Clear_IndicatorEffect(m_uiLoadingFileName);
    if (!v && m_preLoad && !m_uiLoadingFileName.empty() && controller()) controller()->fnDeleteCloseUiInfo_VisibleFalse();
}

void CZQBaseSpriteWnd::setAction(bool animating, bool visible)
{
    m_animating = animating;
    // At the end of the animation the caller's choice is applied; at the start the node is forced
    // visible, or nothing would be seen moving.
    if (!animating) engine::Node::setVisible(visible);
    else if (!isVisible()) engine::Node::setVisible(true);
    if (m_type == WND_TYPE_POPUP) updateMessageBG();
    if (animating && m_windType == WND_KIND_BASE) reorderChildUI(this);
}

engine::Node* CZQBaseSpriteWnd::isIndicator()
{
    for (CZQBaseSpriteWnd* c : childWindows()) {
        // Looks depth first at the descendants only; a pointer attached directly to this window is
        // not reported.
        if (engine::Node* p = c->getChildByTag(WND_TAG_POINTER)) return p;
        if (engine::Node* p = c->isIndicator()) return p;
    }
    return nullptr;
}

// --- geometry ---------------------------------------------------------------------------------

void CZQBaseSpriteWnd::ReRectWnd()
{
    const engine::Size s = getContentSize();
    const engine::Point o = m_ownerWnd ? m_ownerWnd->getWndRect().origin : engine::Point{};
    // The position is the top edge, so the height comes off to give the lower one. With the
    // owner's origin at (100, 50), position (10, 200) and size 30 by 40 the result is (110, 210,
    // 30, 40). Scale is not counted.
    m_wndRect = {o.x + getPositionX(), o.y + getPositionY() - s.height, s.width, s.height};
}

void CZQBaseSpriteWnd::ReRectAllChildWnd()
{
    // The own rectangle has to be renewed before the children's, because each child adds its
    // owner's origin to its own position.
    if (m_ownerWnd) ReRectWnd();
    else m_wndRect = boundingBox();
    for (CZQBaseSpriteWnd* c : childWindows()) c->ReRectAllChildWnd();
}

void CZQBaseSpriteWnd::setWindInfo()
{
    // Writes the live state back into the record so that a later CopyWnd starts from it. A window
    // without a record is passed over, but its children are still handled.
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
    // Leaving the old parent may drop the last reference; this one carries the window over to the
    // new parent. With a null parent the window ends up detached and goes away unless someone else
    // holds it.
    engine::RefPtr<CZQBaseSpriteWnd> keep(this);
    if (getParent()) {
        removeFromParentAndCleanup(false);
        m_ownerWnd = nullptr;
    }
    if (newParent) {
        // A z of 0 stands for the record's index rather than for the bottom layer.
        newParent->addChild(this, z == 0 && m_windInfo ? m_windInfo->Index : z, tag);
        m_ownerWnd = newParent;
    }
}

engine::Point CZQBaseSpriteWnd::fnFineTuning(engine::Point p, const engine::Size& size)
{
    // Keeps a box of the given size on the 800 by 480 design screen: for 200 by 100 the point (50,
    // 600) becomes (200, 480). The inner min keeps the lower bound from passing the upper one,
    // which std::clamp does not allow.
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
            // Each ancestor adds its lower left corner, taken from the records and not from live
            // positions. A child at (20, 80) in a parent at (100, 300) with height 200 gives (120,
            // 180). The stop window is still included.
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
    // Only a window with a picture of its own adds its box; one without is measured by its visible
    // children.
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
        // For the target the far corner turns into a size, capped at the content size: corners
        // (10, 20) and (110, 80) give 100 by 60.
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
    // An empty path leaves this window itself, which is refused just like a path with a missing
    // step.
    if (!found || found == this || !pointer) return;
    // The high z lifts the target above its siblings, so the pointer inside it is not covered.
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
        // Holds the pointer while it has no parent, since removing it could otherwise destroy it.
        engine::RefPtr<engine::Sprite> keep(pointer);
        if (pointer->getParent()) pointer->removeFromParentAndCleanup(false);
        found->addChild(pointer, 100, WND_TAG_POINTER);
    }
    // The shine windows stay hidden while a pointer is up; MessageProc shows them again when the
    // touch on the target ends.
    shineWndsVisible(false);
    const bool fromIndicator = spr && spr->getSpriteInfo() && spr->getSpriteInfo()->scriptName.find("Indicator.spr") != std::string::npos;
    // Measured only now, because the world position depends on the new parent.
    const float top = pointer->convertToWorldSpace({0, 0}).y + pointer->getContentSize().height / 2;
    if (fromIndicator) {
        // Near the top of the screen the pointer is turned to hang below its point. With its lower
        // edge at 450 and a height of 100 the value is 500, which is over a screen height of 480,
        // so it flips.
        const bool flip = top > screenSize().height;
        pointer->setAnchorPoint({0.5f, flip ? 1.0f : 0.0f});
        pointer->setFlipY(flip);
    } else {
        pointer->setAnchorPoint({0.35f, 0.65f});
        pointer->setFlipY(false);
    }
    // Such a child keeps the pointer unseen, yet the pointer stays attached, so a touch on the
    // target still counts as following it.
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

// A window paints nothing itself; its picture is the child sprite added under WND_TAG_IMAGE.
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
