// The dye salon's visual half: the colour board (up to 120 cells), the colour-name tooltip, the
// preview pet wearing the chosen colours, and the cycling through a material's colours.
#include "petcare/CSNGPetColorChangeWnd.h"

#include <algorithm>

#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "petcare/PetPreviewCopy.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGColorMgr.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCellSprite = "dye_palette_color.spr";
constexpr const char* kBackSprite = "dye_palette_back.spr";
constexpr const char* kMarkSprite = "dye_palette_select.spr";
constexpr int kBoardDepth = 100;
constexpr float kBoardLeft = 365;
constexpr float kMaterialTop = 110;
constexpr float kPaletteTop = 350;
// Rows overlap by this much.
constexpr float kRowOverlap = 2;
// Without a material the board shows this frame's colours.
constexpr int kDefaultFrame = 3;
constexpr int kPetDepth = 100;
constexpr float kPetScale = 1.3f;
constexpr int kChangeMotionState = 2;
constexpr int kSwatches[] = {CSNGPetColorChangeWnd::kSwatchA, CSNGPetColorChangeWnd::kSwatchB,
                             CSNGPetColorChangeWnd::kSwatchC};
// Pet direction and the motion sent to the change-motion state, by view.
constexpr struct {
    unsigned char direction;
    unsigned short motion;
} kFacing[] = {{3, 1}, {0, 0}, {1, 0}, {2, 1}};

// Counterpart of colourOf; both callers pass the preview pet's record. The new colour shows after
// ChangeColor, which they call once their writes are done.
void setColour(PetInfo& r, int part, int16_t colour)
{
    if (part == 0)
        r.setType_1_Color(colour);
    else if (part == 1)
        r.setType_2_Color(colour);
    else
        r.setType_3_Color(colour);
}

engine::Sprite* boardSprite(CSNGPetColorChangeWnd& wnd, const char* script)
{
    CZQBaseSprite* s = CZQBaseSprite::create(script);
    if (!s)
        return nullptr;
    // The depth grows with the child count, so a later sprite lies above an earlier one: with 50
    // children already there, a back gets 150 and its cell 151.
    wnd.addChild(s, static_cast<int>(wnd.getChildrenCount()) + kBoardDepth);
    // The anchor is the centre because eachHit measures half a cell to both sides of the position,
    // and the mark is placed on a cell by copying its position.
    s->setAnchorPoint({0.5f, 0.5f});
    s->setVisible(false);
    return s;
}

} // namespace

// --- board ---------------------------------------------------------------------------------------

void CSNGPetColorChangeWnd::Create_Color_Board()
{
    // Building stops at the first script that does not load; the cells after it stay missing.
    for (int n = 0; n < kBoardCells; ++n) {
        if (!(m_backs[n] = boardSprite(*this, kBackSprite)))
            return;
        if (!(m_cells[n] = boardSprite(*this, kCellSprite)))
            return;
    }
    // Built last so that it lies above the cells. It stays null when building stopped early, hence
    // the tests of m_mark elsewhere.
    m_mark = boardSprite(*this, kMarkSprite);
}

// The order of the result matters: cell n of a material board shows entry n, and the tooltip looks
// its name up by the same n. Empty without a colour manager.
std::vector<int> CSNGPetColorChangeWnd::materialColours() const
{
    std::vector<int> out;
    const CSNGColorMgr* colours = CSNGColorMgr::getInstance();
    if (!colours)
        return out;
    const int frame = m_material ? int{m_material->getSpriteframe()} : kDefaultFrame;
    for (const ColorGachaInfo& row : colours->getColorGachaData_at_FrameIndex(frame))
        out.push_back(row.GetColorIndex);
    return out;
}

void CSNGPetColorChangeWnd::setting_Color_Board(int mode)
{
    // The board before may have shown more cells than this one, such as the palette's 120, so
    // everything is hidden first. Hidden cells also take no touches.
    for (int n = 0; n < kBoardCells; ++n) {
        if (m_cells[n])
            m_cells[n]->setVisible(false);
        if (m_backs[n])
            m_backs[n]->setVisible(false);
    }
    if (m_mark)
        m_mark->setVisible(false);
    const CSNGColorMgr* table = CSNGColorMgr::getInstance();
    m_boardColours.clear();
    float top = kMaterialTop;
    if (mode == kModeMaterial) {
        setShown(kPaletteArea, false);
        setShown(kBoardArea, true);
        setLabel(kModeLB, kTextMaterialBoard);
        for (int c : materialColours())
            m_boardColours.push_back(table ? table->getColor_at_ColorIndex(c) : engine::Color3B{});
        // Exactly 40 colours still fill four rows. From 41 on the text stands alone and no cell is
        // shown, though the cycling still runs through the full list.
        if (static_cast<int>(m_boardColours.size()) > kMaterialBoardMax) {
            setShown(kAllColoursLB, true);
            setLabel(kAllColoursLB, kTextTooManyColours);
            return;
        }
    } else {
        setShown(kPaletteArea, true);
        setShown(kBoardArea, false);
        setLabel(kModeLB, kTextPaletteBoard);
        // Palette cell n holds colour index n + 1, a relation that both select_Color methods rely
        // on.
        for (int c = 1; c <= kBoardCells; ++c)
            m_boardColours.push_back(table ? table->getColor_at_ColorIndex(c) : engine::Color3B{});
        // Besides stopping the cycling this puts the pet's own colours back on the preview, so
        // laying out the palette again drops the picks made on it.
        End_RotationColor();
        top = kPaletteTop;
    }
    setShown(kAllColoursLB, false);
    const int shown = std::min(static_cast<int>(m_boardColours.size()), kBoardCells);
    // Cells fill from left to right, and rows go down as y falls. With sprites of 30 by 30 on a
    // material board, cell 23 is row 2, column 3: x = 3 * 30 + 365 = 455, y = 110 - 2 * 28 = 54.
    for (int n = 0; n < shown; ++n) {
        const int row = n / kBoardColumns;
        const int column = n % kBoardColumns;
        for (engine::Sprite* s : {m_backs[n], m_cells[n]}) {
            if (!s)
                continue;
            const engine::Size size = s->getContentSize();
            s->setPosition(column * size.width + kBoardLeft, top - row * (size.height - kRowOverlap));
            s->setVisible(true);
        }
        if (m_cells[n])
            m_cells[n]->setColor(m_boardColours[n]);
    }
}

