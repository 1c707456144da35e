#pragma once
// The one place where request parameters and form bodies are built.
//
// A game command carries its parameters as one comma-separated text (the cafe id first), and
// the form body carries that text and the login key as form fields. Every field value is
// percent-encoded here, so "&", "=", "+" and "%" inside a name or a code stay inside their field.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class RequestParams {
public:
    RequestParams() = default;
    // The usual start: the player's cafe id as the first parameter.
    explicit RequestParams(long cafeId) { add(cafeId); }

    RequestParams& add(int value) { return add(static_cast<long long>(value)); }
    RequestParams& add(long value) { return add(static_cast<long long>(value)); }
    RequestParams& add(long long value);
    RequestParams& add(unsigned value) { return add(static_cast<unsigned long long>(value)); }
    RequestParams& add(unsigned long value) { return add(static_cast<unsigned long long>(value)); }
    RequestParams& add(unsigned long long value);
    // Printed with six decimals, as the server expects tile positions ("12.000000").
    RequestParams& add(double value);
    RequestParams& add(std::string_view text);
    RequestParams& add(const char* text) { return add(std::string_view(text ? text : "")); }
    RequestParams& add(const std::string& text) { return add(std::string_view(text)); }

    // Cuts the text to at most `maxBytes`, never inside a UTF-8 character.
    RequestParams& limit(std::size_t maxBytes);

    const std::string& text() const { return m_text; }
    bool empty() const { return m_count == 0; }

private:
    void separator();

    std::string m_text;
    std::size_t m_count = 0;
};

// application/x-www-form-urlencoded form of one name or value.
std::string formEncode(std::string_view value);

// "name=value&name=value" with every name and value encoded, in the order given.
std::string buildFormBody(std::initializer_list<std::pair<std::string_view, std::string_view>> fields);

// The body of a game command. The asynchronous road sends the parameters first, the blocking
// road the login key first; the server reads the fields by name.
enum class GameFieldOrder { ParamsFirst, KeyFirst };
std::string buildGameRequestBody(GameFieldOrder order, std::string_view params, std::string_view loginKey);
