/*
 * Lays out the widget and the phone's home screen as flat lists of shapes, ordered from back to
 * front; nothing is rasterised here. Both pictures share DrawWidget, which works in the widget's
 * own units and then moves and scales the result to its place. PetSprite supplies the sprite name
 * the two compose functions expect, and AppendTo turns a finished picture into screen items,
 * looking up the sprites only then.
 */
#include "platform/android/WidgetPicture.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/io/Files.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu::widget_picture {

namespace {

constexpr Color CARD = Color::Bytes(255, 246, 232);
constexpr Color INK = Color::Bytes(90, 58, 46);
constexpr Color MUTED = Color::Bytes(150, 116, 98);
constexpr Color PEACH = Color::Bytes(255, 222, 196);
constexpr Color TRACK = Color::Bytes(243, 230, 214);
constexpr Color ENERGY = Color::Bytes(255, 184, 76);
constexpr Color SATIETY = Color::Bytes(120, 196, 136);
constexpr Color CORAL = Color::Bytes(238, 138, 116);

// A radius of half the height gives a pill, such as the badges 46 high with radius 23; on a square
// it gives a circle.
WidgetShape Box(Rect r, Color c, float radius = 0) {
    WidgetShape s;
    s.kind = WidgetShape::Kind::Rect;
    s.rect = r;
    s.color = c;
    s.radius = radius;
    return s;
}
WidgetShape Line(Rect r, std::string text, int size, Color c, int align = 0) {
    WidgetShape s;
    s.kind = WidgetShape::Kind::Text;
    s.rect = r;
    s.text = std::move(text);
    s.pixelSize = size;
    s.color = c;
    s.align = align;
    return s;
}
WidgetShape Picture(Rect r, std::string sprite) {
    WidgetShape s;
    s.kind = WidgetShape::Kind::Sprite;
    s.rect = r;
    s.sprite = std::move(sprite);
    return s;
}

// The name becomes part of a file path, so dots and slashes are refused: "../x" fails at its first
// character. The lambda takes an unsigned char because isalnum is undefined for negative values.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Wrapped lines, at most `maxLines`, the last one cut with "…" when the text goes on.
std::vector<std::string> Fit(const TextWrapper& wrap, const std::string& text, int size, float width, size_t maxLines) {
    // Without a wrapper the text stays one line, whatever its length.
    auto lines = wrap ? wrap(text, size, width) : std::vector<std::string>{text};
    // No line starts with closing punctuation: it goes back with the character before it.
    static const std::string closing[] = {"。", "，", "、", "！", "？", "；", "：", "）", "」", "』", "…"};
    for (size_t i = 1; i < lines.size(); ++i) {
        bool starts = false;
        for (const auto& p : closing) starts = starts || lines[i].rfind(p, 0) == 0;
        std::string& prev = lines[i - 1];
        // A line of under 4 bytes may hold a single 3-byte character, and moving that would leave
        // the line empty.
        if (!starts || prev.size() < 4) continue;
        // Steps back over UTF-8 continuation bytes to the start of the last character. For "你好" (6
        // bytes) the cut goes from 5 to 3, so "好" moves down and a next line "。" becomes "好。".
        size_t cut = prev.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(prev[cut]) & 0xC0) == 0x80) --cut;
        lines[i] = prev.substr(cut) + lines[i];
        prev.resize(cut);
    }
    if (lines.size() <= maxLines) return lines;
    // maxLines must be at least 1, since back() needs a line to work on.
    lines.resize(maxLines);
    std::string& last = lines.back();
    // Drop whole characters (UTF-8) until the ellipsis fits.
    while (!last.empty()) {
        // The line is measured with the ellipsis already on it. More than one line back means it
        // is still too wide, so another character goes; in the extreme only "…" is left.
        auto probe = wrap ? wrap(last + "…", size, width) : std::vector<std::string>{last};
        if (probe.size() <= 1) break;
        size_t cut = last.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80) --cut;
        last.resize(cut);
    }
    last += "…";
    return lines;
}

