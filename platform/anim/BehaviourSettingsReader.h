#pragma once
// Fills a behaviour's settings from a JSON object ({"boolName": "isEating", "updateOnState": true}).
// Keys that are missing keep the code default; a value of the wrong kind is skipped with a warning.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/FieldVisitor.h"

namespace pomelu {

class BehaviourSettingsReader final : public FieldVisitor {
public:
    // `owner` names the behaviour in warnings.
    BehaviourSettingsReader(const nlohmann::ordered_json& settings, std::string owner);

    void Field(const char* name, int& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, bool& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, Vec2& v) override;
    void Field(const char* name, Vec3& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, Ref<GameObject>& v) override;  // not settable from data: left alone
    void Field(const char* name, std::vector<std::string>& v) override;
    void Field(const char* name, std::vector<float>& v) override;
    using FieldVisitor::Field;

private:
    const nlohmann::ordered_json* Get(const char* name) const;
    void WrongKind(const char* name) const;
    const nlohmann::ordered_json& settings_;
    std::string owner_;
};

}  // namespace pomelu
