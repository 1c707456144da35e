// The part sprites of each landmark theme: file, slot, parent, z-order, tag, anchor and first state.
// The points are the art layout in the landmark's space (its stage sprite is 800 x 560), or in the
// parent part's space for a part hung on another.
#include <array>
#include <cstdlib>

#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "outside/CSNGCatInnerLandMarkObj.h"

namespace {

using engine::Point;

// The middle of the lower edge. A part with this anchor is placed by its foot, and it scales and
// turns about that point too.
constexpr Point kBottom{0.5f, 0};

// Subtypes 2 and 9: lamps in rows of 1 to 5, top row first, left to right.
Point lampPoint(int slot)
{
    // Row r holds r + 1 lamps, so the loop skips whole rows until the slot falls inside one. Slot
    // 4 passes the rows that start at 0 and 1, stops at the row that starts at 3, and gives row 2
    // with k = 1.
    int row = 0;
    int first = 0;
    while (first + row + 1 <= slot) {
        first += row + 1;
        ++row;
    }
    const int k = slot - first;
    // Half the row number is taken off k to centre each row on x = 400. Slots 3, 4 and 5 land at x
    // = 356, 400 and 444, all at y = 440.
    return {400.0f + 44.0f * (static_cast<float>(k) - static_cast<float>(row) / 2.0f), 520.0f - 40.0f * static_cast<float>(row)};
}

// The three gift boxes (left, middle, right) and their four pieces.
constexpr std::array<Point, 3> kBoxAt{{{250, 110}, {400, 110}, {550, 110}}};
// Indexed by piece, and added to the box's point. Pieces 0 and 2 share the box's foot, piece 1
// stands 18 above it and piece 3 stands 46 above it.
constexpr std::array<Point, 4> kBoxPieceOffset{{{0, 0}, {0, 18}, {0, 0}, {0, 46}}};

// The first sparkle of a theme's sparkle parts: 9.4 s plus a random whole tenth below a second.
float firstSparkleDelay()
{
    // lrand48() is never negative, so the remainder is 0 to 9 and the delay runs from 9.4 to 10.3
    // s. Each sparkle draws its own value, which spreads their starts.
    return 9.4f + static_cast<float>(lrand48() % 10) / 10.0f;
}

} // namespace

// Creates the sprite, hangs it on the parent or on the landmark itself, and records it with its
// home under the slot. The result is null when nothing was made, so callers test it before they
// touch the part or hang others on it.
CZQBaseSprite* CSNGCatInnerLandMarkObj::makePart(int slot, const char* file, Point at, Point anchor, engine::Node* parent,
                                                 const int* z)
{
    // The slot indexes three member arrays further down, so a number outside them has to be turned
    // away before anything is created.
    if (slot < 0 || slot >= kPartCount || !file)
        return nullptr;
    // Null, with nothing left over, when the script does not load: the slot stays empty.
    CZQBaseSprite* part = CZQBaseSprite::create(file);
    if (!part)
        return nullptr;
    // The tag doubles as the z-order when no z is passed, so among such siblings a higher slot is
    // drawn over a lower one. Renumbering slots therefore changes the layering as well.
    const int tag = themeBase(getThemeSubtype()) + slot;
    part->setPosition(at);
    part->setAnchorPoint(anchor);
    (parent ? parent : this)->addChild(part, z ? *z : tag, tag);
    m_parts[static_cast<std::size_t>(slot)] = part;
    // Home is the place in the parent's space, not on the stage. The action methods put parts back
    // here at the start of a cycle or aim their last move at it, so it has to stay the point of
    // rest.
    m_partHome[static_cast<std::size_t>(slot)] = at;
    // Upright unless the builder says otherwise. A builder that tilts a part must store the tilt
    // after this call, or the zero here would overwrite it.
    m_partHomeRotation[static_cast<std::size_t>(slot)] = 0;
    return part;
}