void Bar(std::vector<WidgetShape>& out, float x, float y, const char* label, int value, Color fill) {
    // The clamped value drives both the bar and the number, so 130 shows as a full bar and "100".
    const int v = std::clamp(value, 0, 100);
    out.push_back(Line({x, y, 80, 40}, label, 28, MUTED));
    const Rect track{x + 76, y + 10, 226, 22};
    out.push_back(Box(track, TRACK, 11));
    // A value of 50 fills 113 of the 226 units. A value of 5 would give 11.3 and is raised to 22,
    // the width its two rounded ends of radius 11 need; 0 draws no fill at all.
    if (v > 0) out.push_back(Box({track.x, track.y, std::max(22.0f, track.w * v / 100.0f), track.h}, fill, 11));
    out.push_back(Line({x + 306, y, 60, 40}, std::to_string(v), 28, INK, 2));
}

// The widget drawn into `out` at (ox, oy), scaled by `k`.
void DrawWidget(std::vector<WidgetShape>& out, const WidgetView& v, const std::string& sprite, const TextWrapper& wrap,
                float ox, float oy, float k) {
    // Collected apart from `out`, so that the scaling at the end touches only the widget's shapes
    // and not what the caller has already placed.
    std::vector<WidgetShape> w;
    // The shadow starts 6 units lower and the card ends 6 units earlier, so together they fill the
    // widget's height exactly.
    w.push_back(Box({0, 6, WIDGET_W, WIDGET_H - 6}, Color::Bytes(120, 80, 60, 40), 48));  // soft shadow
    w.push_back(Box({0, 0, WIDGET_W, WIDGET_H - 6}, CARD, 48));
    if (!v.hasPet) {
        w.push_back(Line({0, 110, WIDGET_W, 70}, "还没有宠物", 48, INK, 1));
        w.push_back(Line({0, 190, WIDGET_W, 50}, "打开 Pomelu 选一只宠物吧", 30, MUTED, 1));
    } else {
        w.push_back(Box({36, 44, 250, 250}, PEACH, 125));
        // The picture sits 20 units inside the circle's box on each side. Without a sprite name
        // the circle stays bare.
        if (!sprite.empty()) w.push_back(Picture({56, 64, 210, 210}, sprite));
        w.push_back(Line({310, 34, 380, 64}, v.petName, 48, INK));
        w.push_back(Box({310, 108, 150, 46}, CORAL, 23));
        w.push_back(Line({310, 108, 150, 46}, "第" + std::to_string(std::max(1, v.ageInDays)) + "天", 28, Color::White(), 1));
        // What the forecast says by now: hungry beside an empty bowl, or asleep.
        if (v.mood == "hungry") {
            // Later shapes cover earlier ones, so the bowl and the badge lie over the corners of
            // the pet's picture and must come after it.
            w.push_back(Picture({206, 214, 96, 72}, "bowl_empty"));
            w.push_back(Box({190, 36, 112, 46}, CORAL, 23));
            w.push_back(Line({190, 36, 112, 46}, "饿了", 26, Color::White(), 1));
        } else if (v.mood == "sleepy") {
            w.push_back(Box({190, 36, 112, 46}, Color::Bytes(150, 140, 200), 23));
            w.push_back(Line({190, 36, 112, 46}, "困了 Zz", 24, Color::White(), 1));
        }
        // Boredom is independent of the mood, so this badge can appear along with either of the
        // others; it has its own place to the right of the age.
        if (v.isBored) {
            w.push_back(Box({474, 108, 130, 46}, Color::Bytes(170, 190, 220), 23));
            w.push_back(Line({474, 108, 130, 46}, "有点无聊", 26, Color::White(), 1));
        }
        Bar(w, 310, 170, "精力", v.energy, ENERGY);
        Bar(w, 310, 218, "饱食", v.satiety, SATIETY);
        auto intro = Fit(wrap, v.introduction, 24, 380, 2);
        for (size_t i = 0; i < intro.size(); ++i)
            w.push_back(Line({310, 268 + 34.0f * static_cast<float>(i), 380, 34}, intro[i], 24, MUTED));
        // In text of the form "YYYY-MM-DD HH:MM" the five characters from index 11 are the time.
        // The length test also keeps substr from throwing on a shorter text.
        if (v.lastUpdateTime.size() >= 16)
            w.push_back(Line({36, 302, 250, 40}, "更新于 " + v.lastUpdateTime.substr(11, 5), 22, MUTED, 1));
    }
    // Maps widget units to the target. With ox 16 and k 0.5, x 310 becomes 171 and a text size of
    // 24 becomes 12; text never goes below 4 pixels.
    for (auto& s : w) {
        s.rect = {ox + s.rect.x * k, oy + s.rect.y * k, s.rect.w * k, s.rect.h * k};
        s.radius *= k;
        s.pixelSize = std::max(4, static_cast<int>(s.pixelSize * k + 0.5f));
        out.push_back(std::move(s));
    }
}

}  // namespace

