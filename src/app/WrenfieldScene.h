#pragma once
// The first and only scene: the loading picture, the download layer (language pick) and the
// main game layer, which joins the scene once its login stage has succeeded.
#include "engine/core/Scene.h"

class CZQDownLoadingLayer;
class CZQGameLayer;
class WrenfieldScene;
namespace engine {
class LabelTTF;
}

class WrenfieldScene : public engine::Scene {
public:
    static constexpr const char* kLoadingImage = "Data/loading_page0001.png";
    static constexpr const char* kVersionFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr int kLoadingZ = 0;
    static constexpr int kVersionZ = 1;
    static constexpr int kVersionTag = 0;
    static constexpr int kGameLayerZ = 1;
    static constexpr int kDownLoadingZ = 2;

    ~WrenfieldScene() override;
    // Null when initialisation failed.
    static WrenfieldScene* create();
    bool init() override;

    // Starts the game layer; 1 on success, 0 when its login stage failed.
    int initGameLayer(float unused);
    // The download layer hands over.
    virtual void checkPatch(int version);
    // The login window exists.
    void ChangeLayer();

    CZQGameLayer* getGameLayer() const { return GameLayer; }
    virtual CZQDownLoadingLayer* getDownLoadingLayer() const { return DownLoadingLayer; }
    virtual void setDownLoadingLayer(CZQDownLoadingLayer* layer) { DownLoadingLayer = layer; }
    virtual engine::LabelTTF* getVersionLabelTTF() const { return VersionLabelTTF; }
    virtual void setVersionLabelTTF(engine::LabelTTF* label) { VersionLabelTTF = label; }

    std::string_view kindName() const override { return "WrenfieldScene"; }

private:
    // Creates the game layer when there is none; false when it cannot initialise.
    bool ensureGameLayer();
    void dropGameLayer();

    CZQGameLayer* GameLayer = nullptr;  // one reference of our own
    CZQDownLoadingLayer* DownLoadingLayer = nullptr;  // the node tree holds it
    engine::LabelTTF* VersionLabelTTF = nullptr;
};
