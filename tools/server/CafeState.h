#pragma once
// What the local game server holds for each cafe: its interior objects, the product orders in its
// machines, its inventory and its pets, so a command changes what later reads of the same cafe see.
//
// A cafe is met (seeded) on the first stateful command that names it, or through seed(): its
// objects come from the OBI records of incafe_objs/get_incafe_objs_with_compress, its orders
// from the SysOrder records of system_objs/get_sys_objs_order_for_login and its pets from the PI
// records of pet/get_pets, every attribute kept as the file wrote it, its guest order slots from
// order/get_cafe_order_for_login when that file names the cafe. The inventory starts with the
// copies of inven_objs/get_inven_objs.xml (empty without it).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "server/AnswerTemplate.h"
#include "server/CafeTrucks.h"
#include "server/ObjectTable.h"
#include "server/XmlRecords.h"

namespace testserver {

// One product order of a machine. The record keeps the attributes of the order list (Oid, Cid,
// Sid, Type, SubType, Frame and whatever else the file had); its CT is the one it was read or
// made with, and answers write ct(now) in its place.
struct CafeOrder {
    XmlRecord record;
    std::int64_t finishAt = 0;     // server-clock second at which the product is done
    std::int64_t buildSeconds = 0; // BT of the order answer; 0 for orders read from the file

    std::int64_t id() const { return record.number("Sid"); }
    std::int64_t machineId() const { return record.number("Oid"); }
    // The CT the client reads: seconds since the product was done, negative while in work.
    std::int64_t ct(std::int64_t now) const { return now - finishAt; }
};

// An item of the inventory.
struct CafeItem {
    int type = 0;
    int subtype = 0;
    int frame = 0;
    friend bool operator<(const CafeItem& a, const CafeItem& b)
    {
        return std::tie(a.type, a.subtype, a.frame) < std::tie(b.type, b.subtype, b.frame);
    }
    friend bool operator==(const CafeItem& a, const CafeItem& b)
    {
        return std::tie(a.type, a.subtype, a.frame) == std::tie(b.type, b.subtype, b.frame);
    }
};

// One of the cafe's twelve guest order slots.
struct CafeGuestOrder {
    // Slot marks besides a guest index above 0.
    static constexpr std::int64_t kEmpty = 0;
    static constexpr std::int64_t kCancelled = -1; // blocked until `time`
    static constexpr std::int64_t kAdEnded = -2;   // blocked until the ad cool time after ADUT

    std::int64_t guest = kEmpty;
    std::array<std::int64_t, 4> items{}; // goods indices; a guest with a first item of 0 asks for an ad
    std::int64_t count = 0;              // units of each item
    std::int64_t gold = 0;
    std::int64_t exp = 0;
    std::int64_t specialItem = 0;
    std::int64_t specialCount = 0;
    std::int64_t specialGold = 0;
    std::int64_t specialExp = 0;
    std::int64_t time = 0;  // server second the order was made; for a cancelled slot, when it frees
    std::string petOrder;   // "pet#stat kind#stat#hp", empty without a pet part
    bool adWatched = false; // the player watched an ad to double the payment

