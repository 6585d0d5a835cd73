/*
 * Checked reads of a JavaValue: an As method looks for its own type in the variant and otherwise
 * ends in Mismatch, which throws a JavaException naming the wanted and the held type. Only an int
 * read as a long is converted, so callers must know the exact type or test kind() first.
 */
#include "platform/android/JavaValue.h"

namespace pomelu {

namespace {
[[noreturn]] void Mismatch(JavaValue::Kind want, JavaValue::Kind got) {
    throw JavaException(std::string("java.lang.ClassCastException: 需要 ") + JavaValue::KindName(want) + ", 实际为 " +
                        JavaValue::KindName(got));
}
}  // namespace

// kind() casts the variant's index to Kind, so the enum and the variant must list their types in
// the same order.
const char* JavaValue::KindName(Kind k) {
    switch (k) {
        case Kind::Void: return "void";
        case Kind::Boolean: return "boolean";
        case Kind::Int: return "int";
        case Kind::Long: return "long";
        case Kind::Float: return "float";
        case Kind::String: return "String";
        case Kind::Object: return "Object";
    }
    return "?";
}

bool JavaValue::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    Mismatch(Kind::Boolean, kind());
}

int32_t JavaValue::AsInt() const {
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    Mismatch(Kind::Int, kind());
}

int64_t JavaValue::AsLong() const {
    if (auto* l = std::get_if<int64_t>(&v_)) return *l;
    // An int 7 reads as the long 7; the other way round, AsInt throws for a long even if it would
    // fit.
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    Mismatch(Kind::Long, kind());
}

float JavaValue::AsFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    Mismatch(Kind::Float, kind());
}

const std::string& JavaValue::AsString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    Mismatch(Kind::String, kind());
}

const JavaObject& JavaValue::AsObject() const {
    if (auto* o = std::get_if<JavaObject>(&v_)) return *o;
    Mismatch(Kind::Object, kind());
}

// Floats print with six decimals (1.5 gives 1.500000) and strings are quoted without escaping.
std::string JavaValue::Describe() const {
    switch (kind()) {
        case Kind::Void: return "void";
        case Kind::Boolean: return AsBool() ? "true" : "false";
        case Kind::Int: return std::to_string(AsInt());
        case Kind::Long: return std::to_string(AsLong());
        case Kind::Float: return std::to_string(AsFloat());
        case Kind::String: return "\"" + AsString() + "\"";
        case Kind::Object: return "object " + AsObject().ClassName();
    }
    return "?";
}

}  // namespace pomelu
