#pragma once
// One product order in a machine's queue: the server's order id (0 until the order is
// confirmed), the machine that makes it, the product's table row and the server second it is done.
#include <cstdint>

#include "engine/core/Ref.h"

class ObjData;

class CProductInfo : public engine::Ref {
public:
    CProductInfo() = default;

    virtual uint32_t getProduct_Id() const { return m_productId; }
    virtual void setProduct_Id(uint32_t id) { m_productId = id; }
    virtual int32_t getMachine_Id() const { return m_machineId; }
    virtual void setMachine_Id(int32_t id) { m_machineId = id; }
    // The row is the object table's; the order does not own it.
    virtual ObjData* getProduct_ObjData() const { return m_row; }
    virtual void setProduct_ObjData(ObjData* row) { m_row = row; }
    virtual int32_t getOrderTime() const { return m_orderTime; }
    virtual void setOrderTime(int32_t seconds) { m_orderTime = seconds; }

protected:
    ~CProductInfo() override = default;

private:
    uint32_t m_productId = 0;
    int32_t m_machineId = 0;
    ObjData* m_row = nullptr;
    int32_t m_orderTime = 0;
};
