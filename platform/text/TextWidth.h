#pragma once
// How long a name or a short text is, the way the game's limits count it: a CJK unified ideograph
// (U+4E00..U+9FFF) counts 2 and every other UTF-16 unit counts 1, so a limit of 10 holds five Chinese
// characters or ten letters.
#include <string_view>

namespace pomelu {

int HanWidth(std::string_view utf8);
// The same for one code point.
int HanWidth(char32_t codePoint);

}  // namespace pomelu
