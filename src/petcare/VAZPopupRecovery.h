#pragma once
// The recovery popup: restores a machine's or an outside building's durability, or the stamina
// (HP) of the manager or of a pet, with one stored recovery item or a watched advertisement.
//   VAZPopupRecovery.cpp        layout, opening, the item list, touches, the gauge and the return
//   VAZPopupRecoveryServer.cpp  the six recovery commands and their answers
//   VAZPopupRecoveryItem.cpp    one row of the item list
#include <vector>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CurlAnswer;
class CSNGSlotOutObj;
class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQPet;
class CZQProgressWnd;
class CZQScrollWnd_Optimization;
class ObjData;
class VAZPopupRecoveryItem;

class VAZPopupRecovery : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_recovery_new02.UI".
    enum Ctrl {
        kDescription = 22,   // label: what the chosen item or the advertisement restores
        kUse = 23,           // button: uses the chosen item or starts the advertisement
        kDurabilityGauge = 28, // progress: durability (kinds 1 and 4)
        kHpGauge = 41,       // progress: HP (kinds 2 and 3)
        kValue = 42,         // label: "%d / %d" of the gauge
        kObjectIcon = 48,    // image: the machine, building, manager or pet
        kTitle = 49,         // label: the title
        kClose = 50,         // button: closes (also the back key)
        kList = 52,          // scroll list: the rows
        kRow = 53,           // row template of the list
        kGaugeIcon = 129,    // image: frame 0 durability, 1 HP
        kNote = 130,         // label: what the items of the list are
    };
    // Language texts.
    enum Text {
        kTextNoChoiceTitle = 43,
        kTextNoChoice = 44,      // use pressed with no row chosen
        kTextLackHp = 145,       // the title when the manager or a pet lacks HP
        kTextDurabilityTitle = 518,
        kTextDurabilityAmount = 519, // "%d" durability
        kTextNoItem = 521,       // a durability item not held
        kTextNoStockTitle = 522,
        kTextHpTitle = 529,
        kTextHpAmount = 530,     // "%d" HP
        kTextNoHpItem = 531,     // an HP item not held
        kTextHpFull = 567,       // an HP item of 250 or more, or the advertisement
        kTextDurabilityFull = 580, // a durability item of 250 or more, or the advertisement
        kTextAdRow = 3681,
        kTextHpNote = 3685,
        kTextDurabilityNote = 3686,
    };
    // The popup's kinds.
    enum ePOPUPTYPE { kNone = 0, kMachine = 1, kPet = 2, kManager = 3, kBuilding = 4 };
    static constexpr const char* kLayout = "Data/UI/PopUp_recovery_new02.UI";
    static constexpr int kIndex = 224;

    VAZPopupRecovery();
    ~VAZPopupRecovery() override;
    static VAZPopupRecovery* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPopupRecovery"; }

    // --- opening (VAZPopupRecovery.cpp) ---
    void fnSetShow_Durability(bool show, int type, int subtype, CSNGCatInnerObj* machine);
    void fnSetShow_DurabilityOutObj(bool show, int type, int subtype, CSNGSlotOutObj* building);
    void fnSetShow_RecoveryAvata(bool show, int type, int subtype, engine::Node* avatar, bool returnToDelivery);
    void fnSetShow_RecoveryPet(bool show, int type, int subtype, CZQPet* pet, bool returnToPetMenu, int customerOrder,
                               bool returnToOrderBoard);
    // Rebuilds the rows' counts after storage changed.
    void fnUpdateSlot();
    // The item record at a list position, or (by frame) the first of that sprite frame; null
    // outside the list.
    ObjData* fnSearchObjData(int number, bool byFrame) const;
    void fnChoiseSlot(VAZPopupRecoveryItem* row);
    void fnSetObj(int type, int subtype, bool refresh);
    // The gauge animation and the effect after closing, every frame after a recovery.
    void fnTick(float dt);
    void fnViewEffect(float dt);

    // --- requests (VAZPopupRecoveryServer.cpp) ---
    void raise_sys_obj_durability(int frame);
    void raise_sys_obj_durability_FromServer(AsyncHttpClient*, AsyncHttpResponse* response);
    void raise_sys_obj_durability_with_ad();
    void raise_sys_obj_durability_with_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response);
    void charge_Avata_hp(int frame);
    void charge_Avata_hp_FromServer(AsyncHttpClient*, AsyncHttpResponse* response);
    void charge_cafe_hp_with_ad();
    void charge_cafe_hp_with_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response);
    void charge_pet_hp(int frame);
    void charge_pet_hp_FromServer(AsyncHttpClient*, AsyncHttpResponse* response);
    void charge_pet_hp_with_ad();
    void charge_pet_hp_with_ad_from_server(AsyncHttpClient*, AsyncHttpResponse* response);
    // What a durability repair costs the manager: 10 less the stand buff of kind 8, never below 0.
    static int staminaCost(int standBuff);

    // --- state ---
    CZQLabelTTFWnd* getTitle() const { return m_title; }
    void setTitle(CZQLabelTTFWnd* title) { m_title = title; }
    int getChoseFrame() const { return m_choseFrame; }
    void setChoseFrame(int frame) { m_choseFrame = frame; }
    int getChoseSlotNumber() const { return m_choseSlot; }
    void setChoseSlotNumber(int slot) { m_choseSlot = slot; }
    ePOPUPTYPE geteType() const { return m_type; }
    void seteType(ePOPUPTYPE type) { m_type = type; }
    bool getIsAvataRecorvery() const { return m_managerMode; }
    void setIsAvataRecorvery(bool on) { m_managerMode = on; }
    bool getisGageAni() const { return m_gaugeAnimating; }
    void setisGageAni(bool on) { m_gaugeAnimating = on; }
    bool getTutorialPetHP() const { return m_petHpRecovered; }
    void setTutorialPetHP(bool on) { m_petHpRecovered = on; }
    const ObjData* getTargetObjData() const { return m_preferred; }
    void setTargetObjData(const ObjData* item) { m_preferred = item; }
    bool getADViewCheck() const { return m_adRow; }
    void setADViewCheck(bool on) { m_adRow = on; }
    const ObjData* getQuestMove() const { return m_questItem; }
    void setQuestMove(const ObjData* item) { m_questItem = item; }
    int getQuestType() const { return m_questType; }
    void setQuestType(int type) { m_questType = type; }

    const std::vector<ObjData*>& items() const { return m_items; }
    VAZPopupRecoveryItem* chosenRow() const { return m_chosen; }
    int shownValue() const { return m_shownValue; }
    int targetValue() const { return m_targetValue; }
    int uses() const { return m_uses; }
    CZQScrollWnd_Optimization* getList() const { return m_list; }

