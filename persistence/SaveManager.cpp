#include "persistence/SaveManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "platform/async/Worker.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/data/Record.h"
#include "platform/io/Files.h"

namespace pomelu {

namespace {

// N of "pet_N" when the rest is an optional sign and digits that fit an int.
std::optional<int> PetIdNumber(std::string_view id) {
    constexpr std::string_view prefix = "pet_";
    if (!id.starts_with(prefix)) return std::nullopt;
    std::string_view rest = id.substr(prefix.size());
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    int n = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return n;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is a temporary file of the atomic writer for `saveFileName`: ".<save>.tmp-<pid>-<n>".
bool IsWriterTempName(std::string_view name, const std::string& saveFileName) {
    const std::string prefix = "." + saveFileName + ".tmp-";
    if (!name.starts_with(prefix)) return false;
    std::string_view rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    return dash != std::string_view::npos && AllDigits(rest.substr(0, dash)) && AllDigits(rest.substr(dash + 1));
}

// The first few notes of a read report, for one log line.
std::string Summarise(const ReadReport& report) {
    constexpr size_t kShown = 8;
    std::string out;
    for (size_t i = 0; i < report.notes.size() && i < kShown; ++i) {
        if (i) out += "; ";
        out += report.notes[i];
    }
    if (report.notes.size() > kShown) out += fmt::format(" (共 {} 处)", report.notes.size());
    return out;
}

}  // namespace

// --- pet ids ---------------------------------------------------------------------------------------

PetIdCounter& PetIdCounter::Get() { return Engine::Get().Service<PetIdCounter>(); }
bool PetIdCounter::Drawing() { return Get().readDepth == 0; }

PetIdCounter::ReadScope::ReadScope() : counter_(PetIdCounter::Get()) { ++counter_.readDepth; }
PetIdCounter::ReadScope::~ReadScope() { --counter_.readDepth; }

int SaveManager::GetNextPetId() {
    auto& counter = PetIdCounter::Get();
    int id = counter.next;
    if (counter.next < INT_MAX) ++counter.next;
    return id;
}

int SaveManager::PeekNextPetId() { return PetIdCounter::Get().next; }

void SaveManager::RebuildPetIdCounter(const SaveData& save) {
    long long largest = 0;  // ids at or below 0 never push the counter under 1
    for (const auto& pet : save.petsData)
        if (auto n = PetIdNumber(pet.petId)) largest = std::max<long long>(largest, *n);
    PetIdCounter::Get().next = static_cast<int>(std::min<long long>(largest + 1, INT_MAX));
}

void SaveManager::ResetPetIdCounter() { PetIdCounter::Get().next = 1; }

int SaveManager::IssueMissingPetIds(SaveData& save) {
    int issued = 0;
    for (auto& pet : save.petsData) {
        if (!pet.petId.empty()) continue;
        pet.petId = PetSaveData::GenerateNewPetId();
        ++issued;
    }
    return issued;
}

// --- component ---------------------------------------------------------------------------------------

void SaveManager::Fields(FieldVisitor& v) {
    v("saveFileName", saveFileName);
    v("lockWaitSeconds", lockWaitSeconds);
    v("maxSaveFileBytes", maxSaveFileBytes);
}

void SaveManager::Awake() {
    if (!RegisterInstance(this, InstancePolicy::PersistentKeepFirst)) return;
    RemoveStaleTempFiles();
}

int SaveManager::RemoveStaleTempFiles() {
    namespace fs = std::filesystem;
    const std::string folder = ParentPath(SavePath());
    if (!IsDirectory(folder)) return 0;
    // A writer that is alive holds the lock while its temporary file exists; without the lock, leave all.
    SaveFileLock lock(SavePath(), 0);
    if (!lock.held()) return 0;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsWriterTempName(name, saveFileName) || !it->is_regular_file(ec)) continue;
        if (IoStatus gone = Delete(it->path().string()); gone) {
            ++removed;
            engine().log().Info("[SaveManager] 已删除残留的临时存档文件: " + name);
        } else {
            engine().log().Warning("[SaveManager] 无法删除残留的临时存档文件: " + gone.error);
        }
    }
    return removed;
}

void SaveManager::OnDestroy() { UnregisterInstance(this); }

std::string SaveManager::SavePath() const { return JoinPath(Engine::Get().dataDir(), saveFileName); }

bool SaveManager::HasSaveFile() const { return Exists(SavePath()); }

// --- reading -----------------------------------------------------------------------------------------

