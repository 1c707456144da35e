#pragma once
// The pet hotel's rules that need no window: the two data tables, the lodger list of an answer,
// the pages of five rooms, the monthly-event availability of table rows and the prices.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "petcare/PetHotelRecords.h"

class CsvReader;

namespace pethotel {

constexpr int kRoomsPerPage = 5;
constexpr int kRoomsPerPack = 5;
constexpr int kMaxPacks = 5;
constexpr int kPackGold = 25000;

using Lodgers = std::vector<std::unique_ptr<HotelPetInfo>>;
// The pet table's name of a kind, none for a kind it does not hold.
using KindName = std::function<std::optional<std::string>(int kind)>;

// The PHT children of an answer's RSLT, in order: K 0 skipped; a missing or empty N takes the
// pet table's name, else "No_Data". None when the text is no answer.
std::optional<Lodgers> readLodgers(const char* answer, const KindName& nameOf);

// The last page of `count` lodgers (0 for none), and the page shown when `asked` is asked for:
// past the last is page 0, below 0 the last.
int lastPage(int count);
int pageShown(int asked, int count);

// "kind#count^kind#count…" into the row's three needs; a need without a count keeps 0.
void readCardNeeds(std::string_view text, HotelGachaItemInfo& row);

// A row with start key 0 is always on offer; any other only while a monthly event is current
// whose help record starts at the row's start or end key (`helpStart`, none without one).
bool onOffer(uint32_t startKey, uint32_t endKey, std::optional<uint32_t> helpStart);

// The tables' rows; the coupon rows keep only those on offer, in sort-index order.
std::vector<std::unique_ptr<HotelGachaItemInfo>> readGachaRows(const CsvReader& csv);
std::vector<std::unique_ptr<HotelPetBuyInfo>> readCouponRows(const CsvReader& csv, std::optional<uint32_t> helpStart);

// One currency draw at a sale rate: the price times the rate's whole percentage / 100, in float,
// halves away from zero; the price itself without a sale.
int drawPrice(int price, float saleRate);
// The whole percentage of a sale rate, cut toward zero.
int salePercent(float saleRate);
// A lodger's sale price: a fifth of its kind's gold, in float, cut toward zero.
int sellPrice(int gold);

} // namespace pethotel
