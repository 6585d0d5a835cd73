#pragma once
// The save manager: owns save.json in the data folder and the one current save that the game changes
// in place. Reads and writes blocking or asynchronously (file I/O on the worker, text made and parsed
// on the main thread), deletes, summarises, and issues pet ids.
//
//     SaveData& save = SaveManager::Instance()->LoadSave();
//     save.playerData.heartCurrency = 5;
//     SaveManager::Instance()->Save();
//
// Writes replace the file atomically under a lock file, so two writes never mix and a crash leaves a
// complete file. Asynchronous writes are coalesced: requests only mark the save as wanted on disk, and
// once a frame (LateUpdate) at most one write starts with the whole current state, no sooner than
// `asyncWriteInterval` after the one before and never while one is still in flight; a state equal to
// the one last written (its stamp aside) writes nothing. Blocking writes happen at once, answer every
// waiting request, and win over a write still in flight, so the file always ends with the newest state. A file that could not be read cleanly is moved aside as
// "save.json.damaged-yyyyMMdd-HHmmss" before the first write that would replace it, and the progress
// comes back from "save.json.bak", the last save that loaded cleanly (written once per run, before the
// first write that replaces that save). A file that exists but cannot be read (permissions, I/O) is no
// damage: it is left alone and nothing is written over it during the run.
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/SharedInstance.h"
#include "platform/core/Signal.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFileInfo.h"
#include "persistence/SaveNotice.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"

namespace pomelu {

// Engine service: the pet-id counter (1 at start) and whether new pet records may draw from it.
class PetIdCounter {
public:
    int next = 1;
    int readDepth = 0;  // > 0 while records are being read from text
    std::set<std::string> inUse;  // ids of the save the counter was rebuilt from, and ids handed out

    static PetIdCounter& Get();
    // False while a save is being read: records made then are not new pets.
    static bool Drawing();

    // Marks a read in progress for its lifetime.
    class ReadScope {
    public:
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        PetIdCounter& counter_;
    };
};

class SaveManager : public Component {
public:
    POMELU_COMPONENT(SaveManager)
    POMELU_SERVICE(FindOrCreatePersistent, KeepFirstPersistent)

    // Settings.
    std::string saveFileName = "save.json";
    float lockWaitSeconds = 1.0f;           // how long a write waits for another write to finish
    int maxSaveFileBytes = 8 * 1024 * 1024;  // larger files are treated as damaged
    float asyncWriteInterval = 1.0f;         // unscaled seconds between asynchronous writes at the least

