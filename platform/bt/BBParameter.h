#pragma once
// A task parameter: a fixed value, or bound to a blackboard variable and read at every use.
#include <string>

#include "platform/bt/Blackboard.h"

namespace pomelu::bt {

class BBParameterBase {
public:
    virtual ~BBParameterBase() = default;
    // Binds to variable `name` of `bb` ("" unbinds).
    void BindTo(const std::string& name) { varName_ = name.empty() ? nullptr : InternVariableName(name); }
    void SetBlackboard(Blackboard* bb) { bb_ = bb; }
    bool IsBound() const { return varName_ != nullptr; }
    const std::string& varName() const;
    // Sets the fixed value from a plain value; false when the kinds do not fit.
    virtual bool SetFixed(const Value& v) = 0;

protected:
    // The name is kept once for the program (see InternVariableName), so a parameter stays small:
    // a tree update reads the parameters of every condition it passes.
    const std::string* varName_ = nullptr;  // nullptr: not bound
    Blackboard* bb_ = nullptr;
};

namespace detail {
// Objects are held weakly, so a fixed object reads as none once it is gone.
template <class T> struct Stored { using type = T; };
template <> struct Stored<GameObject*> { using type = Ref<GameObject>; };
template <class T> T Read(const T& v) { return v; }
inline GameObject* Read(const Ref<GameObject>& r) { return r.get(); }
}  // namespace detail

template <class T> class BBParameter final : public BBParameterBase {
public:
    BBParameter() = default;
    BBParameter(T fixed) : fixed_(std::move(fixed)) {}
    // Same as Set: keeps the binding.
    BBParameter& operator=(T v) { Set(std::move(v)); return *this; }

    // The bound variable's value (T{} when it is missing or of another kind), else the fixed value.
    T Get() const {
        if (!IsBound()) return detail::Read(fixed_);
        T out{};
        if (bb_) ConvertValue(bb_->Raw(*varName_), out);
        return out;
    }
    // Writes the bound variable, else the fixed value.
    void Set(T v) {
        if (IsBound()) { if (bb_) bb_->Set(*varName_, ToValue(v)); }
        else fixed_ = std::move(v);
    }
    // For objects: the parameter referred to an object that has gone since (rather than to none).
    bool ObjectGone() const
        requires std::is_same_v<T, GameObject*>
    {
        if (!IsBound()) return fixed_.expired();
        if (!bb_) return false;
        const Value& v = bb_->Raw(*varName_);
        const auto* r = std::get_if<Ref<GameObject>>(&v);
        return r && r->expired();
    }
    bool SetFixed(const Value& v) override {
        T t{};
        if (!ConvertValue(v, t)) return false;
        fixed_ = std::move(t);
        return true;
    }

private:
    static Value ToValue(const T& v) {
        if constexpr (std::is_enum_v<T>) return Value(static_cast<int>(v));
        else if constexpr (std::is_same_v<T, GameObject*>) return Value(Ref<GameObject>(v));
        else return Value(v);
    }
    typename detail::Stored<T>::type fixed_{};
};

// A parameter that names an object of the scene (the chosen bowl, the bed).
using BBObject = BBParameter<GameObject*>;

}  // namespace pomelu::bt
