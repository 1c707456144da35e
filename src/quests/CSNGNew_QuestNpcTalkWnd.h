#pragma once
// The tutorial talk window: an NPC (with its name), perhaps a dummy pet and an illustration, says
// one text in one of two text boxes; the "next" button (or, without an illustration, a touch on
// the window) closes it and calls the step back.
#include <string>

#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQPet;

class CSNGNew_QuestNpcTalkWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/tutorial_a.UI".
    enum Ctrl {
        kFrame = 1,       // image: the illustration's frame; while shown only 11 and 12 close
        kTitle = 8,       // label: the title, hidden when empty
        kImage = 10,      // image: the illustration
        kNext = 11,       // button: "next", shown and pulsing once the illustration has played
        kNextArea = 12,   // control that closes beside the button
        kNpc = 13,        // image: the NPC picture
        kText1 = 15,      // label: the text of text box 1
        kText2 = 17,      // label: the text of text box 2
        kNpcName = 19,    // label: the NPC's name
        kPetHolder = 20,  // image: holder of the dummy pet
    };
    // The dummy pet's tag on its holder.
    static constexpr int kDummyPetTag = 10101;
    static constexpr const char* kLayout = "Data/UI/tutorial_a.UI";
    static constexpr int kIndex = 9810;

    CSNGNew_QuestNpcTalkWnd();
    ~CSNGNew_QuestNpcTalkWnd() override;

    // The window of the running controller, or null.
    static CSNGNew_QuestNpcTalkWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Shows the talk; an empty text closes the window.
    void setTutorialShow(const std::string& npcImage, int textBox, const std::string& title, const std::string& text,
                         const std::string& image, engine::Ref* target, engine::SEL_CallFunc callback, int petSkin,
                         int petMotion);
    void fnDummyPetCreate(int skin, int motion);

    CZQPet* getDummyPet() const { return m_dummyPet; }
    std::string_view kindName() const override { return "CSNGNew_QuestNpcTalkWnd"; }

private:
    void showNext();
    void npcName(const std::string& npcImage);

    engine::Ref* m_target = nullptr;  // the step's record; kept alive by the quest manager
    engine::SEL_CallFunc m_callback = nullptr;
    CZQPet* m_dummyPet = nullptr;     // a child of the holder
};