engine::Point CSNGPetColorChangeWnd::toWindow(engine::Point screen) const
{
    const float sx = CZQBaseSpriteWnd::m_fReSolution;
    const float sy = CZQBaseSpriteWnd::m_fReSolutionY;
    const engine::Size win = engine::Director::instance().getWinSize();
    engine::Point p = screen;
    // Guards the divisions: if either scale is zero, the point goes on unscaled.
    if (sx != 0 && sy != 0)
        p = {screen.x / sx - win.width * (1 - sx) * 0.5f, screen.y / sy - win.height * (1 - sy) * 0.5f};
    // The cells stand in the window's own space; this window does not fill the screen and is
    // scaled to it.
    return convertToNodeSpace(p);
}

namespace {

// The shown cells under a point, in search order.
template <typename F>
void eachHit(engine::Sprite* const* cells, engine::Point p, F&& hit)
{
    // The first cell's size serves for the whole board, as the cells share one sprite script.
    // Building stops at the first failure, so without cell 0 there are no others to search.
    if (!cells[0])
        return;
    const float halfW = cells[0]->getContentSize().width * 0.5f;
    const float halfH = cells[0]->getContentSize().height * 0.5f;
    for (int n = 0; n < CSNGPetColorChangeWnd::kBoardCells; ++n) {
        engine::Sprite* s = cells[n];
        if (!s || !s->isVisible())
            continue;
        const engine::Point at = s->getPosition();
        // The comparisons are strict, so a point exactly on the border between two columns hits
        // neither. With cells 30 high, rows at y 110 and 82 reach down to 95 and up to 97, and a
        // point at 96 hits both.
        if (at.x - halfW < p.x && p.x < at.x + halfW && at.y - halfH < p.y && p.y < at.y + halfH)
            hit(n);
    }
}

} // namespace

void CSNGPetColorChangeWnd::select_Color(engine::Point point)
{
    // Rows overlap: a point in the band hits both, and the later row stays selected.
    eachHit(m_cells, point, [&](int n) {
        if (m_mark) {
            m_mark->setPosition(m_cells[n]->getPosition());
            m_mark->setVisible(true);
        }
        // Cell number plus one is the colour index on the palette board only; a material board
        // follows the material's own list. EventPro calls this for touches on the palette area.
        m_colour = static_cast<int16_t>(n + 1);
        DyePet(m_part, n + 1);
    });
}

void CSNGPetColorChangeWnd::select_Color(int colour)
{
    // Colour 0 or one above 120 finds no cell and leaves mark and preview alone. The board must be
    // laid out before the call, because a hidden cell is ignored too.
    const int n = colour - 1;
    engine::Sprite* cell = boardCell(n);
    if (!cell || !cell->isVisible())
        return;
    if (m_mark) {
        m_mark->setPosition(cell->getPosition());
        m_mark->setVisible(true);
    }
    m_colour = static_cast<int16_t>(colour);
    DyePet(m_part, colour);
}

int CSNGPetColorChangeWnd::select_Color_at_ColorName(int mode, engine::Point point) const
{
    const CSNGColorMgr* table = CSNGColorMgr::getInstance();
    if (!table)
        return 0;
    // As in select_Color, the last hit wins where rows overlap, so the tooltip names the colour a
    // touch would pick. The 0 left without a hit makes EventPro pass an empty name.
    int name = 0;
    const std::vector<int> materialList = mode == kModeMaterial ? materialColours() : std::vector<int>{};
    eachHit(m_cells, point, [&](int n) {
        // On the palette cell 4 names colour 5; on a material board it names the fifth entry of
        // the material's list.
        if (mode != kModeMaterial)
            name = table->getColorName_at_ColorIndex(n + 1);
        else if (n < static_cast<int>(materialList.size()))
            name = table->getColorName_at_ColorIndex(materialList[n]);
    });
    return name;
}

