#pragma once
// The delivery event window: the cafe event window over the second event (the one beside the
// cafe event), reached from the delivery event object. Gauge pages for types 3 and 5, ranking
// pages for 4 and 6 with the single header, its own requests and ranking entries.
#include "events/CSNGEventWnd.h"

class CSNGEvent2Wnd : public CSNGEventWnd {
public:
    static constexpr const char* kLayout = "Data/UI/Event2.UI";
    static constexpr int kIndex = 701;

    static CSNGEvent2Wnd* shared();

    void setShow_Event(bool show) override;
    std::string_view kindName() const override { return "CSNGEvent2Wnd"; }

protected:
    const EventDataItem* eventData() const override;
    int eventType() const override;
    void drawTypePage(int type, const EventDataItem& item) override;
    void openRewardList() override;
    const char* deliveryCommand() const override { return "reward_cafe_event2"; }
    const char* deliveryGate() const override { return "CSNGEvent2Wnd:1553"; }
    const char* rankCommand() const override { return "get_rank_special_order_event"; }
    const char* rankGate() const override { return "CSNGEvent2Wnd:1886"; }
    const char* debugName() const override { return "CSNGEvent2Wnd"; }
};
