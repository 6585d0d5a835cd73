/*
 * Keeps the current save in memory, loads it with the backup as fallback, and writes it at once or
 * in merged background writes. Loads end in FinishLoad, which picks the record, repairs pet ids
 * and notes what the next write must keep or back up. Both write paths go through BeginWrite,
 * WriteSaveFile and FinishWrite, and rising sequence numbers let a blocking save or a delete
 * overrule older queued writes. Callers of SaveAsync wait in a list until a write, a delete or the
 * manager's destruction answers them.
 */
#include "persistence/SaveManager.h"

#include <algorithm>
#include <cerrno>
#include <utility>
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
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace pomelu {

namespace {

// N of "pet_N" when the rest is an optional sign and digits that fit an int.
std::optional<int> PetIdNumber(std::string_view id) {
    // "pet_007" gives 7 and "pet_-3" gives -3, while "pet_7x", "pet_" and a number too large for
    // int give nothing. The plus sign is removed by hand because from_chars does not accept one.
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

// The UTF-8 byte order mark, which some editors put at the start of a file; it is not part of the
// JSON.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Empty input is refused, so a name with nothing before or after the dash does not match.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is a temporary file of the atomic writer for `saveFileName`: ".<save>.tmp-<pid>-<n>".
bool IsWriterTempName(std::string_view name, const std::string& saveFileName) {
    // For a save called a.json, ".a.json.tmp-12-3" leaves "12-3" and matches, while "12" or
    // "12-3-4" in that place does not. The form is checked strictly because matching files get
    // deleted.
    const std::string prefix = "." + saveFileName + ".tmp-";
    if (!name.starts_with(prefix)) return false;
    std::string_view rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    return dash != std::string_view::npos && AllDigits(rest.substr(0, dash)) && AllDigits(rest.substr(dash + 1));
}

// The first few notes of a read report, for one log line.
std::string Summarise(const ReadReport& report) {
    // Ten notes give the first eight and then the total of ten, so a badly broken file does not
    // flood the log.
    constexpr size_t kShown = 8;
    std::string out;
    for (size_t i = 0; i < report.notes.size() && i < kShown; ++i) {
        if (i) out += "; ";
        out += report.notes[i];
    }
    if (report.notes.size() > kShown) out += fmt::format(" (共 {} 处)", report.notes.size());
    return out;
}

// The text with its save stamp left out: two saves of one state compare equal.
std::string Unstamped(const std::string& text) {
    constexpr std::string_view key = "\"lastSaveTime\": \"";
    // Searched from the end, because SaveData lists lastSaveTime after the player, pet and world
    // data.
    const size_t at = text.rfind(key);
    if (at == std::string::npos) return text;
    const size_t from = at + key.size();
    const size_t to = text.find('"', from);
    if (to == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    out.append(text, 0, from).append(text, to, std::string::npos);
    return out;
}


// A write that did not happen, with the reason.
SaveWriteOutcome FailedWrite(std::string why) {
    SaveWriteOutcome o;
    o.error = std::move(why);
    return o;
}
}  // namespace

// --- pet ids ---------------------------------------------------------------------------------------

PetIdCounter& PetIdCounter::Get() { return Engine::Get().Service<PetIdCounter>(); }
// False while a ReadScope is open. Counting the depth keeps it false until the outermost of nested
// scopes has closed.
bool PetIdCounter::Drawing() { return Get().readDepth == 0; }

PetIdCounter::ReadScope::ReadScope() : counter_(PetIdCounter::Get()) { ++counter_.readDepth; }
PetIdCounter::ReadScope::~ReadScope() { --counter_.readDepth; }

// At INT_MAX the counter stays put instead of overflowing. Further calls then return the same
// number, and IssuePetId has to look for a free one.
int SaveManager::GetNextPetId() {
    auto& counter = PetIdCounter::Get();
    int id = counter.next;
    if (counter.next < INT_MAX) ++counter.next;
    return id;
}

int SaveManager::PeekNextPetId() { return PetIdCounter::Get().next; }

// Sets the counter one above the largest number in the save: pet_002 and pet_007 give 8. Non-empty
// ids without a readable number do not move the counter but still go into inUse.
void SaveManager::RebuildPetIdCounter(const SaveData& save) {
    long long largest = 0;  // ids at or below 0 never push the counter under 1
    auto& counter = PetIdCounter::Get();
    counter.inUse.clear();
    for (const auto& pet : save.petsData) {
        if (auto n = PetIdNumber(pet.petId)) largest = std::max<long long>(largest, *n);
        if (!pet.petId.empty()) counter.inUse.insert(pet.petId);
    }
    // Added as long long, so a pet numbered INT_MAX gives a value that can be clamped and not an
    // int overflow.
    counter.next = static_cast<int>(std::min<long long>(largest + 1, INT_MAX));
}

void SaveManager::ResetPetIdCounter() {
    PetIdCounter::Get().next = 1;
    PetIdCounter::Get().inUse.clear();
}

// Testing and reserving an id are one step, since insert reports whether the id was new. The id
// therefore counts as used before any record holds it.
std::string SaveManager::IssuePetId() {
    auto& counter = PetIdCounter::Get();
    auto idOf = [](int n) { return Format("pet_{0:D3}", n); };
    // The counter first; once it is stuck at the largest int, the smallest free number.
    for (int tries = 0; tries < 2; ++tries) {
        const bool stuck = counter.next == INT_MAX;
        std::string id = idOf(GetNextPetId());
        if (counter.inUse.insert(id).second) return id;
        // A stuck counter would only give the same number again.
        if (stuck) break;
    }
    // With 1 and INT_MAX both taken, this finds 2. The test for INT_MAX returns before ++n could
    // overflow.
    for (int n = 1;; ++n) {
        std::string id = idOf(n);
        if (counter.inUse.insert(id).second || n == INT_MAX) return id;
    }
}

// Call RebuildPetIdCounter for this save first; otherwise the counter and inUse do not know its
// ids, and an issued one may clash with them.
int SaveManager::IssueMissingPetIds(SaveData& save) {
    int issued = 0;
    for (auto& pet : save.petsData) {
        if (!pet.petId.empty()) continue;
        pet.petId = IssuePetId();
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

// The cleanup is skipped when JoinServices returns false.
void SaveManager::Awake() {
    if (!JoinServices(this)) return;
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
    // With the error_code overloads, a folder that cannot be read ends the loop instead of
    // throwing out of Awake.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The backup is written the same way, under the same lock, so its leftovers go too.
        const bool leftover = IsWriterTempName(name, saveFileName) || IsWriterTempName(name, saveFileName + ".bak");
        if (!leftover || !it->is_regular_file(ec)) continue;
        if (IoStatus gone = Delete(it->path().string()); gone) {
            ++removed;
            engine().log().Info("[SaveManager] 已删除残留的临时存档文件: " + name);
        } else {
            engine().log().Warning("[SaveManager] 无法删除残留的临时存档文件: " + gone.error);
        }
    }
    return removed;
}

// Requests still waiting are answered with false so that their tasks finish. A write already
// handed to the worker answers its own waiters, even with the manager gone.
void SaveManager::OnDestroy() {
    AnswerPending(false);
    LeaveServices(this);
}

std::string SaveManager::SavePath() const { return JoinPath(Engine::Get().dataDir(), saveFileName); }

bool SaveManager::HasSaveFile() const { return Exists(SavePath()); }

// --- reading -----------------------------------------------------------------------------------------

SaveManager::TextParse SaveManager::ParseText(std::string_view text, SaveData& out, std::string& error, bool quiet) {
    // `repaired` remembers whether the data had to be changed, because only a Clean text may
    // become the backup. Skipping a byte order mark alters no data, so such a file can still be
    // Clean.
    Log& log = engine().log();
    bool repaired = false;
    if (text.starts_with(kBom)) {
        if (!quiet) log.Warning("存档以字节顺序标记开头，已忽略该标记");
        text.remove_prefix(kBom.size());
    }
    // One bad byte in a name must not cost the whole save: ill-formed sequences read as U+FFFD.
    std::string sanitized;
    if (!IsValidUtf8(text)) {
        sanitized = SanitizeUtf8(text);
        // `text` points into `sanitized` from here on, which is why that string is declared
        // outside this block.
        text = sanitized;
        repaired = true;
        if (!quiet) log.Warning("存档中有无效的 UTF-8 字节，已替换为 U+FFFD");
    }
    ReadReport report;
    SaveParse result;
    try {
        result = ParseSaveData(text, out, &error, &report);
    } catch (const std::exception& e) {  // out of memory on a huge file, mostly
        result = SaveParse::NotJson;
        error = e.what();
    }
    switch (result) {
        case SaveParse::NotJson: return TextParse::NotJson;
        case SaveParse::NoRecord: return TextParse::NoRecord;
        case SaveParse::Ok: break;
    }
    if (!report.ok()) {
        // What could be read is used; the original stays on disk so nothing is lost.
        if (!quiet) log.Warning("存档中有无法使用的内容，已使用默认值: " + Summarise(report));
        repaired = true;
    }
    return repaired ? TextParse::Repaired : TextParse::Clean;
}

// Accepts only a backup that parses without repair, and leaves `out` alone otherwise. ParseText
// runs quietly, so the failure is logged here in one line.
bool SaveManager::LoadBackup(SaveData& out) {
    const std::string path = SaveBackupPath(SavePath());
    ReadOutcome read;
    try {
        read = ReadSaveFile(path, maxSaveFileBytes);
    } catch (const std::exception& e) {
        return false;
    }
    if (read.status == SaveReadStatus::Missing) return false;
    if (read.status != SaveReadStatus::Read) {
        engine().log().Warning("存档备份也无法使用: " + read.error);
        return false;
    }
    SaveData parsed;
    std::string error;
    if (ParseText(read.text, parsed, error, /*quiet=*/true) != TextParse::Clean) {
        engine().log().Warning("存档备份也已损坏: " + (error.empty() ? path : error));
        return false;
    }
    out = std::move(parsed);
    return true;
}

// The notice is queued before the signal, so a listener can collect it at once with
// TakePendingNotices; otherwise it waits in the queue.
void SaveManager::Notify(const std::string& kind, const std::string& message, bool persistent) {
    if (!noticeKinds_.insert(kind).second) return;  // once per kind per run
    pendingNotices_.push_back(SaveNotice{kind, message, persistent});
    OnSaveNotice.Emit();
}

std::vector<SaveNotice> SaveManager::TakePendingNotices() { return std::exchange(pendingNotices_, {}); }

// Turns a finished read into the current save, for the blocking and the asynchronous load alike.
// current_ holds a record on return, whatever was found. The other members steer the next write:
// writesBlocked_ forbids it, damaged_ makes it keep the original, cleanText_ gives it a backup to
// store.
SaveData& SaveManager::FinishLoad(ReadOutcome read) {
    Log& log = engine().log();
    // The cases below set only what applies to them, so the results of an earlier load are cleared
    // first.
    damaged_.reset();
    cleanText_.reset();
    loadExpected_ = false;
    writesBlocked_ = false;
    loadedFromBackup_ = false;
    switch (read.status) {
        case SaveReadStatus::Missing:
            // A missing file is the normal first start, so there is neither a notice nor
            // OnSaveLoaded.
            current_ = SaveData();
            return *current_;
        case SaveReadStatus::Unreadable:
            // Not damage: the file may be perfectly good, so it stays and nothing is written over it.
            log.Error("加载存档失败: " + read.error + "。原存档保持不动，本次运行不会保存");
            current_ = SaveData();
            writesBlocked_ = true;
            blockedLogged_ = false;
            Notify("unreadable", "无法读取存档，本次进度不会保存。请检查存档文件的权限后重新打开游戏", true);
            return *current_;
        case SaveReadStatus::Damaged:
        case SaveReadStatus::Read:
            break;
    }

    SaveData parsed;
    std::string error;
    TextParse result = TextParse::NotJson;
    if (read.status == SaveReadStatus::Read) {
        result = ParseText(read.text, parsed, error, /*quiet=*/false);
    } else {
        error = read.error;
    }
    const bool usable = result == TextParse::Clean || result == TextParse::Repaired;
    // The original is marked for keeping whenever the record does not fully match it. The suffix
    // stays empty until BeginWrite, because it carries the time of the write.
    if (!usable || result == TextParse::Repaired)
        if (read.identity) damaged_ = DamagedFile{*read.identity, {}};

    bool announce = true;  // OnSaveLoaded: not for a file that gave no JSON and no backup
    if (usable) {
        current_ = std::move(parsed);
        // A text that loaded without repair becomes the backup at the next write. Once this run
        // has written a backup, later loads do not offer another.
        if (result == TextParse::Clean && !backupWritten_) cleanText_ = std::move(read.text);
    } else {
        if (result == TextParse::NoRecord) log.Error("存档数据解析失败，创建新存档");
        else log.Error("加载存档失败: " + error);
        SaveData backup;
        if (LoadBackup(backup)) {
            current_ = std::move(backup);
            loadedFromBackup_ = true;
            log.Warning("存档已损坏，已从备份恢复: " + SaveBackupPath(SavePath()));
            Notify("restored", "存档已损坏，已从备份恢复进度", false);
        } else {
            current_ = SaveData();
            announce = result == TextParse::NoRecord;
            Notify("started-over", "存档已损坏，已开始新游戏（原文件已保留）", false);
        }
    }
    if (announce) {
        // The order matters. The counter must know the stored ids before new ones are issued, and
        // blanks must be filled before the search for duplicates, or several empty ids would count
        // as one repeated id.
        RebuildPetIdCounter(*current_);
        IssueMissingPetIds(*current_);
        // Two records with one id would share one live pet's state: the later one gets its own id.
        std::set<std::string> seen;
        // If two pets are stored as pet_003 and no number is higher, the counter stands at 4: the
        // first keeps its id and the second gets number 4.
        for (auto& pet : current_->petsData) {
            if (seen.insert(pet.petId).second) continue;
            const std::string old = pet.petId;
            pet.petId = IssuePetId();
            seen.insert(pet.petId);
            log.Warning("存档中的宠物ID重复: " + old + "，后一只已改为 " + pet.petId);
            // The record now differs from the file, so the original is kept and its text no longer
            // serves as a backup.
            if (!damaged_ && read.identity) damaged_ = DamagedFile{*read.identity, {}};
            cleanText_.reset();
        }
    }
    if (damaged_) log.Warning("原存档文件将在下次保存前移到 " + SavePath() + ".damaged-<时间> 保留");
    if (announce) OnSaveLoaded.Emit(*current_);
    return *current_;
}

SaveData& SaveManager::LoadSave() {
    ReadOutcome read;
    try {
        read = ReadSaveFile(SavePath(), maxSaveFileBytes);
    } catch (const std::exception& e) {
        // An exception says nothing about the file's contents, so it counts as Unreadable, which
        // blocks writing, and not as damage.
        read = ReadOutcome{};
        read.status = SaveReadStatus::Unreadable;
        read.error = e.what();
    }
    return FinishLoad(std::move(read));
}

// The worker gets copies of the path and the size limit and does not touch the manager. The
// current save is replaced only in the continuation, and the result is null if the manager is gone
// by then.
Task<SaveData*> SaveManager::LoadSaveAsync() {
    Engine& eng = engine();
    std::string path = SavePath();
    int64_t maxBytes = maxSaveFileBytes;
    Ref<SaveManager> self(this);
    return RunOnWorker(eng, [path, maxBytes] { return ReadSaveFile(path, maxBytes); })
        .ContinueWith([self](const Task<ReadOutcome>& done) -> SaveData* {
            SaveManager* manager = self.get();
            if (!manager) return nullptr;
            ReadOutcome read;
            if (done.IsFaulted()) {
                read.status = SaveReadStatus::Unreadable;
                read.error = done.Error();
            } else {
                read = std::move(done.Result());
            }
            return &manager->FinishLoad(std::move(read));
        });
}

// If the backup's summary cannot be read, the one of the save itself is returned.
std::optional<SaveFileInfo> SaveManager::GetSaveFileInfo() {
    const std::string path = SavePath();
    if (!Exists(path)) return std::nullopt;
    // This run's progress came from the backup while the damaged file waits for the next write to move
    // it aside: the title must offer that progress, not a first pet.
    if (loadedFromBackup_ && damaged_)
        if (auto backup = FileInfoAt(SaveBackupPath(path))) return backup;
    return FileInfoAt(path);
}

// Picks a few values straight from the JSON instead of using ParseSaveData, so no records are
// built and the pet-id counter is not involved. A value missing from the file keeps its
// SaveFileInfo default.
std::optional<SaveFileInfo> SaveManager::FileInfoAt(const std::string& path) {
    auto fail = [&](const std::string& why) -> std::optional<SaveFileInfo> {
        engine().log().Error("读取存档信息失败: " + why);
        return std::nullopt;
    };
    try {
        ReadOutcome read = ReadSaveFile(path, maxSaveFileBytes);
        if (read.status != SaveReadStatus::Read) return fail(read.error);
        auto modified = LastWriteTime(path);
        if (!modified) return fail(modified.error);
        std::string_view text = read.text;
        if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
        std::string sanitized;
        if (!IsValidUtf8(text)) text = sanitized = SanitizeUtf8(text);
        std::string error;
        auto json = ParseJson(text, &error);
        if (!json) return fail(error);

        SaveFileInfo info;
        info.lastModified = modified.value;
        // Taken from the bytes as read, before the mark is skipped or bad bytes are replaced.
        info.fileSize = static_cast<int64_t>(read.text.size());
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

namespace {

// The player's words for why a write failed, and the kind of failure (each kind is told once).
std::pair<std::string, std::string> DescribeWriteFailure(int code) {
    // Related codes share a kind, so Notify speaks once: a full disk (ENOSPC) followed by an
    // exhausted quota (EDQUOT) gives one message. An unknown cause, code 0, takes the default.
    switch (code) {
        case ENOSPC:
        case EDQUOT: return {"write-disk-full", "磁盘空间不足"};
        case EACCES:
        case EPERM:
        case EROFS: return {"write-permission", "没有写入权限"};
        case EWOULDBLOCK: return {"write-busy", "存档正被另一个程序使用"};
        default: return {"write-other", "文件写入出错"};
    }
}

}  // namespace

// SaveAsync asks this before queuing, and BeginWrite asks again because the save may be deleted
// while a request waits.
bool SaveManager::CanWrite() {
    if (!current_) {
        engine().log().Warning("没有数据需要保存");
        return false;
    }
    if (writesBlocked_) {
        // exchange returns the former value, so only the first refusal after such a load is
        // logged.
        if (!std::exchange(blockedLogged_, true))
            engine().log().Warning("存档无法读取，为保护原文件不写入: " + SavePath());
        return false;
    }
    return true;
}

// Collects what a write needs but leaves damaged_ and cleanText_ set. FinishWrite clears them once
// the outcome confirms them, so after a failure the next write still keeps the original and stores
// the backup.
bool SaveManager::BeginWrite(std::string& text, std::optional<DamagedFile>& damaged,
                             std::optional<std::string>& backup) {
    if (!CanWrite()) return false;
    current_->lastSaveTime = NowStamp();
    text = SaveDataToText(*current_);
    damaged = damaged_;
    if (damaged) damaged->suffix = ".damaged-" + engine().clock().Now().Format("yyyyMMdd-HHmmss");
    backup = cleanText_;
    return true;
}

// The kept copy and the backup are handled before `ok` is tested, since both may exist although
// the save itself failed, and need not be made twice.
bool SaveManager::FinishWrite(const SaveWriteOutcome& outcome) {
    if (!outcome.movedAside.empty()) {
        engine().log().Warning("已将无法读取的原存档移到 " + outcome.movedAside);
        damaged_.reset();
    }
    if (outcome.backupWritten) {
        backupWritten_ = true;
        cleanText_.reset();
    } else if (!outcome.backupError.empty()) {
        // cleanText_ stays set here, so the next write tries the backup again.
        engine().log().Warning("无法写入存档备份: " + outcome.backupError);
    }
    if (!outcome.ok) {
        engine().log().Error("保存存档失败: " + outcome.error);
        auto [kind, reason] = DescribeWriteFailure(outcome.errorCode);
        Notify(kind, "存档保存失败：" + reason, false);
        OnSaveOperation.Emit(false);
        return false;
    }
    damaged_.reset();  // the path now holds a good file
    OnSaveOperation.Emit(true);
    return true;
}

// Remembers the state on disk so that StartAsyncWrite can skip an identical one; a failure clears
// it, so the next request does write. Results may arrive out of order: once write 5 is noted, a
// late result of write 4 is ignored.
void SaveManager::NoteWritten(uint64_t seq, bool ok, std::string bare, bool durable) {
    if (seq < lastWrittenSeq_) return;  // a newer write already decided what the disk holds
    lastWrittenSeq_ = seq;
    lastWriteDurable_ = ok && durable;
    if (ok) lastWritten_ = std::move(bare);
    else lastWritten_.reset();
}

// The list is emptied before the first answer, so a waiter that reacts by calling SaveAsync joins
// a new batch and does not change the list being walked.
void SaveManager::AnswerPending(bool result) {
    pendingDurable_ = false;
    for (auto& waiter : std::exchange(pendingWaiters_, {})) waiter.SetResult(result);
}

bool SaveManager::Save() {
    const uint64_t seq = ++writeSeq_;
    // If asynchronous write 4 is waiting for the lock, this stores 5; its check 5 < 4 then fails
    // and it writes nothing.
    newestBlocking_->store(seq);  // a queued asynchronous write is older: it writes nothing
    SaveWriteOutcome outcome;
    std::string text;
    // Stays false if preparing the text throws. NoteWritten is then skipped, as the file was not
    // touched.
    bool began = false;
    try {
        std::optional<DamagedFile> damaged;
        std::optional<std::string> backup;
        began = BeginWrite(text, damaged, backup);
        if (!began) {
            AnswerPending(false);
            return false;
        }
        ++blockingWrites_;
        outcome = WriteSaveFile(SavePath(), text, lockWaitSeconds, damaged, backup);
    } catch (const std::exception& e) {
        outcome = FailedWrite(e.what());
    }
    const bool ok = FinishWrite(outcome);
    if (began) NoteWritten(seq, ok, Unstamped(text), outcome.folderSynced);
    // This write carried the newest state: requests waiting for the next one are answered by it.
    AnswerPending(ok);
    return ok;
}

// Only queues the request. PumpAsyncWrites starts the write later, so it saves the state of that
// moment and not of this call. One Durable request makes the whole batch durable.
Task<bool> SaveManager::SaveAsync(Durability durability) {
    Engine& eng = engine();
    if (!CanWrite()) return Task<bool>::FromResult(false, eng);
    if (durability == Durable) pendingDurable_ = true;
    TaskCompletionSource<bool> done(eng);
    pendingWaiters_.push_back(done);
    return done.task();
}

void SaveManager::LateUpdate(float) { PumpAsyncWrites(); }

// With an interval of 2 s and the last start at 10 s, requests at 10.5 s and 11 s share one write
// from 12 s on. While a write is in flight nothing starts, so asynchronous writes do not overlap.
void SaveManager::PumpAsyncWrites() {
    if (pendingWaiters_.empty() || inFlight_) return;
    if (engine().time().unscaledTime() - lastAsyncStart_ < asyncWriteInterval) return;
    StartAsyncWrite();
}

// Takes the whole batch; requests made from here on go to the next one. The waiters are answered
// here if nothing needs writing or the preparation fails, otherwise in the continuation.
void SaveManager::StartAsyncWrite() {
    Engine& eng = engine();
    std::vector<TaskCompletionSource<bool>> waiters = std::exchange(pendingWaiters_, {});
    const FolderSync folderSync = std::exchange(pendingDurable_, false) ? FolderSync::Yes : FolderSync::No;
    auto answer = [&waiters](bool result) {
        for (auto& waiter : waiters) waiter.SetResult(result);
    };
    std::string text;
    std::optional<DamagedFile> damaged;
    std::optional<std::string> backup;
    const std::string stampBefore = current_ ? current_->lastSaveTime : std::string();
    try {
        if (!BeginWrite(text, damaged, backup)) return answer(false);
    } catch (const std::exception& e) {
        return answer(FinishWrite(FailedWrite(e.what())));
    }
    std::string bare = Unstamped(text);
    // An earlier write satisfies a durable request only if it synced the folder too.
    const bool durableAlready = folderSync == FolderSync::No || lastWriteDurable_;
    // An unchanged state is not written again, unless a damaged file still has to be kept or a
    // backup is still due.
    if (lastWritten_ && *lastWritten_ == bare && !damaged && !backup && durableAlready) {
        current_->lastSaveTime = stampBefore;  // the file keeps the stamp of the state it holds
        return answer(true);
    }
    // Numbered right after the text was made, so a higher number means a later state.
    const uint64_t seq = ++writeSeq_;
    inFlight_ = true;
    lastAsyncStart_ = eng.time().unscaledTime();
    ++asyncWritesStarted_;
    std::string path = SavePath();
    double wait = lockWaitSeconds;
    // Captured apart from the manager, because the worker compares the numbers without touching
    // it.
    auto newest = newestBlocking_;
    Ref<SaveManager> self(this);
    // A headless run gets the result one interval later, the same frame every run; the frames between
    // do not wait for the disk.
    RunOnWorker(
        eng,
        [path, text = std::move(text), wait, damaged, backup = std::move(backup), newest, seq, folderSync] {
            return WriteSaveFile(path, text, wait, damaged, backup, [&] { return newest->load() < seq; },
                                 folderSync);
        },
        asyncWriteInterval)
        .ContinueWith([self, seq, bare = std::move(bare), waiters = std::move(waiters)](
                          const Task<SaveWriteOutcome>& done) mutable {
            SaveWriteOutcome outcome;
            if (done.IsFaulted()) outcome = FailedWrite(done.Error());
            else outcome = done.Result();
            // The manager may be gone by now; the waiters then get the plain result of the write.
            SaveManager* manager = self.get();
            const bool ok = manager ? manager->FinishAsyncWrite(seq, std::move(bare), outcome) : outcome.ok;
            for (auto& waiter : waiters) waiter.SetResult(ok);
        });
}

// inFlight_ is cleared whatever the outcome, or no further asynchronous write would start. A
// superseded write put nothing on disk, so it must not change what is recorded there.
bool SaveManager::FinishAsyncWrite(uint64_t seq, std::string bare, const SaveWriteOutcome& outcome) {
    inFlight_ = false;
    const bool ok = FinishWrite(outcome);
    if (!outcome.superseded) NoteWritten(seq, ok, std::move(bare), outcome.folderSynced);
    return ok;
}

// Save writes the newest state and answers the whole waiting list with its result.
void SaveManager::OnApplicationQuit() {
    // A request still waiting for its turn is written now, with the rest of the quit path.
    if (!pendingWaiters_.empty()) Save();
    engine().log().Info(fmt::format("[SaveManager] 本次运行写入存档: 异步 {} 次, 立即 {} 次", asyncWritesStarted_,
                                    blockingWrites_));
}

// The members are cleared only after the files are gone, so a failed deletion leaves the game in
// memory and its requests waiting.
bool SaveManager::DeleteSave() {
    newestBlocking_->store(++writeSeq_);  // nothing queued may bring the deleted save back
    try {
        // The backup goes first: a deleted game must not come back after a later damaged save.
        SaveDeleteOutcome deleted = DeleteSaveFile(SavePath(), lockWaitSeconds);
        if (!deleted.ok) {
            engine().log().Error("删除存档失败: " + deleted.error);
            return false;
        }
        if (deleted.existed) engine().log().Info("存档已删除");
        current_.reset();
        damaged_.reset();
        cleanText_.reset();
        writesBlocked_ = false;
        // A write that reached the disk before the delete may report only afterwards. Its number,
        // say 4, is below the delete's 5, so NoteWritten ignores it and lastWritten_ stays empty.
        lastWrittenSeq_ = writeSeq_;
        lastWritten_.reset();
        AnswerPending(false);
        // Done before the signal, so pets created by a listener are numbered from 1.
        ResetPetIdCounter();
        OnSaveDeleted.Emit();
        return true;
    } catch (const std::exception& e) {
        engine().log().Error(std::string("删除存档失败: ") + e.what());
        return false;
    }
}

// --- diagnostics ---------------------------------------------------------------------------------

void SaveManager::DebugSavePath() { engine().log().Info("[SaveManager] 存档路径: " + SavePath()); }

// Prints the record in memory, which may be newer than the file.
void SaveManager::DebugCurrentSave() {
    if (!current_) {
        engine().log().Info("[SaveManager] 当前没有存档数据");
        return;
    }
    engine().log().Info("[SaveManager] 当前存档:\n" + SaveDataToText(*current_));
}

// Shows the positions stored in the record, not those of the live pets; (0.00, 0.00, 0.00) can
// mean a pet that has not been placed yet.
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
