// The upcoming pets list over the sample collection book: its rows in guidance order, the level
// mark by the player's level, the note of a pet that does not come by level, a position no entry
// carries, and the two ways to close it.
#include "PetInfoFixture.h"

#include "data/CZQLocalizaion.h"
#include "petcare/VAZNextPetInfo.h"
#include "pets/CSNGPetCollectionMgr.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace petinfotest {
namespace {

using L = VAZNextPetInfo;
using R = VAZNextPetInfoItem;

// Each test gets a freshly built collection book, because some tests write into its entries and
// the book is a shared instance that would carry those changes along.
class UpcomingPetsTest : public PetInfoTest {
protected:
    void SetUp() override
    {
        PetInfoTest::SetUp();
        if (HasFatalFailure())
            return;
        // Dropping the shared instance first makes the next call build a new one, so a book left
        // by an earlier test cannot supply altered levels or positions.
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
        book = CSNGPetCollectionMgr::getShareLocalizaion();
        ASSERT_EQ(book->getBook().size(), 3u) << "the sample book has three entries";
    }
    void TearDown() override
    {
        // After this the book pointer is stale, as are entries obtained from entryOf.
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
        PetInfoTest::TearDown();
    }
    L* list() const { return L::shared(); }
    // Sets the player's level before showing the list, so that the rows are filled against that
    // level.
    void open(int level)
    {
        user->getUserData()->setLevel(level);
        petcareApi().VAZNextPetInfo.setShow_NextPet(true);
        ASSERT_NE(list(), nullptr);
        ASSERT_TRUE(list()->isVisible());
    }
    // The bound row of list position i, or null.
    R* row(int i) const
    {
        if (!list()->getList())
            return nullptr;
        // Looks a row up by the list position it is bound to, not by its place among the slots. A
        // slot of another type is skipped, and a position no slot is bound to gives null.
        for (CZQBaseSpriteWnd* slot : list()->getList()->getSlots())
            if (auto* r = dynamic_cast<R*>(slot); r && r->getCurrentIndex() == i)
                return r;
        return nullptr;
    }
    // A missing child counts as not shown, so a false result does not tell a hidden child from an
    // absent one.
    static bool shows(R* r, int index)
    {
        CZQBaseSpriteWnd* w = r->WndAtIndex(index);
        return w && w->isVisible();
    }
    // The "(none)" text keeps a missing label, or a child that is no label, distinct from a label
    // that is empty.
    static std::string labelOf(R* r, int index)
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(r->WndAtIndex(index));
        return l ? l->getString() : std::string("(none)");
    }
    // Gives -1 when the mark or its sprite is missing, which no expected frame equals.
    static int markFrame(R* r)
    {
        CZQBaseSpriteWnd* w = r->WndAtIndex(R::kLevelMark);
        return w && w->getWndSprite() ? static_cast<int>(w->getWndSprite()->getCurFrame()) : -1;
    }
    // Returns the book's own entry, not a copy: a write through it changes what the next open
    // shows.
    tagPETIMGCOLLECTIONDATA* entryOf(int subSpecies) const { return book->fnGetPetImgCollectionData(subSpecies); }

    CSNGPetCollectionMgr* book = nullptr;
};

TEST_F(UpcomingPetsTest, RowsFollowTheGuidanceOrderWithTitlesAndLevels)
{
    open(10);
    ASSERT_NE(list()->getList(), nullptr);
    EXPECT_EQ(list()->getList()->gettotalItemCount(), 3u);
    // Guidance positions 1, 2, 3 are the sample sub-species 8 (level 0), 6 (4) and 2 (5).
    const struct {
        int subSpecies;
        const char* level;
    } expected[] = {{8, "Lv.0"}, {6, "Lv.4"}, {2, "Lv.5"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        R* r = row(i);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(labelOf(r, R::kTitle), text(entryOf(expected[i].subSpecies)->Title));
        EXPECT_EQ(labelOf(r, R::kLevel), expected[i].level);
        EXPECT_TRUE(shows(r, R::kLevel));
        EXPECT_TRUE(shows(r, R::kLevelBack));
        EXPECT_FALSE(shows(r, R::kNote));
        EXPECT_FALSE(shows(r, R::kUnused));
        EXPECT_FALSE(shows(r, R::kLevelMark)) << "level 10 has reached every sample pet";
    }
}

TEST_F(UpcomingPetsTest, TheMarkFollowsTheLevelAndANegativeLevelShowsTheNote)
{
    // The mark shows while the player is below the needed level: 9 against 10 has it with frame 0,
    // while 10 and 11 do not. A need of -1 brings the mark with frame 1 and the note at level 1
    // and at level 30 alike, so the player's level plays no part there.
    const struct {
        int need;
        int player;
        bool mark;
        int frame;  // when marked
        bool note;
    } cases[] = {
        {10, 9, true, 0, false},  {10, 10, false, 0, false}, {10, 11, false, 0, false},
        {-1, 1, true, 1, true},   {-1, 30, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "need " << c.need << ", level " << c.player);
        // Sub-species 8 is first in the guidance order, so its entry is the one row(0) shows. The
        // change has to come before open, which fills the rows.
        entryOf(8)->petGuidanceReqLevel = static_cast<int16_t>(c.need);
        open(c.player);
        R* r = row(0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(shows(r, R::kLevelMark), c.mark);
        if (c.mark) {
            EXPECT_EQ(markFrame(r), c.frame);
        }
        EXPECT_EQ(shows(r, R::kNote), c.note);
        EXPECT_EQ(shows(r, R::kLevel), !c.note);
        EXPECT_EQ(shows(r, R::kLevelBack), !c.note);
        if (c.note) {
            EXPECT_EQ(labelOf(r, R::kNote), "Comes another way");
        }
        // Closing here makes the next case's open a real opening, with rows filled from the new
        // need and level.
        petcareApi().VAZNextPetInfo.setShow_NextPet(false);
    }
}

TEST_F(UpcomingPetsTest, APositionNoEntryCarriesStaysHidden)
{
    // Moving sub-species 2 from position 3 to 9 leaves position 3 without an entry. The row at
    // index 2 still exists but is hidden, and the row before it is unaffected.
    entryOf(2)->petGuidanceSortindex = 9;
    open(10);
    R* third = row(2);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->isVisible());
    ASSERT_NE(row(1), nullptr);
    EXPECT_TRUE(row(1)->isVisible());
}

TEST_F(UpcomingPetsTest, TheCloseButtonAndTheBackKeyCloseIt)
{
    open(10);
    // The last entry is the one the back key acts on, so it must name this list and its close
    // button before the call below can close it.
    const auto stack = ctrl->getCloseStack();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back().wnd, list());
    EXPECT_EQ(stack.back().index, L::kClose);
    ctrl->fnDeleteCloseUIInfo_ForBackSpace();
    EXPECT_FALSE(list()->isVisible());

    // Opened again because the back key has just closed it; the second way is a release on the
    // close button, sent directly to the list.
    open(10);
    stWndEventPrc e;
    e.kind = WND_KIND_BUTTON;
    e.index = L::kClose;
    e.message = WND_MSG_ENDED;
    list()->EventPro(e);
    EXPECT_FALSE(list()->isVisible());
}

} // namespace
} // namespace petinfotest
