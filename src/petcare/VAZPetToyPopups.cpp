/*
 * Runs two popups around pet toys. The announcement fills its pictures and labels from the month's
 * package record, or passes straight on to the landmark buff popup when there is nothing to
 * announce. The purchase popup describes a shop offer, stages either the toy with a preview pet or
 * a plain icon, and keeps the caller's buy callback until continue is pressed. Its staged pet, toy
 * and icon are members that survive hiding, so a later opening reuses or replaces them.
 */
#include "petcare/VAZPetToyPopups.h"

#include <string>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/actions/InstantActions.h"
#include "events/EventsApi.h"
#include "net/SettingsKeys.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "pets/PetWalk.h"
#include "player/CSNGObjectInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;

// The announcement starts above this level.
constexpr int kAnnounceAfterLevel = 4;
constexpr int kAnnounceFlag = 1;
constexpr unsigned kTextCount = 6;

// The species the purchase popup can name, in the order their names are joined.
struct SpeciesRow {
    // The value matched against the item's species fields, then the species icon's frame and the
    // text id of its name.
    int species;
    unsigned frame;
    int text;
};
constexpr SpeciesRow kSpecies[] = {{25, 0, 10289}, {2, 1, 3733}, {6, 2, 10061},
                                   {8, 3, 10085},  {18, 4, 10205}, {11, 5, 10121}};
constexpr const char* kEverySpecies = "ALL";

// The preview pet plays the kind of a cafe pet of this sub-species.
constexpr int kPreviewSubSpecies = 25;
// A toy of this subtype is drawn mirrored, the pet placed closer to it.
constexpr int kMirroredSubtype = 29;
constexpr float kStageScale = 0.8f, kIconScale = 0.7f;
constexpr float kMirroredPetDx = 20, kMirroredPetDy = -20;
constexpr float kPetDx = 35, kPetDy = -30;
constexpr float kToyDx = 35, kToyDy = -30;
constexpr int kPetDepth = 10, kToyDepth = 9, kStagedTag = 1;
constexpr int kTypePetToy = 2;
constexpr std::size_t kTextBuffer = 256;

// A toy's map file from its shop icon: the part before "_icon", with ".spr".
std::string mapFile(const std::string& icon)
{
    // "ball_icon.spr" becomes "ball.spr"; a name without "_icon" comes back unchanged.
    const std::size_t cut = icon.find("_icon");
    return cut == std::string::npos ? icon : icon.substr(0, cut) + ".spr";
}

// The shop icon of an item: its category file, the "_icon" variant unless it is one.
std::string iconFile(int type, int subtype)
{
    // "ball.spr" becomes "ball_icon.spr". The result is empty when the table or the entry is
    // missing, and callers have to expect that.
    const CZQObjectInfo* kinds = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* entry = kinds ? kinds->getObjInfo(type, subtype) : nullptr;
    std::string file = entry ? entry->getFileName() : std::string();
    if (file.empty() || file.find("_icon") != std::string::npos)
        return file;
    return file.substr(0, file.find(".spr")) + "_icon.spr";
}

// Pieces of a "^"-separated list of text ids, in order.
std::vector<int> textIds(const std::string& list)
{
    std::vector<int> ids;
    std::size_t from = 0;
    // The <= lets an empty last piece count too: "12^^7" gives 12, 0, 7 and "5^" gives 5, 0. An
    // empty list gives a single 0, which the caller treats as no text.
    while (from <= list.size()) {
        // Without a further separator find() returns npos, which is cut to the list's length so
        // that the last piece ends there.
        const std::size_t end = std::min(list.find('^', from), list.size());
        ids.push_back(std::atoi(list.substr(from, end - from).c_str()));
        from = end + 1;
    }
    return ids;
}

} // namespace

// --- the announcement -------------------------------------------------------------------------

VAZNewPettoyPopupWnd* VAZNewPettoyPopupWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZNewPettoyPopupWnd>(WndSlot::NewPettoyPopupWnd) : nullptr;
}

bool VAZNewPettoyPopupWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZNewPettoyPopupWnd::fnShow(bool show)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    // The record is asked for only when showing is wanted, the player is at level 5 or above and
    // the popup has not been turned off for good. In all other cases the result stays empty.
    const UserData* player = cafereq::playerRecord();
    const std::optional<MonthPackageUpdate> help =
        show && player && player->getLevel() > kAnnounceAfterLevel && !readSetting(settings_keys::kNewItemPopup)
            ? eventsApi().CZQMonthEventAdmin.getPackageUpdate()
            : std::nullopt;
    // Goes through close() rather than just hiding, so the landmark buff popup still gets its turn
    // when nothing is announced.
    if (!help || help->flag != kAnnounceFlag) {
        close();
        return;
    }
    if (CZQBaseSpriteWnd* left = WndAtIndex(kLeftPicture))
        left->setWndImage(help->leftSprite.c_str(), 0, true);
    if (CZQBaseSpriteWnd* right = WndAtIndex(kRightPicture))
        right->setWndImage(help->rightSprite.c_str(), 0, true);
    // A record with fewer than six ids leaves the labels after its last id empty.
    std::vector<int> ids = textIds(help->texts);
    // Also cuts off ids after the sixth, so the loop below stays within the label table.
    ids.resize(kTextCount, 0);
    // Five of the texts go to two labels each. The sixth has a single label, listed twice to keep
    // the rows equally long.
    const int labels[kTextCount][2] = {{kText1A, kText1B}, {kText2A, kText2B}, {kText3A, kText3B},
                                       {kText4A, kText4B}, {kText5A, kText5B}, {kText6, kText6}};
    for (unsigned i = 0; i < kTextCount; ++i)
        for (int index : labels[i])
            setLabel(index, ids[i] > 0 ? text(ids[i]) : std::string());
    setVisible(true);
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Leads on to the landmark buff popup, so code that should merely hide this window calls
// setVisible(false) instead.
void VAZNewPettoyPopupWnd::close()
{
    shopApi().VAZPackageLandMarkBuffWnd.fnPackageLandMarkBuffShow(true);
    setVisible(false);
}

int VAZNewPettoyPopupWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: close(); break;
    case kNeverAgain:
        close();
        // fnShow reads this setting and then no longer asks for the record.
        writeSetting(settings_keys::kNewItemPopup, true);
        break;
    // Hides without opening the landmark buff popup, unlike the other two buttons.
    case kHideOnly: setVisible(false); break;
    default: break;
    }
    return 1;
}

// --- the purchase popup -----------------------------------------------------------------------

VAZBuyShopPettoyPopup::VAZBuyShopPettoyPopup() = default;

// The staged nodes were added to the layout's stage by this class, so it also takes them off
// again.
VAZBuyShopPettoyPopup::~VAZBuyShopPettoyPopup()
{
    if (m_pet)
        m_pet->removeFromParent();
    if (m_toy)
        m_toy->removeFromParent();
    if (m_icon)
        m_icon->removeFromParent();
}

VAZBuyShopPettoyPopup* VAZBuyShopPettoyPopup::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZBuyShopPettoyPopup>(WndSlot::BuyShopPettoyPopup) : nullptr;
}

