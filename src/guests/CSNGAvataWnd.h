#pragma once
// The manager profile window. Besides being a window it is the client's store of the player's NPC
// records (one per VIP guest, with its billboard record), of the billboard records of the cafe
// being visited, and of the owned avatar costumes; guests, the bill, billboards, shops and events
// read them through the window controller. It lives as long as the controller.
//
// The class is large; its parts live in:
//   CSNGAvataWnd.cpp        construction, the controller's window, the window itself
//   CSNGAvataWndNpc.cpp     the NPC records: the list, npc/get_npc on both roads, the friend's
//                           billboards, the queries and the open state
//   CSNGAvataWndInven.cpp   the costume inventory: cafe/get_avata_inven and the AVI readers
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "guests/NpcInfo.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
namespace rapidxml {
template <class Ch>
class xml_node;
}

class CSNGAvataWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/avata_new02.UI";
    static constexpr int kIndex = 226;
    static constexpr int kVipCount = 8;
    // Pages of the NPC list, by VIP number.
    static constexpr std::array<int, kVipCount> kPageOrder = {5, 3, 2, 8, 6, 4, 7, 1};
    // Costume nodes an inventory answer is read for.
    static constexpr int kMaxInvenNodes = 7;
    // Control of the NPC count label (text 527 with the opened count).
    enum Ctrl {
        kNpcCountLabel = 4,  // label: how many NPCs are opened
    };
    enum Text {
        kTextOpenedCount = 527,
    };

    CSNGAvataWnd();
    ~CSNGAvataWnd() override;
    std::string_view kindName() const override { return "CSNGAvataWnd"; }

    // The window of the running controller, or null.
    static CSNGAvataWnd* shared();

    // --- NPC records (CSNGAvataWndNpc.cpp) ---------------------------------------------------
    void setting_NpcInfo();
    void ReadBillboardRewardCost();
    void get_npc_info(bool fromLogin);
    void recive_get_npc_info(AsyncHttpClient* client, AsyncHttpResponse* response);
    int ReadServerData_NpcData(const char* xml);
    void fnGetFriendNpcInfo(long cafeId);
    void fnNpcBillboardInit();

    NpcInfo* getVector_NpcInfo_AtVipIndex(int vip) const;
    NpcInfo* getVector_NpcInfos(int vip) const { return getVector_NpcInfo_AtVipIndex(vip); }
    NpcInfo* getVector_NpcInfos_atIndex(int i) const;
    int getNpcOpen(int vip) const;
    int fnGetVIPLevel(int vip) const;
    bool Check_Inspect(int vip) const;
    bool fnAllCheckInspect() const;
    int fnGetNPCBillBoardCount(int vip, int grade) const;
    void fnAddNpcBillBoardCount(int vip, int grade, int add);
    int fnBillBoardMountCheck(int vip) const;
    bool get_Do_OpenNpc() const;
    // Some record of VIP 1 to 8 still owns no billboard of some grade.
    bool fnHasUngradedBillboard() const;
    // The shown window's record of a VIP, or null (no window or no such record).
    static NpcInfo* sharedNpcRecord(int vip);
    // The shown window's NPC of a VIP number is open; false without the window.
    static bool sharedNpcOpen(int vip);

    // --- costume inventory (CSNGAvataWndInven.cpp) ----------------------------------------------
    void Sendserver_get_avata_inven(bool fromLogin);
    void Recive_get_avata_inven(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Read_get_avata_inven(const char* xml);
    // Reads the AVI children of `parent` (an RSLT or CF6 node of a parsed answer).
    void Read_get_avata_inven_Data(rapidxml::xml_node<char>* parent);
    int getCount_InvecCos_At_Parts(int part, bool sex) const;

    // --- read-only views ---------------------------------------------------------------------------
    const std::vector<std::unique_ptr<NpcInfo>>& getNpcList() const { return m_npcList; }
    const std::vector<std::unique_ptr<NpcInfo>>& getFriendNpcList() const { return m_friendNpcList; }
    const std::vector<AVATA_INVEN_INFO>& getAvataInven() const { return m_avataInven; }

    uint8_t getNpcFetched() const { return m_npcFetched; }
    void setNpcFetched(uint8_t v) { m_npcFetched = v; }
    uint8_t getInvenFetched() const { return m_invenFetched; }
    void setInvenFetched(uint8_t v) { m_invenFetched = v; }
    int32_t getRequestedVip() const { return m_requestedVip; }
    void setRequestedVip(int32_t vip) { m_requestedVip = vip; }

private:
    // After every read of the NPC records: the NPC page, its page jump and the HUD's pulse.
    void refreshAfterNpcRead();
    // Reads one NPC's billboard attributes of an NpcInfo node into `record` (no map or buff work).
    static void readBillboard(rapidxml::xml_node<char>* info, NpcInfo& record);

    std::vector<std::unique_ptr<NpcInfo>> m_npcList;
    std::vector<std::unique_ptr<NpcInfo>> m_friendNpcList;
    std::vector<AVATA_INVEN_INFO> m_avataInven;
    uint8_t m_npcFetched = 0;
    uint8_t m_invenFetched = 0;
    int32_t m_requestedVip = 0;
};
