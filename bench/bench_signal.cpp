// Signal dispatch: an Emit to N listeners, next to the list that copies itself on every call (how the
// multicast lists worked before there was one signal), and an Emit whose first listener disconnects
// and connects again each time (a tombstone swept after every dispatch).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/core/Signal.h"

using namespace pomelu;

namespace {

void BM_SignalEmit(benchmark::State& state) {
    Signal<int> signal;
    int sum = 0;
    std::vector<ScopedConnection> held;
    for (int i = 0; i < state.range(0); ++i) held.emplace_back(signal.Connect([&sum](int v) { sum += v; }));
    for (auto _ : state) signal.Emit(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalEmit)->Arg(1)->Arg(8)->Arg(64);

void BM_CopyingListEmit(benchmark::State& state) {
    std::vector<std::function<void(int)>> list;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) list.emplace_back([&sum](int v) { sum += v; });
    for (auto _ : state)
        for (auto& fn : std::vector(list)) fn(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CopyingListEmit)->Arg(1)->Arg(8)->Arg(64);

void BM_SignalEmitWhileReconnecting(benchmark::State& state) {
    Signal<int> signal;
    int sum = 0;
    std::vector<ScopedConnection> held;
    ScopedConnection first;
    std::function<void(int)> again;
    again = [&](int v) {
        sum += v;
        first = signal.Connect(again);  // ends the running one: a tombstone until the dispatch ends
    };
    first = signal.Connect(again);
    for (int i = 1; i < state.range(0); ++i) held.emplace_back(signal.Connect([&sum](int v) { sum += v; }));
    for (auto _ : state) signal.Emit(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalEmitWhileReconnecting)->Arg(8)->Arg(64);

}  // namespace
