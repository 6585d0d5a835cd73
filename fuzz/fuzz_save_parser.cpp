// libFuzzer target for the save parser: any bytes must parse or fail cleanly, and whatever parses must
// write back to text that parses again and writes the same text (the file is stable once rewritten).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/data/Record.h"

using namespace pomelu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine* engine = new Engine();  // pet-id bookkeeping lives in an engine; kept for the whole run
    (void)engine;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveData save;
    std::string error;
    ReadReport report;
    if (ParseSaveData(text, save, &error, &report) != SaveParse::Ok) return 0;

    const std::string once = SaveDataToText(save);
    SaveData again;
    ReadReport secondReport;
    if (ParseSaveData(once, again, &error, &secondReport) != SaveParse::Ok) std::abort();
    if (!secondReport.ok()) std::abort();  // our own text must read cleanly
    if (SaveDataToText(again) != once) std::abort();
    return 0;
}
