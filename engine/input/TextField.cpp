/*
 * Edits a line of UTF-8 text for the one field that holds the keyboard, and records attaches and
 * detaches. Host input enters through the static functions, which forward to g_focused; insertText
 * and deleteBackward then ask the delegate before touching m_text. attachWithIME and detachWithIME
 * ask as well, while leaving the scene, destruction and resetKeyboard do not. Lengths are counted
 * in characters, so a cut falls between characters and not inside one.
 */
#include "engine/input/TextField.h"

#include "engine/core/Renderer.h"

namespace engine {
namespace {

TextField* g_focused = nullptr;
std::vector<TextField::KeyboardEvent> g_keyboardEvents;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t charCount(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c))
            ++n;
    return n;
}

// The first `chars` characters of s.
std::string firstChars(const std::string& s, std::size_t chars)
{
    std::size_t seen = 0;
    // With "aéb" (bytes 61 C3 A9 62) and chars 2, the byte A9 is skipped and 62 is met with seen
    // at 2, so the first three bytes, "aé", come back.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i])) && seen++ == chars)
            return s.substr(0, i);
    }
    return s;
}

// Where the last character starts; a stray byte counts as one character.
std::size_t lastCharStart(const std::string& s)
{
    // s must not be empty, or the index wraps. Three steps back are enough, as a UTF-8 character
    // has at most four bytes.
    std::size_t i = s.size() - 1;
    int steps = 0;
    while (i > 0 && steps < 3 && isContinuation(static_cast<unsigned char>(s[i]))) {
        --i;
        ++steps;
    }
    const auto lead = static_cast<unsigned char>(s[i]);
    // No lead byte was found: for 61 80 the walk stops at 61, so only the stray 80 counts as the
    // last character.
    if (steps > 0 && lead < 0xC0)
        return s.size() - 1;
    return i;
}

void record(TextField::KeyboardEvent::Kind kind, const TextField* field)
{
    g_keyboardEvents.push_back({kind, field});
}

} // namespace

TextField::~TextField()
{
    // g_focused owns nothing, so it must be cleared here or it would point at a destroyed field.
    if (g_focused == this) {
        g_focused = nullptr;
        record(KeyboardEvent::Kind::Detach, this);
    }
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    m_placeholder = placeholder;
    m_fontName = fontName;
    m_fontSize = fontSize;
    return true;
}

bool TextField::init(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                     const std::string& fontName, float fontSize)
{
    init(placeholder, fontName, fontSize);
    setContentSize(dimensions);
    m_hAlignment = alignment;
    return true;
}

void TextField::setString(const std::string& text)
{
    m_text = m_maxLength > 0 ? firstChars(text, m_maxLength) : text;
}

std::size_t TextField::getCharCount() const { return charCount(m_text); }

void TextField::setMaxLength(std::size_t characters)
{
    m_maxLength = characters;
    if (m_maxLength > 0)
        m_text = firstChars(m_text, m_maxLength);
}

TextField* TextField::focused() { return g_focused; }

const std::vector<TextField::KeyboardEvent>& TextField::keyboardEvents() { return g_keyboardEvents; }

void TextField::resetKeyboard()
{
    g_focused = nullptr;
    g_keyboardEvents.clear();
}

bool TextField::attachWithIME()
{
    if (g_focused == this)
        return true;
    // The new field's delegate is asked before the old field is detached, so a refusal here leaves
    // the keyboard where it was. The present holder may refuse as well, and a successful switch
    // records Detach before Attach.
    if (m_delegate && !m_delegate->textFieldWillAttach(this))
        return false;
    if (g_focused && !g_focused->detachWithIME())
        return false;
    g_focused = this;
    record(KeyboardEvent::Kind::Attach, this);
    return true;
}

bool TextField::detachWithIME()
{
    if (g_focused != this)
        return false;
    if (m_delegate && !m_delegate->textFieldWillDetach(this))
        return false;
    g_focused = nullptr;
    record(KeyboardEvent::Kind::Detach, this);
    return true;
}

bool TextField::typeIntoFocused(const std::string& text)
{
    TextField* field = g_focused;
    if (!field)
        return false;
    // "ab\ncd" inserts "ab", drops "cd" and asks the field to detach. A lone newline inserts
    // nothing and returns false, even when it closes the keyboard.
    const auto newline = text.find('\n');
    const std::string line = text.substr(0, newline);
    const bool inserted = !line.empty() && field->insertText(line);
    if (newline != std::string::npos)
        field->detachWithIME();
    return inserted;
}

bool TextField::deleteBackwardFocused()
{
    return g_focused && g_focused->deleteBackward();
}

bool TextField::insertText(const std::string& text)
{
    std::string chunk = text;
    if (m_maxLength > 0) {
        const std::size_t have = charCount(m_text);
        // A full field refuses here, which also keeps the subtraction below from wrapping. With a
        // maximum of 5 and 3 characters present, "wxyz" is cut to "wx".
        if (have >= m_maxLength)
            return false;
        chunk = firstChars(chunk, m_maxLength - have);
    }
    if (m_delegate && !m_delegate->textFieldWillInsert(this, chunk))
        return false;
    m_text += chunk;
    return true;
}

bool TextField::deleteBackward()
{
    if (m_text.empty())
        return false;
    const std::size_t start = lastCharStart(m_text);
    if (m_delegate && !m_delegate->textFieldWillDeleteBackward(this, m_text.substr(start)))
        return false;
    m_text.erase(start);
    return true;
}

void TextField::draw(Renderer& renderer, const AffineTransform& world)
{
    DrawCommand cmd = drawCommand(DrawCommand::Kind::Text, world);
    if (isShowingPlaceholder())
        cmd.color = m_placeholderColor;
    renderer.submit(cmd);
}

void TextField::onExit()
{
    if (g_focused == this) {
        g_focused = nullptr;
        record(KeyboardEvent::Kind::Detach, this);
    }
    Node::onExit();
}

// The text itself stays out of the dump: a field may hold what the player would not show.
void TextField::describe(std::string& out) const
{
    out += " chars=" + std::to_string(getCharCount());
    if (m_maxLength > 0)
        out += " max=" + std::to_string(m_maxLength);
    if (g_focused == this)
        out += " ime";
}

} // namespace engine