bool VAZBuyShopPettoyPopup::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZBuyShopPettoyPopup::fnSetShow(bool show, const PetToyShopOffer* entry, std::function<void()> buy)
{
    if (!getPreLoad())
        setVisible(false);
    // An offer without a buy callback is not shown, since continue would have nothing to run.
    if (!show || !entry || !buy) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // Replaces the callback of an earlier offer, so continue runs the one that belongs to what is
    // on screen.
    m_buy = std::move(buy);

    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    // The row may be null. The popup then opens with an empty name, the plain icon and "ALL" as
    // its species.
    const ObjData* row = table ? table->FindObjData(entry->type, entry->subtype, entry->frame) : nullptr;
    setLabel(kName, row ? row->getName() : std::string());
    setLabel(kPrice, std::to_string(entry->price));
    for (int index : {kSpeciesA, kSpeciesB, kHidden})
        setShown(index, false);

    // The item table's type decides here, not the offer's, because the reaction motion comes from
    // the same row.
    if (row && row->getType() == kTypePetToy)
        stageToy(*entry, row->getReactionMotion());
    else
        stageIcon(*entry);

    m_species.clear();
    // An IngIndex2 of 0 marks an item for all species; otherwise Amount2 and IngIndex3 name up to
    // two of them.
    if (!row || row->getIngIndex2() == 0) {
        setShown(kAllSpecies, true);
        m_species = kEverySpecies;
    } else {
        setShown(kAllSpecies, false);
        // Walking the species table outside and the item's two fields inside fixes the order of
        // the names. With Amount2 = 6 and IngIndex3 = 2, species 2 comes first: image B gets frame
        // 1, then image A gets frame 2, and the names are joined as text 3733, a comma, text
        // 10061.
        for (const SpeciesRow& s : kSpecies) {
            const std::pair<int, int> served[] = {{row->getAmount2(), kSpeciesA}, {row->getIngIndex3(), kSpeciesB}};
            for (const auto& [species, image] : served) {
                if (species <= 0 || species != s.species)
                    continue;
                setShown(image, true);
                if (CZQBaseSpriteWnd* icon = WndAtIndex(image))
                    icon->ChangeFrame(s.frame);
                m_species += (m_species.empty() ? "" : ", ") + text(s.text);
            }
        }
    }
    const std::string format = text(row && row->getType() == kTypePetToy ? kTextToy : kTextOther);
    // The two formats take different arguments: a toy's gets the species, the queue value and the
    // build time divided by 60 in whole numbers (150 gives 2), the other just the species. If the
    // formatting yields nothing, the description stays empty.
    const std::optional<std::string> description =
        row && row->getType() == kTypePetToy
            ? formatChecked(format, kTextBuffer, "pet toy offer", m_species.c_str(),
                            static_cast<int>(row->getBasicQueue()), row->getBuildTime() / 60)
            : formatChecked(format, kTextBuffer, "shop offer", m_species.c_str());
    setLabel(kDescription, description.value_or(std::string()));

    setShown(kCurrency, true);
    if (CZQBaseSpriteWnd* currency = WndAtIndex(kCurrency))
        currency->ChangeFrame(entry->priceKind == 1 ? 1 : 0);

    // A scenario quest keeps the popup until its continue is pressed.
    if (!questsApi().CSNGNew_QuestMgr.getCurrentQuest(0))
        if (CZQWndControler* ui = CZQWndControler::sharedUIController())
            ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Shows the toy with a preview pet playing the given motion. The pet is made once and kept, while
// the toy is rebuilt for each offer because its file, frame and mirroring depend on it.
void VAZBuyShopPettoyPopup::stageToy(const PetToyShopOffer& entry, int reactionMotion)
{
    CZQBaseSpriteWnd* stage = WndAtIndex(kStage);
    if (m_icon)
        m_icon->setVisible(false);
    if (stage) {
        stage->setScale(kStageScale);
        // The layout's own picture would otherwise show behind the staged nodes.
        if (CZQBaseSprite* own = stage->getWndSprite())
            own->setVisible(false);
    }
    // Without a cafe pet of the sub-species the toy stands alone; a later opening tries again.
    if (!m_pet && stage) {
        const CZQPetMgr* pets = CZQPetMgr::shown();
        // The cafe pet merely supplies its kind; the preview is a separate pet with its own
        // record.
        const CZQPet* model = pets ? pets->getSearchPetAtSubType(kPreviewSubSpecies) : nullptr;
        const PetInfo* modelInfo = model ? model->getPetInfo() : nullptr;
        if (modelInfo) {
            engine::RefPtr<PetInfo> record(new PetInfo());
            record->release();
            record->setKind(modelInfo->getKind());
            if (CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(modelInfo->getKind(), record.get())) {
                m_pet = pet;
                // The pet's pointer is cleared along with the node, so it does not go on using a
                // shadow that has been removed.
                if (CZQBaseSprite* shadow = pet->getShadow()) {
                    shadow->removeFromParent();
                    pet->setShadow(nullptr);
                }
                pet->setTag(kStagedTag);
                const bool mirrored = entry.subtype == kMirroredSubtype;
                pet->setPosition(pet->getPositionX() + (mirrored ? kMirroredPetDx : kPetDx),
                                 pet->getPositionY() + (mirrored ? kMirroredPetDy : kPetDy));
                stage->addChild(pet, kPetDepth);
            }
        }
    }
    // Runs for a reused pet too, since a different toy may call for a different motion.
    if (m_pet) {
        if (fsm::StateMachine<CZQPet>* machine = m_pet->getStateMachine()) {
            machine->sendMsg(PET_FS_CHANGEMOTION, {static_cast<uint16_t>(reactionMotion), 0});
            changePetState(m_pet.get(), PET_FS_CHANGEMOTION);
        }
        m_pet->setVisible(true);
    }

    // Cleared before the new toy is built, so a failure further down leaves no toy from the
    // previous offer.
    if (m_toy) {
        m_toy->removeFromParent();
        m_toy = nullptr;
    }
    engine::RefPtr<CSNGObjectInfo> record(new CSNGObjectInfo());
    record->release();
    // The icon name is derived first and turned back into the map name, so a category file works
    // whether or not it already carries "_icon".
    record->setFileName(mapFile(iconFile(entry.type, entry.subtype)));
    record->setObjType(entry.type);
    record->setObjSubType(entry.subtype);
    record->setObjSpriteFrame(entry.frame);
    record->setMirror(entry.subtype == kMirroredSubtype ? 1 : 0);
    auto* made = new CSNGCatInnerObj();
    // The creator's reference goes to the pool and the RefPtr holds its own, so a toy that fails
    // to build is freed without further steps.
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerObj> toy(made);
    if (!toy->init() || !toy->CreateInnerObj(record.get()))
        return;
    toy->Create();
    toy->StartAnimation();
    toy->setTag(kStagedTag);
    toy->setPosition(toy->getPositionX() + kToyDx, toy->getPositionY() + kToyDy);
    toy->setVisible(true);
    m_toy = toy;
    // Depth 9 puts the toy behind the pet at 10.
    if (stage)
        stage->addChild(toy.get(), kToyDepth);
}

// Counterpart of stageToy for other items. It hides the pet and the toy instead of removing them,
// so the pet is ready for the next toy offer.
void VAZBuyShopPettoyPopup::stageIcon(const PetToyShopOffer& entry)
{
    if (m_pet)
        m_pet->setVisible(false);
    if (m_toy)
        m_toy->setVisible(false);
    CZQBaseSpriteWnd* stage = WndAtIndex(kStage);
    if (!stage)
        return;
    // Undoes the 0.8 that stageToy may have left on the shared stage.
    stage->setScale(1.0f);
    if (m_icon) {
        m_icon->removeFromParent();
        m_icon = nullptr;
    }
    if (CZQBaseSprite* own = stage->getWndSprite())
        own->setVisible(false);
    const std::string file = iconFile(entry.type, entry.subtype);
    // With no file name nothing is created and the stage stays empty, its own picture being hidden
    // already.
    if (CZQBaseSprite* icon = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str())) {
        icon->ChangeFrame(static_cast<unsigned>(entry.frame));
        icon->setScale(kIconScale);
        stage->addChild(icon, kToyDepth);
        m_icon = icon;
    }
}

int VAZBuyShopPettoyPopup::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kContinue:
        // The shop's step runs on the next tick, after this touch has finished.
        if (m_buy)
            runAction(engine::CallFunc::create(m_buy));
        setVisible(false);
        break;
    case kClose:
        // During a scenario quest this button does nothing, so continue is the way on. This
        // matches fnSetShow, which then leaves the button unregistered with the controller.
        if (!questsApi().CSNGNew_QuestMgr.getCurrentQuest(0))
            setVisible(false);
        break;
    default: break;
    }
    return 1;
}