    bool holdsGuest() const { return guest > 0; }
    bool isAd() const { return guest > 0 && items[0] == 0; }
};

// One store transaction of the cafe, from its registration on.
struct CafeBill {
    enum class Step { Registered, Booked, Consumed, Cancelled };
    std::string product; // the store product code of the registration
    std::int64_t giftTarget = 0; // the cafe the bought ribbons go to; 0 the own
    Step step = Step::Registered;
};

// One of the tourist bus's twelve orders (order/get_bus_order's BusOrder, slot n's "_n"
// attributes): the goods index, the pay, the count, help (0 none, 1 asked, above 1 the cafe that
// filled it), the helper's Base64 name and "^"-joined looks, and the filled flag.
struct CafeBusOrder {
    std::int64_t idx = 0;
    std::int64_t exp = 0;
    std::int64_t gold = 0;
    std::int64_t cnt = 0;
    std::int64_t help = 0;
    std::int64_t filled = 0;
    std::string helpName;
    std::string looks;
};

// One listing of a cafe's sell stand, by slot (sell_stand/get_sell_stand_objs' SellStand): the
// good, count and whole price, the advertised flag, the four-digit lock code ("" none), the
// second it was listed (CT), and once bought the buyer's cafe (1 the computer buyer), Base64 name,
// photo and "^"-joined looks.
struct CafeListing {
    CafeItem item;
    std::int64_t count = 0;
    std::int64_t price = 0;
    bool advertised = false;
    std::string code;
    std::int64_t listedAt = 0;
    std::int64_t buyer = 0;
    std::string buyerName;
    std::string buyerPhoto;
    std::string looks;
};

// One good of the computer-run stand a cafe sees (SellStandNpc's I, C, P of slot n); count 0
// once bought.
struct CafeStandGood {
    std::int64_t index = 0;
    std::int64_t count = 0;
    std::int64_t price = 0;
};

// The express delivery of a cafe (quest_speedy): the bought period's end ET, the last collection
// UT, and the goods (T, ST, F) and count of the run under way or back uncollected (T 0: none).
struct CafeSpeedy {
    std::int64_t end = 0;
    std::int64_t used = 0;
    std::int64_t type = 0;
    std::int64_t subtype = 0;
    std::int64_t frame = 0;
    std::int64_t count = 0;
};

// A copy of what the server holds for one cafe.
struct LandmarkFavors {
    XmlRecord day;
    XmlRecord counters;
    std::vector<XmlRecord> asked;
    std::vector<XmlRecord> done;
};

struct CafeSnapshot {
    std::vector<XmlRecord> objects; // OBI records, in list order
    std::vector<CafeOrder> orders;
    std::map<CafeItem, int> inventory; // copies per item; no entry for none
    // The player record (the UD element of cafe/get_cafe), kept for the facility timers the
    // repair commands write.
    XmlRecord player;
    // The pet collection book's progress: the COL records of collection/get_pet_cols, one per
    // sub-species ("SS"), with its counts "CS<k>", image rewards taken "CR<k>" and total level "RWD".
    std::vector<XmlRecord> collection;
    // The pets: the PI records of pet/get_pets, keyed by their index "PID". The player record's
    // "LLT" is the second of the cafe's last talk bubble reward.
    std::vector<XmlRecord> pets;
    // The guest order slots 1 to 12 (element n - 1), seeded for the cafe the CafeOrder element of
    // order/get_cafe_order_for_login names (its CID), else empty; and the ad values (T, ADCT,
    // ADUT, ADC, LC, LL, SGC, SGT, R) of order/get_cafe_ad_info, answered with the list.
    std::array<CafeGuestOrder, 12> guestOrders{};
    XmlRecord adInfo;
    // The manager's avatar: the Avata element of cafe/get_cafe_login_info's CF5, its worn looks
    // "IDX1" to "IDX7" ((part - 19) x 1000 + look) and its coupon counts "CP1" to "CP6".
    XmlRecord avatar;
    // The village quest lines: the Quest element of the login record's CF4, "Q1" to "Q7" the
    // current quest number of each line.
    XmlRecord quests;
    // The story states: the Story element of the login record's CF3, "C1" to "C10" the cleared
    // and "R1" to "R10" the delivered stories, 30 a number (story n: bit (n - 1) mod 30 of
    // attribute (n - 1) / 30 + 1).
    XmlRecord stories;
    // The owned costumes, (part 20 to 26, look) to the count owned; seeded from the AVI records of
    // cafe/get_avata_inven (else the CF6 of the login record).
    std::map<std::pair<int, int>, int> costumes;
    // The NPC records: the NpcInfo element of npc/get_npc, per VIP number v "NE<v>", "NO<v>",
    // "NR<v>", "NBS<v>", "NBX<v>", "NBY<v>" and "NB<v>_<grade>".
    XmlRecord npcs;
    // The expert collection: the Expert element of the login record's CF2, a rating mask ("SSR",
    // "SMR", "NTR", "NKR", "NOR", "PTR" to "PQR" + number) and a count ("SMC", "NOC", "PLC" to
    // "PQC" + number) per entry.
    XmlRecord experts;
    // The outside objects: the ObjectInfo records of outcafe_objs/get_outcafe_objs (OID, X, Y, T,
    // ST, F, M, SL, CT, DV, BC), in list order. Their production orders are in `orders`, keyed by
    // the building's OID like a machine's.
    std::vector<XmlRecord> outsideObjects;
    // The obstacles cleared: character i is '1' once obstacle i + 1 was cleared, else '0'; the
    // OBJS text of outcafe_objs/get_clearing_objs.
    std::string clearing;
    // The upgrade levels of the system objects: the SysInfo element of system_objs/get_sys_objs_info
    // ("L", "E", "G", "T" followed by the object key: 29, 62, 62_1 ...).
    XmlRecord sysInfo;
    // The laboratory: the MysStore element of the mystery store's answers, MS<k>_1 the end second
    // of buff kind k and MS<k>_2 its coupons.
    XmlRecord lab;
    // The mystery store's exchange entries (its MSD element) and purchase history (MysStoreHis),
    // held with the cafe so that a test's state and later purchases keep them.
    XmlRecord storeEntries;
    XmlRecord storeHistory;
    // Mystery store boxes drawn per box kind; the next draw gives the box's next good.
    std::map<std::int64_t, std::int64_t> storeBoxesDrawn;
    // The hat draw: its four materials held, the draws made and the prize of the last one (T, S,
    // F, C) until the draw is finished.
    std::array<std::int64_t, 4> hatMaterials{};
    std::int64_t hatDraws = 0;
    XmlRecord hatPrize;
    // The landmark plots: the LDO elements of incafe_objs/get_landmark_objs, element i - 1 naming
    // the piece of plot i by "T<i>", "S<i>", "F<i>", "M<i>".
    std::vector<XmlRecord> landmarks;
    // The store transactions by transaction id ("T<cafe>-<n>"), in the order registered.
    std::map<std::string, CafeBill> bills;
    // Purchases booked per sale package (its ItemType), which bill/check_cash_package counts
    // against the package's BuyCount (CafeBilling.cpp).
    std::map<std::int64_t, std::int64_t> packagesBought;
    // Event gacha boxes bought with gold or ribbons, per box kind (CafeEventGacha.cpp).
    std::map<std::int64_t, std::int64_t> eventGachasBought;
    // The storage: units held per item, materials (storage kind 2, the fridge) and products (kind
    // 3, the snack booth) apart; seeded from the MT and PT rows of order/get_storage_for_login
    // that name the cafe. An item goes to the kind its row's `inven` names (materials otherwise).
    std::map<CafeItem, int> materials;
    std::map<CafeItem, int> products;
    // The secret garden: the SGarden element of secret_garden/get_secret_garden_info (rows S1
    // to S6, counters BC, MC, IC, totals TBC, TMC, TIC, EC, entry ET, auto start AT, rewards
    // paid RC, ad period end ADT); CafeGarden.cpp.
    XmlRecord garden;
    // The pet hotel's lodgers: the PHT elements of pet_hotel/get_pet_hotel_info (ID, K, A, B, C,
    // N); CafeHotel.cpp.
    std::vector<XmlRecord> hotel;
    // The mailbox (CafeMailbox.cpp): the gifts put aside, GiftInfo records of gift/get_gifts (IDX,
    // SID, CL, T, ST, F, CT, CTM, RT, NC, SNID, MM, AI), a taken one dropped; the stamp store's
    // StampStore element (SUT, TM), its S entries (N, C, T, S, F, A, SL) and the seeded entries a
    // renewal deals again, and the renewals made.
    std::vector<XmlRecord> gifts;
    XmlRecord stampStore;
    std::vector<XmlRecord> stampEntries;
    std::vector<XmlRecord> stampDeal;
    std::int64_t stampRenewals = 0;
    // The grades of the landmark flower bed and tree: BExpand and TExpand of cafe/get_cafe_map.
    std::int64_t bedGrade = 0;
    std::int64_t treeGrade = 0;
    // The main layer's size (Width and Height of cafe/get_cafe_map) and the expansion started by
    // cafe/expand_cafe_map or _with_cash: its start second, direction, wait and how it was paid.
    std::int64_t mapWidth = 0;
    std::int64_t mapHeight = 0;
    struct Expansion {
        std::int64_t started = 0;
        std::int64_t direction = 0;
        std::int64_t seconds = 0;
        bool withCash = false;
    };
    std::optional<Expansion> expansion;
    // The favours friends did for the landmark (friend/get_favor_landmark): FV (CD, the second the
    // day's favours began), FVD (CH, CS done, CR collected), the FVC and FVDC friend rows.
    LandmarkFavors favors;
    // The favour entries of friend/get_favors (CafeFavorEntries.cpp): the FAVOR attributes (IC8,
    // IO8, IT8, II8 …: letter of the kind, field, type, for buildings "_n") and the UserId rows of
    // the cafes that did them, seeded from that command's file.
    XmlRecord favorEntries;
    std::vector<XmlRecord> favorUsers;
    // The friend lists (CafeFriendLists.cpp): FF (CT, C) and the FI rows of friend/get_friends,
    // seeded from friend/get_friends_for_login; the FI rows of friend/get_followers, the requests
    // sent (P1 0) and received (P1 1), both seeded from that command's file.
    XmlRecord friendCounter;
    std::vector<XmlRecord> friends;
    std::vector<XmlRecord> requestsSent;
    std::vector<XmlRecord> requestsReceived;
    // The cafes a search may find (CafeFriendSearch.cpp): the FI rows of the friend/cafe_directory
    // file, each with its social id "FB".
    std::vector<XmlRecord> knownCafes;
    // The guest book (CafePosts.cpp): one PI (ID, SCID, SNM, TX, CT, SE, AI) per post, newest
    // first, seeded from post/get_posts; the notice text (PN's TX, Base64, empty for none) and
    // the new-post flag (Posts' NC), raised by a post of another cafe and cleared by the owner's read.
    std::vector<XmlRecord> guestPosts;
    std::string guestNotice;
    bool guestUnread = false;
    // The day's missions (CafeDailyEvents.cpp): the DEvent element of EV1 and of
    // cafe/get_cafe_daily_event (M, RC, C, R 1 to 3; TM, TRC, TC, TR the total mission), made
    // anew on the first read of each server day (`missionDay`, days since the epoch).
    XmlRecord dailyEvent;
    std::int64_t missionDay = -1;
    // The daily attendance: the server day of the last cafe/set_attention, the cycle's kind and
    // its day 1 to 7 (0 before the first).
    std::int64_t attendedDay = -1;
    std::int64_t attendanceKind = 1;
    std::int64_t attendanceIndex = 0;
    // The tourist bus: its orders and the second it last left (restart_time), dealt when the
    // cafe is met from the goods its storage holds (CafeBus.cpp).
    std::array<CafeBusOrder, 12> busOrders{};
    std::int64_t busDeparture = 0;
    CafeSpeedy speedy;
    // The sell stand (CafeSellStand.cpp): the listings by slot, seeded from the SellStand rows
    // of sell_stand/get_sell_stand_login_info that name the cafe (CID); the computer stand's
    // goods as this cafe sees them, their slot count and the second they were last restocked.
    std::map<std::int64_t, CafeListing> listings;
    std::vector<CafeStandGood> standGoods;
    std::int64_t standGoodsSlots = 0;
    std::int64_t standRestock = 0;
    // The computer stand's discounted offer in the catalogue was bought.
    bool standOfferBought = false;
    // The payment bonus (CafePaymentBonus.cpp): bill/get_payment_history's PAYDT (the gift
    // lines "DT1" to "DT5", each "tier,kind,type,subtype,frame,count,threshold,start,end,...")
    // and PAY (each tier's flag "R1" to "R5", 1 once claimed, and the total paid "AMT").
    XmlRecord paymentGifts;
    XmlRecord payment;
    // The monthly event (CafeMonthlyEvent.cpp): the cafe's DEvent as event/get_cafe_monthly_event
    // answers it, and what the rewards check of event/get_monthly_event_info: "G<id>" and "P<id>"
    // each mission's goal and points, "T<n>" point reward n's threshold, "N" their number.
    XmlRecord monthlyEvent;
    XmlRecord monthlyRules;
    // The cafe events (CafeEvents.cpp): the EV, EV2 and POD elements of cafe/get_cafe_event.
    XmlRecord cafeEvent;
    XmlRecord cafeEvent2;
    XmlRecord petMatchingEvent;

