#pragma once
// The pet matching house's reward scene: an NPC with a speech balloon brings the matched pet; at
// 4.9 s (or on the skip button) the scene turns, and when the pet advanced a slot of the picture
// collection the picture spins into its slot frame. Closing hands the picture to the collection
// book and flies the order's reward to the HUD, each once, since both are cleared.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "petcare/PetcareApi.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
class CZQGuest;
class CZQPet;

namespace engine {
class LabelTTF;
} // namespace engine

class VAZPetMatchingEffectWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethouse_effect.UI".
    enum Ctrl {
        kNpcStage = 4,  // image: the NPC and its balloon stand on it
        kPetStage = 6,  // image: the pet, the dark backdrop and the pet's balloon
        kSkip = 7,      // button: skip to the turning point, then close
        kPictureStage = 8,  // image: holds the collection picture; turns while it enters
    };
    enum Text {
        kTextNpcFirst = 1701,  // ten NPC lines, 1701 to 1710
        kNpcLines = 10,
    };
    static constexpr const char* kLayout = "Data/UI/pethouse_effect.UI";
    static constexpr int kIndex = 306;
    static constexpr float kTurningPoint = 4.9f;
    static constexpr float kSkipHidden = 1.0f;
    static constexpr int kPictureTag = 100003;

    VAZPetMatchingEffectWnd();
    ~VAZPetMatchingEffectWnd() override;
    static VAZPetMatchingEffectWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPetMatchingEffectWnd"; }

    // True when the scene plays (show true) or closed (show false).
    bool fnPetMatchingEffectShow(bool show, int guestIndex, int subSpecies);
    void fnPetMatchingEffectWatershed();
    void fnPetCollectMoveStart();
    void fnPetCollectMoveEnd();
    void fnEnd();

    // The collection picture the collection manager leaves for the scene.
    void setPetImgFileName(const std::string& file) { m_petImgFile = file; }
    void setPetImgFrame(int frame) { m_petImgFrame = frame; }
    void setPetImgText(int id) { m_petImgText = id; }
    const std::string& getPetImgFileName() const { return m_petImgFile; }
    int getPetImgFrame() const { return m_petImgFrame; }
    int getPetImgText() const { return m_petImgText; }
    // The order's reward the house leaves before the show.
    void setReward(const PetMatchingReward& reward) { m_reward = reward; }
    const PetMatchingReward& getReward() const { return m_reward; }

    int getPhase() const { return m_phase; }
    CZQGuest* getNpc() const { return m_npc.get(); }
    CZQPet* getPet() const { return m_pet.get(); }
    CZQBaseSprite* getPicture() const { return m_picture.get(); }
    CZQBaseSprite* getPetBalloon() const { return m_petBalloon.get(); }
    engine::LabelTTF* getNpcText() const { return m_npcText.get(); }

private:
    void removeNodes();
    void stopPending();
    // Runs `step` after `delay` on the window, kept as the pending timed action.
    void pending(float delay, void (VAZPetMatchingEffectWnd::*step)());
    engine::LabelTTF* balloonText(int id, engine::Node* balloon);

    engine::RefPtr<CZQGuest> m_npc;
    engine::RefPtr<CZQBaseSprite> m_npcBalloon;
    engine::RefPtr<engine::LabelTTF> m_npcText;
    engine::RefPtr<CZQPet> m_pet;
    engine::RefPtr<CZQBaseSprite> m_petShadow;
    engine::RefPtr<CZQBaseSprite> m_matchEffect;
    engine::RefPtr<CZQBaseSprite> m_backdrop;
    engine::RefPtr<CZQBaseSprite> m_sofaEffect;
    engine::RefPtr<CZQBaseSprite> m_picture;
    engine::RefPtr<CZQBaseSprite> m_slotFrame;
    engine::RefPtr<CZQBaseSprite> m_glow;
    engine::RefPtr<CZQBaseSprite> m_twinkle;
    engine::RefPtr<CZQBaseSprite> m_petBalloon;
    engine::RefPtr<engine::LabelTTF> m_petBalloonText;

    std::string m_petImgFile;
    int m_petImgFrame = 0;
    int m_petImgText = 0;
    PetMatchingReward m_reward;
    int m_phase = 0;
};
