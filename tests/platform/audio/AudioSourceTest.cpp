#include <gtest/gtest.h>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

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
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length, 5.0);
        EXPECT_LT(clip->length, 30.0);
        EXPECT_EQ(audio.LoadClip(name), clip);  // cached
    }
    EXPECT_EQ(audio.LoadClip("Audio/Track_Meadow")->name, "Track_Meadow");
    EXPECT_EQ(audio.LoadClip("Audio/Nope"), nullptr);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "Audio/Nope"));
    EXPECT_EQ(audio.LoadClip("../secret"), nullptr);
    EXPECT_EQ(audio.LoadClip("Test/Pet"), nullptr);  // a JSON file, not a sound
}

TEST(AudioSource, PlaysOnTheGameClockPausesAndSeeks) {
    TestWorld w;
    auto* src = w.Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(Clip(10));
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    w.Step(0.5f, 4);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 2.0, 1e-4);
    src->Pause();
    w.Step(0.5f, 4);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NEAR(src->time(), 2.0, 1e-4);
    src->SetTime(7.5);
    src->Play();
    w.Step(0.5f);
    EXPECT_NEAR(src->time(), 8.0, 1e-4);
    src->SetTime(99);  // clamped into the clip
    EXPECT_NEAR(src->time(), 10.0, 1e-4);
    src->Stop();
    EXPECT_EQ(src->time(), 0.0);
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, ATrackEndsAtItsLengthUnlessLooping) {
    TestWorld w;
    auto* src = w.Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(Clip(1.0));
    src->Play();
    w.Step(0.25f, 3);
    EXPECT_TRUE(src->isPlaying());
    w.Step(0.25f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0);

    src->SetLoop(true);
    src->Play();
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