    const XmlRecord* object(std::int64_t id) const;
    const XmlRecord* outsideObject(std::int64_t id) const;
    const XmlRecord* pet(std::int64_t index) const;
    XmlRecord* pet(std::int64_t index);
    const CafeOrder* order(std::int64_t id) const;
    const XmlRecord* collectionOf(std::int64_t subSpecies) const;
    int count(const CafeItem& item) const;
    // Units of an item in storage; 0 for none.
    int stored(const CafeItem& item) const;
    // Copies owned of a costume; 0 for none.
    int costume(int part, int look) const;
    // Slot 1 to 12; null outside.
    const CafeGuestOrder* guestOrder(std::int64_t slot) const;
};

// Takes one copy of an item out of the inventory; false when none is held.
bool takeInventoryCopy(CafeSnapshot& content, const CafeItem& item);
// The index a new pet of the cafe gets: one above the highest held, from 1.
std::int64_t nextPetIndex(const CafeSnapshot& content);

class CafeState {
public:
    // Reads an answer file of the served account by key ("incafe_objs/get_incafe_objs_with_compress")
    // as it stands, placeholders not filled; nullopt when there is none.
    using FileReader = std::function<std::optional<std::string>(const std::string& key)>;

    explicit CafeState(std::filesystem::path objectData);
    ~CafeState();

    // The object table CSV; read again on its next use.
    void setObjectData(std::filesystem::path csv);
    // Another table of the client's data folder by its file name ("UserInfo.csv"), read again on
    // its next use. Unset, it is the file of that name beside the default object table.
    void setDataTable(const std::string& fileName, std::filesystem::path csv);
    // Names update_cafe_name refuses besides the names of the other cafes held.
    void setTakenCafeNames(std::vector<std::string> names);
    // The server's fixed moment that "started" placeholders of seeded files take.
    void setEpoch(std::int64_t epoch);

    // The answer of a stateful command (the cafe seeded first when not met yet); nullopt for
    // any other key.
    std::optional<std::string> answer(const std::string& key, const std::vector<std::string>& pFields,
                                      std::int64_t now, const FileReader& files);
    // The cafe a request names: its stateful command's cafe field, else the first P field;
    // nullopt when that is no cafe id (not a number above 0).
    static std::optional<std::int64_t> cafeOf(const std::string& key, const std::vector<std::string>& pFields);

    // nullopt for a cafe not met yet.
    std::optional<CafeSnapshot> snapshot(std::int64_t cafeId) const;
    // Seeds from the files now, dropping what was held.
    void seed(std::int64_t cafeId, std::int64_t now, const FileReader& files);
    // Replaces what is held with `content`; new ids follow the highest ones in it.
    void set(std::int64_t cafeId, CafeSnapshot content);
    // Forgets the cafe: its next command seeds it again.
    void reset(std::int64_t cafeId);
    void resetAll();

private:
    struct Cafe {
        std::int64_t id = 0;
        CafeSnapshot content;
        std::int64_t nextObjectId = 1;
        std::int64_t nextOrderId = 1;
        std::int64_t nextBill = 1;
        // The seed files as they stood, and whether a command changed what they hold since: an
        // unchanged list is sent as its file is written.
        std::optional<std::string> objectFile;
        std::optional<std::string> orderFile;
        bool objectsChanged = false;
        bool ordersChanged = false;
        // cafe/get_cafe is its file until a command writes the player record.
        bool playerChanged = false;
        // collection/get_pet_cols is its file until a claim changes the progress.
        std::optional<std::string> collectionFile;
        bool collectionChanged = false;
        // pet/get_pets is its file until a command changes a pet.
        bool petsChanged = false;
        // The avatar reads (login record, get_avata), the costume list and the NPC records are
        // their files until a command changes what they hold.
        bool avatarChanged = false;
        bool costumesChanged = false;
        bool npcsChanged = false;
        // The login record's CF4 is its file until a quest command moved a line on.
        bool questsChanged = false;
        // Its CF2 is its file until an expert claim stepped a mask.
        bool expertsChanged = false;
        // Its CF3 is its file until cafe/set_story set a bit.
        bool storiesChanged = false;
        // The outside reads are their files until a command changed what they hold.
        bool outsideChanged = false;
        // The outside list file as it stood when the cafe was met.
        std::optional<std::string> outsideFile;
        bool clearingChanged = false;
        bool sysInfoChanged = false;
        // system_objs/get_sys_objs_info as its file stood when the cafe was met.
        std::optional<std::string> sysInfoFile;
        bool labChanged = false;
        // mystery_store/get_mystery_store_info_for_login as its file stood when the cafe was met.
        std::optional<std::string> labFile;
        // The objects stored or sold off the map: a pet that lay on one may still report leaving it.
        std::set<std::int64_t> leftObjects;
        // incafe_objs/get_landmark_objs is its file until a plot changed its look.
        std::optional<std::string> landmarkFile;
        bool landmarksChanged = false;
        // cafe/get_cafe_map is its file until a finished expansion grew the main layer.
        bool mapChanged = false;
        // order/get_storage_for_login is its file until a command changed the storage.
        std::optional<std::string> storageFile;
        bool storageChanged = false;
        std::int64_t seedClock = 0;
        // The trucks on the road and the goods at the stand (CafeTrucks.cpp).
        TruckYard trucks;
    };
    // The fields as numbers; a text field reads 0 here and is taken from `text`, which holds
    // every field as received (trimmed for the commands that trim).
    struct Args : std::vector<std::int64_t> {
        using std::vector<std::int64_t>::vector;
        std::vector<std::string> text;
    };
    struct Command;

