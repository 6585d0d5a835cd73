#pragma once
// A multicast list of callbacks (onClick, onValueChanged). Listeners added or removed while it is being
// invoked take effect from the next invocation.
#include <functional>
#include <memory>
#include <vector>

namespace pomelu {

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Fn fn) {
        int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& e : copy)
            if (e.fn && *e.fn) (*e.fn)(args...);
    }

private:
    struct Entry { int id; std::shared_ptr<Fn> fn; };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace pomelu
