#pragma once
// A small libcurl easy client for talking to the local server the way the game does.
#include <curl/curl.h>

#include <string>
#include <string_view>

namespace probe {

struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;            // as decoded by libcurl (or raw, see Options::decode)
    std::string contentEncoding; // the answer's Content-Encoding header
};

struct Options {
    std::string acceptEncoding; // "" sends no Accept-Encoding
    bool decode = true;         // false: the body as it came over the wire
    long timeoutMs = 3000;
    bool pathAsIs = false;      // send "/../x" without libcurl folding it
};

Reply post(const std::string& url, const std::string& body, const Options& options = {});
Reply get(const std::string& url, const Options& options = {});

// Percent-encodes everything but letters, digits and "-._~", as the client does for each value.
std::string encode(std::string_view text);

// "P=<p>&L=<l>&S=A" or "L=<l>&P=<p>&S=A", every value encoded.
std::string body(std::string_view p, std::string_view l, bool loginKeyFirst = false);

} // namespace probe