// --- preview pet ---------------------------------------------------------------------------------

void CSNGPetColorChangeWnd::DyePet(int part, int colour)
{
    // The part given here also becomes the selected one, and the colour the selected colour, even
    // when there is no preview to dye.
    m_part = static_cast<uint8_t>(std::clamp(part, 0, 2));
    m_colour = static_cast<int16_t>(colour);
    if (!m_dummy || !m_dummy->getPetInfo())
        return;
    setColour(*m_dummy->getPetInfo(), m_part, m_colour);
    if (CZQBaseSpriteWnd* swatch = WndAtIndex(kSwatches[m_part]))
        if (const CSNGColorMgr* table = CSNGColorMgr::getInstance())
            swatch->setColor(table->getColor_at_ColorIndex(colour));
    m_dummy->ChangeColor();
}

void CSNGPetColorChangeWnd::faceView()
{
    if (!m_dummy)
        return;
    // The mask keeps the index within the four entries: view 0 gives direction 3 with motion 1,
    // view 2 direction 1 with motion 0.
    const auto& f = kFacing[m_view & 3];
    m_dummy->ChangeDirection(f.direction);
    if (fsm::StateMachine<CZQPet>* sm = m_dummy->getStateMachine()) {
        sm->sendMsg(kChangeMotionState, {f.motion, 0});
        sm->changeState(kChangeMotionState);
    }
}

void CSNGPetColorChangeWnd::Create_DummyPet()
{
    petpreview::drop(m_dummy);
    CZQPet* pet = m_pet.get();
    if (!pet || !pet->getPetInfo())
        return;
    CZQPet* copy = petpreview::make(*pet);
    if (!copy) {
        CZQWndControler::messageBox(kTextNoPreviewTitle, kTextNoPreview);
        return;
    }
    // Stored before faceView, which works on m_dummy. The view outlasts the old preview, so a new
    // pet faces the way the last one did.
    m_dummy = copy;
    if (engine::LabelTTF* name = copy->getPetNameLabel())
        if (engine::LabelTTF* own = pet->getPetNameLabel())
            name->setString(own->getString());
    faceView();
    copy->setScale(kPetScale);
    copy->fnChangeParent(this, kPetDepth, 0);
    if (CZQBaseSpriteWnd* stand = WndAtIndex(kPetStand)) {
        const engine::Size size = stand->getContentSize();
        // Centred on the stand and lowered by its scaled height: a stand at (600, 300) of 100 by
        // 80 puts the pet at x 650, y 300 - 104 = 196.
        copy->setPosition(stand->getPosition().x + size.width * 0.5f, stand->getPosition().y - size.height * kPetScale);
    }
}

// --- colour cycling ------------------------------------------------------------------------------

void CSNGPetColorChangeWnd::init_RotationColor()
{
    // The cycle position is reset even without a preview. The rest writes m_start back to all
    // three parts, so it must already belong to the selected pet. The tick itself is neither
    // started nor stopped here.
    m_cycleIndex = 0;
    m_cycleTimer = 0;
    if (!m_dummy || !m_dummy->getPetInfo())
        return;
    const CSNGColorMgr* table = CSNGColorMgr::getInstance();
    for (int part = 0; part < 3; ++part) {
        if (CZQBaseSpriteWnd* swatch = WndAtIndex(kSwatches[part]); swatch && table)
            swatch->setColor(table->getColor_at_ColorIndex(m_start[part]));
        setColour(*m_dummy->getPetInfo(), part, m_start[part]);
    }
    m_dummy->ChangeColor();
    faceView();
}

void CSNGPetColorChangeWnd::Start_RotationColor()
{
    init_RotationColor();
    schedule(engine::schedule_selector(&CSNGPetColorChangeWnd::tick_for_RotationColor));
}

void CSNGPetColorChangeWnd::End_RotationColor()
{
    init_RotationColor();
    unschedule(engine::schedule_selector(&CSNGPetColorChangeWnd::tick_for_RotationColor));
}

void CSNGPetColorChangeWnd::tick_for_RotationColor(float dt)
{
    // Ends the cycling when the window was hidden while the tick was still scheduled, and leaves
    // the preview in its own colours.
    if (!isVisible()) {
        End_RotationColor();
        return;
    }
    // The tick that passes the step only adds its time; the one after it changes the colour. At
    // 0.15 s a tick the timer reads 0.15, then 0.30, and the third tick dyes.
    if (m_cycleTimer < kCycleStep) {
        m_cycleTimer += dt;
        return;
    }
    m_cycleTimer = 0;
    const std::vector<int> colours = materialColours();
    // A material without colours has nothing to preview.
    if (colours.empty())
        return;
    // Wraps after the last colour: with three colours the index runs 0, 1, 2, and 3 becomes 0. The
    // list is read anew for every step, so the index is checked against its current length.
    if (m_cycleIndex < 0 || m_cycleIndex >= static_cast<int>(colours.size()))
        m_cycleIndex = 0;
    DyePet(m_part, colours[m_cycleIndex]);
    ++m_cycleIndex;
}