private:
    // Common steps of the four entry points; false when the popup was hidden instead.
    bool beginOpening(bool show);
    void openFor(ePOPUPTYPE type, int itemType, int itemSubtype);
    void showPopup();
    // The gauge of the popup's kind is at 100 percent or more.
    bool gaugeFull() const;
    CZQProgressWnd* ownGauge() const;
    void showGauge(int value, int maximum);
    void returnToCaller();
    void startAnimation();
    int gaugeMaximum() const;
    bool tutorialBlocked(const int* blocked, std::size_t count) const;
    // The common end of the three item answers.
    void itemAnswerEnd(bool succeeded);
    void advanceScenario();
    // The successful HP answers, with the used item taken out of storage or (ad) not.
    void managerHpGained(const CurlAnswer& reply, bool takeItem);
    void petHpGained(const CurlAnswer& reply, bool takeItem);
    static int managerHpOf();
    static int managerHpMaxOf();

    CZQLabelTTFWnd* m_title = nullptr;
    CZQLabelTTFWnd* m_description = nullptr;
    CZQLabelTTFWnd* m_value = nullptr;
    CZQLabelTTFWnd* m_note = nullptr;
    CZQImageWnd* m_objectIcon = nullptr;
    CZQImageWnd* m_gaugeIcon = nullptr;
    CZQProgressWnd* m_durabilityGauge = nullptr;
    CZQProgressWnd* m_hpGauge = nullptr;
    CZQScrollWnd_Optimization* m_list = nullptr;
    std::vector<ObjData*> m_items; // the object table's records
    VAZPopupRecoveryItem* m_chosen = nullptr;
    int m_choseFrame = 0;
    int m_choseSlot = 0;
    ePOPUPTYPE m_type = kNone;
    engine::RefPtr<CSNGCatInnerObj> m_machine;
    engine::RefPtr<CSNGSlotOutObj> m_building;
    engine::RefPtr<CZQPet> m_pet;
    int m_itemType = 0;
    int m_itemSubtype = 0;
    int m_valueAtOpen = 0;
    int m_shownValue = 0;
    int m_targetValue = 0;
    int m_hpItemFrame = 0;
    int m_durabilityItemFrame = 0;
    int m_petItemAmount = 0;
    int m_uses = 0;
    bool m_animationDone = false;
    bool m_managerMode = false;
    bool m_gaugeAnimating = false;
    bool m_petHpRecovered = false;
    bool m_returnToDelivery = false;
    bool m_returnToPetMenu = false;
    int m_customerOrder = 0;
    bool m_returnToOrderBoard = false;
    bool m_adRow = false;
    const ObjData* m_preferred = nullptr;
    const ObjData* m_questItem = nullptr;
    int m_questType = 0;
};
