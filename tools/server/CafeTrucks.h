#pragma once
// What the local server keeps of one cafe's delivery trucks: the orders on the road and the goods
// that wait at the truck stand once collected.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace testserver {

struct TruckOrderState {
    std::int64_t id = 0;
    std::int64_t market = 0;
    std::vector<int> goods;  // the goods' table indices, as the client sent them
    std::int64_t arriveAt = 0;
};

struct TruckYard {
    std::vector<TruckOrderState> onRoad;
    // (type, subtype, frame) to the count waiting at the stand.
    std::map<std::tuple<int, int, int>, std::int64_t> stand;
    std::int64_t nextOrderId = 9001;
};

} // namespace testserver
