#pragma once
// Ground of the pet info tests: the login ground (sample data, the local game server, the game
// layer and its window controller with the game batch of windows), the player of cafe 1001, the
// pet table with its salon grades, and the sample kitten 306 (kind 611, grade 0, level 5 at its
// BasicLoyal, two stat points) as a pet of its own.
#include "app/LoginFixture.h"
#include "support/AnswerWait.h"

#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "engine/input/TextField.h"
#include "petcare/CSNGGradeUpWnd.h"
#include "petcare/CSNGNew_PetInfo.h"
#include "petcare/CSNGPetNameingWnd.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "engine/render/ProgressTimer.h"
#include "ui/CZQProgressWnd.h"

namespace petinfotest {

constexpr long kCafe = 1001;
constexpr int kKitten = 306;
constexpr int kKittenKind = 611;

class PetInfoTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        table = std::make_unique<CZQPetData>();
        ASSERT_TRUE(table->Create("Data/PetData.csv"));
        ASSERT_TRUE(table->ReadPetSalonData("Data/SalonGrowth.csv"));
        user = CSNGUser::create();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setLevel(10);
        record->setGold(12500);
        record->setCash(140);
        user->setUserData(record);
        record->release();
        layer->setUser(user);
        layer->setCafeId(kCafe);
        makeGameWindows();
        kitten = makePet(kKittenKind, [](PetInfo& r) {
            r.setIndex(kKitten);
            r.setUserName("Mimi");
            r.setLevel(5);
            r.setRate(40);
            r.setHP_Current(50);
            r.setBonusStat(2);
            r.setMapPos({9, 16});
        });
        ASSERT_NE(kitten, nullptr);
    }
    void TearDown() override
    {
        kitten.reset();
        table.reset();
        LoginTest::TearDown();
    }

    template <class Fill>
    engine::RefPtr<CZQPet> makePet(int kind, Fill fill)
    {
        engine::RefPtr<PetInfo> record(new PetInfo());
        record->release();
        record->setKind(static_cast<int16_t>(kind));
        fill(*record);
        CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(kind, record.get());
        return engine::RefPtr<CZQPet>(pet);
    }

    CSNGNew_PetInfo* info() const { return CSNGNew_PetInfo::shared(); }
    CSNGPetNameingWnd* naming() const { return CSNGPetNameingWnd::shared(); }
    CSNGGradeUpWnd* gradeUp() const { return CSNGGradeUpWnd::shared(); }
    PetInfo& record() const { return *kitten->getPetInfo(); }

    void openInfo(CZQPet* pet)
    {
        ASSERT_NE(info(), nullptr);
        info()->setShow(pet);
        frames(1);
        ASSERT_TRUE(info()->isVisible());
        // The opening's own read is answered first: while it is out, the window's gate refuses.
        ASSERT_TRUE(answerwait::handBack());
    }
    static std::string labelText(CZQBaseSpriteWnd* parent, int index)
    {
        auto* l = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }
    static float percentOf(CZQBaseSpriteWnd* parent, int index)
    {
        auto* p = parent ? dynamic_cast<CZQProgressWnd*>(parent->WndAtIndex(index)) : nullptr;
        return p && p->getProgressTimer() ? p->getProgressTimer()->getPercentage() : -1.0f;
    }
    // Yes on the stat confirmation, then the answer.
    void spendPoint(int button)
    {
        tapControl(info(), button);
        answerBox(true);
    }
    // The name typed as the player does: a tap on the box opens the keyboard, then the keys.
    void typeName(const std::string& name)
    {
        tapControl(naming(), CSNGPetNameingWnd::kNameBox);
        ASSERT_TRUE(naming()->getNameInput()->isAttachedWithIME());
        engine::TextField::typeIntoFocused(name);
    }

    std::unique_ptr<CZQPetData> table;
    CSNGUser* user = nullptr;
    engine::RefPtr<CZQPet> kitten;
};

} // namespace petinfotest
