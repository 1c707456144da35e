#pragma once
// One row of the NPC list of the profile window: an opened NPC's friendliness (level, gauge,
// effect, a mark while a reward waits) or what a closed NPC requires, pulsing when it can be
// opened now. A touch opens the NPC (npc/open_npc) or claims the waiting reward
// (npc/reward_npc). Rows are recycled by the list, so each answer is applied to the record of the
// VIP it was asked for, never to whatever the row shows when it arrives.
#include <cstdint>
#include <string_view>

#include "ui/CZQScrollItemWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGAvataWnd;
class CurlAnswer;
class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQProgressWnd;
struct NpcInfo;

class CSNGAvataItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of the row template (scroll item 3 of "Data/UI/avata_new02.UI").
    enum Ctrl {
        kExplain = 4,          // label: explanation (3671 opened, 489 closed)
        kCard = 5,             // image: the NPC's card picture
        kState = 7,            // label: state line (3329 opened, 3258 closed)
        kPortrait = 8,         // image: the NPC's portrait icon
        kName = 10,            // label: NPC name
        kRequiredLevel = 11,   // label: friendliness level required of another NPC (3272)
        kOpenedDecor = 12,     // shown while opened
        kNoRewardMark = 17,    // shown while opened and no reward waits
        kGaugeText = 18,       // label: friendliness within the level
        kLevel = 19,           // label: friendliness level
        kEffectValue = 21,     // label: "+N%" effect of the level
        kRequiredPortrait = 22,  // image: portrait of the NPC whose friendliness is required
        kTouchA = 23,          // images: marks inviting a touch to open
        kTouchB = 24,
        kRewardMarkA = 27,     // shown while a reward waits
        kRewardMarkB = 28,
        kBillboardTip = 30,    // button: the billboard tooltip (closed NPCs)
        kOpenedBack = 40,      // shown while opened
        kEffectCaption = 41,   // label: caption of the effect value (3680)
    };
    enum Text {
        kTextOpenedState = 3329,   // one %s: the name
        kTextOpenedExplain = 3671,
        kTextEffectCaption = 3680,
        kTextClosedState = 3258,   // two %s: the name twice
        kTextClosedExplain = 489,  // one %s: the name
        kTextLevel = 3272,         // one %d
        kTextOpenedTitle = 133,
        kTextOpenedBody = 3674,    // three %s: the name three times
    };
    // The effect of a friendliness level stops growing here.
    static constexpr int kMaxEffectLevel = 30;
    static constexpr const char* kGateOpen = "CSNGAvataItemWnd:1206";
    static constexpr const char* kGateReward = "CSNGAvataItemWnd:732";

    CSNGAvataItemWnd();
    ~CSNGAvataItemWnd() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;

    // npc/open_npc for the row's NPC; false when nothing went out.
    bool send_open_npc();
    void recive_open_npc(AsyncHttpClient* client, AsyncHttpResponse* response);
    // npc/reward_npc for a VIP; false when nothing went out.
    bool send_reward_npc(int vip);
    void recive_reward_npc(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Callback of the billboard tooltip: the premium shop on the row's NPC.
    void fnGoPrimeumShop();

    CZQImageWnd* getNpcImage() const { return m_npcImage; }
    void setNpcImage(CZQImageWnd* w) { m_npcImage = w; }
    CZQImageWnd* getObjectImage() const { return m_objectImage; }
    void setObjectImage(CZQImageWnd* w) { m_objectImage = w; }
    CZQLabelTTFWnd* getNpcNameLB() const { return m_npcNameLB; }
    void setNpcNameLB(CZQLabelTTFWnd* w) { m_npcNameLB = w; }
    CZQLabelTTFWnd* getExPlainLB() const { return m_exPlainLB; }
    void setExPlainLB(CZQLabelTTFWnd* w) { m_exPlainLB = w; }
    CZQLabelTTFWnd* getFriendlinessLvLB() const { return m_friendlinessLvLB; }
    void setFriendlinessLvLB(CZQLabelTTFWnd* w) { m_friendlinessLvLB = w; }
    CZQLabelTTFWnd* getGageLB() const { return m_gageLB; }
    void setGageLB(CZQLabelTTFWnd* w) { m_gageLB = w; }
    CZQLabelTTFWnd* getRealExplainLB() const { return m_realExplainLB; }
    void setRealExplainLB(CZQLabelTTFWnd* w) { m_realExplainLB = w; }
    CZQLabelTTFWnd* getNpcFriendlnessLevelLB() const { return m_npcFriendlnessLevelLB; }
    void setNpcFriendlnessLevelLB(CZQLabelTTFWnd* w) { m_npcFriendlnessLevelLB = w; }
    CZQProgressWnd* getGage() const { return m_gage; }
    void setGage(CZQProgressWnd* w) { m_gage = w; }
    CZQLabelTTFWnd* getObjectStateLB() const { return m_objectStateLB; }
    void setObjectStateLB(CZQLabelTTFWnd* w) { m_objectStateLB = w; }
    CZQImageWnd* getTouchAImage() const { return m_touchAImage; }
    void setTouchAImage(CZQImageWnd* w) { m_touchAImage = w; }
    CZQImageWnd* getTouchBImage() const { return m_touchBImage; }
    void setTouchBImage(CZQImageWnd* w) { m_touchBImage = w; }

    NpcInfo* getNpcInfo() const { return m_npcInfo; }
    int getRowIndex() const { return m_rowIndex; }
    int getRewardVip() const { return m_rewardVip; }

    std::string_view kindName() const override { return "CSNGAvataItemWnd"; }

private:
    // The profile window that owns this row's list, else the controller's; null without either.
    CSNGAvataWnd* avataWnd();
    // The record an npc answer is for, with the window holding it; null when the answer failed
    // or that NPC is no longer listed.
    NpcInfo* answeredNpc(const CurlAnswer& reply, int vip, CSNGAvataWnd*& wnd);
    void showOpened(const NpcInfo& npc);
    void showClosed(const NpcInfo& npc, int needVip, int maxReq);
    void pulsePortrait();

    // Controls of the row, held by the row as its children.
    CZQImageWnd* m_npcImage = nullptr;
    CZQImageWnd* m_objectImage = nullptr;
    CZQImageWnd* m_requiredNpcImage = nullptr;
    CZQLabelTTFWnd* m_npcNameLB = nullptr;
    CZQLabelTTFWnd* m_exPlainLB = nullptr;
    CZQLabelTTFWnd* m_friendlinessLvLB = nullptr;
    CZQLabelTTFWnd* m_gageLB = nullptr;
    CZQLabelTTFWnd* m_realExplainLB = nullptr;
    CZQLabelTTFWnd* m_npcFriendlnessLevelLB = nullptr;
    CZQProgressWnd* m_gage = nullptr;
    CZQLabelTTFWnd* m_objectStateLB = nullptr;
    CZQImageWnd* m_touchAImage = nullptr;
    CZQImageWnd* m_touchBImage = nullptr;

    NpcInfo* m_npcInfo = nullptr;  // a record of the window's list, which outlives the row
    int m_rowIndex = -1;
    int m_rewardVip = 0;
};
