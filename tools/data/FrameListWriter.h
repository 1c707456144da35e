#pragma once
// The writing side of the binary frame list, from a readable text form:
//   # comment; blank lines are ignored; tokens are separated by spaces
//   layout 0|1|2                       first statement
//   texture WIDTH HEIGHT               layout 0
//   frame NAME X Y W H OFFX OFFY UNTRIMMED_W UNTRIMMED_H            layout 0
//   frame NAME {{x,y},{w,h}} {ox,oy} {w,h} [rotated]                layouts 1 and 2
//   realTextureFileName TEXT | size TEXT | smartupdate TEXT | textureFileName TEXT   layouts 1, 2
// "rotated" is only allowed in layout 2. Missing metadata lines write empty texts.
#include <string>
#include <string_view>
#include <vector>

#include "data/BinaryFrameList.h"

// False with `error` ("line N: ...") on the first statement that does not fit the form.
bool parseFrameListText(std::string_view text, FrameListData& out, std::string& error);
// The file bytes; false when a count or a text is too long for its field.
bool writeFrameList(const FrameListData& data, std::vector<unsigned char>& out, std::string& error);
