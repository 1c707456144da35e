#pragma once
// The reward fly-outs and client-side counts that a taken gift and a bought stamp-store entry
// share: currencies fly to their counters, objects to storage, billboards to their NPC, NPC
// cards to the card counts.
#include "engine/core/Geometry.h"

class CZQBaseSprite;
class ObjData;

namespace mailreward {

// The fly-out effect of currency kinds 1 to 5; nullopt-like -1 for other kinds.
int currencyEffect(int kind);
void flyCurrency(engine::Point from, int effect, int amount);
void flySprite(CZQBaseSprite* sprite, engine::Point from, int effect, int amount, int storageKind, float scale);
// The object's row: flies the icon with storage and adds the amount to storage. The scale of
// the packages 74 to 76 is small.
void giveObject(ObjData& row, CZQBaseSprite* icon, engine::Point from, int amount);
bool isPackage(int type);
// A billboard kind 201 to 208: the count of NPC kind - 200, grade frame - 1.
void giveBillboard(CZQBaseSprite* icon, engine::Point from, int kind, int frame, int amount);
// An NPC card of NPC type - 1: its card icon flies (nothing when it does not load).
void flyNpcCard(engine::Point from, int type);

} // namespace mailreward
