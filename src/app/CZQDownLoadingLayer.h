#pragma once
// The first layer of the first scene, above the loading picture. With no language stored it
// offers the language picker; once a language is known it hands over to the first scene, which
// builds the game layer. It then stays in the scene, hidden.
#include <array>
#include <functional>
#include <string>

#include "ui/CZQBaseLayer.h"
#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}

class CZQDownLoadingLayer : public CZQBaseLayer {
public:
    static constexpr int kLanguageCount = 10;
    // Below the map layers' touch handling, like the game layer and the window controller.
    static constexpr int kTouchPriority = -129;

    // The picker's pictures, as offsets from the centre of the window (y up).
    static constexpr const char* kBackImage = "Data/sel_language_back0001.png";
    static constexpr const char* kOkImage = "Data/sel_language_btn0001.png";
    static constexpr float kOkOffsetY = -150.0f;

    struct LanguageButton {
        const char* selectedImage;
        const char* unselectedImage;
        const char* storedLanguage;  // the value of "InGameLanguage"
        const char* platformCode;    // the device language code that preselects it
        engine::Point offset;
    };
    static const std::array<LanguageButton, kLanguageCount>& languageButtons();

    CZQDownLoadingLayer();
    ~CZQDownLoadingLayer() override;

    // Construction and Init in one; null when the layer cannot initialise.
    static CZQDownLoadingLayer* create();

    // Builds the picker when no language is stored; null when the engine layer fails to initialise.
    CZQDownLoadingLayer* Init();
    // Records the owning scene and hands over at once when a language is stored.
    void StartDownPatch(engine::Node* scene);
    void SelectLanguage(int index);
    void CompleteDowLoad();
    void EndDownLoad();

    bool touchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void touchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void touchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void registerWithTouchDispatcher() override;

    virtual engine::Size getCBoxSize() const { return m_CBoxSize; }
    virtual void setCBoxSize(engine::Size size) { m_CBoxSize = size; }
    virtual bool getAnimation() const { return m_Animation; }
    virtual void setAnimation(bool on) { m_Animation = on; }

    // The number handed to checkPatch, unchanged by the layer.
    int getPatchNumber() const { return m_PatchNumber; }
    void setPatchNumber(int number) { m_PatchNumber = number; }

    int getSelectedIndex() const { return m_SelectedIndex; }
    engine::Node* getScene() const { return m_Scene; }
    bool isPickerBuilt() const { return m_Back != nullptr; }
    engine::Sprite* getSelectedSprite(int index) const;
    engine::Sprite* getUnselectedSprite(int index) const;
    engine::Sprite* getOkSprite() const { return m_OkButton; }

    std::string_view kindName() const override { return "CZQDownLoadingLayer"; }

private:
    static bool languageStored();
    void buildPicker();
    int preselectedIndex() const;
    void handOver();

    engine::Node* m_Scene = nullptr;
    engine::Sprite* m_Back = nullptr;
    engine::Sprite* m_OkButton = nullptr;
    std::array<engine::Sprite*, kLanguageCount> m_Selected{};
    std::array<engine::Sprite*, kLanguageCount> m_Unselected{};
    int m_SelectedIndex = 0;
    bool m_Animation = false;
    engine::Size m_CBoxSize;
    int m_PatchNumber = 0;
};
