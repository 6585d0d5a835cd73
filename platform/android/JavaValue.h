#pragma once
// Values that cross the JNI-shaped boundary to the Android side: Java objects by handle, and the
// argument and result types the game uses (void, boolean, int, long, float, String, object).
//
// A JavaObject is a handle, like a JNI reference: copies share it, and the Java-side object is let go
// when the last copy is released (Dispose) or destroyed.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pomelu {

class JavaValue;

// A failure thrown by the Java side or by the boundary itself (no such class or method, wrong result
// type, not running on Android). what() is the text callers append to their log lines.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The Java-side object behind a handle. Implementations answer method calls by name.
class JavaPeer {
public:
    virtual ~JavaPeer() = default;
    virtual std::string ClassName() const = 0;
    // Calls an instance method; throws JavaException (no such method, wrong arguments, or the method's
    // own failure).
    virtual JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) = 0;
};

class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaPeer> peer) : peer_(std::move(peer)) {}

    bool IsNull() const { return !peer_; }
    explicit operator bool() const { return peer_ != nullptr; }
    JavaPeer* peer() const { return peer_.get(); }
    std::string ClassName() const { return peer_ ? peer_->ClassName() : "null"; }
    // Releases this handle now (the object lives on while other handles hold it).
    void Dispose() { peer_.reset(); }
    // The shared handle, so a runtime can tell how many handles are still held.
    const std::shared_ptr<JavaPeer>& shared() const { return peer_; }

private:
    std::shared_ptr<JavaPeer> peer_;
};

class JavaValue {
public:
    enum class Kind { Void, Boolean, Int, Long, Float, String, Object };

    JavaValue() = default;
    JavaValue(bool v) : v_(v) {}
    JavaValue(int32_t v) : v_(v) {}
    JavaValue(int64_t v) : v_(v) {}
    JavaValue(float v) : v_(v) {}
    JavaValue(std::string v) : v_(std::move(v)) {}
    JavaValue(const char* v) : v_(std::string(v ? v : "")) {}  // never a boolean
    JavaValue(std::string_view v) : v_(std::string(v)) {}
    JavaValue(JavaObject v) : v_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool IsVoid() const { return kind() == Kind::Void; }

    // The value as that type; a JavaException when it holds another type (ints widen to long).
    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsLong() const;
    float AsFloat() const;
    const std::string& AsString() const;
    const JavaObject& AsObject() const;

    // For call logs: "true", "7", "\"text\"", "object com.x.Y", "void".
    std::string Describe() const;
    static const char* KindName(Kind k);

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, JavaObject> v_;
};

}  // namespace pomelu
