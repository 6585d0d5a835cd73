// bench_behaviour's four-pet room frame in the browser: the same workload (bench/RoomFrameWorkload.h),
// stepped by the page. The page asks for a fresh room, then for frames; scripts/measure-web times them
// with the renderer's processor time, and the page's clock is returned beside it.
#include <emscripten/emscripten.h>

#include <memory>

#include "bench/RoomFrameWorkload.h"

namespace {
std::unique_ptr<pomelu::bench::RoomFrameWorkload> g_room;
}

extern "C" {

// A new room of `pets` pets, settled as the benchmark settles it; 1 when its pets could be made.
EMSCRIPTEN_KEEPALIVE int pomelu_room_setup(int pets) {
    g_room.reset();
    g_room = std::make_unique<pomelu::bench::RoomFrameWorkload>(pets);
    return g_room->ok() ? 1 : 0;
}

// `frames` frames of the room; the page's clock over them, in milliseconds (-1: no room).
EMSCRIPTEN_KEEPALIVE double pomelu_room_frames(int frames) {
    if (!g_room) return -1;
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) g_room->Frame();
    return emscripten_get_now() - start;
}

}  // extern "C"

int main() { return 0; }
