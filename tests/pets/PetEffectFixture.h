#pragma once
// Ground of the pet effect and touch tests: the interior object ground (object table, shown map,
// wired subsystems), small sprite scripts and images of the test's own for every effect sprite a
// pet shows, a running scene, and pets built from a table row and a record of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeFixture.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQPetData.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/PngFile.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "social/SocialApi.h"

namespace peteffects {

// Each script is a grid of 16 x 16 cells over one image; `frames` cells.
struct Script {
    const char* name;
    int frames;
};

inline constexpr Script kScripts[] = {
    {"breed_heart.spr", 2},        {"lvup_eff.spr", 2},           {"lvup_text.spr", 2},
    {"care_icon.spr", 3},          {"pettoy_icon.spr", 2},        {"eff_speedy_dust.spr", 4},
    {"errand_bubble.spr", 2},      {"mark_pettrain.spr", 2},      {"eff_favor_purple.spr", 2},
    {"profile_balloon.spr", 1},    {"drop_icon.spr", 16},         {"levelup_heart.spr", 2},
    {"pet_match_effect01.spr", 2}, {"pet_match_effect02.spr", 2}, {"pet_match_effect03.spr", 2},
    {"pet_match_effect04.spr", 2}, {"pet_match_effect05.spr", 2}, {"obj_9_1.spr", 4},
    {"obj_9_2.spr", 4},            {"obj_9_3.spr", 4},
};

struct Image {
    const char* path;
    int width, height;
};

inline constexpr Image kImages[] = {
    {"Data/images/effect/pet_match_foot.png", 40, 20},
    {"Data/images/aUI/gageback_pet.png", 120, 30},
    {"Data/images/aUI/gage_pethp.png", 100, 12},
    {"Data/images/aUI/gage_petexp.png", 100, 12},
    {"Data/images/aUI/avata_bg.png", 30, 20},
    {"Data/images/effect/speech_balloon_big01.png", 210, 100},
};

// Frame delay of every script frame.
constexpr float kFrameDelay = 0.1f;

class PetEffectTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(png("Data/test/fx.png", 64, 64));
        for (const Script& s : kScripts)
            writeScript(s.name, s.frames);
        // The level-up text plays once: a looping animation would put back the opacity its fade took.
        writeScript("lvup_text.spr", 2, "5", "0");
        for (const Image& i : kImages)
            ASSERT_TRUE(png(i.path, i.width, i.height));
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }

    void TearDown() override
    {
        for (auto& p : pets)
            if (p)
                p->removeFromParentAndCleanup(true);
        pets.clear();
        rows.clear();
        records.clear();
        auto& favours = socialApi().CZQFavorInfoAdmin;
        favours.fnCheckGetFavor.unlink();
        favours.fnFavorCheck.unlink();
        favours.fnGetFavorName.unlink();
        favours.fnSetAvataPhoto.unlink();
        favours.setting_TitleImage.unlink();
        appApi().CZQGameLayer.getisFriendMap.unlink();
        appApi().CZQGameLayer.getFriend.unlink();
        appApi().CZQGameLayer.fnPetTalkAction.unlink();
        CafeTest::TearDown();
    }

    bool png(const std::string& rel, int width, int height)
    {
        const std::filesystem::path path = resourceDir() / rel;
        std::filesystem::create_directories(path.parent_path());
        return engine::png::writePlain(path.string(), width, height, {255, 255, 255, 255});
    }

    void writeScript(const std::string& name, int frames, const std::string& anchorType = "5",
                     const std::string& repeat = "1")
    {
        std::string text = "<Sprite><Info MakeType=\"1\" SpriteName=\"Data/test/fx.png\" WidthCount=\"4\" TotalCount=\"" +
                           std::to_string(frames) + "\" AnchorType=\"" + anchorType + "\" AniRepeat=\"" + repeat +
                           "\" FrameWidth=\"16\" FrameHeight=\"16\" /></Sprite><Frames>";
        for (int f = 0; f < frames; ++f)
            text += "<Frame FrameNo=\"" + std::to_string(f) +
                    "\" FrameDelay=\"0.1\" OffsetX=\"0\" OffsetY=\"0\" ScaleX=\"1\" ScaleY=\"1\" Rotate=\"0\" "
                    "Alpha=\"0\" />";
        writeResource(name, text + "</Frames>");
    }

    // A map pet in the scene with a table row of `rowKind` (the row's getKind) and, unless
    // `withRecord` is false, a record of index 301 at `level`.
    CZQPet* makePet(int rowKind = 101, int level = 5, bool withRecord = true)
    {
        auto* row = new PetData();
        row->autorelease();
        row->setKind(static_cast<int16_t>(rowKind));
        row->setSubSpecies(8);
        row->setHP(100);
        row->setErrand(2);
        row->setChargeTime(600);
        rows.emplace_back(row);
        auto* pet = new CZQPet(false);
        pet->autorelease();
        pets.emplace_back(pet);
        pet->setPetData(row);
        if (withRecord) {
            auto* info = new PetInfo();
            info->autorelease();
            info->setIndex(301);
            info->setKind(101);
            info->setLevel(level);
            info->setUserName("Mochi");
            records.emplace_back(info);
            pet->setPetInfo(info);
        }
        pet->setPosition({100, 100});
        scene->addChild(pet);
        return pet;
    }

    void frames(int n, float dt = 0.025f)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }
    // Steps frames of 25 ms for `seconds`.
    void run(float seconds) { frames(static_cast<int>(seconds / 0.025f + 0.5f)); }

    engine::Scene* scene = nullptr;
    std::vector<engine::RefPtr<CZQPet>> pets;
    std::vector<engine::RefPtr<PetData>> rows;
    std::vector<engine::RefPtr<PetInfo>> records;
};

constexpr unsigned short kBody = 6;

// With the sample cat of the build tree's pet table and packs, for what needs its part sprites.
class PetBodyTest : public PetEffectTest {
protected:
    void SetUp() override
    {
        PetEffectTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        registry->autorelease();
        petTable = std::make_unique<CZQPetData>();
        ASSERT_TRUE(petTable->Create("Data/PetData.csv"));
    }
    void TearDown() override
    {
        for (auto& p : pets)
            if (p)
                p->cleanup();
        PetEffectTest::TearDown();
        petTable.reset();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry.reset();
    }

    // The sample grown cat in a window build (every part shown), at (100, 100) in the scene.
    CZQPet* bodyPet(bool withRecord = true)
    {
        engine::RefPtr<PetInfo> info(new PetInfo());
        info->release();
        info->setIndex(301);
        info->setLevel(5);
        info->setUserName("Mochi");
        CZQPet* pet = CZQPetCreator::getInstance()->PetCreateStandard_Light(101, info.get());
        if (!pet)
            return nullptr;
        pets.emplace_back(pet);
        if (withRecord)
            records.push_back(info);
        else
            pet->setPetInfo(nullptr);
        pet->setPosition({100, 100});
        scene->addChild(pet);
        return pet;
    }

    // A point inside the body's first collision rectangle, over the pet's position.
    static engine::Point insideBody(CZQPet* pet)
    {
        CZQBaseSprite* body = pet->getPartSprite(pet->getCurMotion(), kBody);
        const auto& frames = body->getAniFrames();
        const engine::Rect r = frames[body->getCurFrame()]->hitRects().at(0);
        const float ph = body->boundingBox().size.height;
        const engine::Point at = pet->boundingBox().origin;
        return {at.x, at.y + ph - (r.origin.y + r.size.height) + r.size.height / 2};
    }

    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    std::unique_ptr<CZQPetData> petTable;
};

} // namespace peteffects
