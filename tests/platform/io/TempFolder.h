/*
 * Makes a uniquely named folder on construction, hands out paths inside it, and deletes it with
 * its content on destruction.
 */
#pragma once
// A fresh temporary folder per test, removed afterwards.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <cstdlib>

namespace pomelu::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& parent = std::filesystem::temp_directory_path().string()) {
        // mkdtemp replaces the six X in place, so it needs a writable string of our own; if it
        // fails, path_ stays empty.
        std::string tmpl = parent + "/pomelu-io-XXXXXX";
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which a destructor must not
        // let out.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

}  // namespace pomelu::test
