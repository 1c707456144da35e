#pragma once
// The pet care mini-game: one pet of the cafe is lifted into the window for a bath, sleep or
// brush game (rubbed by the finger), the germ game (tapped) or the walk. The win sends one
// pet/play_pet, whose answer grants the reward and stamps the pet's last play (PT) or walk (WT).
//
// Files: VAZPetWithPlay.cpp (layout, opening, closing, touches, the rubbing games and the walk),
// VAZPetWithPlayGerms.cpp (the germ game), VAZPetWithPlayServer.cpp (pet/play_pet).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQBaseSprite;
class CZQPet;

class VAZPetWithPlay : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Pet_care_popup_new.UI".
    enum Ctrl {
        kBackdrop = 1,      // image: the care games' backdrop; it bounds the rubbing area
        kWalkBack = 2,      // image: the walk's background, 8 frames
        kBar = 4,           // gauge: the game's progress in percent
        kHint = 5,          // label: the kind's hint text
        kFrame = 7,         // image: frame 7 for the care games, 6 for the walk
        kTitle = 8,         // label: the kind's title text
        kClose = 9,         // button: closes at any moment
        kGermFirst = 1000,  // 1000 to 1005: the germ controls, made while the germ game runs
    };
    // Game kinds.
    enum Kind {
        kWalk = 0,
        kBath = 1,
        kSleep = 2,
        kBrush = 3,
        kGerms = 4,
        kTutorialWalk = 99,
    };
    static constexpr const char* kLayout = "Data/UI/Pet_care_popup_new.UI";
    static constexpr int kIndex = 47;
    static constexpr int kGermSlots = 6;

    struct GermSlot {
        CZQBaseSpriteWnd* control = nullptr;  // a child of the window, or none
        int hits = 0;
        bool bad = false;    // a decoy, to be left alone
        bool boss = false;   // slot 0's: boss mode
        bool dead = false;
    };

    VAZPetWithPlay();
    ~VAZPetWithPlay() override;

    static VAZPetWithPlay* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPetWithPlay"; }

    // (true, kind, pet) opens the game; (false, 0, null) closes it.
    void fnShow(bool show, int kind, CZQPet* pet);

    // --- the rubbing games and the walk ---
    void PetWithWashing(float dt);
    void PetWithWashingTouch(float dt);
    void PetWalkBGTick(float) {}
    void fnPetWalkTick(float dt);

    // --- the germ game (VAZPetWithPlayGerms.cpp) ---
    void VirusTick(float dt);
    void VirusCountCheck();
    void CreateVIrus();
    void fnRandomVirusPos(CZQBaseSpriteWnd* control, int slot);
    void fnTouchVirus(int index);
    bool VirusProgress(int slot);
    bool GoodCopBadCopChose();
    bool ResetVirus(int slot);
    bool isVirus(int slot) const { return slot >= 0 && slot < kGermSlots && m_germs[slot].bad; }
    void CB_ResetVirus(int slot);
    // A germ's burst has played: it goes, and the germ fades out (or, a boss, is judged at once).
    void CB_SelfKill(int slot);
    // A decoy's time is up: it becomes a germ anew, as CB_ResetVirus after its judgement.
    void CB_ChangeImg(int slot);
    void BossKillAndPetWakeUp();

    // --- pet/play_pet (VAZPetWithPlayServer.cpp) ---
    void fnplay_pet();
    void CB_play_pet(AsyncHttpClient* client, AsyncHttpResponse* response);
    void CB_play_pet_Data(const std::string& text);

    bool getNetworkCheck() const { return m_networkCheck; }
    void setNetworkCheck(bool on) { m_networkCheck = on; }
    int getPlayKind() const { return m_playKind; }
    CZQPet* getCarePet() const { return m_carePet.get(); }
    bool getRubbing() const { return m_rubbing; }
    int getRubCount() const { return m_rubCount; }
    int getFinishCount() const { return m_finishCount; }
    int getGermScore() const { return m_germScore; }
    int getGermProgress() const { return m_germProgress; }
    const GermSlot& getGerm(int slot) const { return m_germs[static_cast<std::size_t>(slot)]; }
    // The place tries of one germ before it takes the last place tried.
    static constexpr int kPlaceTries = 64;

    // The tool sprites, each made once and kept for later games.
    enum Tool { kToolBath, kToolSoap, kToolBubbles, kToolHand, kToolBrush, kToolGermIcon, kTools };
    // Made, or put back at its place and shown; the tool, or null when its sprite does not build.
    CZQBaseSprite* fnLoadImg(int slot, engine::Point position, int z, const std::string& file, bool animate);
    CZQBaseSprite* getTool(int slot) const
    {
        return slot >= 0 && slot < kTools ? m_tools[static_cast<std::size_t>(slot)].get() : nullptr;
    }
    // The burst on a germ control while it plays, or null.
    static engine::Node* burstOf(const CZQBaseSpriteWnd* germ);

private:
    void rubAt(const engine::Point& point);
    void win();
    void setBar(float percent);
    bool careGame() const { return m_playKind >= kBath && m_playKind <= kBrush; }
    void removeGerms();
    void hideTools();
    // The germ icon's picture: the icon form of object-data record (2, 5)'s file; empty without it.
    static std::string germIconFile();
    void burst(int slot);

    engine::RefPtr<CZQPet> m_carePet;
    int m_playKind = -1;
    bool m_rubbing = false;
    engine::Point m_rubPoint;
    int m_rubCount = 0;
    bool m_bathPlaying = false;
    int m_finishCount = 0;
    int m_wakeMotion = 0;
    std::array<GermSlot, kGermSlots> m_germs{};
    int m_germScore = 0;
    int m_germProgress = 0;
    bool m_bossShaken = false;
    float m_walkTime = 0;
    float m_walkFrameTime = 0;
    int m_walkFrame = 0;
    bool m_networkCheck = false;
    // The pet of the play_pet request in flight, moved out by its answer.
    engine::RefPtr<CZQPet> m_playAsked;
    int m_playAskedKind = -1;
    std::array<engine::RefPtr<CZQBaseSprite>, kTools> m_tools{};
};