SaveManager::ReadOutcome SaveManager::ReadFile(const std::string& path, int64_t maxBytes) {
    ReadOutcome out;
    if (!Exists(path)) {
        out.missing = true;
        return out;
    }
    out.identity = IdentifyFile(path);
    if (auto length = Length(path); length && length.value > maxBytes) {
        out.error = fmt::format("存档文件过大 ({} 字节，上限 {} 字节)", length.value, maxBytes);
        return out;
    }
    auto text = ReadAllText(path);
    if (!text) {
        out.error = text.error;
        return out;
    }
    if (static_cast<int64_t>(text.value.size()) > maxBytes) {  // grew while being read
        out.error = fmt::format("存档文件过大 ({} 字节，上限 {} 字节)", text.value.size(), maxBytes);
        return out;
    }
    out.readOk = true;
    out.text = std::move(text.value);
    return out;
}

SaveData& SaveManager::FinishLoad(ReadOutcome read) {
    Log& log = engine().log();
    damaged_.reset();
    if (read.missing) {
        current_ = SaveData();
        return *current_;
    }
    auto keepDamaged = [&] {
        if (read.identity) damaged_ = DamagedFile{*read.identity, {}};
    };
    if (!read.readOk) {
        log.Error("加载存档失败: " + read.error);
        current_ = SaveData();
        keepDamaged();
        return *current_;
    }
    std::string_view text = read.text;
    if (text.starts_with(kBom)) {
        log.Warning("存档以字节顺序标记开头，已忽略该标记");
        text.remove_prefix(kBom.size());
    }
    SaveData parsed;
    std::string error;
    ReadReport report;
    SaveParse result;
    try {
        result = ParseSaveData(text, parsed, &error, &report);
    } catch (const std::exception& e) {  // out of memory on a huge file, mostly
        result = SaveParse::NotJson;
        error = e.what();
    }
    switch (result) {
        case SaveParse::NotJson:
            log.Error("加载存档失败: " + error);
            current_ = SaveData();
            keepDamaged();
            return *current_;
        case SaveParse::NoRecord:
            log.Error("存档数据解析失败，创建新存档");
            current_ = SaveData();
            keepDamaged();
            break;
        case SaveParse::Ok:
            if (!report.ok()) {
                // What could be read is used; the original stays on disk so nothing is lost.
                log.Warning("存档中有无法使用的内容，已使用默认值: " + Summarise(report));
                keepDamaged();
            }
            current_ = std::move(parsed);
            RebuildPetIdCounter(*current_);
            IssueMissingPetIds(*current_);
            break;
    }
    if (damaged_) log.Warning("原存档文件将在下次保存前移到 " + SavePath() + ".damaged-<时间> 保留");
    OnSaveLoaded.Invoke(*current_);
    return *current_;
}

SaveData& SaveManager::LoadSave() {
    ReadOutcome read;
    try {
        read = ReadFile(SavePath(), maxSaveFileBytes);
    } catch (const std::exception& e) {
        read = ReadOutcome{};
        read.error = e.what();
        read.identity = IdentifyFile(SavePath());
    }
    return FinishLoad(std::move(read));
}

Task<SaveData*> SaveManager::LoadSaveAsync() {
    Engine& eng = engine();
    std::string path = SavePath();
    int64_t maxBytes = maxSaveFileBytes;
    Ref<SaveManager> self(this);
    return RunOnWorker(eng, [path, maxBytes] { return ReadFile(path, maxBytes); })
        .ContinueWith([self, path](const Task<ReadOutcome>& done) -> SaveData* {
            SaveManager* manager = self.get();
            if (!manager) return nullptr;
            ReadOutcome read;
            if (done.IsFaulted()) {
                read.error = done.Error();
                read.identity = IdentifyFile(path);
            } else {
                read = std::move(done.Result());
            }
            return &manager->FinishLoad(std::move(read));
        });
}

