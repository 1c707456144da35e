#pragma once
// The laboratory's timed buffs: the buff table, the running buffs and the coupons held, the
// answers to the features that ask whether a kind runs, the two start commands, and the 0.3 s
// refresh of the laboratory timers. A node on the main game layer for the whole run.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "net/AsyncHttpRequest.h"

class AsyncHttpClient;
class AsyncHttpResponse;

// The buff kinds 1 to 6.
enum eLABORATORY_KIND : int {
    kLabHarvestDouble = 1,
    kLabTruckTime = 2,
    kLabSellStandNpc = 3,
    kLabStampStore = 4,
    kLabSpeedyDelivery = 5,
    kLabSecretGarden = 6,
};

// One row of "Data/LabData.csv".
struct tagLABORATORYDATA {
    int32_t Kind = 0;
    uint32_t Time = 0;
    uint16_t ReqLevel = 0;
    int16_t SortIndex = 0;
    uint32_t NameIndex = 0;
    uint32_t TextIndex = 0;
    std::vector<std::pair<uint16_t, uint32_t>> cards; // (card id, count)
};

// One running buff.
struct tagLABORATORYINFO {
    int32_t kind = 0;
    uint32_t endTime = 0; // server second
};

class CZQLaboratoryData : public engine::Node {
public:
    static CZQLaboratoryData* getShareLocalizaion();
    // Removes the singleton from its parent and forgets it.
    static void destroyShared();

    ~CZQLaboratoryData() override;

    const tagLABORATORYINFO* fnGetApplyLabInfo(int kind) const;
    const tagLABORATORYDATA* fnGetLabDataAtKind(int kind) const;
    const tagLABORATORYDATA* fnGetSearchIndex(int sortIndex) const;
    int fnGetLabName(int kind) const;
    int fnLabCouponCount(int kind) const;
    void fnUpdateLabCouponCount(int kind, int change);
    int fnCreateTruckOrderTimeCheck(int seconds) const;
    int fnGetSellStandNpcObjsUpdateTime() const;
    void fnRecvServerData(const char* text);
    void reset_lab_buff_coupon(const tagLABORATORYDATA* row);
    void reset_lab_buff_card(const tagLABORATORYDATA* row);
    void Recive_reset_lab_buff_coupon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Recive_reset_lab_buff_card(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnLabTimeCheck();
    void fnTick(float dt);
    const std::vector<std::unique_ptr<tagLABORATORYDATA>>& getLabData() const { return m_rows; }
    const std::vector<std::unique_ptr<tagLABORATORYINFO>>& getRunning() const { return m_running; }
    const tagLABORATORYDATA* getPendingLabData() const { return m_pending; }

    std::string_view kindName() const override { return "CZQLaboratoryData"; }
    void describe(std::string& out) const override;
    // A removal with clean-up ends this node's service: the next getShareLocalizaion() makes a
    // new one instead of reaching the removed node.
    void cleanup() override;

    static constexpr float kTickInterval = 0.3f;

private:
    CZQLaboratoryData();
    void fnReadLabData();
    // Both start commands share the gate, the running check and the pending row.
    void sendStart(const tagLABORATORYDATA* row, const char* trace, const char* command, SEL_HttpResponse callback,
                   const char* requestTag);
    // The shared part of both answers: the buff added, the window's buttons, kind 5's use time,
    // the analytics record; then the coupon rows of the window.
    void applyStart(const tagLABORATORYDATA& row, const std::string& answer, const char* action, const std::string& detail);
    void failedStart(int result);
    void addRunning(int kind, uint32_t seconds);
    void refreshCouponRows();
    void refreshHudTimer();

    std::vector<std::unique_ptr<tagLABORATORYDATA>> m_rows;
    std::vector<std::unique_ptr<tagLABORATORYINFO>> m_running;
    std::array<int32_t, 6> m_coupons{};
    const tagLABORATORYDATA* m_pending = nullptr;
    bool m_removed = false;
    bool m_attached = false;
};
