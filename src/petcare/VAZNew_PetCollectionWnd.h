#pragma once
// The pet image album: for the selected sub-species its six collected images with their counts
// and image rewards, a gauge of the set rewards taken and five set-reward slots claimed strictly
// in order; a collected image plays its motion on a large preview pet, which ends at a tap or
// after 5 s and then claims the image's reward when it is due. The collection data and its
// claims belong to the pet collection book.
#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQPet;
class CZQScrollWnd_Optimization;
struct tagPETIMGCOLLECTIONDATA;

class VAZNew_PetCollectionWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pet_collect_new03.UI".
    enum Ctrl {
        kSpeciesList = 3,   // list: one row per sub-species
        kSetGauge = 42,     // progress: set rewards taken of PetImageMaxCount
        kHiddenOnOpen = 55, // any: hidden on opening
        kClose = 79,        // button: closes (the back key presses it too)
        kHelp = 87,         // button: help page 9
        kPreviewBack = 90,  // any: backdrop of the preview
        kPreviewHolder = 92,  // any: the preview pet stands on it
        kPreviewClose = 99, // button: ends the preview
    };
    static constexpr int kImageSlots = 6;
    static constexpr int kSetSlots = 5;
    // Per image slot: frame (a tap plays the motion), picture, caption, count labels, reward mark.
    static constexpr int kImageFrame[kImageSlots] = {4, 7, 10, 13, 16, 19};
    static constexpr int kImagePicture[kImageSlots] = {5, 8, 11, 14, 17, 20};
    static constexpr int kImageCaption[kImageSlots] = {6, 9, 12, 15, 18, 21};
    static constexpr int kImageCount[kImageSlots][2] = {{28, 29}, {30, 31}, {32, 33}, {34, 35}, {36, 37}, {38, 39}};
    static constexpr int kImageMark[kImageSlots] = {93, 94, 95, 96, 97, 98};
    // Per set reward: button (a tap claims), icon, received mark, count labels.
    static constexpr int kSetButton[kSetSlots] = {57, 61, 65, 69, 73};
    static constexpr int kSetIcon[kSetSlots] = {58, 62, 66, 70, 74};
    static constexpr int kSetReceived[kSetSlots] = {81, 82, 83, 84, 85};
    static constexpr int kSetCount[kSetSlots][2] = {{60, 59}, {64, 63}, {68, 67}, {72, 71}, {76, 75}};
    static constexpr const char* kLayout = "Data/UI/pet_collect_new03.UI";
    static constexpr int kIndex = 300;
    static constexpr int kHelpPage = 9;
    // The number of complete sets counts up to this many.
    static constexpr int kMaxSets = 10;

    VAZNew_PetCollectionWnd();
    ~VAZNew_PetCollectionWnd() override;
    static VAZNew_PetCollectionWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnPetImgCollectionShow(bool show, int subSpecies);
    void fnPetSelect(int subSpecies, bool flag);
    void fnSettingRewardUI();
    void fnPetAnimation(int subSpecies, int motion, int image);
    void fnPetAnimationStop();

    tagPETIMGCOLLECTIONDATA* getPetImgCollectionDataNow() const { return m_now; }
    int getPetSubSpecies() const { return m_petSubSpecies; }
    CZQPet* getDummyPet() const { return m_dummyPet; }
    CZQScrollWnd_Optimization* getSpeciesList() const { return m_list; }

    std::string_view kindName() const override { return "VAZNew_PetCollectionWnd"; }

private:
    tagPETIMGCOLLECTIONDATA* m_now = nullptr;
    uint16_t m_petSubSpecies = 0;
    CZQPet* m_dummyPet = nullptr;  // a child of the preview holder while shown
    int m_pendingSubSpecies = 0;   // the image reward the preview's end claims; 0 none
    int m_pendingImage = 0;
    CZQScrollWnd_Optimization* m_list = nullptr;  // a child: the species list
};
