#pragma once
// The item detail popup shown while a finger holds an item: name, owned count, level, the
// ingredients with owned and needed counts, the production time (and the longer time of a
// worn-out facility), the energy and ribbon price of making it, or an explanation text.
#include <string>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class ObjData;
struct tagBUFFITEMDATA;

class CSNGPopUp_Detail : public CZQBaseSpriteWnd {
public:
    enum Ctrl {
        kName = 1,          // label: the item's name, or the text line without an item
        kKindFrame = 2,     // image: storage-kind frame (0 for Inven 2, 1 for Inven 3)
        kOwned = 3,         // label: the owned count
        kIngFirst = 4,      // ingredient k (0-based): image 4+4k, owned 5+4k, needed 6+4k
        kLevelText = 20,    // label: level requirement, explanation or caption
        kTimePanel = 21,    // image: the time panel
        kTime = 23,         // label: the production time (the longer one)
        kNormalImage = 24,  // image: beside the time when a longer time is shown
        kNormalTime = 25,   // label: the normal time, green
        kEnergyImage = 27,  // image: energy cost
        kEnergy = 28,       // label: minus the energy
        kRibbonImage = 29,  // image: ribbon price
        kRibbon = 30,       // label: minus the ribbon price
        kBuffPart = 31,     // control: shown by the buff variant only
        kBuffName = 32,     // label: the buff's name
        kBuffFirst = 33,    // labels 33 to 35: the texts of the buff's first three components
        kBuffTime = 36,     // label: the buff's end-condition text, every half second
        kItemPart = 37,     // control: shown by the item show only
        kRibbonShadow = 38, // label: minus the ribbon price
        kEnergyShadow = 39, // label: minus the energy
        kLabBonus = 40,     // control: the laboratory's production-time bonus applies
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_detail_a.UI";
    static constexpr int kIndex = 171;
    static constexpr int kIngredients = 4;
    static constexpr int kBuffTexts = 3;
    static constexpr float kOffset = 110;
    // The buff variant sits this far right of and above a touch on the left half.
    static constexpr float kBuffRightOffset = 50;
    static constexpr float kBuffLift = 20;
    static constexpr float kBuffTickSeconds = 0.5f;
    // A pending delayed opening runs as an action of this tag.
    static constexpr int kDelayTag = 145;

    // The production times of an item: `normal` while the facility has durability left, `worn`
    // once it is worn out.
    struct Times {
        int normal = 0;
        int worn = 0;
    };
    // An outside facility's product: the upgrade cut, doubled when worn; a player above level 12
    // with durability left makes it at the cut time, stretched when the durability left (`left`)
    // is below the ribbon need `need` of one order.
    static Times facilityTimes(int buildTime, int reductionPercent, int level, int left, int need);
    // The popup's position and anchor for a touch at `point` on a screen of `screen`.
    static void placement(engine::Point point, engine::Size screen, engine::Point& position, engine::Point& anchor);
    // The same for the buff variant.
    static void buffPlacement(engine::Point point, engine::Size screen, engine::Point& position, engine::Point& anchor);

    CSNGPopUp_Detail();
    ~CSNGPopUp_Detail() override;

    static CSNGPopUp_Detail* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;

    void PopUp_Detail(ObjData* item, engine::Point point, bool explain, const std::string& caption,
                      const std::string& text, int runningTime, int usedDurability, short order);
    void setDelayPopUp(CZQBaseSpriteWnd* source, float delay, ObjData* item, engine::Point point, bool explain,
                       const std::string& caption, const std::string& text, int usedDurability, short order);
    void DelayPopUp();
    void setShow(ObjData* item, bool explain, const char* caption, const char* text, int runningTime,
                 int usedDurability, short order);
    void fnDetailPopupCount(ObjData* item);
    // The landmark buff's variant at a point: its name, first three components and time left;
    // without a buff the popup hides.
    void fnDeyailPupupBuff(tagBUFFITEMDATA* buff, engine::Point point);
    void fnBuffTick(float dt);

    ObjData* shownItem() const { return m_shown; }
    const tagBUFFITEMDATA* shownBuff() const { return m_buff; }
    std::string_view kindName() const override { return "CSNGPopUp_Detail"; }

private:
    void place(engine::Point point);
    void stopBuffTick();
    void hideAll();
    void clearDelayed();
    // The ingredient record k (1-based) of an item, or null when none or not in the data.
    static ObjData* ingredient(const ObjData& item, int k);
    static int owned(const ObjData& item);
    bool showIngredients(const ObjData& item);
    void showTimes(const ObjData& item, int runningTime, int usedDurability);

    engine::RefPtr<CZQBaseSpriteWnd> m_source;
    ObjData* m_item = nullptr;
    ObjData* m_shown = nullptr;
    // A row of the buff table, not owned.
    tagBUFFITEMDATA* m_buff = nullptr;
    std::string m_caption, m_text;
    bool m_explain = false;
    int m_usedDurability = 0;
    short m_order = 0;
    bool m_comparison = false;
    engine::Point m_panelPos;
    engine::Point m_point;
};
