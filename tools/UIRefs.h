#pragma once
// Small lookups the panels share: the component of type T on a referenced object, and an easing
// setting read and written as its integer value.
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/ui/ComponentRef.h"

namespace pomelu {

inline void EaseField(FieldVisitor& v, const char* name, Ease& ease) {
    int value = static_cast<int>(ease);
    v(name, value);
    ease = static_cast<Ease>(value);
}

inline void SetActive(const Ref<GameObject>& ref, bool active) {
    if (GameObject* g = ref.get()) g->SetActive(active);
}

}  // namespace pomelu