// Reads the pet's prefab file and takes the sprite of its SpriteRenderer, the last one if there
// are several. A refused name, an unreadable file or unexpected JSON gives an empty string, which
// the drawing code takes as no picture.
std::string PetSprite(const std::string& resourcesDir, const std::string& prefabName, const std::string& animation) {
    if (!SafeName(prefabName)) return {};
    auto text = ReadAllText(JoinPath(resourcesDir, "Prefab", "Pet", prefabName + ".json"));
    if (!text) return {};
    auto j = nlohmann::json::parse(text.value, nullptr, false);
    if (!j.is_object() || !j.contains("components") || !j["components"].is_array()) return {};
    std::string still;
    for (auto& c : j["components"])
        if (c.is_object() && c.value("type", "") == "SpriteRenderer" && c.contains("sprite") && c["sprite"].is_string())
            still = c["sprite"].get<std::string>();
    // "cat_brown_idle1_0": the pose is the part after the kind of pet.
    const auto cut = still.rfind("_idle");
    // A sprite not named by this pattern has no other poses to derive, so it is used for every
    // animation.
    if (cut == std::string::npos) return still;
    // The base here is "cat_brown": "run" gives "cat_brown_run_right_1" and "laydown" gives
    // "cat_brown_sleep_0". Other animations keep the idle sprite.
    const std::string base = still.substr(0, cut);
    if (animation == "run") return base + "_run_right_1";
    if (animation == "laydown") return base + "_sleep_0";
    return still;
}

WidgetPicture ComposeWidget(const WidgetView& view, const std::string& petSprite, const TextWrapper& wrap) {
    WidgetPicture p;
    p.width = WIDGET_W;
    p.height = WIDGET_H;
    DrawWidget(p.shapes, view, petSprite, wrap, 0, 0, 1);
    return p;
}