void CSNGCatInnerLandMarkObj::Create_LandMarkEffect()
{
    // The theme stays what the row said now: the tables may go before the landmark does.
    const ObjData* row = getObjData();
    // Without a row the subtype is 0. A subtype that has no case below gets no parts.
    m_theme = row ? row->getSubtype() : 0;
    switch (getThemeSubtype()) {
    case kLampTheme:
    // One builder serves both themes. The subtype goes along because the gifts inside the boxes
    // differ.
    case kGiftTheme: partsLampTriangle(getThemeSubtype()); break;
    case kCapeTheme: partsCapeAndLamps(); break;
    case kSweetsTheme: partsSweets(); break;
    case kEggTheme: partsEgg(); break;
    case kBearTheme: partsBear(); break;
    case kPrinceTheme: partsPrince(); break;
    case kPumpkinTheme: partsPumpkin(); break;
    default: break;
    }
}

// Slots 0 to 14 are the lamps, and 15 to 26 are the boxes, four slots to a box.
void CSNGCatInnerLandMarkObj::partsLampTriangle(int subtype)
{
    for (int slot = 0; slot <= 14; ++slot)
        makePart(slot, "event_lamp_a.spr", lampPoint(slot));
    const bool nine = subtype == kGiftTheme;
    // The rows follow kBoxAt (left, middle, right) and the columns follow kBoxPieceOffset.
    // Changing the order of one table means changing the other.
    const std::array<std::array<const char*, 4>, 3> boxes{{
        {"event_giftbox_ba_steel.spr", nine ? "event_gift_e.spr" : "event_gift_b.spr", "event_giftbox_bd_steel.spr",
         "event_giftbox_bb_steel.spr"},
        {"event_giftbox_aa_steel.spr", nine ? "event_gift_d.spr" : "event_gift_a.spr", "event_giftbox_ad_steel.spr",
         "event_giftbox_ab_steel.spr"},
        {"event_giftbox_ca_steel.spr", nine ? "event_gift_f.spr" : "event_gift_c.spr", "event_giftbox_cd_steel.spr",
         "event_giftbox_cb_steel.spr"},
    }};
    for (std::size_t b = 0; b < boxes.size(); ++b)
        for (std::size_t piece = 0; piece < 4; ++piece) {
            // Box 2, piece 1 gives 15 + 2 * 4 + 1 = slot 24.
            const int slot = 15 + static_cast<int>(b * 4 + piece);
            CZQBaseSprite* part = makePart(slot, boxes[b][piece], kBoxAt[b] + kBoxPieceOffset[piece], kBottom);
            if (part && piece == 1)
                part->setVisible(false);
        }
}

void CSNGCatInnerLandMarkObj::partsCapeAndLamps()
{
    if (CZQBaseSprite* cape = makePart(0, "event03_cape.spr", {400, 300})) {
        cape->StartAnimation();
        cape->ChangeFrame(0);
    }
    const std::array<Point, 3> tall{{{250, 180}, {400, 200}, {550, 180}}};
    // Slots 1 to 3 are kept out of sight by a scale of 0, not by the visible flag, so only scaling
    // brings them up. The anchor lies 5% above the lower edge, so they grow from near the foot.
    for (int k = 0; k < 3; ++k)
        if (CZQBaseSprite* lamp = makePart(1 + k, "event03_lamp_b.spr", tall[static_cast<std::size_t>(k)], {0.5f, 0.05f}))
            lamp->setScale(0);
    // Slots 4 to 11, from x = 162 to 638, which is centred on 400. These are hidden by the visible
    // flag, unlike the three above.
    for (int k = 0; k < 8; ++k)
        if (CZQBaseSprite* lamp = makePart(4 + k, "event03_lamp_c.spr", {162.0f + 68.0f * static_cast<float>(k), 440}, kBottom))
            lamp->setVisible(false);
    for (int k = 0; k < 12; ++k) {
        // Six down the left edge, their mirror images down the right.
        const int row = k % 6;
        // The two edges lean inwards by 10 for each row and mirror about x = 400. In row 2, k = 2
        // gives x = 140 and k = 8 gives x = 660, both at y = 320.
        const float x = k < 6 ? 120.0f + 10.0f * static_cast<float>(row) : 680.0f - 10.0f * static_cast<float>(row);
        CZQBaseSprite* lamp = makePart(12 + k, "event03_lamp_a.spr", {x, 420.0f - 50.0f * static_cast<float>(row)});
        if (!lamp)
            continue;
        lamp->setVisible(false);
        if (k >= 6)
            lamp->setFlipX(true);
    }
    // The first tick after loading starts the first cycle.
    setChangeTime(60);
}

