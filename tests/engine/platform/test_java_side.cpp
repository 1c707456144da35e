// Calls of static Java methods through the recording Java side, and the signatures both sides read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JavaSignature.h"
#include "engine/platform/RecordingJavaSide.h"
#include "support/EngineFixture.h"

using engine::JavaMethod;
using engine::JavaNull;
using engine::JavaSignature;
using engine::JavaType;
using engine::JavaValue;
using engine::RecordingJavaSide;

namespace {

// Drives static Java calls through a side that notes each accepted call and answers from a script.
// A test scripts answers by class and method name, calls with a signature text and argument
// values, then reads back what was recorded. A refused call, whether the method is marked missing
// or the arguments do not match, lands among the failed lookups instead of the calls. The
// signature parser and the UTF-8/UTF-16 conversions are also checked directly, with no side
// involved.
const char* kHelper = "org/example/cafe/Helper";

// The signature matters at the call: scripted results and missing marks go by class and method
// name alone.
JavaMethod method(const char* name, const char* signature) { return {kHelper, name, signature}; }

} // namespace

TEST(RecordingJavaSideTest, RecordsEveryCallAndAnswersWhatIsScripted)
{
    RecordingJavaSide java;
    java.setResult(kHelper, "getDeviceId", std::string("device-1"));
    java.setResult(kHelper, "isNetworkOn", true);
    // The handler reads its arguments by type, and std::get throws on another type. The "(II)I"
    // signature of the call below guarantees two ints: 2 and 40 give 42.
    java.setHandler(kHelper, "add", [](std::span<const JavaValue> args) {
        return JavaValue(std::get<int>(args[0]) + std::get<int>(args[1]));
    });

    // One value for each parameter of the signature below: 100 and 2 for the two ints, then the
    // text, then null for the second String.
    const std::vector<JavaValue> push = {100, 2, std::string("알림: 펫이 배고파요"), JavaNull{}};
    // Nothing is scripted for setLocalPush, yet the answer is true: callVoid reports that the call
    // was made, not that a result was set.
    EXPECT_TRUE(java.callVoid(method("setLocalPush", "(IILjava/lang/String;Ljava/lang/String;)V"), push));
    EXPECT_EQ(java.callString(method("getDeviceId", "()Ljava/lang/String;")), "device-1");
    EXPECT_TRUE(java.callBool(method("isNetworkOn", "()Z")));
    const std::vector<JavaValue> two = {2, 40};
    EXPECT_EQ(java.callInt(method("add", "(II)I"), two), 42);

    ASSERT_EQ(java.calls().size(), 4u);
    const auto& first = java.calls()[0];
    EXPECT_EQ(first.method, method("setLocalPush", "(IILjava/lang/String;Ljava/lang/String;)V"));
    EXPECT_EQ(first.args, push);
    EXPECT_EQ(java.callCount(kHelper, "add"), 1u);
    EXPECT_EQ(java.callsTo(kHelper, "getDeviceId").size(), 1u);
    EXPECT_TRUE(java.failedLookups().empty());
}

TEST(RecordingJavaSideTest, UnscriptedMethodsAnswerTheDefaultOfTheirResultType)
{
    struct Case {
        const char* signature;
        JavaValue expected;
    };
    // The expected kind matters as well as the number. J and C answer an int 0 while F and D
    // answer a double 0.0, and the two do not compare equal. Arrays answer null, as objects other
    // than String do.
    const std::vector<Case> cases = {
        {"()V", std::monostate{}},
        {"()Z", false},
        {"(Ljava/lang/String;)I", 0},
        {"()J", 0},
        {"()C", 0},
        {"()F", 0.0},
        {"()D", 0.0},
        {"()Ljava/lang/String;", std::string()},
        {"()Landroid/app/Activity;", JavaNull{}},
        {"()[I", JavaNull{}},
    };
    RecordingJavaSide java;
    for (const Case& c : cases) {
        // Only "(Ljava/lang/String;)I" holds "String;)", so it alone gets an argument.
        // "()Ljava/lang/String;" has the bracket before the class name and gets none. A wrong
        // count would be refused before any default could be read.
        const std::vector<JavaValue> args =
            std::string(c.signature).find("String;)") != std::string::npos ? std::vector<JavaValue>{std::string("x")}
                                                                            : std::vector<JavaValue>{};
        const auto r = java.callStatic(method("anything", c.signature), args);
        // A void method answers an engaged optional holding monostate; an empty optional means the
        // call was refused. The assert also keeps the dereference below from reading an empty one.
        ASSERT_TRUE(r.has_value()) << c.signature;
        EXPECT_EQ(*r, c.expected) << c.signature;
    }
    EXPECT_EQ(java.calls().size(), cases.size());
}

TEST(RecordingJavaSideTest, MissingMethodsCallNothingAndReadAsDefaults)
{
    RecordingJavaSide java;
    java.setResult(kHelper, "getCount", 9);
    java.setResult(kHelper, "getName", std::string("Momo"));
    java.setResult(kHelper, "isOn", true);
    java.setResult(kHelper, "getRatio", 0.5);
    // Missing wins over a scripted result but does not erase it, which the last check relies on.
    for (const char* name : {"getCount", "getName", "isOn", "getRatio", "ping"})
        java.setMissing(kHelper, name);

    // The typed calls turn a failed lookup into 0, "", false or 0.0, so their caller cannot tell
    // it from a real answer of that value. callVoid does tell, by returning false.
    EXPECT_EQ(java.callInt(method("getCount", "()I")), 0);
    EXPECT_EQ(java.callString(method("getName", "()Ljava/lang/String;")), "");
    EXPECT_FALSE(java.callBool(method("isOn", "()Z")));
    EXPECT_EQ(java.callDouble(method("getRatio", "()D")), 0.0);
    EXPECT_FALSE(java.callVoid(method("ping", "()V")));
    EXPECT_TRUE(java.calls().empty());
    EXPECT_EQ(java.failedLookups().size(), 5u);

    // Present again: the scripted result is back.
    java.setMissing(kHelper, "getCount", false);
    EXPECT_EQ(java.callInt(method("getCount", "()I")), 9);
}

