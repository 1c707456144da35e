/*
 * Builds, places and ends the sprite that marks a map expansion. create() runs fnCreate(), which
 * fills an object record and, when the sprite is built and a world view exists, calls
 * fnSetPosition() to put it on its edge. fnRemoveChild() starts the ending: the edge is restored,
 * the site fades, and fnCB_Effect() sets the finished effect.
 */
#include "cafe/VAZCatInnerConstruction.h"

#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "quests/QuestsApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kType = 53;
constexpr int kSubtype = 1;
constexpr int kFrame = 0;
// The pieces along the edge while a site stands.
constexpr uint8_t kEdgeOpacity = 150;
constexpr int kSiteZAbove = 100;
constexpr int kEffectNone = 0;
constexpr int kEffectFinished = 20;
constexpr int kQuestKindScenario = 5;
constexpr int kDemandExpansionStarted = 24;

engine::Size mapSize(const VAZPanZoomLayer* view) { return view ? view->getCurMapSize() : engine::Size(); }

void dimEdge(bool restore)
{
    const engine::Size size = mapSize(VAZPanZoomLayer::current());
    if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
        objects->getInnerObjOpacity(static_cast<int>(size.width), static_cast<int>(size.height), kEdgeOpacity, restore);
}

} // namespace

VAZCatInnerConstruction* VAZCatInnerConstruction::create(bool side)
{
    auto* site = new VAZCatInnerConstruction();
    site->handCreatorReferenceToPool();
    // Holds the site through init() and fnCreate(). Once this goes, a returned site lives on the
    // pool's reference and its parent's, so a caller that keeps it needs its own.
    engine::RefPtr<VAZCatInnerConstruction> keep(site);
    if (!site->init() || !site->fnCreate(side))
        return nullptr;
    return site;
}

bool VAZCatInnerConstruction::fnCreate(bool side)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* row = table ? table->FindObjData(kType, kSubtype, kFrame) : nullptr;
    bool built = false;
    if (row) {
        const CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
        engine::RefPtr<CSNGObjectInfo> record(new CSNGObjectInfo());
        record->release();
        record->setFileName(categories ? categories->getFilename(kType, kSubtype) : std::string());
        record->setObjType(kType);
        record->setObjSubType(kSubtype);
        record->setObjSpriteFrame(kFrame);
        record->setMirror(side ? 1 : 0);
        built = CreateInnerObj(record.get());
        if (built && VAZPanZoomLayer::current()) {
            dimEdge(false);
            fnSetPosition(side);
        }
    }
    // Runs whether or not the site was built, so the demand is also checked when the table has no
    // row.
    if (!questsApi().CSNGNew_QuestMgr.getCurrentQuestInfo(kQuestKindScenario).empty())
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandExpansionStarted);
    return built;
}

void VAZCatInnerConstruction::fnSetPosition(bool side)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CSNGObjectInfo* info = getObjInfo();
    if (!view || !info)
        return;
    setVisible(true);
    StartAnimation();
    SetObjEffect(kEffectNone);
    const int w = view->getMapWidth();
    const int h = view->getMapHeight();
    // The site stands on the last column or row, one tile past the middle: on a map 20 wide and 16
    // high, side gives tile (19, 9) and the other edge (11, 15).
    const engine::Point tile = side ? engine::Point(static_cast<float>(w - 1), static_cast<float>(h / 2 + 1))
                                    : engine::Point(static_cast<float>(w / 2 + 1), static_cast<float>(h - 1));
    const engine::Point at = view->getLocationFromTilePos(tile, true);
    setPosition(at);
    // The map position is read back from the placed point and has to be set before the z order and
    // the Z node below, which use it.
    info->setMapPos(view->getTilePosFromLocation(at, true));
    // A site that already has a parent is only moved; it is added and filed once.
    if (getParent())
        return;
    view->addChild(this, view->getPanzoomZorder(info->getMapPos()) + kSiteZAbove, kTagSite);
    const ObjData* row = getObjData();
    view->InsertZNode(this, info->getMapPos(), engine::Size(row->getWorkspaceX(), row->getWorkspaceY()), false, 0, 1, false);
    if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
        objects->AddObject(this);
    dimEdge(false);
}

// Returns at once; the finish step follows the one-second fade as the second part of the sequence.
void VAZCatInnerConstruction::fnRemoveChild()
{
    dimEdge(true);
    runAction(engine::Sequence::create(engine::FadeOut::create(1.0f), engine::CallFunc::create([this] { fnCB_Effect(); })));
}

void VAZCatInnerConstruction::fnCB_Effect()
{
    StopAnimation();
    SetObjEffect(kEffectFinished);
    engine::Node* arrow = getChildByTag(kTagGuideArrow);
    CZQBaseSprite* effect = getEffect();
    if (!arrow || !effect || !arrow->getParent())
        return;
    // Taking the arrow off the site drops the site's reference, so this one keeps it alive until
    // the effect has it as a child.
    engine::RefPtr<engine::Node> keep(arrow);
    arrow->removeFromParentAndCleanup(false);
    effect->addChild(arrow);
    if (auto* animated = dynamic_cast<CZQBaseSprite*>(arrow))
        animated->StartAnimation();
}