void CSNGCatInnerLandMarkObj::partsSweets()
{
    static const char* const kLamps[] = {"event04_lamp_a.spr", "event04_lamp_b.spr", "event04_lamp_c.spr",
                                         "event04_lamp_d.spr", "event04_lamp_e.spr", "event04_lamp_f.spr",
                                         "event04_lamp_g.spr", "event04_lamp_h.spr", "event04_lamp_i.spr",
                                         "event04_lamp_j.spr"};
    // Slots 0 to 9 from x = 130 to 670. They are present but fully transparent, so it takes
    // opacity, not the visible flag, to show them.
    for (int k = 0; k < 10; ++k)
        if (CZQBaseSprite* lamp = makePart(k, kLamps[k], {130.0f + 60.0f * static_cast<float>(k), 480}))
            lamp->setOpacity(0);
    // Slots 10 to 13, in step with the files below: the first two points are the right-hand pair,
    // the last two the left-hand pair.
    const std::array<Point, 4> chocolates{{{430, 270}, {450, 255}, {360, 270}, {340, 255}}};
    const char* const files[] = {"event04_choco_b.spr", "event04_choco_b.spr", "event04_choco_a.spr", "event04_choco_a.spr"};
    for (int k = 0; k < 4; ++k)
        if (CZQBaseSprite* chocolate = makePart(10 + k, files[k], chocolates[static_cast<std::size_t>(k)]))
            chocolate->setVisible(false);
    // Both pets stand on the same point with the same anchor, 87% across the lower edge, so one
    // can take the other's place without a shift.
    makePart(14, "event04_pet_lorp.spr", {560, 300}, {0.87f, 0});
    makePart(15, "event04_pet_regen.spr", {560, 300}, {0.87f, 0});
}

// The slot numbers here are repeated as constants beside actionEgg, so both places must change
// together. The shell pieces, the rabbit and the cap are not hidden here; their sequences in
// actionEgg open with Hide.
void CSNGCatInnerLandMarkObj::partsEgg()
{
    // Slots 0, 1 and 2 put the rabbit between the back and front halves of the shell, since the
    // slot order decides the layering.
    makePart(0, "eff_egg_broken_back.spr", {400, 120}, kBottom);
    makePart(1, "eff_egg_rabbit_a.spr", {400, 140}, kBottom);
    makePart(2, "eff_egg_broken_front.spr", {400, 120}, kBottom);
    CZQBaseSprite* egg = makePart(3, "eff_egg_close.spr", {400, 120}, kBottom);
    const char* const small[] = {"eff_egg_zb.spr", "eff_egg_za.spr", "eff_egg_zd.spr", "eff_egg_zc.spr", "eff_egg_zb.spr"};
    const std::array<Point, 5> smallAt{{{220, 100}, {300, 80}, {520, 80}, {600, 100}, {680, 120}}};
    const float tilts[] = {-20, 9, 30, 15, -13};
    for (int k = 0; k < 5; ++k)
        if (CZQBaseSprite* e = makePart(4 + k, small[k], smallAt[static_cast<std::size_t>(k)], kBottom)) {
            e->setRotation(tilts[k]);
            // smallEggRocks ends each rock with a RotateTo to this tilt. With the zero left by
            // makePart the eggs would straighten up after their first rock.
            m_partHomeRotation[static_cast<std::size_t>(4 + k)] = tilts[k];
        }
    if (egg) {
        // The cracks are children of the egg, so they shake, hop and hide with it. Their places
        // are fractions of its size, 35% and 65% across at 55% of the height, and follow the
        // picture if it is resized.
        const engine::Size size = egg->getContentSize();
        for (int k = 0; k < 2; ++k) {
            CZQBaseSprite* crack = makePart(9 + k, "eff_egg_crack_a.spr",
                                            {size.width * (k == 0 ? 0.35f : 0.65f), size.height * 0.55f}, {0.5f, 0.5f}, egg);
            if (!crack)
                continue;
            // Transparent until the FadeIn that actionEgg gives each crack.
            crack->setOpacity(0);
            if (k == 1)
                crack->setFlipX(true);
        }
    }
    makePart(11, "eff_egg_broken_cap.spr", {400, 270});
}

