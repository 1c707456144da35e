#pragma once
// The windows the guests reach directly, as the game's controller holds them: a bare window
// controller under a parent node holding the order bill (hidden, its layout read on its first
// show) and the profile window with its eight NPC records built from the sample tables, so that
// VAZReceiptWnd::shared() and CSNGAvataWnd::shared() find them. Dropping it takes the controller
// away again: both answer null.
#include <gtest/gtest.h>

#include "data/CZQSprPacker.h"
#include "engine/core/Node.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/NpcInfo.h"
#include "guests/VAZReceiptWnd.h"
#include "ui/CZQWndControler.h"

namespace guestwindows {

class GuestWindows {
public:
    explicit GuestWindows(engine::Node* parent, int z = 50)
    {
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        ctrl = new CZQWndControler();
        EXPECT_EQ(CZQWndControler::sharedUIController(), ctrl) << "another controller is still alive";
        if (parent)
            parent->addChild(ctrl, z);
        auto* bill = new VAZReceiptWnd();
        bill->setUILoadingFileName(VAZReceiptWnd::kLayout);
        bill->SetIndex(VAZReceiptWnd::kIndex);
        ctrl->setWnd(WndSlot::ReceiptWnd, bill);
        ctrl->addChild(bill, 1);
        bill->release();
        bill->engine::Node::setVisible(false);
        auto* avata = new CSNGAvataWnd();
        ctrl->setWnd(WndSlot::AvataWnd, avata);
        ctrl->addChild(avata, 0);
        avata->release();
        avata->engine::Node::setVisible(false);
        avata->setting_NpcInfo();
    }
    ~GuestWindows()
    {
        ctrl->removeFromParentAndCleanup(true);
        ctrl->release();
    }
    GuestWindows(const GuestWindows&) = delete;
    GuestWindows& operator=(const GuestWindows&) = delete;

    VAZReceiptWnd* bill() const { return VAZReceiptWnd::shared(); }
    CSNGAvataWnd* npcs() const { return CSNGAvataWnd::shared(); }
    // The record of a VIP; fails the test when the sample tables gave it none.
    NpcInfo& npc(int vip) const
    {
        NpcInfo* record = npcs() ? npcs()->getVector_NpcInfo_AtVipIndex(vip) : nullptr;
        EXPECT_NE(record, nullptr) << "VIP " << vip;
        static NpcInfo none;
        return record ? *record : none;
    }

    CZQWndControler* ctrl = nullptr;
};

} // namespace guestwindows
