#pragma once
// Where the program's authored data (resources/) is, so a built tree runs wherever it is moved.
#include <filesystem>
#include <string>

namespace pomelu::app {

// In order: the --resources flag, the POMELU_RESOURCES variable (`fromEnv`, may be null), then a
// resources/ folder (one holding Scenes/) beside the program or beside one of the few folders above it
// (a build tree inside the checkout). A folder given explicitly must exist. "" and a reason in *error
// when there is none.
std::string FindResourcesDir(const std::string& fromFlag, const char* fromEnv, const std::filesystem::path& program,
                             std::string* error);
// The running program's own file (/proc/self/exe), or "" when the system does not say.
std::filesystem::path ProgramPath();

}  // namespace pomelu::app
