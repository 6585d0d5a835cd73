/*
 * Keeps sprites in one table by name, filled by Register or, on first request, from a JSON pixel
 * grid on disk. Get and Has share Load, which looks in the table, then checks the name, then the
 * list of known failures, and then reads and parses the file; a parsed sprite goes through
 * Register like a hand-made one. Failures are remembered only when Get met them, so a failed Has
 * leaves the next Get free to warn.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace pomelu {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB", "#RRGGBBAA" or "transparent".
bool ParseColor(const std::string& text, uint8_t out[4]) {
    if (text == "transparent") {
        out[0] = out[1] = out[2] = out[3] = 0;
        return true;
    }
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    out[3] = 255;
    // Two digits per channel: in "#FF8000", i = 3 reads "80", giving 8 * 16 + 0 = 128 for k = 1.
    // With seven characters, alpha keeps the 255 set above.
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        // A bad digit can leave out half written, so the caller must not use it after false.
        if (hi < 0 || lo < 0) return false;
        out[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

// Art names are relative paths inside Art/; nothing may climb out of it.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::stringstream parts(name);
    std::string part;
    // Checked part by part, so "a..b" passes while "a/../b" and "a//b" do not.
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Stores the reason if the caller wants one; ParseArt drops the false with a comma and returns
// nullopt.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

std::optional<Sprite> SpriteLibrary::ParseArt(const std::string& name, const std::string& jsonText, std::string* error) {
    // The false turns parse exceptions off: broken text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(error, "not a JSON object"), std::nullopt;

    const auto palette = doc.find("palette");
    const auto rows = doc.find("rows");
    if (palette == doc.end() || !palette->is_object()) return Fail(error, "missing \"palette\" object"), std::nullopt;
    if (rows == doc.end() || !rows->is_array() || rows->empty()) return Fail(error, "missing \"rows\" list"), std::nullopt;

    std::map<char, std::array<uint8_t, 4>> colors;
    for (auto& [key, value] : palette->items()) {
        // Keys are matched against single bytes of the row text, so a character that takes several
        // bytes in UTF-8 is refused here.
        if (key.size() != 1) return Fail(error, fmt::format("palette key \"{}\" is not one character", key)), std::nullopt;
        std::array<uint8_t, 4> c{};
        if (!value.is_string() || !ParseColor(value.get<std::string>(), c.data()))
            return Fail(error, fmt::format("palette colour of \"{}\" is not #RRGGBB[AA] or transparent", key)), std::nullopt;
        colors[key[0]] = c;
    }

    Sprite s;
    s.name = name;
    s.height = static_cast<int>(rows->size());
    for (size_t y = 0; y < rows->size(); ++y) {
        const auto& row = (*rows)[y];
        if (!row.is_string()) return Fail(error, fmt::format("row {} is not text", y)), std::nullopt;
        const std::string text = row.get<std::string>();
        // The first row sets the width for the rest; the buffer is sized once, as the height is
        // already known.
        if (y == 0) {
            s.width = static_cast<int>(text.size());
            if (s.width == 0) return Fail(error, "rows are empty"), std::nullopt;
            s.pixels.assign(static_cast<size_t>(s.width) * s.height * 4, 0);
        } else if (static_cast<int>(text.size()) != s.width) {
            return Fail(error, fmt::format("row {} has {} cells, expected {}", y, text.size(), s.width)), std::nullopt;
        }
        for (int x = 0; x < s.width; ++x) {
            auto it = colors.find(text[x]);
            if (it == colors.end())
                return Fail(error, fmt::format("row {} uses '{}' which is not in the palette", y, text[x])), std::nullopt;
            // With width 10, row 2 and column 3 start at byte (2 * 10 + 3) * 4 = 92.
            std::copy(it->second.begin(), it->second.end(), s.pixels.begin() + (y * s.width + x) * 4);
        }
    }

    if (auto pivot = doc.find("pivot"); pivot != doc.end()) {
        if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
            return Fail(error, "\"pivot\" must be [x, y]"), std::nullopt;
        s.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
    }
    if (auto ppu = doc.find("ppu"); ppu != doc.end()) {
        // Zero is refused because WorldSize divides by this number.
        if (!ppu->is_number() || ppu->get<float>() <= 0) return Fail(error, "\"ppu\" must be a positive number"), std::nullopt;
        s.pixelsPerUnit = ppu->get<float>();
    }
    return s;
}

std::shared_ptr<const Sprite> SpriteLibrary::Register(const std::string& name, Sprite sprite) {
    sprite.name = name;
    auto shared = std::make_shared<const Sprite>(std::move(sprite));
    sprites_[name] = shared;
    // Forgets an earlier failure, so if the sprite is removed later its file is tried again.
    missing_.erase(name);
    return shared;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(const std::string& name) { return Load(name, true); }

bool SpriteLibrary::Has(const std::string& name) { return Load(name, false) != nullptr; }

// Holders of the shared pointer keep their sprite; a later Get may load the file anew.
void SpriteLibrary::Remove(const std::string& name) { sprites_.erase(name); }

std::shared_ptr<const Sprite> SpriteLibrary::Load(const std::string& name, bool warn) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    auto report = [&](const std::string& why) {
        if (warn && missing_.insert(name).second)
            engine_.log().Warning(fmt::format("[SpriteLibrary] 找不到精灵 \"{}\": {}", name, why));
    };
    if (!SafeName(name)) {
        report("名称无效");
        return nullptr;
    }
    if (missing_.count(name)) return nullptr;  // already tried and warned

    const std::string path = engine_.resourcesDir() + "/Art/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report(path + " 不存在");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto sprite = ParseArt(name, text.str(), &error);
    if (!sprite) {
        report(path + ": " + error);
        return nullptr;
    }
    return Register(name, std::move(*sprite));
}

}  // namespace pomelu