// The parts form a chain: body, then arm (slot 5), then flowers, then sparkles. If one link does
// not load, everything hung on it is left out and those slots stay empty.
void CSNGCatInnerLandMarkObj::partsBear()
{
    CZQBaseSprite* body = makePart(0, "tebear0101_stay04f_a.spr", {430, 250});
    if (body)
        body->ChangeFrame(0);
    if (CZQBaseSprite* stone = makePart(1, "tebear0101_stone.spr", {430, 130}))
        stone->ChangeFrame(0);
    if (body) {
        if (CZQBaseSprite* rest = makePart(2, "care_rest_ani.spr", {80, 110}, {0.5f, 0.5f}, body)) {
            rest->setAniScale(2);
            rest->StartAnimation();
        }
        if (CZQBaseSprite* arm = makePart(3, "tebear0101_arm_a.spr", {30, 50}, {0.5f, 1}, body))
            arm->setVisible(false);
        // Hidden at the start, like the arm in slot 5. The sequences in actionBear only turn these
        // two and do not make them visible.
        if (CZQBaseSprite* head = makePart(4, "tebear0101_head_a.spr", {50, 95}, {0.71f, 0.23f}, body))
            head->setVisible(false);
        CZQBaseSprite* arm = makePart(5, "tebear0101_arm_c.spr", {75, 55}, {0.66f, 0.39f}, body);
        if (arm) {
            arm->setVisible(false);
            arm->ChangeFrame(0);
            // Negative z draws the flowers behind the arm that carries them, slot 7 behind slot 6.
            // makePart reads the value during the call, so locals are enough.
            const int behind = -1, further = -2;
            if (CZQBaseSprite* flower = makePart(6, "tebear0101_flower_a.spr", {20, 60}, {0.5f, 0.5f}, arm, &behind))
                flower->setVisible(false);
            if (CZQBaseSprite* flower = makePart(7, "tebear0101_flower_b.spr", {20, 60}, {0.5f, 0.5f}, arm, &further))
                flower->setVisible(false);
        }
        for (int k = 0; k < 2; ++k)
            if (CZQBaseSprite* heart = makePart(8 + k, "eff_petgacha_heart.spr", {60.0f + 20.0f * static_cast<float>(k), 100}, {0.5f, 0.5f}, body)) {
                // Same scale and opacity as resetHearts sets, so the first cycle starts from the
                // same state as later ones.
                heart->setScale(1.5f);
                heart->setOpacity(0);
            }
    }
    const char* const butterflies[] = {"eff_butterfly_a.spr", "eff_butterfly_b.spr", "eff_butterfly_c.spr"};
    const std::array<Point, 3> butterflyAt{{{200, 300}, {500, 420}, {700, 250}}};
    for (int k = 0; k < 3; ++k)
        if (CZQBaseSprite* butterfly = makePart(10 + k, butterflies[k], butterflyAt[static_cast<std::size_t>(k)])) {
            butterfly->StartAnimation();
            // Called directly, with the butterfly as both the sender and the data.
            CBRandomMove(butterfly, butterfly);
        }
    // Looked up again because the flower was made in an inner scope. It is null when the body, the
    // arm or the flower did not load, and then no sparkles are made.
    if (CZQBaseSprite* flower = getPart(7))
        for (int k = 0; k < 7; ++k) {
            // Slots 13 to 19, all on one point in the flower's space.
            CZQBaseSprite* sparkle = makePart(13 + k, "tebear0101_flower_lt.spr", {25, 25}, {0.5f, 0.5f}, flower);
            if (!sparkle)
                continue;
            sparkle->setOpacity(0);
            sparkle->setScale(0.5f);
            // The action runs on the sparkle itself, which is also passed as the data so that the
            // call back knows which one to handle.
            sparkle->runAction(engine::Sequence::create(
                engine::DelayTime::create(firstSparkleDelay()),
                engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerLandMarkObj::CBSparkle), sparkle)));
        }
}

