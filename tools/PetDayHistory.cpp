#include "tools/PetDayHistory.h"

#include <algorithm>

#include "persistence/PlayerSettings.h"
#include "platform/core/Engine.h"

namespace pomelu {

long long MinuteOf(DateTime t) { return t.Micros() / (60LL * 1000000LL); }

PetDayHistory& PetDayHistory::Get() { return Engine::Get().Service<PetDayHistory>(); }

void PetDayHistory::Sample(const std::string& petId, DateTime now, int energy, int satiety) {
    const long long minute = MinuteOf(now);
    Prune(minute);
    auto& ring = pets_[petId];
    PetDaySample s{minute, std::clamp(energy, 0, 100), std::clamp(satiety, 0, 100)};
    if (!ring.empty() && ring.back().minute == minute) ring.back() = s;
    else ring.push_back(s);
}

const std::vector<PetDaySample>& PetDayHistory::Samples(const std::string& petId) const {
    static const std::vector<PetDaySample> none;
    auto it = pets_.find(petId);
    return it == pets_.end() ? none : it->second;
}

void PetDayHistory::Prune(long long nowMinute) {
    for (auto it = pets_.begin(); it != pets_.end();) {
        auto& ring = it->second;
        std::erase_if(ring, [&](const PetDaySample& s) { return s.minute <= nowMinute - WINDOW_MINUTES || s.minute > nowMinute; });
        it = ring.empty() ? pets_.erase(it) : std::next(it);
    }
}

Json PetDayHistory::ToJson() const {
    Json j = Json::object();
    for (const auto& [id, ring] : pets_) {
        Json list = Json::array();
        for (const auto& s : ring) list.push_back(Json::array({s.minute, s.energy, s.satiety}));
        j[id] = std::move(list);
    }
    return j;
}

void PetDayHistory::FromJson(const Json& j) {
    pets_.clear();
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_array()) continue;
        std::vector<PetDaySample> ring;
        for (const auto& e : it.value()) {
            if (!e.is_array() || e.size() != 3 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
                !e[2].is_number_integer())
                continue;
            PetDaySample s{e[0].get<long long>(), std::clamp(e[1].get<int>(), 0, 100), std::clamp(e[2].get<int>(), 0, 100)};
            if (!ring.empty() && s.minute <= ring.back().minute) continue;  // kept in time order
            ring.push_back(s);
        }
        // A hand-edited file cannot make the ring longer than a day of minutes.
        if (ring.size() > static_cast<size_t>(WINDOW_MINUTES))
            ring.erase(ring.begin(), ring.end() - static_cast<std::ptrdiff_t>(WINDOW_MINUTES));
        if (!ring.empty()) pets_[it.key()] = std::move(ring);
    }
}

void PetDayHistory::Load() { FromJson(PlayerSettings::Get().Value(SETTINGS_KEY)); }

bool PetDayHistory::Save() { return PlayerSettings::Get().SetValue(SETTINGS_KEY, ToJson()); }

std::vector<DayChartColumn> DayChartColumns(const std::vector<PetDaySample>& samples, DateTime now, int columns) {
    std::vector<DayChartColumn> out(static_cast<size_t>(std::max(columns, 0)));
    if (out.empty()) return out;
    // Slices on the clock's own boundaries (half hours for 48), the last one holding `now`.
    const long long slice = std::max<long long>(1, PetDayHistory::WINDOW_MINUTES / columns);
    const long long end = (MinuteOf(now) / slice + 1) * slice, start = end - slice * columns;
    std::vector<int> count(out.size(), 0), energy(out.size(), 0), satiety(out.size(), 0);
    for (const auto& s : samples) {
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
