#pragma once
// The first gate of the central answer check: a well-formed document, nested no deeper than the
// parsers allow, whose root has at least one attribute (a namespace declaration is none) and at
// least one child node (text, white space, a comment count too).
#include <optional>
#include <string_view>

// The whole gate, as the central check applies it.
bool answerPassesGate(std::string_view text);

// The gate decided by libxml2 alone, with the nesting count in front: the reference for any text.
bool answerPassesGateByLibxml(std::string_view text);

// One pass over the plain documents the server sends (ASCII names, the predefined and numeric
// references, comments, CDATA, UTF-8 text, an XML declaration of version 1.0 in UTF-8). A text
// inside that subset gets the decision libxml2 would give; for any other (and for every text that
// looks broken) the answer is nullopt and libxml2 decides.
std::optional<bool> answerPassesGateQuickly(std::string_view text);