TEST(RecordingJavaSideTest, ArgumentsThatDoNotFitTheSignatureAreNotCalled)
{
    // Capturing starts before the first refused call, so that the message looked for at the end is
    // caught.
    testsupport::LogCapture log;
    RecordingJavaSide java;
    struct Case {
        const char* signature;
        std::vector<JavaValue> args;
    };
    // Two kinds of refusal share the table: well-formed signatures whose arguments differ in count
    // or type, and texts that do not parse. No int/boolean conversion takes place in either
    // direction, and an object parameter does not accept text.
    const std::vector<Case> cases = {
        {"(I)V", {}},                              // too few
        {"(I)V", {1, 2}},                          // too many
        {"(Ljava/lang/String;)V", {5}},            // a number for a String
        {"(Z)V", {1}},                             // an int for a boolean
        {"(I)V", {true}},                          // a boolean for an int
        {"(Landroid/content/Context;)V", {std::string("ctx")}},
        {"(I", {1}},                               // malformed
        {"I)V", {1}},
        {"(Q)V", {1}},
        {"(I)VV", {1}},
        {"(Ljava/lang/String)V", {std::string("no semicolon")}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(java.callStatic(method("m", c.signature), c.args).has_value()) << c.signature;
    EXPECT_TRUE(java.calls().empty());
    // Each refusal adds one failed lookup, malformed signatures included.
    EXPECT_EQ(java.failedLookups().size(), cases.size());
    EXPECT_TRUE(log.contains("arguments do not fit"));

    // What does fit: null for any String, a whole number for a double.
    const std::vector<JavaValue> fits = {JavaNull{}, 3, JavaNull{}};
    // The "[B" parameter takes null as well, since an array counts as an object.
    EXPECT_TRUE(java.callStatic(method("m", "(Ljava/lang/String;D[B)V"), fits).has_value());
}

TEST(RecordingJavaSideTest, InstallingASideReturnsThePreviousOneAndNeverLeavesNone)
{
    auto mine = std::make_unique<RecordingJavaSide>();
    // Ownership moves into setJavaSide below, so the plain pointer is what remains for checking
    // which side is installed.
    RecordingJavaSide* raw = mine.get();
    // The previous side is handed back with its ownership. It has to be kept until the end, or it
    // would be destroyed here and could not be put back.
    auto previous = engine::setJavaSide(std::move(mine));
    EXPECT_EQ(&engine::javaSide(), raw);
    engine::javaSide().callVoid(method("ping", "()V"));
    EXPECT_EQ(raw->callCount(kHelper, "ping"), 1u);

    // Holding the old side in `back` keeps its memory in use, so the fresh side cannot get the
    // same address and the inequality below means something.
    auto back = engine::setJavaSide(nullptr);  // a fresh recording side takes over
    EXPECT_EQ(back.get(), raw);
    EXPECT_NE(&engine::javaSide(), raw);
    // The fresh side answers at once: "(" does not parse, so the call is refused instead of
    // reaching an absent side.
    EXPECT_FALSE(engine::javaSide().callVoid(method("ping", "(")));
    // The side is shared by the whole process, so later tests depend on this restore.
    engine::setJavaSide(std::move(previous));
}

TEST(JavaSignatureTest, ParsesParametersAndResult)
{
    const auto sig = JavaSignature::parse("(ZBCSIJFDLjava/lang/String;[Ljava/lang/String;Landroid/os/Bundle;)Ljava/lang/String;");
    ASSERT_TRUE(sig.has_value());
    // Eleven parameters come out. String has a type of its own, while an array of Strings and any
    // other class both become Object.
    EXPECT_EQ(sig->params, (std::vector<JavaType>{JavaType::Boolean, JavaType::Byte, JavaType::Char, JavaType::Short,
                                                  JavaType::Int, JavaType::Long, JavaType::Float, JavaType::Double,
                                                  JavaType::String, JavaType::Object, JavaType::Object}));
    EXPECT_EQ(sig->result, JavaType::String);
    // In turn: no text, no result type, void as a parameter, an array with no element type, a
    // class with no name, and brackets the wrong way round.
    for (const char* bad : {"", "()", "(V)V", "([)V", "(L;)V", ")V("})
        EXPECT_FALSE(JavaSignature::parse(bad).has_value()) << bad;
}

TEST(JavaSignatureTest, TextCrossesAsUtf16Intact)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The last pair passes a length of 3 because a plain literal would end at its zero byte and
    // test just "a".
    const std::vector<Case> cases = {
        {"cafe", u"cafe"},
        {"고양이", u"고양이"},
        {"paw \xF0\x9F\x90\xBE", u"paw \U0001F43E"},  // outside the basic plane: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8);
    }
    // Bytes that are not UTF-8, and lone surrogates, become U+FFFD instead of reaching Java.
    EXPECT_EQ(engine::utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    // Each rejected byte here yields its own U+FFFD, so two bytes give two marks and the three
    // below give three. C0 AF would otherwise decode to a slash.
    EXPECT_EQ(engine::utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");          // overlong
    EXPECT_EQ(engine::utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // a surrogate in UTF-8
    EXPECT_EQ(engine::utf8ToUtf16("\xE3\x81"), u"\uFFFD\uFFFD");          // cut short
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}