WidgetPicture ComposeHomeScreen(const WidgetView& view, bool hasRecord, const std::string& petSprite,
                                const std::string& clock, const TextWrapper& wrap) {
    WidgetPicture p;
    p.width = PHONE_W;
    p.height = PHONE_H;
    auto& s = p.shapes;
    // Wallpaper: a soft evening gradient in bands.
    const Color top = Color::Bytes(120, 150, 220), bottom = Color::Bytes(250, 190, 170);
    constexpr int BANDS = 24;
    for (int i = 0; i < BANDS; ++i) {
        // Dividing by BANDS - 1 makes t run from exactly 0 in the first band to exactly 1 in the
        // last, so both end colours appear.
        const float t = static_cast<float>(i) / (BANDS - 1);
        const Color c{Lerp(top.r, bottom.r, t), Lerp(top.g, bottom.g, t), Lerp(top.b, bottom.b, t), 1};
        // Each band is one unit taller than its step, so that rounding leaves no gap; the next
        // band covers the overlap.
        s.push_back(Box({0, static_cast<float>(i) * PHONE_H / BANDS, PHONE_W, PHONE_H / static_cast<float>(BANDS) + 1}, c));
    }
    s.push_back(Line({18, 6, 120, 28}, clock, 18, Color::White()));
    s.push_back(Line({PHONE_W - 120.0f, 6, 102, 28}, "5G  100%", 16, Color::White(), 2));
    // The scale leaves a margin of 16 on the left and right. The introduction is still wrapped in
    // unscaled widget units, so its lines break as in the widget picture.
    if (hasRecord) DrawWidget(s, view, petSprite, wrap, 16, 48, (PHONE_W - 32.0f) / WIDGET_W);
    else s.push_back(Line({0, 110, PHONE_W, 40}, "长按桌面添加小组件", 20, Color::White(), 1));

    struct App { const char* name; Color color; };
    const App apps[] = {{"电话", Color::Bytes(110, 200, 120)}, {"信息", Color::Bytes(100, 170, 240)},
                        {"相机", Color::Bytes(90, 90, 110)},   {"图库", Color::Bytes(250, 170, 80)},
                        {"天气", Color::Bytes(80, 160, 230)},  {"日历", Color::Bytes(240, 100, 100)},
                        {"设置", Color::Bytes(150, 150, 160)}, {"Pomelu", CORAL}};
    for (int i = 0; i < 8; ++i) {
        // Four icons to a row: icon 5 is in column 1 of row 1, at x 110 and y 370. The row relies
        // on integer division before the cast.
        const float x = 30 + static_cast<float>(i % 4) * 80, y = 270 + static_cast<float>(i / 4) * 100;
        s.push_back(Box({x, y, 60, 60}, apps[i].color, 16));
        if (std::string(apps[i].name) == "Pomelu" && !petSprite.empty()) s.push_back(Picture({x + 6, y + 6, 48, 48}, petSprite));
        s.push_back(Line({x - 10, y + 62, 80, 24}, apps[i].name, 14, Color::White(), 1));
    }
    // The dock.
    s.push_back(Box({16, PHONE_H - 110.0f, PHONE_W - 32.0f, 84}, Color::Bytes(255, 255, 255, 70), 28));
    for (int i = 0; i < 4; ++i)
        s.push_back(Box({40 + static_cast<float>(i) * 78, PHONE_H - 98.0f, 58, 58}, Color::Bytes(255, 255, 255, 150), 16));
    s.push_back(Box({PHONE_W / 2 - 60.0f, PHONE_H - 14.0f, 120, 5}, Color::Bytes(255, 255, 255, 200), 3));
    return p;
}

// Appends in picture order, so the shapes keep their stacking and land after whatever the list
// already holds.
void AppendTo(DrawList& list, const WidgetPicture& picture, SpriteLibrary& sprites, float ox, float oy, float scale) {
    for (const auto& s : picture.shapes) {
        const Rect box{ox + s.rect.x * scale, oy + s.rect.y * scale, s.rect.w * scale, s.rect.h * scale};
        ScreenItem item;
        item.color = s.color;
        switch (s.kind) {
            case WidgetShape::Kind::Rect:
                item.kind = ScreenItem::Kind::Rect;
                item.rect = box;
                item.radius = s.radius * scale;
                break;
            case WidgetShape::Kind::Sprite: {
                auto sprite = sprites.Get(s.sprite);
                // This leaves the switch and goes on to the next shape, so a sprite that cannot be
                // loaded adds no item.
                if (!sprite || sprite->width <= 0 || sprite->height <= 0) continue;
                // Sprites grow by whole factors only, which keeps their pixels even. One of 32 by
                // 32 in a box of 105 is drawn three times as large, at 96, and centred. The factor
                // is at least 1, so a sprite larger than its box extends beyond it.
                const float k = std::max(1.0f, std::floor(std::min(box.w / sprite->width, box.h / sprite->height)));
                const float w = sprite->width * k, h = sprite->height * k;
                item.kind = ScreenItem::Kind::Sprite;
                item.sprite = sprite;
                // Picture sets no colour, so the shape's own is replaced here.
                item.color = Color::White();
                item.rect = {std::round(box.x + (box.w - w) / 2), std::round(box.y + (box.h - h) / 2), w, h};
                break;
            }
            case WidgetShape::Kind::Text:
                if (s.text.empty()) continue;
                item.kind = ScreenItem::Kind::TextRun;
                item.rect = box;
                item.text = s.text;
                // The same lower limit of 4 pixels as in DrawWidget, applied again because this
                // scale comes on top.
                item.pixelSize = std::max(4, static_cast<int>(std::lround(s.pixelSize * scale)));
                item.align = s.align;
                break;
        }
        list.screen.push_back(std::move(item));
    }
}

}  // namespace pomelu::widget_picture
