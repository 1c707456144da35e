#pragma once
// The to-do checks: fifteen checks, each adding (or replacing) its kind's entry of the to-do list
// or removing it, and the action of a touched entry.
#include <string>

class CSNGTodoMgr {
public:
    static constexpr int kChecks = 15;

    static CSNGTodoMgr* getInstance();
    static void destroyInstance();

    // which 0: every check, then with show the list toggles; 1 to 15: that check alone.
    void Check_Todo_List(bool show, int which);
    void MoveTodo_Guide(int kind, int type, int subtype, int frame);

    void CheckTodo_BuyInCafeShop();
    void CheckTodo_BuyOutCafeShop();
    void CheckTodo_UpgradeLandMark();
    void CheckTodo_PetSalon();
    void CheckTodo_MagicCafe();
    void CheckTodo_UpgradeSystemObj();
    void CheckTodo_CafeExtend();
    void CheckTodo_FridgeExtend();
    void CheckTodo_StorageExtend();
    void CheckTodo_BuySellStand();
    void CheckTodo_EventAble();
    void CheckTodo_OutMapObject_IsOpen();
    void CheckTodo_SecretGarden_IsOpen();
    void CheckTodo_OutMapObject_IsFinish();
    void CheckTodo_SecretGarden_IsFinish();

    // The object's icon: its category sprite with "_icon" before ".spr" unless it has it.
    static std::string objectIcon(int type, int subtype);
    // How many of a shop object the player may place now (tables and chairs by the expansion
    // step, type 39 by levels above its own, others 1).
    static int allowedCount(int type, int reqLevel, int addReqLevel);

private:
    CSNGTodoMgr() = default;
};
