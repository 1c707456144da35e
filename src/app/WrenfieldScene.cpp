/*
 * Builds the start-up scene and brings the game layer into it. init puts up the picture, the
 * hidden version label and the download layer, then starts that layer with this scene as its
 * listener. The handover arrives in checkPatch and goes on to initGameLayer, where the game layer
 * joins the node tree only after Logininit returns 1. Since init may create the game layer without
 * adding it, the scene keeps its own reference, which dropGameLayer gives back.
 */
#include "app/WrenfieldScene.h"

#include <cstdlib>

#include "app/CZQDownLoadingLayer.h"
#include "app/CZQGameLayer.h"
#include "net/JavaCalls.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "net/HttpRequest_cus.h"

WrenfieldScene::~WrenfieldScene() { dropGameLayer(); }

WrenfieldScene* WrenfieldScene::create()
{
    auto* scene = new WrenfieldScene();
    if (!scene->init()) {
        // A half-built scene can be deleted here, because dropGameLayer accepts a missing game
        // layer.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool WrenfieldScene::init()
{
    auto& director = engine::Director::instance();
    // 16-bit textures halve the memory of the many UI and map sheets.
    director.setDefaultTexturePixelFormat(engine::TexturePixelFormat::RGBA4444);

    const engine::Size win = director.getWinSize();
    if (engine::Sprite* picture = engine::Sprite::create(kLoadingImage)) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition({0, 0});
        const engine::Size size = picture->getContentSize();
        // An empty picture would divide by zero. Each axis scales on its own, so a 480 wide
        // picture in a 960 wide window gets an x scale of 2, whatever its height does.
        if (size.width > 0 && size.height > 0) {
            picture->setScaleX(win.width / size.width);
            picture->setScaleY(win.height / size.height);
        }
        addChild(picture, kLoadingZ);
    } else {
        engine::logf("WrenfieldScene: no loading picture %s", kLoadingImage);
    }

    srand48(static_cast<long>(engine::Clock::nowSeconds()));

    VersionLabelTTF = engine::LabelTTF::create("", kVersionFont, 15, {100, 50}, engine::TextHAlignment::Left,
                                               engine::TextVAlignment::Bottom);
    if (VersionLabelTTF) {
        VersionLabelTTF->setColor({0, 0, 0});
        VersionLabelTTF->setAnchorPoint({0.5f, 0});
        VersionLabelTTF->setPosition({750, 11});
        VersionLabelTTF->setVisible(false);
        addChild(VersionLabelTTF, kVersionZ, kVersionTag);
    }

    if (!Scene::init())
        return false;

    DownLoadingLayer = CZQDownLoadingLayer::create();
    if (!DownLoadingLayer)
        return false;
    addChild(DownLoadingLayer, kDownLoadingZ);
    // With a language stored this hands over at once.
    DownLoadingLayer->StartDownPatch(this);

    // StartDownPatch may already have come back through checkPatch and made the layer. One made
    // here stays outside the node tree until initGameLayer runs.
    if (!GameLayer) {
        engine::logf("initGameLayer New GameLayer");
        if (!ensureGameLayer())
            return false;
    }
    return true;
}

bool WrenfieldScene::ensureGameLayer()
{
    if (GameLayer)
        return true;
    GameLayer = CZQGameLayer::create();
    if (!GameLayer)
        return false;
    // This reference keeps the layer alive while it has no parent.
    GameLayer->retain();
    GameLayer->setWrenfieldScene(this);
    return true;
}

void WrenfieldScene::dropGameLayer()
{
    if (!GameLayer)
        return;
    // Leaves the tree before our reference goes, so the pointer stays valid throughout the
    // removal.
    if (GameLayer->getParent())
        GameLayer->removeFromParentAndCleanup(true);
    GameLayer->release();
    GameLayer = nullptr;
}

int WrenfieldScene::initGameLayer(float unused)
{
    (void)unused;
    engine::logf("initGameLayer");
    if (!GameLayer) {
        engine::logf("initGameLayer New GameLayer");
        if (!ensureGameLayer())
            return 0;
    }
    SetGameInitJNI();
    engine::logf("initGameLayer IsLogin_GooglePlay = true");

    // Any result but 1 discards the layer, so the next attempt starts with a new one.
    if (GameLayer->Logininit(this) != 1) {
        dropGameLayer();
        return 0;
    }
    // A repeated call finds the layer already in the tree and must not add it twice.
    if (!GameLayer->getParent())
        addChild(GameLayer, kGameLayerZ);
    engine::logf("initGameLayer End");
    return 1;
}

void WrenfieldScene::checkPatch(int version)
{
    engine::logf("SaveVersion %d", version);
    engine::logf("OK initGameLayer !!!!!!!!!!!!!!!!!!!!");
    initGameLayer(0);
}

void WrenfieldScene::ChangeLayer()
{
    engine::logf("ChangeLayer");
    HttpRequest_cus::sharedHttpRequest()->setPatchEnd(true);
    if (GameLayer && GameLayer->getGameLogoutandAccountout())
        engine::logf("EndKakaoInfo logout");
    else
        engine::logf("Request Kakao Info");
}
