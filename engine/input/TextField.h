#pragma once
// A single-line text input. The on-screen keyboard is the host's: a field asks for it with
// attachWithIME, and what the player types reaches the field that has it through the static
// entries typeIntoFocused and deleteBackwardFocused (the host, or a test, calls them).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TextAlignment.h"

namespace engine {

class TextField;

// Asked before each change; answering false refuses it.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldWillAttach(TextField* field) { (void)field; return true; }
    virtual bool textFieldWillDetach(TextField* field) { (void)field; return true; }
    // The text about to go in, already cut to the room left under the maximum length.
    virtual bool textFieldWillInsert(TextField* field, const std::string& text) { (void)field; (void)text; return true; }
    // The character about to go.
    virtual bool textFieldWillDeleteBackward(TextField* field, const std::string& deleted) { (void)field; (void)deleted; return true; }
};

class TextField : public Node {
public:
    // Keyboard requests as the host saw them, oldest first.
    struct KeyboardEvent {
        enum class Kind { Attach, Detach } kind;
        const TextField* field;
        bool operator==(const KeyboardEvent&) const = default;
    };

    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize)
    {
        return engine::create<TextField>(placeholder, fontName, fontSize);
    }
    static TextField* create(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize)
    {
        return engine::create<TextField>(placeholder, dimensions, alignment, fontName, fontSize);
    }
    ~TextField() override;

    bool init() override { return init(std::string(), std::string(), 12.0f); }
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);
    // The dimensions become the content size; without them the field has no size of its own.
    bool init(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
              const std::string& fontName, float fontSize);

    // The text is set as given, cut to the maximum length; the delegate is not asked.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // Characters (UTF-8 code points), not bytes.
    std::size_t getCharCount() const;
    void setPlaceHolder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setFontName(const std::string& name) { m_fontName = name; }
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size) { m_fontSize = size; }
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& s) { setContentSize(s); }
    void setHorizontalAlignment(TextHAlignment a) { m_hAlignment = a; }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment a) { m_vAlignment = a; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
    // The text colour is the node colour (setColor).
    void setColorSpaceHolder(const Color3B& c) { m_placeholderColor = c; }
    const Color3B& getColorSpaceHolder() const { return m_placeholderColor; }
    // 0: no limit.
    void setMaxLength(std::size_t characters);
    std::size_t getMaxLength() const { return m_maxLength; }

    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return m_delegate; }

    // Opens the keyboard on this field (taking it from any other); false when the delegate refuses.
    bool attachWithIME();
    // Closes the keyboard if this field has it; false when it does not or the delegate refuses.
    bool detachWithIME();
    bool isAttachedWithIME() const { return focused() == this; }

    // Typing: the text goes into the field that has the keyboard; a newline ends the typing
    // (the field lets the keyboard go). False when no field has the keyboard or nothing went in.
    static bool typeIntoFocused(const std::string& text);
    static bool deleteBackwardFocused();
    static TextField* focused();
    static const std::vector<KeyboardEvent>& keyboardEvents();
    static bool isKeyboardOpen() { return focused() != nullptr; }
    // Forgets the keyboard record and lets the keyboard go, without asking anyone (tests).
    static void resetKeyboard();

    // What the field shows: the text, or the placeholder while the text is empty.
    const std::string& displayedText() const { return m_text.empty() ? m_placeholder : m_text; }
    bool isShowingPlaceholder() const { return m_text.empty(); }

    // One text command in the colour of what is shown; the renderer reads the text from the node.
    void draw(Renderer& renderer, const AffineTransform& world) override;
    // A field that leaves the running scene lets the keyboard go.
    void onExit() override;

    std::string_view kindName() const override { return "TextField"; }
    void describe(std::string& out) const override;

private:
    bool insertText(const std::string& text);
    bool deleteBackward();

    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName;
    float m_fontSize = 12.0f;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    Color3B m_placeholderColor{127, 127, 127};
    std::size_t m_maxLength = 0;
    TextFieldDelegate* m_delegate = nullptr;
};

} // namespace engine