void CSNGCatInnerLandMarkObj::partsPrince()
{
    CZQBaseSprite* planet = makePart(0, "eff_event08_object_a.spr", {420, 260});
    if (planet) {
        // Up 50 and down 50 in 5 s, with no net drift. The parts hung on the planet ride along,
        // and their homes stay valid because they are in its space.
        planet->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(2.5f, {0, 50}), engine::MoveBy::create(2.5f, {0, -50}))));
        const int behind = -1;
        if (CZQBaseSprite* glow = makePart(1, "eff_event08_planetglow.spr", {125, 75}, {0.5f, 0.5f}, planet, &behind)) {
            glow->setScale(2);
            glow->setOpacity(150);
            m_glowRising = true;
        }
        makePart(2, "eff_event08_telescope_a.spr", {170, 150}, {0.5f, 0.5f}, planet);
        makePart(3, "eff_event08_prince_a.spr", {110, 160}, {0.5f, 0.5f}, planet);
        // The anchor, 8.6% above the lower edge, is the point the head nods about. The eye hangs
        // on the head and so follows its nods and its bow.
        if (CZQBaseSprite* head = makePart(4, "eff_event08_prince_head.spr", {110, 230}, {0.5f, 0.086f}, planet))
            makePart(5, "eff_event08_prince_eye.spr", {50, 45}, {0.5f, 0.5f}, head);
        // The second piece hangs on the first, so their turns add up. actionPrince turns slot 6 by
        // 120 and slot 7 by -70 over the same 0.7 s, which leaves the second piece at 50 to the
        // planet.
        if (CZQBaseSprite* arm = makePart(6, "eff_event08_prince_arm_lefta.spr", {130, 200}, {0.41f, 0.625f}, planet))
            makePart(7, "eff_event08_prince_arm_leftb.spr", {20, 10}, {0.73f, 0.54f}, arm);
        if (CZQBaseSprite* fox = makePart(8, "eff_event08_fenfox_a.spr", {60, 150}, {0.5f, 0.5f}, planet))
            fox->StartAnimation();
        // Anchored at its lower left corner, so it swells up and to the right from there.
        // actionPrince sets the same zero opacity and scale before each run.
        if (CZQBaseSprite* balloon = makePart(9, "eff_event08__baloon_a.spr", {150, 260}, {0, 0}, planet)) {
            balloon->setOpacity(0);
            balloon->setScale(0);
        }
        makePart(10, "eff_event08_telescope_b.spr", {190, 170}, {0.626f, 0.374f}, planet);
    }
    // Slots 11 to 22 from x = 190 to 762. They hang on the landmark, not the planet, and so do not
    // bob with it.
    for (int k = 0; k < 12; ++k) {
        CZQBaseSprite* sparkle =
            makePart(11 + k, "eff_event08_lt.spr", {190.0f + 52.0f * static_cast<float>(k), 215});
        if (!sparkle)
            continue;
        sparkle->setOpacity(0);
        sparkle->runAction(engine::Sequence::create(
            engine::DelayTime::create(firstSparkleDelay()),
            engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerLandMarkObj::CBSparkle), sparkle)));
    }
}

