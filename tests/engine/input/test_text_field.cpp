// Typing into the field that has the keyboard, and the keyboard following the fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/input/TextField.h"

using engine::TextField;
using Kind = engine::TextField::KeyboardEvent::Kind;

namespace {

// Drives text fields through the static typing calls, which act on whichever field holds the
// keyboard, and checks the text, the focus and the recorded keyboard events. A field gains the
// keyboard with attachWithIME, and every typing or deleting call after that goes to it until it
// closes, is refused or passes to another field. A delegate can veto each of those steps, and the
// drawing test checks which text and colour reach the renderer.
class TextFieldTest : public inputtest::InputTest {};

TextField* field()
{
    return TextField::create("", {275, 30}, engine::TextHAlignment::Center, "Data/Font/NotoSans-Bold.ttf", 20);
}

// Says yes or no as told, and notes what it was asked.
struct Gate : engine::TextFieldDelegate {
    // Every answer starts as yes, so a test turns off just the step it wants refused. A request is
    // noted before it is answered, so refused ones appear in the list too.
    bool attach = true, detach = true, insert = true, erase = true;
    std::vector<std::string> asked;
    bool textFieldWillAttach(TextField*) override { asked.push_back("attach"); return attach; }
    bool textFieldWillDetach(TextField*) override { asked.push_back("detach"); return detach; }
    bool textFieldWillInsert(TextField*, const std::string& t) override { asked.push_back("insert " + t); return insert; }
    bool textFieldWillDeleteBackward(TextField*, const std::string& d) override { asked.push_back("delete " + d); return erase; }
};

} // namespace

TEST_F(TextFieldTest, TypingGoesToTheFieldThatHasTheKeyboard)
{
    engine::Scene* scene = runScene();
    TextField* name = field();
    TextField* search = field();
    scene->addChild(name);
    scene->addChild(search);

    // No field has the keyboard yet, so the text is dropped and the call reports false.
    EXPECT_FALSE(TextField::typeIntoFocused("lost"));
    ASSERT_TRUE(name->attachWithIME());
    EXPECT_TRUE(TextField::typeIntoFocused("Cafe"));
    EXPECT_TRUE(search->attachWithIME());  // takes the keyboard from `name`
    EXPECT_TRUE(TextField::typeIntoFocused("cat"));
    // Takes one character from the focused field only: "cat" becomes "ca" while `name` keeps
    // "Cafe".
    EXPECT_TRUE(TextField::deleteBackwardFocused());
    EXPECT_EQ(name->getString(), "Cafe");
    EXPECT_EQ(search->getString(), "ca");

    // Return ends the typing: the text before it goes in, the keyboard closes.
    EXPECT_TRUE(TextField::typeIntoFocused("t\nignored"));
    EXPECT_EQ(search->getString(), "cat");
    EXPECT_FALSE(TextField::isKeyboardOpen());
    EXPECT_FALSE(search->detachWithIME());  // it no longer has it
    // The handover records the old field's Detach before the new one's Attach, and the failed
    // detach just above adds no event.
    EXPECT_EQ(TextField::keyboardEvents(),
              (std::vector<TextField::KeyboardEvent>{{Kind::Attach, name}, {Kind::Detach, name}, {Kind::Attach, search},
                                                     {Kind::Detach, search}}));
}

TEST_F(TextFieldTest, MaximumLengthCountsCharactersNotBytes)
{
    TextField* f = field();
    f->setMaxLength(4);
    ASSERT_TRUE(f->attachWithIME());
    EXPECT_TRUE(TextField::typeIntoFocused("고양이"));   // 3 characters, 9 bytes
    // Three of the four places are taken, so the first character fits and the second is cut. The
    // call still returns true because part of the text went in.
    EXPECT_TRUE(TextField::typeIntoFocused("카페"));     // only room for one
    EXPECT_EQ(f->getString(), "고양이카");
    // The field is full: nothing goes in, so the result is false.
    EXPECT_FALSE(TextField::typeIntoFocused("x"));
    EXPECT_TRUE(TextField::deleteBackwardFocused());   // a whole character goes
    EXPECT_EQ(f->getString(), "고양이");
    EXPECT_EQ(f->getCharCount(), 3u);

    f->setString("abcdef");
    EXPECT_EQ(f->getString(), "abcd");
    // Lowering the limit trims text that is already there, at once: "abcd" becomes "ab".
    f->setMaxLength(2);
    EXPECT_EQ(f->getString(), "ab");
    // Zero means no limit, not an empty field: all six characters stay.
    f->setMaxLength(0);
    f->setString("abcdef");
    EXPECT_EQ(f->getString(), "abcdef");

    f->setString("");
    EXPECT_FALSE(TextField::deleteBackwardFocused());
    f->detachWithIME();
}

TEST_F(TextFieldTest, TheDelegateMayRefuseEachStep)
{
    TextField* f = field();
    Gate gate;
    f->setDelegate(&gate);
    gate.attach = false;
    EXPECT_FALSE(f->attachWithIME());
    EXPECT_FALSE(TextField::isKeyboardOpen());

    gate.attach = true;
    ASSERT_TRUE(f->attachWithIME());
    gate.insert = false;
    EXPECT_FALSE(TextField::typeIntoFocused("no"));
    gate.insert = true;
    EXPECT_TRUE(TextField::typeIntoFocused("ok"));
    gate.erase = false;
    EXPECT_FALSE(TextField::deleteBackwardFocused());
    EXPECT_EQ(f->getString(), "ok");

    // A field that will not let go keeps the keyboard from another.
    gate.detach = false;
    TextField* other = field();
    EXPECT_FALSE(other->attachWithIME());
    EXPECT_EQ(TextField::focused(), f);
    // The first "attach" is the refused one. The refused delete names the character at stake, "k"
    // from "ok". The final "detach" was asked of this delegate because `other` tried to take the
    // keyboard; `other` has no delegate and adds nothing.
    EXPECT_EQ(gate.asked, (std::vector<std::string>{"attach", "attach", "insert no", "insert ok", "delete k", "detach"}));
}

TEST_F(TextFieldTest, AFieldLeavingTheSceneLetsTheKeyboardGo)
{
    engine::Scene* scene = runScene();
    TextField* f = field();
    scene->addChild(f);
    ASSERT_TRUE(f->attachWithIME());
    f->removeFromParent();  // its last owner
    // The removal gave up the last reference, so from here on only the static calls are used and
    // `f` is not touched.
    EXPECT_FALSE(TextField::isKeyboardOpen());
    EXPECT_FALSE(TextField::typeIntoFocused("after"));
    ASSERT_FALSE(TextField::keyboardEvents().empty());
    EXPECT_EQ(TextField::keyboardEvents().back().kind, Kind::Detach);
}

TEST_F(TextFieldTest, DrawsThePlaceholderUntilThereIsText)
{
    engine::Scene* scene = runScene();
    TextField* f = TextField::create("Type a name", "", 18);
    f->setColor({80, 30, 30});
    f->setColorSpaceHolder({200, 200, 200});
    scene->addChild(f);
    frames(1);
    // This is a reference to the renderer's list, so the checks after the second frame read that
    // frame's commands. The size is still one then, so the list does not pile up across frames.
    const auto& cmds = engine::Director::instance().getRenderer().commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, engine::DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[0].node, f);
    EXPECT_EQ(cmds[0].color, (engine::Color3B{200, 200, 200}));
    EXPECT_EQ(f->displayedText(), "Type a name");

    f->setString("Momo");
    frames(1);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].color, (engine::Color3B{80, 30, 30}));
    EXPECT_EQ(f->displayedText(), "Momo");
}
