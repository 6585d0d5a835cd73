#pragma once
// The last 24 hours of each pet's energy and satiety, one sample a game minute, kept as a bounded ring
// in settings.json (never in save.json). Gaps between samples are the times the game was away.
//
//     settings.json: {"petDays": {"pet_001": "minute:energy:satiety minute:energy:satiety ..."}}
//     minute: whole minutes of local time since 0001-01-01
#include <map>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/io/Files.h"
#include "platform/time/DateTime.h"

namespace pomelu {

class Engine;

struct PetDaySample {
    long long minute = 0;  // whole minutes of local time since 0001-01-01
    int energy = 0, satiety = 0;
};

long long MinuteOf(DateTime t);

class PetDayHistory {
public:
    static constexpr const char* SETTINGS_KEY = "petDays";
    static constexpr long long WINDOW_MINUTES = 24 * 60;
    // Samples closer than this are one stretch of play; a longer gap was time away.
    static constexpr long long AWAY_GAP_MINUTES = 2;

    PetDayHistory() = default;
    explicit PetDayHistory(Engine&) { Load(); }
    static PetDayHistory& Get();

    // Adds a pet's sample at `now` (a second one in the same minute replaces it) and drops what lies
    // more than 24 hours back, or after `now` (a clock set back), from every pet.
    void Sample(const std::string& petId, DateTime now, int energy, int satiety);
    const std::vector<PetDaySample>& Samples(const std::string& petId) const;

    void Load();   // from settings.json (damaged entries are skipped)
    bool Save(FolderSync sync = FolderSync::Yes);  // into settings.json, the other keys kept
    Json ToJson() const;
    void FromJson(const Json& j);

private:
    void Prune(long long nowMinute);
    std::map<std::string, std::vector<PetDaySample>> pets_;
};

// One column of the chart: the mean of its samples, or away when it holds none.
struct DayChartColumn {
    bool away = true;
    int energy = 0, satiety = 0;
};
// The last 24 hours up to `now` in `columns` equal slices on the clock's boundaries, oldest first.
std::vector<DayChartColumn> DayChartColumns(const std::vector<PetDaySample>& samples, DateTime now, int columns);

}  // namespace pomelu
