/*
 * Keeps a day of energy and satiety samples per pet, turns them into text for the player settings
 * and back, and averages them into chart columns. Each ring is in strictly rising minute order:
 * Sample prunes before it appends, and FromJson skips what breaks the order. Sample changes memory
 * only, so the caller decides when Save runs. DayChartColumns works on a ring handed to it and
 * changes nothing.
 */
#include "tools/PetDayHistory.h"

#include <algorithm>
#include <string_view>

#include "persistence/PlayerSettings.h"
#include "platform/core/Engine.h"

namespace pomelu {

long long MinuteOf(DateTime t) { return t.Micros() / (60LL * 1000000LL); }

PetDayHistory& PetDayHistory::Get() { return Engine::Get().Service<PetDayHistory>(); }

void PetDayHistory::Sample(const std::string& petId, DateTime now, int energy, int satiety) {
    const long long minute = MinuteOf(now);
    // Must come before the ring is looked up: pruning erases pets whose rings are empty, which
    // would leave a reference taken earlier dangling. It also removes later minutes after a clock
    // change, so appending keeps the order.
    Prune(minute);
    auto& ring = pets_[petId];
    PetDaySample s{minute, std::clamp(energy, 0, 100), std::clamp(satiety, 0, 100)};
    if (!ring.empty() && ring.back().minute == minute) ring.back() = s;
    else ring.push_back(s);
}

const std::vector<PetDaySample>& PetDayHistory::Samples(const std::string& petId) const {
    // Gives unknown pets an empty list to refer to, without adding them to the map.
    static const std::vector<PetDaySample> none;
    auto it = pets_.find(petId);
    return it == pets_.end() ? none : it->second;
}

void PetDayHistory::Prune(long long nowMinute) {
    for (auto it = pets_.begin(); it != pets_.end();) {
        auto& ring = it->second;
        // At minute 5000 this keeps 3561 to 5000, which is 1440 different minutes at most.
        std::erase_if(ring, [&](const PetDaySample& s) { return s.minute <= nowMinute - WINDOW_MINUTES || s.minute > nowMinute; });
        it = ring.empty() ? pets_.erase(it) : std::next(it);
    }
}

// Each pet's ring is one line of text, "minute:energy:satiety" per sample, space-separated: a full day
// of four pets stays near 100 KB, far below what settings.json may hold.
Json PetDayHistory::ToJson() const {
    Json j = Json::object();
    for (const auto& [id, ring] : pets_) {
        std::string line;
        line.reserve(ring.size() * 18);
        for (const auto& s : ring) {
            if (!line.empty()) line += ' ';
            line += std::to_string(s.minute) + ':' + std::to_string(s.energy) + ':' + std::to_string(s.satiety);
        }
        j[id] = std::move(line);
    }
    return j;
}

namespace {
// "minute:energy:satiety"; false for anything else.
bool ParseSample(std::string_view text, PetDaySample& out) {
    long long parts[3];
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? text.find(':', at) : text.size();
        // Eighteen digits always fit in a long long, so the sum below cannot overflow. Empty
        // fields fail too.
        if (end == std::string_view::npos || end == at || end - at > 18) return false;
        long long v = 0;
        for (size_t k = at; k < end; ++k) {
            // Signs are refused here, and so is a fourth field, since the last part runs to the
            // end of the text and would contain a colon.
            if (text[k] < '0' || text[k] > '9') return false;
            v = v * 10 + (text[k] - '0');
        }
        parts[i] = v;
        at = end + 1;
    }
    // Limited before the cast, as an 18-digit number doesn't fit an int: "100:250:40" gives 100
    // energy and 40 satiety.
    out = {parts[0], static_cast<int>(std::min(parts[1], 100LL)), static_cast<int>(std::min(parts[2], 100LL))};
    return true;
}
}  // namespace

void PetDayHistory::FromJson(const Json& j) {
    // Loading replaces what is in memory, even when the JSON turns out unusable. Old samples are
    // not dropped by the clock here; the next Sample does that.
    pets_.clear();
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) continue;
        const std::string& text = it.value().get_ref<const std::string&>();
        std::vector<PetDaySample> ring;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find(' ', at);
            if (end == std::string::npos) end = text.size();
            PetDaySample s;
            if (ParseSample(std::string_view(text).substr(at, end - at), s) && (ring.empty() || s.minute > ring.back().minute))
                ring.push_back(s);  // damaged pieces and samples out of time order are skipped
            at = end + 1;
        }
        // A hand-edited file cannot make the ring longer than a day of minutes.
        if (ring.size() > static_cast<size_t>(WINDOW_MINUTES))
            ring.erase(ring.begin(), ring.end() - static_cast<std::ptrdiff_t>(WINDOW_MINUTES));
        if (!ring.empty()) pets_[it.key()] = std::move(ring);
    }
}

void PetDayHistory::Load() { FromJson(PlayerSettings::Get().Value(SETTINGS_KEY)); }

bool PetDayHistory::Save(FolderSync sync) { return PlayerSettings::Get().SetValue(SETTINGS_KEY, ToJson(), sync); }

std::vector<DayChartColumn> DayChartColumns(const std::vector<PetDaySample>& samples, DateTime now, int columns) {
    std::vector<DayChartColumn> out(static_cast<size_t>(std::max(columns, 0)));
    // Also protects the division by `columns` below.
    if (out.empty()) return out;
    // Slices on the clock's own boundaries (half hours for 48), the last one holding `now`.
    const long long slice = std::max<long long>(1, PetDayHistory::WINDOW_MINUTES / columns);
    // For 48 columns at minute 2000, end is 2010 and start is 570, so the current minute falls in
    // column 47.
    const long long end = (MinuteOf(now) / slice + 1) * slice, start = end - slice * columns;
    std::vector<int> count(out.size(), 0), energy(out.size(), 0), satiety(out.size(), 0);
    for (const auto& s : samples) {
        // The last slice reaches past `now`, so the oldest minutes of the ring can lie before
        // start.
        if (s.minute < start || s.minute >= end) continue;
        const size_t i = static_cast<size_t>((s.minute - start) / slice);
        ++count[i];
        energy[i] += s.energy;
        satiety[i] += s.satiety;
    }
    for (size_t i = 0; i < out.size(); ++i)
        if (count[i] > 0) out[i] = {false, energy[i] / count[i], satiety[i] / count[i]};
    return out;
}

}  // namespace pomelu
