/*
 * Starts the fly-outs for taken rewards through the shared CZQEffectAction. Objects and billboards
 * are also added to the client's counts in the same call, without waiting for the flight to end;
 * the currency and card functions only start the flight.
 */
#include "social/MailRewards.h"

#include <string>

#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/ObjData.h"
#include "engine/core/Ref.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "player/CSNGStorageMgr.h"
#include "shop/ShopApi.h"

namespace mailreward {

namespace {

constexpr float kDelay = 0.3f;
constexpr float kPackageScale = 0.2f;
constexpr int kObjectEffect = 16;
constexpr int kCardEffect = 13;
constexpr int kCardGoods = 5;
constexpr unsigned kCardFrame = 3;
constexpr int kPlainStorage = 1;
constexpr int kBillboardBase = 200;
// The caption colour of the storage fly-outs.
constexpr int kRed = 71, kGreen = 200, kBlue = 62;

} // namespace

// Kind 2 maps to effect 0, so a caller must test for -1, not for zero.
int currencyEffect(int kind)
{
    switch (kind) {
    case 1: return 8;
    case 2: return 0;
    case 3: return 21;
    case 4: return 18;
    case 5: return 19;
    default: return -1;
    }
}

void flyCurrency(engine::Point from, int effect, int amount)
{
    CZQEffectAction::GetInstance()->SetEffectActionUI(from, effect, kDelay, kDelay, amount, false);
}

void flySprite(CZQBaseSprite* sprite, engine::Point from, int effect, int amount, int storageKind, float scale)
{
    CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage(sprite, from, effect, kDelay, kDelay, amount,
                                                                 storageKind, false, scale, nullptr, kRed, kGreen, kBlue);
}

bool isPackage(int type) { return type >= 74 && type <= 76; }

void giveObject(ObjData& row, CZQBaseSprite* icon, engine::Point from, int amount)
{
    // The flight goes to the storage kind named by the row. Without a storage manager the icon
    // still flies, but nothing is added.
    flySprite(icon, from, kObjectEffect, amount, row.getInven(), isPackage(row.getType()) ? kPackageScale : 1.0f);
    if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
        storage->AddStorage_Obj(&row, amount, true);
}

void giveBillboard(CZQBaseSprite* icon, engine::Point from, int kind, int frame, int amount)
{
    flySprite(icon, from, kObjectEffect, amount, kPlainStorage, 1.0f);
    // Both numbers become zero-based or small indices: kind 203 with frame 2 adds to NPC 3, grade
    // 1. The HUD call comes after the count because its argument is asked for anew and may depend
    // on it.
    guestsApi().CSNGAvataWnd.fnAddNpcBillBoardCount(kind - kBillboardBase, frame - 1, amount);
    hudApi().CZQHudInfoLayer.setScaleAction_OnOff(guestsApi().CSNGAvataWnd.get_Do_OpenNpc());
}

void flyNpcCard(engine::Point from, int type)
{
    // Types count from 1 and the image lookup from 0, so type 1 asks for entry 0. An empty file
    // name ends the call before any sprite is made.
    const std::string file = shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(kCardGoods, type - 1, 0, 0);
    if (file.empty())
        return;
    engine::RefPtr<CZQBaseSprite> card(CZQBaseSprite::create(file.c_str()));
    if (!card)
        return;
    card->ChangeFrame(kCardFrame);
    flySprite(card.get(), from, kCardEffect, 1, kPlainStorage, 1.0f);
}

} // namespace mailreward
