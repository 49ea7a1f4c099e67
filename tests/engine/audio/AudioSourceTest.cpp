/*
 * Drives an audio source through whole engine frames and checks what reaches the shared mixer and
 * the null device. A fixture attaches the source to a node and gives it one second of constant
 * 0.5, so expected levels follow from the gain alone. The tests then step time by hand and read
 * the output meter, the playback time and the play state.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::audio;

namespace {

struct AudioSourceNodes : ::testing::Test {
    // The engine takes the clock's address, so the clock is declared first; the node is created
    // once the engine exists.
    FakeClock clock;
    Engine engine{&clock};
    Node* node = Node::Create("voice");
    AudioSource* source = node->AddComponent<AudioSource>();

    void SetUp() override
    {
        source->clip(std::make_shared<AudioClip>("tone", 48000, 1, std::vector<float>(48000, 0.5f)));
        AudioSystem::mixer().ResetMeters();
    }
    void Frame()
    {
        clock.Advance(1.0 / 60.0);
        engine.Step(1.f / 60.f);
    }
};

} // namespace

TEST_F(AudioSourceNodes, AudioSourceIsMixedInEngineFrames)
{
    ASSERT_NE(AudioSystem::nullDevice(), nullptr);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const auto before = AudioSystem::nullDevice()->renderedFrames();
    Frame();
    // 48000 / 60 = 800 frames for one step. The count is taken as a difference because the device
    // may have rendered before.
    EXPECT_EQ(AudioSystem::nullDevice()->renderedFrames() - before, 800);
    EXPECT_NEAR(AudioSystem::mixer().ReadOutputMeter().MeanSquare(), 0.25, 1e-6);
    EXPECT_NEAR(source->time(), 800.f / 48000.f, 1e-6f);
}

TEST_F(AudioSourceNodes, AudioSourceStopsWithItsNode)
{
    source->Play();
    Frame();
    node->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on an inactive node has no effect, and the stop above shows without another frame.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    node->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceNodes, AudioSourceFollowsItsNodeAndTheListener)
{
    Node* ears = Node::Create("ears");
    ears->AddComponent<AudioListener>();
    source->spatialBlend(1.f);
    source->rolloffMode(RolloffMode::Linear);
    source->minDistance(1.f);
    source->maxDistance(5.f);
    node->SetPosition({3.f, 0.f, 0.f});
    source->Play();
    Frame(); // positions reach the mixer at the end of the frame
    AudioSystem::mixer().ResetMeters();
    Frame();
    // At distance 3 the linear rolloff gives (5 - 3) / (5 - 1) = 0.5, so the amplitude is 0.25.
    EXPECT_NEAR(AudioSystem::mixer().ReadOutputMeter().MeanSquare(), 0.25 * 0.25, 1e-4);
    ears->SetPosition({3.f, 0.f, 0.f});
    // This frame carries the move to the mixer and is kept out of the measurement.
    Frame();
    AudioSystem::mixer().ResetMeters();
    Frame();
    EXPECT_NEAR(AudioSystem::mixer().ReadOutputMeter().MeanSquare(), 0.25, 1e-4);
}
