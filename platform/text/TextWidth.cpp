#include "platform/text/TextWidth.h"

#include "platform/text/Utf.h"

namespace pomelu {

int HanWidth(char32_t cp) {
    if (cp >= 0x4E00 && cp <= 0x9FFF) return 2;
    return cp > 0xFFFF ? 2 : 1;  // a surrogate pair is two units
}

int HanWidth(std::string_view utf8) {
    int width = 0;
    for (size_t pos = 0; pos < utf8.size();) width += HanWidth(DecodeNext(utf8, pos));
    return width;
}

}  // namespace pomelu
