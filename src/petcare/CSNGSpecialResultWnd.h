#pragma once
// The cute-pet special order result: a VIP guest's order asks for a pet to charm the guest. The
// window sends pet/go_cute_pet, stages a copy of the guest with a speech balloon and a copy of
// the pet playing a motion, and after the answer (no earlier than 2 s) shows the success or the
// failure picture; then it closes and reopens the guest's order window.
#include <string_view>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQGuest;
class CZQPet;

namespace engine {
class LabelTTF;
class Sprite;
} // namespace engine

class CSNGSpecialResultWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/specialorder_effect.UI".
    enum Ctrl {
        kCloseTarget = 1,  // any: the back key's entry
        kStage = 2,        // image: the copies of guest and pet stand on it
        kSuccess = 3,      // image: the success picture
        kUnusedFirst = 4,  // images 4 to 8: hidden at every opening
        kUnusedLast = 8,
        kFailure = 9,      // image: the failure picture
        kResultButton = 10,  // button: shown when the result plays
    };
    enum Text {
        kTextNoPetTitle = 114,
        kTextNoPet = 12122,
        kTextTiredTitle = 529,
        kTextTired = 582,
    };
    static constexpr const char* kLayout = "Data/UI/specialorder_effect.UI";
    static constexpr int kIndex = 269;
    static constexpr const char* kGateTag = "CSNGSpecialResultWnd:296";
    // The result shows no earlier than this after opening.
    static constexpr float kEarliestResult = 2.0f;
    static constexpr int kResultCharmed = 1;
    static constexpr int kResultNotCharmed = 0;
    static constexpr int kResultTired = -105;

    CSNGSpecialResultWnd();
    ~CSNGSpecialResultWnd() override;
    static CSNGSpecialResultWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGSpecialResultWnd"; }

    void setShow_SpecialResultWnd(bool show, int guestIndex, CZQPet* pet, int orderNumber);
    void tick(float dt);
    void CB_go_cute_pet(AsyncHttpClient* client, AsyncHttpResponse* response);

    bool getEndAble() const { return m_endAble; }
    void setEndAble(bool on) { m_endAble = on; }
    bool getSuccese() const { return m_succese; }
    void setSuccese(bool on) { m_succese = on; }
    CZQGuest* getGuestCopy() const { return m_guestCopy.get(); }
    CZQPet* getPetCopy() const { return m_petCopy.get(); }
    float getElapsed() const { return m_elapsed; }

private:
    void close();
    void stage(CZQGuest& guest);
    void dropCopies();
    void playResult();
    void endEffect();
    // The stamina the answer's CUTE element spends: 0 when missing or negative.
    static int spentStamina(const char* answer);

    struct Home {
        engine::Point position;
        engine::Point anchor;
    };
    Home m_successHome;
    Home m_failureHome;
    int m_guestIndex = 0;
    CZQPet* m_pet = nullptr;  // the real pet; not owned
    engine::RefPtr<CZQGuest> m_guestCopy;
    engine::RefPtr<engine::Sprite> m_balloon;
    engine::RefPtr<engine::LabelTTF> m_balloonText;
    engine::RefPtr<CZQPet> m_petCopy;
    float m_elapsed = 0;
    bool m_endAble = true;
    bool m_succese = false;
    bool m_ticking = false;
};