void CSNGCatInnerLandMarkObj::partsPumpkin()
{
    makePart(0, "eff_event09_pumpkin_down.spr", {400, 150}, {0.5f, 0.3f});
    // A fixed z in place of the tag. The flyers further down take 14515 and 14516, which keeps
    // them in front of the body.
    const int bodyZ = 14501;
    CZQBaseSprite* body = makePart(1, "eff_event09_pumpkin_body.spr", {400, 190}, {0.5f, 0.15f}, nullptr, &bodyZ);
    if (body) {
        // Gives the sprite and its animation the same scale. It passes the part through, null
        // included, so that a call can sit inside an if.
        const auto scaled = [](CZQBaseSprite* part, float scale) {
            if (!part)
                return part;
            part->setScale(scale);
            part->setAniScale(scale);
            return part;
        };
        scaled(makePart(2, "eff_event09_pumpkin_eye_a.spr", {70, 75}, {0.5f, 0.5f}, body), 2.5f);
        // Puts this wing behind the body, while the other wing keeps its tag as z and is drawn in
        // front.
        const int behind = -2;
        scaled(makePart(3, "eff_event09_pumpkin_wing_flyb.spr", {20, 90}, {0.5f, 0.5f}, body, &behind), 2);
        scaled(makePart(4, "eff_event09_pumpkin_wing_flyf.spr", {120, 90}, {0.5f, 0.5f}, body), 2);
        if (CZQBaseSprite* breath = scaled(makePart(5, "eff_event09_breath.spr", {70, 40}, {0.5f, 0.5f}, body), 2.5f))
            breath->setVisible(false);
        if (CZQBaseSprite* bubble = scaled(makePart(6, "eff_event09_bubble.spr", {110, 40}, {0.5f, 0.5f}, body), 2.5f))
            bubble->setVisible(false);
        scaled(makePart(7, "eff_event09_sweat.spr", {115, 110}, {0.5f, 0.5f}, body), 2.5f);
    }
    // Drawn beneath its siblings of higher z, where its tag would have placed it by slot.
    const int under = -2;
    makePart(8, "eff_event09_obj_a.spr", {240, 160}, {0.5f, 0.25f}, nullptr, &under);
    if (CZQBaseSprite* small = makePart(9, "eff_event09_obj_a.spr", {180, 120}, {0.5f, 0.25f}))
        small->setScale(0.8f);
    // Slots 10 to 13 and 17 are the ones listed in kGroundHops. Each hop ends on the place given
    // here, and its leans turn about these anchors near the foot.
    makePart(10, "eff_event09_obj_b.spr", {560, 130}, {0.5f, 0.3f});
    makePart(11, "eff_event09_obj_d.spr", {640, 110}, {0.5f, 0.25f});
    makePart(12, "eff_event09_obj_c.spr", {130, 90}, {0.5f, 0.25f});
    if (CZQBaseSprite* c = makePart(13, "eff_event09_obj_c.spr", {690, 80}, {0.5f, 0.3f}))
        c->setFlipX(true);
    if (CZQBaseSprite* a = makePart(14, "eff_event09_obj_a.spr", {600, 60}, {0.5f, 0.3f}))
        a->setFlipX(true);
    // Both points lie outside the 800 x 560 stage, the first beyond its right and top edges, the
    // second above it.
    const std::array<Point, 2> flyerAt{{{1100, 700}, {80, 800}}};
    for (int k = 0; k < 2; ++k) {
        const int z = 14515 + k;
        CZQBaseSprite* flyer = makePart(15 + k, "eff_event09_obj_f.spr", flyerAt[static_cast<std::size_t>(k)], {0.5f, 0.5f}, nullptr, &z);
        if (!flyer)
            continue;
        CBRandomMove(flyer, flyer);
        // A squash beat of 0.6 s that changes only the scale, so it can run alongside actions that
        // change the position.
        flyer->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.9f, 1.1f), engine::ScaleTo::create(0.3f, 1.0f))));
    }
    // Numbered after the flyers, though it belongs with the ground objects: it hops 0.1 s after
    // the landing, at 15.3 s.
    if (CZQBaseSprite* d = makePart(17, "eff_event09_obj_d.spr", {80, 140}, {0.5f, 0.25f}))
        d->setFlipX(true);
}
