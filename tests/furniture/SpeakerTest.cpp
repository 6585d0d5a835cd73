/*
 * Checks a speaker's playback: play and pause, track changes, running on at the end of a track,
 * and loading from a record. The controller keeps a track index and a paused position, and the
 * audio source it drives has its own time, so tests compare the two. Pausing stores the position
 * and resuming starts from it, while changing track resets it to zero. A record that was playing
 * takes effect one frame after loading.
 */
#include <gtest/gtest.h>

#include "furniture/SpeakerController.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

struct SpeakerRoom : ::testing::Test {
    TestWorld w;
    SpeakerController* speaker = nullptr;
    void SetUp() override { speaker = Make({"Audio/Track_Meadow", "Audio/Track_Rain", "Audio/Track_Starlight"}); }
    SpeakerController* Make(std::vector<std::string> tracks, const std::string& effect = "Test/Bowl") {
        auto* g = w.Create("Speaker");
        // The object is inactive while tracks, effect and id are filled in, so the speaker already
        // has them when it first becomes active.
        g->SetActive(false);
        auto* s = g->AddComponent<SpeakerController>();
        s->musicTracks = std::move(tracks);
        s->soundWaveEffectPrefab = effect;
        s->SetFurnitureId("furniture_1");
        g->SetActive(true);
        w.Step(0.1f);
        return s;
    }
};

TEST_F(SpeakerRoom, PlaysPausesAndResumesWhereItStopped) {
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(speaker->GetCurrentTrackName(), "草地漫步");  // the title authored with the music
    speaker->TogglePlayPause();
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_TRUE(speaker->HasSoundWaveEffect());
    w.Step(0.5f, 4);
    speaker->TogglePlayPause();
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_FALSE(speaker->HasSoundWaveEffect());
    // Four steps of 0.5 s make 2 s of play. The tolerance allows for one step more or less.
    EXPECT_NEAR(speaker->pausedTime(), 2.0, 0.51);
    float paused = speaker->pausedTime();
    // These two seconds pass while paused and must not move the position.
    w.Step(0.5f, 4);
    speaker->TogglePlayPause();
    EXPECT_NEAR(speaker->audioSource()->time(), paused, 1e-4);
    // Saving while playing writes the position of the last pause, not the current one.
    w.Step(0.5f, 2);
    auto rec = speaker->GetSpeakerSaveData();
    EXPECT_FLOAT_EQ(rec.pausedTime, paused);
    EXPECT_TRUE(rec.wasPlaying);
    EXPECT_EQ(rec.speakerId, "furniture_1");
    EXPECT_EQ(rec.configId, "Speaker_Basic");  // the catalogue's key
}

TEST_F(SpeakerRoom, TrackChangesWrapAndKeepSilenceWhenPaused) {
    // With three tracks, going back from 0 wraps to 2 and going forward from 2 wraps to 0.
    speaker->PreviousTrack();
    EXPECT_EQ(speaker->CurrentTrackIndex(), 2);
    speaker->NextTrack();
    EXPECT_EQ(speaker->CurrentTrackIndex(), 0);
    speaker->NextTrack();
    speaker->PlayMusic();
    w.Step(0.5f, 3);
    speaker->PauseMusic();
    speaker->NextTrack();
    EXPECT_EQ(speaker->CurrentTrackIndex(), 2);
    // The paused position belonged to the previous track. Without the reset, the toggle below
    // would start the new track partway through.
    EXPECT_EQ(speaker->pausedTime(), 0.0f);
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_FALSE(speaker->audioSource()->isPlaying());
    speaker->TogglePlayPause();
    EXPECT_NEAR(speaker->audioSource()->time(), 0.0, 1e-4);
    EXPECT_EQ(speaker->audioSource()->clip()->name, "Track_Starlight");
}

TEST_F(SpeakerRoom, TheEndOfTheLastTrackGoesOnWithTheFirst) {
    speaker->PreviousTrack();  // track 2
    speaker->PlayMusic();
    double length = speaker->audioSource()->clip()->length;
    // Running half a second past the end leaves the next track less than a second in, which the
    // time check below relies on.
    w.RunFor(length + 0.5, 0.1f);
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_EQ(speaker->CurrentTrackIndex(), 0);
    EXPECT_LT(speaker->audioSource()->time(), 1.0);
    EXPECT_EQ(speaker->audioSource()->clip()->name, "Track_Meadow");
    EXPECT_TRUE(speaker->HasSoundWaveEffect());
}

TEST_F(SpeakerRoom, RecordsClampTheTrackAndResumePlayingOneFrameLater) {
    SpeakerSaveData rec("furniture_7", "speaker_basic", "slot", {1, 2, 0}, 7, 5.0f, true);
    speaker->InitializeFromSaveData(SaveRecord(rec));
    // Index 7 is clamped to the last of three tracks. Wrapping round would have given 1.
    EXPECT_EQ(speaker->CurrentTrackIndex(), 2);
    EXPECT_EQ(speaker->FurnitureId(), "furniture_7");
    EXPECT_FLOAT_EQ(speaker->Position().x, 1.0f);
    EXPECT_FALSE(speaker->IsPlaying());
    // The step is kept tiny so that the resumed position is still within 0.02 s of the stored 5 s.
    w.Step(0.01f);
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_NEAR(speaker->audioSource()->time(), 5.0, 0.02);

    speaker->InitializeFromSaveData(SaveRecord(TVSaveData()));  // another kind of record: ignored
    EXPECT_EQ(speaker->FurnitureId(), "furniture_7");
    SpeakerSaveData neg;
    neg.currentTrackIndex = -4;
    speaker->LoadFromSaveData(neg);
    // A negative index is clamped to the first track, so -4 gives 0 rather than counting from the
    // end.
    EXPECT_EQ(speaker->CurrentTrackIndex(), 0);
}

TEST(Speaker, WithoutTracksWarnsAndDoesNothing) {
    TestWorld w;
    auto* g = w.Create("Speaker");
    auto* s = g->AddComponent<SpeakerController>();
    s->SetFurnitureId("f");
    w.Step(0.1f);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[SpeakerController] 音响 音响 没有配置音乐曲目！"));
    s->TogglePlayPause();
    s->NextTrack();
    s->PlayMusic();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->GetCurrentTrackName(), "无曲目");
    s->musicTracks = {""};
    EXPECT_EQ(s->GetCurrentTrackName(), "未知曲目");
    // An audio source is present although the test never added one, even for a speaker with
    // nothing to play.
    EXPECT_NE(g->GetComponent<AudioSource>(), nullptr);
}

}  // namespace
}  // namespace pomelu::test