    Cafe& cafe(std::int64_t cafeId, std::int64_t now, const FileReader& files);
    const ObjectTable& table(); // read on first use
    const ObjectRow* row(int type, int subtype, int frame);
    static void renumber(Cafe& cafe);

    // Commands; each returns the whole answer text.
    std::string createOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string finishOrderNow(Cafe& c, const Args& a, std::int64_t now);
    std::string cancelOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string machineOrders(Cafe& c, const Args& a, std::int64_t now);
    std::string loginOrders(Cafe& c, const Args& a, std::int64_t now);
    std::string addSlot(Cafe& c, const Args& a, std::int64_t now);
    std::string createObject(Cafe& c, const Args& a, std::int64_t now);
    std::string createTileOrWall(Cafe& c, const Args& a, std::int64_t now);
    std::string sellObject(Cafe& c, const Args& a, std::int64_t now);
    std::string changeAllTiles(Cafe& c, const Args& a, std::int64_t now);
    std::string changeAllObjects(Cafe& c, const Args& a, std::int64_t now);
    // [bulk store or sale, look changes: declared with them]
    // The bulk store and sale of objects named by an id list, the look change of a chair or
    // table and of a landmark plot, and the landmark plots read (CafeBulk.cpp).
    std::string storeSelection(Cafe& c, const Args& a, std::int64_t now);
    std::string sellSelection(Cafe& c, const Args& a, std::int64_t now);
    std::string changeChairOrTable(Cafe& c, const Args& a, std::int64_t now);
    std::string changeLandmark(Cafe& c, const Args& a, std::int64_t now);
    std::string landmarkList(Cafe& c, const Args& a, std::int64_t now);
    // The tourist bus (CafeBus.cpp): its reads, one order filled from storage or with ribbons,
    // help asked or given by a visitor, the send-off, the cancel and the early call-back.
    static void seedBus(Cafe& c, const ObjectTable& goods, std::int64_t now);
    void dealBusOrders(Cafe& c, std::int64_t now);
    std::string busOrders(Cafe& c, const Args& a, std::int64_t now);
    std::string completeBusOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string completeBusOrderWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string fillBusOrder(Cafe& c, const Args& a, std::int64_t now, bool fromStorage);
    std::string helpBusOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string helpBusOrderWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string helpFriendBus(Cafe& c, const Args& a, std::int64_t now, bool fromStorage);
    // the asking cafe: its bus with only the slots that ask or asked for help.
    std::string busHelpOrders(Cafe& c, const Args& a, std::int64_t now);
    // cafe: each friend's open orders that ask for help (BHC CID HC).
    std::string busHelpAskers(Cafe& c, const Args& a, std::int64_t now);
    std::string sendBusOff(Cafe& c, const Args& a, std::int64_t now);
    std::string cancelBus(Cafe& c, const Args& a, std::int64_t now);
    std::string callBusBack(Cafe& c, const Args& a, std::int64_t now);
    // The sell stand (CafeSellStand.cpp): the login read, a stand's and the computer stand's
    // reads, a listing set, cancelled, collected, recalled, re-priced or bought, the computer
    // stand's goods bought, a slot bought, the catalogue and its offer.
    void seedSellStand(Cafe& c, const FileReader& files, const AnswerContext& context);
    std::string sellStandLogin(Cafe& c, const Args& a, std::int64_t now);
    std::string sellStandObjects(Cafe& c, const Args& a, std::int64_t now);
    std::string sellStandNpcObjects(Cafe& c, const Args& a, std::int64_t now);
    std::string setSellStandObject(Cafe& c, const Args& a, std::int64_t now);
    std::string cancelSellStandObject(Cafe& c, const Args& a, std::int64_t now);
    std::string earnSellStandObject(Cafe& c, const Args& a, std::int64_t now);
    std::string recallSellStandObject(Cafe& c, const Args& a, std::int64_t now);
    std::string updateSellStandObject(Cafe& c, const Args& a, std::int64_t now);
    std::string resetSellStandPrice(Cafe& c, const Args& a, std::int64_t now);
    std::string buySellStandObject(Cafe& c, const Args& a, std::int64_t now);
    std::string buySellStandNpcObject(Cafe& c, const Args& a, std::int64_t now);
    std::string addSellStandSlot(Cafe& c, const Args& a, std::int64_t now);
    std::string addSellStandNpcSlot(Cafe& c, const Args& a, std::int64_t now);
    std::string endSellStandAdWait(Cafe& c, const Args& a, std::int64_t now);
    std::string sellStandCatalog(Cafe& c, const Args& a, std::int64_t now);
    std::string buySellStandAdObject(Cafe& c, const Args& a, std::int64_t now);
    std::string standNode(Cafe& c, bool owner, std::int64_t now);
    std::string catalogNodes(const Cafe& c);
    void restockStand(Cafe& c, std::int64_t now);
    // Whether the computer buyer takes a listing now: a day old, without a lock code, unsold and
    // its good not on the not-for-sale table.
    bool computerBuys(const CafeListing& l, std::int64_t now);
    // A listing's seller for the commands that name it: the listing at the slot with that good.
    static CafeListing* listingOf(Cafe& c, const Args& a);
    // The express delivery (CafeSpeedy.cpp): its read, a period bought, a run sent, a run collected.
    std::string speedyState(Cafe& c, const Args& a, std::int64_t now);
    std::string buySpeedyPeriod(Cafe& c, const Args& a, std::int64_t now);
    std::string sendSpeedyRun(Cafe& c, const Args& a, std::int64_t now);
    std::string collectSpeedyRun(Cafe& c, const Args& a, std::int64_t now);
    static void seedLandmarks(Cafe& c, const FileReader& files, const AnswerContext& context);
    // The landmark favours (CafeFavors.cpp): the read, the collection, the daily reset.
    static void seedFavors(Cafe& c, const FileReader& files, const AnswerContext& context);
    static void seedFavorEntries(Cafe& c, const FileReader& files, const AnswerContext& context);
    std::string favorEntryList(Cafe& c, const Args& a, std::int64_t now);
    // own cafe, kind, type, id, mode (1 ask, 0 withdraw).
    std::string askFavor(Cafe& c, const Args& a, std::int64_t now);
    // friend's cafe, kind, type, doer's cafe, id, 0, 0, 0: runs on the friend's cafe, the doer in
    // m_sender.
    std::string doFavor(Cafe& host, const Args& a, std::int64_t now);
    // own cafe, kind, type, favouring cafe, id.
    std::string collectFavor(Cafe& c, const Args& a, std::int64_t now);
    static void resetFavorsWhenDue(Cafe& c, std::int64_t now);
    std::string favorList(Cafe& c, const Args& a, std::int64_t now);
    std::string collectFavors(Cafe& c, const Args& a, std::int64_t now);
    std::string doFavorLandmark(Cafe& host, const Args& a, std::int64_t now);
    // The friend lists (CafeFriendLists.cpp).
    static void seedFriendLists(Cafe& c, const FileReader& files, const AnswerContext& context);
    // The guest book and the shared board and trading-forum lists (CafePosts.cpp).
    static void seedGuestBook(Cafe& c, const FileReader& files, const AnswerContext& context);
    std::string guestBook(Cafe& c, const Args& a, std::int64_t now);
    std::string guestBookAtLogin(Cafe& c, const Args& a, std::int64_t now);
    std::string createPost(Cafe& c, const Args& a, std::int64_t now);
    std::string noticePost(Cafe& c, const Args& a, std::int64_t now);
    std::string boardPage(Cafe& c, const Args& a, std::int64_t now);
    std::string tradePage(Cafe& c, const Args& a, std::int64_t now);
    std::string createBoardPost(Cafe& c, const Args& a, std::int64_t now);
    std::string createTradePost(Cafe& c, const Args& a, std::int64_t now);
    // post/delete_post names the writer and the post, not the book; board/delete_board and
    // delete_bs_board only the post.
    std::optional<std::string> deleteBoardPost(const std::string& key, const std::vector<std::string>& pFields,
                                               std::int64_t now);
    std::string page(std::vector<XmlRecord>& list, const Args& a, std::int64_t now);
    std::string addBoardPost(std::vector<XmlRecord>& list, Cafe& c, const Args& a, std::int64_t now);
    std::int64_t nextPostId();
    std::string friendList(Cafe& c, const Args& a, std::int64_t now);
    std::string followerList(Cafe& c, const Args& a, std::int64_t now);
    // Finding cafes and asking them for friendship (CafeFriendSearch.cpp).
    static void seedCafeDirectory(Cafe& c, const FileReader& files, const AnswerContext& context);
    std::string searchFriend(Cafe& c, const Args& a, std::int64_t now);
    std::string createSnsFriend(Cafe& c, const Args& a, std::int64_t now);
    // asking cafe, asked cafe: runs on the asked cafe, the asker in m_sender.
    std::string requestFriend(Cafe& asked, const Args& a, std::int64_t now);
    static XmlRecord friendRowFor(const Cafe& viewer, const Cafe& other, std::int64_t now);
    // own cafe, asking cafe, refuse (0 or 1): runs on the asking cafe, the answering one in m_sender.
    std::string acceptFriend(Cafe& asker, const Args& a, std::int64_t now);
    // own cafe, other cafe: a friend or a request leaves both cafes' lists.
    std::string deleteFriend(Cafe& other, const Args& a, std::int64_t now);
    // own cafe, best friend's cafe (0 clears): the player record's BF.
    std::string setBestFriend(Cafe& c, const Args& a, std::int64_t now);
    std::string clearSeed(Cafe& c, const Args& a, std::int64_t now);
    std::string clearFavor(Cafe& c, const Args& a, std::int64_t now);
    std::string clearFavorWithSeed(Cafe& c, const Args& a, std::int64_t now);
    std::string clearFavorOf(Cafe& c, std::int64_t objectId, std::int64_t now);
    std::string objectList(Cafe& c, const Args& a, std::int64_t now);
    std::string takeOutObject(Cafe& c, const Args& a, std::int64_t now);
    std::string takeOutTiles(Cafe& c, const Args& a, std::int64_t now);
    std::string takeOutWall(Cafe& c, const Args& a, std::int64_t now);
    std::string storeFromShop(Cafe& c, const Args& a, std::int64_t now);
    std::string storeFromCafe(Cafe& c, const Args& a, std::int64_t now);
    // The inventory read: one OBI per item held, its id made from the item (CafeInventory.cpp).
    std::string inventoryList(Cafe& c, const Args& a, std::int64_t now);
    // The shop's sale of one held copy and its truck purchase (CafeInventory.cpp).
    std::string sellInventoryObject(Cafe& c, const Args& a, std::int64_t now);
    std::string buyTruck(Cafe& c, const Args& a, std::int64_t now);
    static std::int64_t inventoryId(const CafeItem& item);
    std::string clearLitter(Cafe& c, const Args& a, std::int64_t now);
    std::string friendFavor(Cafe& c, const Args& a, std::int64_t now);
    std::string attraction(Cafe& c, const Args& a, std::int64_t now);
    std::string sleepingPet(Cafe& c, const Args& a, std::int64_t now);
    std::string cutePet(Cafe& c, const Args& a, std::int64_t now);
    std::string petCollection(Cafe& c, const Args& a, std::int64_t now);
    std::string petCollectionReward(Cafe& c, const Args& a, std::int64_t now);
    std::string petCollectionTotalReward(Cafe& c, const Args& a, std::int64_t now);
    std::string petToyWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string completeSystemObject(Cafe& c, const Args& a, std::int64_t now);
    std::string completeSystemObjectWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string unlockSystem(Cafe& c, const Args& a, std::int64_t now);
    std::string unlockSystemWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    // The cafe map expansion (CafeExpansion.cpp): its start for materials and gold or for cash,
    // a missing material bought for ribbons, and its end once the wait is over (or at once for
    // ribbons).
    std::string expandMap(Cafe& c, const Args& a, std::int64_t now);
    std::string expandMapWithCash(Cafe& c, const Args& a, std::int64_t now);
    std::string expandMapWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string completeExpansion(Cafe& c, const Args& a, std::int64_t now);
    std::string completeExpansionWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string growMap(Cafe& c, std::int64_t now);
    std::optional<std::string> grownMap(const std::vector<std::string>& pFields, std::int64_t now,
                                        const FileReader& files);
    std::string playerRecord(Cafe& c, const Args& a, std::int64_t now);
    // cafe/set_cafe: gold and ribbons change by the amounts sent (CafeSettings.cpp).
    std::string setCafe(Cafe& c, const Args& a, std::int64_t now);
    std::string buyGold(Cafe& c, const Args& a, std::int64_t now);
    // The store purchase steps: registration, verification (books the product's ribbons),
    // consume and cancel (CafeBills.cpp).
    std::string registBill(Cafe& c, const Args& a, std::int64_t now);
    std::string verifyBill(Cafe& c, const Args& a, std::int64_t now);
    std::string consumeBill(Cafe& c, const Args& a, std::int64_t now);
    std::string cancelBill(Cafe& c, const Args& a, std::int64_t now);
    // The premium shop's purchases with in-game currency and its package check (CafeBilling.cpp).
    std::string buyGoldWithCash(Cafe& c, const Args& a, std::int64_t now);
    std::string checkCashPackage(Cafe& c, const Args& a, std::int64_t now);
    // A mystery-store good bought from the premium shop's special tab (CafeMysteryStore.cpp).
    std::string buyMysteryStoreItem(Cafe& c, const Args& a, std::int64_t now);
    // A mystery-store gacha box drawn (CafeMysteryGacha.cpp).
    std::string drawMysteryStoreBox(Cafe& c, const Args& a, std::int64_t now);
    std::string chargeHatMaterial(Cafe& c, const Args& a, std::int64_t now);
    std::string drawHat(Cafe& c, const Args& a, std::int64_t now);
    std::string finishHat(Cafe& c, const Args& a, std::int64_t now);
    // Exchange entries bought with NPC cards or after an ad, and NPC cards traded between kinds
    // (CafeMysteryCards.cpp).
    std::string buyStoreEntryWithCards(Cafe& c, const Args& a, std::int64_t now);
    std::string buyStoreEntryWithAd(Cafe& c, const Args& a, std::int64_t now);
    std::string tradeNpcCards(Cafe& c, const Args& a, std::int64_t now);
    // An event gacha box bought with gold or ribbons from the premium shop's event tab
    // (CafeEventGacha.cpp).
    std::string buyEventGachaWithCash(Cafe& c, const Args& a, std::int64_t now);
    // bill/buy_card_with_cash: NPC cards for cash into the store's counts (CafeCards.cpp).
    std::string buyCardWithCash(Cafe& c, const Args& a, std::int64_t now);
    // The sale package whose store product code is `code`: its ItemType, or 0 for none.
    std::int64_t packageOfProduct(const std::string& code);
    // The ribbons a time-sale product brings (its reward and bonus); 0 for none.
    std::int64_t saleRibbons(const std::string& code);
    // A placed object's move, with the exchange of two floor or wall pieces, and a generated
    // piece turned into a placed one.
    std::string moveObject(Cafe& c, const Args& a, std::int64_t now);
    std::string rotatePiece(Cafe& c, const Args& a, std::int64_t now);

