#pragma once
// A save record of any type, held by value, that knows its type's name (for log lines).
//
//     SaveRecord r = FoodSaveData{...};
//     if (const auto* food = r.As<FoodSaveData>()) ...;
#include <any>
#include <string>
#include <typeinfo>
#include <utility>

namespace pomelu {

// Readable name of a type: the demangled name without the game's namespace ("FoodSaveData").
std::string ReadableTypeName(const std::type_info& type);

class SaveRecord {
public:
    SaveRecord() = default;  // no record
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, SaveRecord>)
    SaveRecord(T&& value) : value_(std::forward<T>(value)) {}

    // Whether a record is held.
    bool HasValue() const { return value_.has_value(); }
    // The record when it is a T, else none.
    template <class T> const T* As() const { return std::any_cast<T>(&value_); }
    template <class T> T* As() { return std::any_cast<T>(&value_); }
    // The held record's type name; empty for no record.
    std::string TypeName() const { return HasValue() ? ReadableTypeName(value_.type()) : std::string(); }

private:
    std::any value_;
};

}  // namespace pomelu