    // The run's save manager: registered, else found, else a new persistent "SaveManager" object.
    static SaveManager* Instance() { return ServiceOf<SaveManager>(); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate(float dt) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // data folder + saveFileName
    std::string SavePath() const;
    bool HasSaveFile() const;
    // The file's summary, or none when missing or unreadable. Leaves the current save alone.
    std::optional<SaveFileInfo> GetSaveFileInfo();

    // Reads the file into the current save (a default save when missing or unusable); never fails.
    SaveData& LoadSave();
    // The same with the file read on the worker; completes on the main thread.
    Task<SaveData*> LoadSaveAsync();
    // How a write reaches the disk. Every write is atomic (a synced temporary file renamed over the
    // save); a durable one also syncs the folder, so a power cut after it returns keeps the new file.
    // A tick write skips that sync: a power cut may bring back the file before it (whole, just older).
    enum Durability { Tick, Durable };
    // Writes the current save, durable; false when there is none or the write failed.
    bool Save();
    // Asks for the current save on disk without waiting: the write starts at the end of the frame, or
    // after the write in flight and the interval, with the state of that moment; requests meanwhile join
    // it (durable when any of them asked for it). Completes with that write's result (true when there
    // was nothing new to write).
    Task<bool> SaveAsync(Durability durability = Tick);
    // Starts the waiting asynchronous write now when the interval and the write in flight allow it
    // (LateUpdate does this every frame).
    void PumpAsyncWrites();
    bool AsyncWritePending() const { return !pendingWaiters_.empty(); }
    bool AsyncWriteInFlight() const { return inFlight_; }
    // Files written this run, asynchronous and blocking (skipped and superseded writes not counted).
    int64_t asyncWritesStarted() const { return asyncWritesStarted_; }
    int64_t blockingWrites() const { return blockingWrites_; }
    // Whether the newest successful write also synced the folder.
    bool LastWriteDurable() const { return lastWriteDurable_; }
    // Deletes the file and forgets the current save.
    bool DeleteSave();

    SaveData* GetCurrentSaveData() { return current_ ? &*current_ : nullptr; }
    void SetCurrentSaveData(SaveData save) { current_ = std::move(save); }
    void ClearCurrentSaveData() { current_.reset(); }
    // Deletes temporary files a killed writer left next to the save (".save.json.tmp-<pid>-<n>", and
    // ".save.json.bak.tmp-<pid>-<n>" of the backup), unless
    // a write is in progress; returns how many. Runs when the save manager starts.
    int RemoveStaleTempFiles();
    // Whether the file read last was unusable and will be moved aside before the next write.
    bool HasDamagedFilePending() const { return damaged_.has_value(); }
    // Whether writes are refused because the file exists but could not be read.
    bool WritesBlocked() const { return writesBlocked_; }
    // A load is coming (room start-up): until it finishes, a missing current save is no fault.
    void ExpectLoad() { loadExpected_ = true; }
    bool LoadExpected() const { return loadExpected_; }
    // Whether the last load came from the backup.
    bool LoadedFromBackup() const { return loadedFromBackup_; }
    // Notices raised and not yet taken by the interface (each kind once per run).
    std::vector<SaveNotice> TakePendingNotices();

    // Events.
    Signal<SaveData&> OnSaveLoaded;
    Signal<> OnSaveDeleted;
    Signal<bool> OnSaveOperation;  // after every write attempt: success or failure
    Signal<> OnSaveNotice;         // a notice is waiting in TakePendingNotices

    // Diagnostics to the log.
    void DebugSavePath();
    void DebugCurrentSave();
    void DebugPrintPetPositions();

    // --- pet ids (process-wide counter in the engine)
    // Returns the pet-id counter's value and advances it.
    static int GetNextPetId();
    // The value the next GetNextPetId returns.
    static int PeekNextPetId();
    // Counter = 1 + the largest N among pet ids "pet_N" (N a whole number), or 1 with none; never below 1.
    static void RebuildPetIdCounter(const SaveData& save);
    // Counter = 1.
    static void ResetPetIdCounter();
    // Gives every pet with an empty id a new one from the counter; returns how many. Call after
    // RebuildPetIdCounter so the new ids follow the stored ones.
    static int IssueMissingPetIds(SaveData& save);
    // A new "pet_NNN" id that no pet of the rebuilt save and no earlier new pet holds.
    static std::string IssuePetId();

private:
    // The summary of one save file (the save or its backup); none, logged, when it cannot be read.
    std::optional<SaveFileInfo> FileInfoAt(const std::string& path);
    using ReadOutcome = SaveReadOutcome;
    // Parses what a load read and installs the current save; returns it.
    SaveData& FinishLoad(ReadOutcome read);
    // Parses read text into `out`: Ok only when every part of it could be used. Logs what it repairs.
    enum class TextParse { Clean, Repaired, NoRecord, NotJson };
    TextParse ParseText(std::string_view text, SaveData& out, std::string& error, bool quiet);
    // The backup as a save, when it exists and reads cleanly.
    bool LoadBackup(SaveData& out);
    // Prepares a write: stamp and text. False when there is nothing to write (already logged/reported).
    bool BeginWrite(std::string& text, std::optional<DamagedFile>& damaged, std::optional<std::string>& backup);
    bool FinishWrite(const SaveWriteOutcome& outcome);
    // False when nothing can be written (already logged).
    bool CanWrite();
    void StartAsyncWrite();
    bool FinishAsyncWrite(uint64_t seq, std::string bare, const SaveWriteOutcome& outcome);
    void AnswerPending(bool result);
    // Records what a write put on disk (or that the disk state is unknown after a failure).
    void NoteWritten(uint64_t seq, bool ok, std::string bare, bool durable);
    void Notify(const std::string& kind, const std::string& message, bool persistent);

    std::optional<SaveData> current_;
    std::optional<DamagedFile> damaged_;
    std::optional<std::string> cleanText_;  // what the last clean load read, until it is backed up
    bool backupWritten_ = false;            // once per run
    bool writesBlocked_ = false;
    bool blockedLogged_ = false;
    bool loadedFromBackup_ = false;
    bool loadExpected_ = false;
    std::vector<SaveNotice> pendingNotices_;
    std::set<std::string> noticeKinds_;

    // Asynchronous writes.
    std::vector<TaskCompletionSource<bool>> pendingWaiters_;   // requests for the next write
    bool inFlight_ = false;
    bool pendingDurable_ = false;  // a waiting request asked for a durable write
    bool lastWriteDurable_ = false;
    double lastAsyncStart_ = -1e9;
    std::optional<std::string> lastWritten_;  // the text on disk, stamp left out, when known
    uint64_t writeSeq_ = 0, lastWrittenSeq_ = 0;
    // The newest write that began on the main thread; a queued write older than it writes nothing.
    std::shared_ptr<std::atomic<uint64_t>> newestBlocking_ = std::make_shared<std::atomic<uint64_t>>(0);
    int64_t asyncWritesStarted_ = 0, blockingWrites_ = 0;
};

}  // namespace pomelu
