#pragma once
// Engine service holding sprites by name. Unknown names are loaded on first use from the authored
// pixel-art grid resources/Art/<name>.json:
//   {"palette": {"a": "#RRGGBBAA", ".": "transparent"}, "rows": ["..aa..", ...], "pivot": [0.5, 0], "ppu": 16}
#include <unordered_map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/render/Sprite.h"

namespace pomelu {

class Engine;

class SpriteLibrary {
public:
    explicit SpriteLibrary(Engine& engine) : engine_(engine) {}

    // Adds or replaces a sprite; its name becomes `name`.
    std::shared_ptr<const Sprite> Register(const std::string& name, Sprite sprite);
    // The sprite of that name, loading Art/<name>.json on first use; nullptr (one warning per name) when missing.
    std::shared_ptr<const Sprite> Get(const std::string& name);
    // True when the sprite is registered or loadable, without warning (a loadable one is loaded).
    bool Has(const std::string& name);
    // True when the sprite is registered or already loaded; reads no file.
    bool IsLoaded(const std::string& name) const { return sprites_.count(name) > 0; }
    void Remove(const std::string& name);

    // Parses the pixel-art grid text; nullopt with a reason in `error` when malformed.
    static std::optional<Sprite> ParseArt(const std::string& name, const std::string& jsonText, std::string* error = nullptr);

private:
    std::shared_ptr<const Sprite> Load(const std::string& name, bool warn);

    Engine& engine_;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;  // looked up at every frame change
    std::set<std::string> missing_;  // warned about once
};

}  // namespace pomelu
