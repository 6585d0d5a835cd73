/*
 * Checks how sound files are read and how a playing source keeps time. The clip tests load tracks
 * through the engine's audio service and feed hand-built WAV bytes to the length and title reader.
 * The source tests use clips made in memory or a bundled track, and move the clock by stepping a
 * test world, so positions follow from the step sizes and not from real time.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// Builds a clip in memory with a chosen length in seconds, so the timing tests need no sound file.
// The source receives it as a pointer to const.
std::shared_ptr<const AudioClip> Clip(double length) {
    auto c = std::make_shared<AudioClip>();
    c->name = "Tune";
    c->length = length;
    return c;
}

TEST(AudioClips, TracksLoadWithTheirLengthAndBadPathsAreRefused) {
    TestWorld w;
    auto& audio = w.engine().Service<AudioService>();
    EXPECT_TRUE(audio.simulated());
    for (const char* name : {"Audio/Track_Meadow", "Audio/Track_Rain", "Audio/Track_Starlight"}) {
        auto clip = audio.LoadClip(name);
        // ASSERT and not EXPECT, because the lines below dereference the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length, 5.0);
        EXPECT_LT(clip->length, 30.0);
        EXPECT_EQ(audio.LoadClip(name), clip);  // cached
    }
    // The name is the last segment of the path, while the title is separate text stored in the
    // file.
    EXPECT_EQ(audio.LoadClip("Audio/Track_Meadow")->name, "Track_Meadow");
    EXPECT_EQ(audio.LoadClip("Audio/Track_Meadow")->title, "草地漫步");
    EXPECT_EQ(audio.LoadClip("Audio/Track_Rain")->title, "雨天午后");
    EXPECT_EQ(audio.LoadClip("Audio/Track_Starlight")->title, "星光摇篮曲");
    EXPECT_EQ(audio.LoadClip("Audio/Nope"), nullptr);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "Audio/Nope"));
    EXPECT_EQ(audio.LoadClip("../secret"), nullptr);
    EXPECT_EQ(audio.LoadClip("Test/Pet"), nullptr);  // a JSON file, not a sound
}

// A WAV's title is its INFO list's INAM entry; without one, or with a damaged list, the title is empty
// and the length still reads.
TEST(AudioClips, TheTitleComesFromTheFilesInfoList) {
    TestWorld w;
    auto wav = [](const std::string& list) {
        std::string data(11025, '\x80');  // one second of silence, 8-bit mono at 11025 Hz
        // The explicit size of 24 is needed: the text holds NUL bytes, and without a size the
        // string would end at the first one. Numbers are little-endian, so \x11\x2b is 0x2b11, or
        // 11025, for both the sample rate and the bytes per second.
        std::string fmt("fmt \x10\0\0\0\x01\0\x01\0\x11\x2b\0\0\x11\x2b\0\0\x01\0\x08\0", 24);
        auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        // The RIFF size counts everything after itself, "WAVE" included, so the body is joined
        // first and measured afterwards.
        std::string body = "WAVE" + fmt + list + "data" + u32(static_cast<uint32_t>(data.size())) + data;
        return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
    };
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const std::string title = "晚安曲";  // 9 bytes, one NUL makes it even
    const std::string name = title + std::string(1, '\0');
    // The list is 34 bytes: 4 for INFO, 12 for the ISFT entry and 18 for INAM with its 10-byte
    // text. The reader has to step over ISFT to reach the title.
    const std::string info = "INFO" + std::string("ISFT") + u32(4) + "test" + "INAM" + u32(uint32_t(name.size())) + name;
    struct Case {
        const char* what;
        std::string list;
        std::string title;
    };
    // In the last case the list's own size of 12 is right, but its INAM entry claims 200 bytes
    // where none are left. The data chunk can still be found after the list.
    const Case cases[] = {
        {"no list", "", ""},
        {"a title after another entry", "LIST" + u32(uint32_t(info.size())) + info, title},
        {"an entry longer than its list", "LIST" + u32(12) + "INFO" + "INAM" + u32(200), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = w.dataDir() / "t.wav";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is read back. Opening it also truncates the previous case's file.
        std::ofstream(path, std::ios::binary) << wav(c.list);
        double seconds = 0;
        // Declared inside the loop, so a title read in one case can't show up in the next.
        std::string got;
        ASSERT_TRUE(ReadWavLength(path.string(), seconds, &got));
        EXPECT_NEAR(seconds, 1.0, 1e-6);
        EXPECT_EQ(got, c.title);
    }
}

TEST(AudioSource, PlaysOnTheGameClockPausesAndSeeks) {
    TestWorld w;
    auto* src = w.Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(Clip(10));
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    // Four steps of 0.5 s put the position at 2.0. The same four steps after Pause leave it there.
    w.Step(0.5f, 4);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 2.0, 1e-4);
    src->Pause();
    w.Step(0.5f, 4);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NEAR(src->time(), 2.0, 1e-4);
    // Seeking works while paused, and Play goes on from the new position: 7.5 + 0.5 = 8.0.
    src->SetTime(7.5);
    src->Play();
    w.Step(0.5f);
    EXPECT_NEAR(src->time(), 8.0, 1e-4);
    src->SetTime(99);  // clamped into the clip
    EXPECT_NEAR(src->time(), 10.0, 1e-4);
    // Unlike Pause, Stop also rewinds to the start.
    src->Stop();
    EXPECT_EQ(src->time(), 0.0);
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, ATrackEndsAtItsLengthUnlessLooping) {
    TestWorld w;
    auto* src = w.Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(Clip(1.0));
    src->Play();
    // Three quarter-second steps reach 0.75, still inside the clip. The fourth lands exactly on
    // 1.0, which ends playback and rewinds; 0.25 has no rounding error in binary.
    w.Step(0.25f, 3);
    EXPECT_TRUE(src->isPlaying());
    w.Step(0.25f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0);

    src->SetLoop(true);
    src->Play();
    // Five steps make 1.25 s, so the position wraps once and keeps the remainder of 0.25.
    w.Step(0.25f, 5);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25, 1e-4);

    src->SetClip(nullptr);  // no clip: play does nothing
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, SettingsLoadTheClipAndCanStartIt) {
    TestWorld w;
    auto* g = w.Create("Radio");
    // The object stays inactive while the component is set up, so the path and the start flag are
    // in place before it is activated.
    g->SetActive(false);
    auto* src = g->AddComponent<AudioSource>();
    src->clipPath = "Audio/Track_Rain";
    src->playOnAwake = true;
    g->SetActive(true);
    w.Step(0.1f);
    ASSERT_TRUE(src->clip());
    EXPECT_EQ(src->clip()->name, "Track_Rain");
    EXPECT_TRUE(src->isPlaying());
}

}  // namespace
}  // namespace pomelu::test
