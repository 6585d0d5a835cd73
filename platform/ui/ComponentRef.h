#pragma once
// The component of type T on a referenced object, or null when the object or the component is gone.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pomelu {

template <class T>
T* ComponentOf(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace pomelu
