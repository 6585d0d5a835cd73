#include "platform/async/Dispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Engine.h"

namespace pomelu {

Dispatcher::Dispatcher(Engine& engine) : engine_(engine), queue_(std::make_shared<DispatchQueue>()) {
    hookId_ = engine_.AddFrameHook(FramePhase::BeginFrame, [this](float) { Drain(); });
}

Dispatcher::~Dispatcher() {
    engine_.RemoveFrameHook(hookId_);
    queue_->Close();
}

size_t Dispatcher::Drain() {
    for (size_t i = 0; i < beforeDrain_.size(); ++i) {
        auto fn = beforeDrain_[i].fn;  // copy: a step may add or remove steps
        if (fn) fn();
    }
    std::erase_if(beforeDrain_, [](const Step& s) { return !s.fn; });
    // The queue's storage goes back and forth with spare_, so a frame allocates nothing; a drain
    // from inside a drain gets a queue of its own.
    std::deque<std::function<void()>> items;
    items.swap(spare_);
    queue_->TakeAll(items);
    size_t ran = 0;
    for (auto& fn : items) {
        try {
            fn();
        } catch (const std::exception& e) {
            engine_.log().Error(std::string("[Dispatcher] main-thread work failed: ") + e.what());
        } catch (...) {
            engine_.log().Error("[Dispatcher] main-thread work failed: unknown error");
        }
        ++ran;
    }
    items.clear();
    spare_.swap(items);
    return ran;
}

int Dispatcher::AddBeforeDrain(std::function<void()> fn) {
    int id = nextStepId_++;
    beforeDrain_.push_back({id, std::move(fn)});
    return id;
}

void Dispatcher::RemoveBeforeDrain(int id) {
    for (auto& s : beforeDrain_)
        if (s.id == id) s.fn = nullptr;  // erased at the next drain, so a step may remove itself
}

}  // namespace pomelu