std::optional<SaveFileInfo> SaveManager::GetSaveFileInfo() {
    const std::string path = SavePath();
    if (!Exists(path)) return std::nullopt;
    auto fail = [&](const std::string& why) -> std::optional<SaveFileInfo> {
        engine().log().Error("读取存档信息失败: " + why);
        return std::nullopt;
    };
    try {
        auto modified = LastWriteTime(path);
        if (!modified) return fail(modified.error);
        auto size = Length(path);
        if (!size) return fail(size.error);
        ReadOutcome read = ReadFile(path, maxSaveFileBytes);
        if (!read.readOk) return fail(read.error);
        std::string_view text = read.text;
        if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
        std::string error;
        auto json = ParseJson(text, &error);
        if (!json) return fail(error);

        SaveFileInfo info;
        info.lastModified = modified.value;
        info.fileSize = size.value;
        if (json->is_object()) {
            if (auto it = json->find("lastSaveTime"); it != json->end() && it->is_string() && !it->get<std::string>().empty())
                info.saveTime = it->get<std::string>();
            if (auto it = json->find("petsData"); it != json->end() && it->is_array())
                info.petCount = static_cast<int>(it->size());
            if (auto it = json->find("playerData"); it != json->end() && it->is_object())
                if (auto h = it->find("heartCurrency"); h != it->end())
                    record_detail::Read(*h, info.heartCurrency, "heartCurrency", nullptr);
        }
        return info;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

// --- writing -----------------------------------------------------------------------------------------

bool SaveManager::BeginWrite(std::string& text, std::optional<DamagedFile>& damaged) {
    if (!current_) {
        engine().log().Warning("没有数据需要保存");
        return false;
    }
    current_->lastSaveTime = NowStamp();
    text = SaveDataToText(*current_);
    damaged = damaged_;
    if (damaged) damaged->suffix = ".damaged-" + engine().clock().Now().Format("yyyyMMdd-HHmmss");
    return true;
}

bool SaveManager::FinishWrite(const SaveWriteOutcome& outcome) {
    if (!outcome.movedAside.empty()) {
        engine().log().Warning("已将无法读取的原存档移到 " + outcome.movedAside);
        damaged_.reset();
    }
    if (!outcome.ok) {
        engine().log().Error("保存存档失败: " + outcome.error);
        OnSaveOperation.Invoke(false);
        return false;
    }
    damaged_.reset();  // the path now holds a good file
    OnSaveOperation.Invoke(true);
    return true;
}

bool SaveManager::Save() {
    SaveWriteOutcome outcome;
    try {
        std::string text;
        std::optional<DamagedFile> damaged;
        if (!BeginWrite(text, damaged)) return false;
        outcome = WriteSaveFile(SavePath(), text, lockWaitSeconds, damaged);
    } catch (const std::exception& e) {
        outcome = SaveWriteOutcome{false, e.what(), {}};
    }
    return FinishWrite(outcome);
}

Task<bool> SaveManager::SaveAsync() {
    Engine& eng = engine();
    std::string text;
    std::optional<DamagedFile> damaged;
    try {
        if (!BeginWrite(text, damaged)) return Task<bool>::FromResult(false, eng);
    } catch (const std::exception& e) {
        return Task<bool>::FromResult(FinishWrite(SaveWriteOutcome{false, e.what(), {}}), eng);
    }
    std::string path = SavePath();
    double wait = lockWaitSeconds;
    Ref<SaveManager> self(this);
    return RunOnWorker(eng, [path, text = std::move(text), wait, damaged] {
               return WriteSaveFile(path, text, wait, damaged);
           })
        .ContinueWith([self](const Task<SaveWriteOutcome>& done) -> bool {
            SaveWriteOutcome outcome;
            if (done.IsFaulted()) outcome = SaveWriteOutcome{false, done.Error(), {}};
            else outcome = done.Result();
            SaveManager* manager = self.get();
            return manager ? manager->FinishWrite(outcome) : outcome.ok;
        });
}

bool SaveManager::DeleteSave() {
    try {
        const std::string path = SavePath();
        if (Exists(path)) {
            if (auto deleted = Delete(path); !deleted) {
                engine().log().Error("删除存档失败: " + deleted.error);
                return false;
            }
            engine().log().Info("存档已删除");
        }
        current_.reset();
        damaged_.reset();
        ResetPetIdCounter();
        OnSaveDeleted.Invoke();
        return true;
    } catch (const std::exception& e) {
        engine().log().Error(std::string("删除存档失败: ") + e.what());
        return false;
    }
}

// --- diagnostics ---------------------------------------------------------------------------------

void SaveManager::DebugSavePath() { engine().log().Info("[SaveManager] 存档路径: " + SavePath()); }

void SaveManager::DebugCurrentSave() {
    if (!current_) {
        engine().log().Info("[SaveManager] 当前没有存档数据");
        return;
    }
    engine().log().Info("[SaveManager] 当前存档:\n" + SaveDataToText(*current_));
}

void SaveManager::DebugPrintPetPositions() {
    if (!current_) {
        engine().log().Info("[SaveManager] 当前没有存档数据");
        return;
    }
    for (const auto& pet : current_->petsData)
        engine().log().Info(fmt::format("[SaveManager] 宠物 {} ({}) 位置: ({:.2f}, {:.2f}, {:.2f})", pet.petId,
                                        pet.displayName, pet.position.x, pet.position.y, pet.position.z));
}

}  // namespace pomelu