    // The pet commands (CafePets.cpp).
    std::string petList(Cafe& c, const Args& a, std::int64_t now);
    std::string createPet(Cafe& c, const Args& a, std::int64_t now);
    std::string movePet(Cafe& c, const Args& a, std::int64_t now);
    std::string deletePet(Cafe& c, const Args& a, std::int64_t now);
    // A held stat point spent, the salon grade upgrade to the next kind and a rename
    // (CafePetInfo.cpp).
    std::string applyPetStat(Cafe& c, const Args& a, std::int64_t now);
    std::string upgradePetAtSalon(Cafe& c, const Args& a, std::int64_t now);
    std::string renamePet(Cafe& c, const Args& a, std::int64_t now);
    // The words a pet name may not hold, from the data folder's bad-word list; read on first use.
    const std::vector<std::string>& badWords();
    // [pets from the inventory, tutorial reset: declared with them]
    // A pet taken out of the inventory joins the cafe's pets under a new index; the tutorial's
    // reached quest is kept in the player record (CafePetsPlacing.cpp).
    std::string insertPetFromInventory(Cafe& c, const Args& a, std::int64_t now);
    std::string resetTutorial(Cafe& c, const Args& a, std::int64_t now);
    std::string carePet(Cafe& c, const Args& a, std::int64_t now);
    std::string feedPetWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string growUpPet(Cafe& c, const Args& a, std::int64_t now);
    std::string careBabyPet(Cafe& c, const Args& a, std::int64_t now);
    // The pet menu's commands and the care mini-game's play (CafePetCare.cpp).
    std::string feedPet(Cafe& c, const Args& a, std::int64_t now);
    std::string goErrandPet(Cafe& c, const Args& a, std::int64_t now);
    std::string goErrandPetWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string playPetWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string playPet(Cafe& c, const Args& a, std::int64_t now);
    std::string completeErrand(Cafe& c, const Args& a, std::int64_t now);
    std::string talkReward(Cafe& c, const Args& a, std::int64_t now);
    std::string talkRewardWithAd(Cafe& c, const Args& a, std::int64_t now);
    std::string petToy(Cafe& c, const Args& a, std::int64_t now);
    // The recovery items and advertisements: wear, the manager's HP, a pet's HP (CafeRecovery.cpp).
    std::string raiseDurability(Cafe& c, const Args& a, std::int64_t now);
    std::string raiseDurabilityWithAd(Cafe& c, const Args& a, std::int64_t now);
    std::string chargeManagerHp(Cafe& c, const Args& a, std::int64_t now);
    std::string chargeManagerHpWithAd(Cafe& c, const Args& a, std::int64_t now);
    std::string chargePetHp(Cafe& c, const Args& a, std::int64_t now);
    std::string chargePetHpWithAd(Cafe& c, const Args& a, std::int64_t now);
    std::int64_t petHpMax(const XmlRecord& pet);
    // The dye salon: a dye and the materials bought (CafeDye.cpp).
    std::string dyePetPart(Cafe& c, const Args& a, std::int64_t now);
    std::string buyDyeMaterials(Cafe& c, const Args& a, std::int64_t now);
    // The secret garden: its read, a new grid, digging, items, rewards, the paid entry and the
    // ad (CafeGarden.cpp).
    std::string gardenInfo(Cafe& c, const Args& a, std::int64_t now);
    std::string resetGarden(Cafe& c, const Args& a, std::int64_t now);
    std::string exploreGarden(Cafe& c, const Args& a, std::int64_t now);
    std::string exploreGardenAll(Cafe& c, const Args& a, std::int64_t now);
    std::string takeGardenItem(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardGarden(Cafe& c, const Args& a, std::int64_t now);
    std::string enterGardenWithCash(Cafe& c, const Args& a, std::int64_t now);
    std::string gardenAd(Cafe& c, const Args& a, std::int64_t now);
    // The pet hotel: lodgers, draws, the card shop, sale, rooms and the swap (CafeHotel.cpp).
    std::string hotelInfo(Cafe& c, const Args& a, std::int64_t now);
    std::string exchangeHotelPets(Cafe& c, const Args& a, std::int64_t now);
    std::string drawHotelPet(Cafe& c, const Args& a, std::int64_t now);
    std::string drawHotelPets(Cafe& c, const Args& a, std::int64_t now);
    std::string buyHotelPet(Cafe& c, const Args& a, std::int64_t now);
    std::string renameHotelPet(Cafe& c, const Args& a, std::int64_t now);
    std::string sellHotelPet(Cafe& c, const Args& a, std::int64_t now);
    std::string buyHotelRooms(Cafe& c, const Args& a, std::int64_t now);
    std::string swapHotelPet(Cafe& c, const Args& a, std::int64_t now);
    std::vector<std::size_t> hotelRows(std::int64_t gachaType);
    std::string drawHotelRow(Cafe& c, std::size_t row, std::int64_t draw);
    std::int64_t hotelDrawCash();
    // The mailbox's gifts and the stamp store (CafeMailbox.cpp).
    static void seedMailbox(Cafe& c, const FileReader& files, const AnswerContext& context);
    std::string giftList(Cafe& c, const Args& a, std::int64_t now);
    std::string takeGift(Cafe& c, const Args& a, std::int64_t now);
    std::string takeGiftTab(Cafe& c, const Args& a, std::int64_t now);
    std::string drawWithGiftCoupon(Cafe& c, const Args& a, std::int64_t now);
    std::string stampStoreInfo(Cafe& c, const Args& a, std::int64_t now);
    std::string buyStampStoreEntry(Cafe& c, const Args& a, std::int64_t now);
    std::string renewStampStore(Cafe& c, const Args& a, std::int64_t now);
    // The talk reward's cool time: false while it runs, else the reward is taken now.
    bool takeTalkReward(Cafe& c, std::int64_t now);

    // The guest order commands (CafeOrders.cpp).
    std::string guestOrderList(Cafe& c, const Args& a, std::int64_t now);
    std::string createGuestOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string completeGuestOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string completeGuestOrderWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string payGuestOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string completeFriendOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string deleteGuestOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string deleteGuestOrderWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string createGuestAd(Cafe& c, const Args& a, std::int64_t now);
    std::string completeGuestAd(Cafe& c, const Args& a, std::int64_t now);
    std::string cancelGuestAd(Cafe& c, const Args& a, std::int64_t now);
    std::string watchGuestAd(Cafe& c, const Args& a, std::int64_t now);
    std::string createSpecialOrder(Cafe& c, const Args& a, std::int64_t now);
    // The unit of goods a guest asks for, chosen from its index: null when the table has none.
    const ObjectRow* goodsFor(std::int64_t guest, int step);
    // The first free slot (1 to 12), 0 when every slot is taken.
    static int freeGuestSlot(const Cafe& c, std::int64_t now);
    static void seedGuestOrders(Cafe& c, const std::optional<std::string>& orderFile,
                                const std::optional<std::string>& adFile, std::int64_t now);

    // The avatar, costume, stat and name commands (CafeAvatars.cpp).
    std::string avatarInventory(Cafe& c, const Args& a, std::int64_t now);
    std::string wearCostume(Cafe& c, const Args& a, std::int64_t now);
    std::string trainStat(Cafe& c, const Args& a, std::int64_t now);
    std::string buyCostumes(Cafe& c, const Args& a, std::int64_t now);
    std::string buyCostumeWithCoupons(Cafe& c, const Args& a, std::int64_t now);
    std::string renameCafe(Cafe& c, const Args& a, std::int64_t now);
    std::string createCafe(Cafe& c, const Args& a, std::int64_t now);

    // The village quests (CafeQuests.cpp): a line moved on to its next quest, a sub-quest passed
    // for the ribbons QuestData.csv asks.
    std::string completeQuest(Cafe& c, const Args& a, std::int64_t now);
    std::string completeQuestWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    // The expert collection (CafeExperts.cpp): the held Expert element, a claim of an entry's
    // next rating by Meister.csv's hurdles, paid by MeisterReward.csv.
    std::string expertList(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardExpert(Cafe& c, const Args& a, std::int64_t now);
    static void seedExperts(Cafe& c, const FileReader& files, const AnswerContext& context);
    // The day's missions and the attendance (CafeDailyEvents.cpp): the login's EV1, the read, a
    // claim of mission 1 to 4, a count added to the missions of an index, the day's attendance
    // stamp and its read.
    std::string dailyEventLogin(Cafe& c, const Args& a, std::int64_t now);
    std::string dailyEvent(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardDailyEvent(Cafe& c, const Args& a, std::int64_t now);
    static void countDailyMission(Cafe& c, std::int64_t index, std::int64_t amount, std::int64_t now);
    std::string setAttention(Cafe& c, const Args& a, std::int64_t now);
    std::string getAttention(Cafe& c, const Args& a, std::int64_t now);
    // The cafe's attendance as cafe/get_attention.xml has it: KD, ID and LD, the days since that
    // attendance (0, the day the cafe is met, when absent). Without the file the cafe never attended.
    static void seedAttendance(Cafe& c, const FileReader& files, const AnswerContext& context);
    // The payment bonus (CafePaymentBonus.cpp): the history read and one tier claimed.
    static void seedPayment(Cafe& c, const FileReader& files, const AnswerContext& context);
    std::string paymentHistory(Cafe& c, const Args& a, std::int64_t now);
    std::string claimPaymentGift(Cafe& c, const Args& a, std::int64_t now);
    // The monthly event (CafeMonthlyEvent.cpp): the cafe's state, its rewards, the type-2 slots'
    // gold reset and wait skip, the monthly ranking and the mileage shop.
    static void seedMonthlyEvent(Cafe& c, const FileReader& files, const AnswerContext& context);
    // The cafe events (CafeEvents.cpp): their read, the deliveries toward each and the ranking.
    static void seedCafeEvents(Cafe& c, const FileReader& files, const AnswerContext& context);
    std::string cafeEvents(Cafe& c, const Args& a, std::int64_t now);
    std::string deliverToEvent(Cafe& c, const XmlRecord& event, const Args& a, std::int64_t now);
    std::string rewardCafeEvent(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardCafeEvent2(Cafe& c, const Args& a, std::int64_t now);
    std::string cafeEventRanking(Cafe& c, const Args& a, std::int64_t now);
    std::string monthlyEventState(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardMonthlyMission(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardMonthlyPoints(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardMonthlySlot(Cafe& c, const Args& a, std::int64_t now);
    std::string resetMonthlySlotWithGold(Cafe& c, const Args& a, std::int64_t now);
    std::string skipMonthlySlotWait(Cafe& c, const Args& a, std::int64_t now);
    std::string monthlyRanking(Cafe& c, const Args& a, std::int64_t now);
    std::string buyWithMileage(Cafe& c, const Args& a, std::int64_t now);
    // The stories (CafeStories.cpp): cafe/set_story sets a story's cleared (1) or delivered (0) bit.
    std::string setStory(Cafe& c, const Args& a, std::int64_t now);
    // The login record with the held avatar and costumes in place of the file's CF5 and CF6.
    std::string loginRecord(Cafe& c, std::int64_t now, const std::vector<std::string>& pFields,
                            const FileReader& files);
    std::string avatarLooks(Cafe& c, std::int64_t now);
    // Reads that stay the file until the cafe's state changed (the avatar's, the costume and
    // NPC lists); nullopt when the file is the answer.
    std::optional<std::string> heldRead(const std::string& key, const std::vector<std::string>& pFields,
                                        std::int64_t now, const FileReader& files);
    static void seedAvatar(Cafe& c, const FileReader& files, const AnswerContext& context);
    static void seedNpcs(Cafe& c, const FileReader& files, const AnswerContext& context);

    // The NPC and billboard commands (CafeNpcs.cpp).
    std::string npcList(Cafe& c, const Args& a, std::int64_t now);
    std::string openNpc(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardNpc(Cafe& c, const Args& a, std::int64_t now);
    std::string mountBillboard(Cafe& c, const Args& a, std::int64_t now);
    std::string upgradeBillboard(Cafe& c, const Args& a, std::int64_t now);
    std::string sellBillboard(Cafe& c, const Args& a, std::int64_t now);
    // The friendliness level of an experience, by the IntimateExp column of UserInfo.csv.
    int friendlyLevel(std::int64_t exp);

    // The outside objects (CafeOutside.cpp).
    std::string outsideList(Cafe& c, const Args& a, std::int64_t now);
    std::string createOutsideObject(Cafe& c, const Args& a, std::int64_t now);
    std::string moveOutsideObject(Cafe& c, const Args& a, std::int64_t now);
    std::string sellOutsideObject(Cafe& c, const Args& a, std::int64_t now);
    std::string completeOutsideBuilding(Cafe& c, const Args& a, std::int64_t now);
    std::string completeOutsideBuildingWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    static void seedOutsideObjects(Cafe& c, const FileReader& files, const AnswerContext& context);
    // Outside types: their take-out and storing go to the outside list.
    static bool isOutsideType(std::int64_t type);
    std::string takeOutOutsideObject(Cafe& c, const Args& a, std::int64_t now);
    std::string storeOutsideObject(Cafe& c, const Args& a, std::int64_t now);

    // The obstacles (CafeClearing.cpp).
    std::string clearingList(Cafe& c, const Args& a, std::int64_t now);
    std::string clearObstacle(Cafe& c, const Args& a, std::int64_t now);
    std::string clearObstacleWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    static void seedClearing(Cafe& c, const FileReader& files, const AnswerContext& context);

    // The pet matching houses' orders (CafePetOrders.cpp).
    std::string createPetOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string createPetOrderWithCoupon(Cafe& c, const Args& a, std::int64_t now);
    std::string rewardPetOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string buyPetHouseSkin(Cafe& c, const Args& a, std::int64_t now);
    std::string wearPetHouseSkin(Cafe& c, const Args& a, std::int64_t now);

    // The outside buildings' orders (CafeOutsideOrders.cpp).
    std::string buildingOrders(Cafe& c, const Args& a, std::int64_t now);
    std::string stockBuildingOrders(Cafe& c, const Args& a, std::int64_t now);

    // The delivery trucks (CafeTrucks.cpp).
    std::string truckOrders(Cafe& c, const Args& a, std::int64_t now);
    std::string createTruckOrder(Cafe& c, const Args& a, std::int64_t now);
    std::string finishTruckWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string collectTrucks(Cafe& c, const Args& a, std::int64_t now);
    std::string stockTruckGoods(Cafe& c, const Args& a, std::int64_t now);

    // The upgrade levels (CafeUpgrades.cpp).
    std::string sysInfoList(Cafe& c, const Args& a, std::int64_t now);
    std::string upgradeSystemObject(Cafe& c, const Args& a, std::int64_t now);
    std::string buyUpgradeMaterials(Cafe& c, const Args& a, std::int64_t now);
    static void seedSysInfo(Cafe& c, const FileReader& files, const AnswerContext& context);
    static void seedGarden(Cafe& c, const FileReader& files, const AnswerContext& context);
    static void seedHotel(Cafe& c, const FileReader& files, const AnswerContext& context);

    // The laboratory (CafeLab.cpp).
    std::string resetLabBuffWithCoupon(Cafe& c, const Args& a, std::int64_t now);
    std::string resetLabBuffWithCards(Cafe& c, const Args& a, std::int64_t now);
    // mystery_store/get_mystery_store_info_for_login with the held MysStore values.
    std::string mysteryStoreInfo(Cafe& c, const Args& a, std::int64_t now);
    static void seedLab(Cafe& c, const FileReader& files, const AnswerContext& context);

    // The storage (CafeStorage.cpp): its reads, the storage upgrades, the landmark grades, and
    // the goods the other commands put in or take out.
    std::string storageLogin(Cafe& c, const Args& a, std::int64_t now);
    std::string materialStorage(Cafe& c, const Args& a, std::int64_t now);
    std::string productStorage(Cafe& c, const Args& a, std::int64_t now);
    std::string upgradeStorage(Cafe& c, const Args& a, std::int64_t now);
    std::string upgradeStorageWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    std::string expandBeds(Cafe& c, const Args& a, std::int64_t now);
    std::string expandTree(Cafe& c, const Args& a, std::int64_t now);
    std::string expandBedsWithRibbon(Cafe& c, const Args& a, std::int64_t now);
    static void seedStorage(Cafe& c, const FileReader& files, const AnswerContext& context);
    // The trucks the login lists on the road (order/get_truck_order_for_login), so that their
    // collection later finds them (CafeTrucks.cpp).
    static void seedTrucks(Cafe& c, const FileReader& files, const AnswerContext& context);
    void putGoods(Cafe& c, const CafeItem& item, int units);
    // Takes up to `units`; what is not held is not taken. Returns the units taken.
    int takeGoods(Cafe& c, const CafeItem& item, int units);
    // A product's ingredients out of storage, `times` over.
    void takeIngredients(Cafe& c, const ObjectRow& product, int times);

    const CsvTable& dataTable(const std::string& fileName); // read on first use

    static const std::vector<Command>& commands();
    // The command of `key`: its form with `fields` fields, else its first form; null if none.
    static const Command* findCommand(std::string_view key, std::optional<std::size_t> fields);

    mutable std::mutex m_mutex;
    std::int64_t m_epoch = 0;
    // While a visitor's command runs on the visited cafe: the visitor's own cafe.
    Cafe* m_sender = nullptr;
    // The files of the command being run, so that it may meet other cafes (under m_mutex).
    const FileReader* m_files = nullptr;
    // The board (0) and trading forum (1), shared by every cafe, newest first; post ids of all
    // post lists count on from one number.
    std::array<std::vector<XmlRecord>, 2> m_boards;
    std::int64_t m_lastPostId = 0;
    // The cafe that last sent a sell-stand command naming itself: the one a stand's lock codes
    // are shown to; every other reader sees them masked.
    std::int64_t m_standOwner = 0;
    // The seed file's listings and seller names of every cafe it names, so the catalogue lists
    // the advertised goods of cafes no command has met yet.
    struct StandSeed {
        std::string name;
        std::map<std::int64_t, CafeListing> listings;
    };
    std::map<std::int64_t, StandSeed> m_standSeeds;
    std::filesystem::path m_objectData;
    std::filesystem::path m_defaultData; // the folder of the default object table
    std::optional<ObjectTable> m_table; // read on first use
    std::map<std::int64_t, std::unique_ptr<Cafe>> m_cafes;
    std::map<std::string, std::filesystem::path> m_tablePaths;
    std::map<std::string, CsvTable> m_tables; // read on first use
    std::vector<std::string> m_takenNames;
    std::optional<std::vector<std::string>> m_badWords;
};

} // namespace testserver
