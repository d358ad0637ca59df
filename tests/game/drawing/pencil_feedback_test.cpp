/*
 * Checks the particles and the sound that accompany a moving pencil. Both components react to the
 * pencil's position and not to input, so the tests move its transform, step the world and look at
 * what is playing. Each effect carries on for its own grace time after the last movement. The
 * sound also depends on the image's alpha, the sound setting and a switch event shared by the
 * pencils.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "game/boot/audio_settings.h"
#include "game/drawing/pencil_draw_particle.h"
#include "game/drawing/pencil_draw_sound.h"
#include "game/game_types.h"
#include "support/dummy_audio.h"

namespace pp {
namespace {

class PencilFeedbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        UseDummyAudioDriver();
        Log::SetEcho(false);
        // Answers from the fixture's flag, so a test can change the setting before it starts
        // another pencil.
        AudioSettings::isSoundOn = [this] { return soundOn; };
        pencil = GameObject::Create("Pencil", nullptr, true);
        image = pencil->AddComponent<Image>();
        particles = pencil->AddComponent<ParticleSystem>();
        // Neither the particles nor the source may start by themselves, so whatever plays in these
        // tests was started by the two pencil components.
        particles->playOnAwake = false;
        source = pencil->AddComponent<AudioSource>();
        source->clip = AudioClip::Load("Sounds/pencil_draw");
        source->loop = true;
        source->playOnAwake = false;
        drawParticle = pencil->AddComponent<PencilDrawParticle>();
        drawParticle->drawParticle = particles;
        drawSound = pencil->AddComponent<PencilDrawSound>();
        drawSound->pensilImage = image;
        drawSound->source = source;
        world.Step(1.f / 60);  // starts: the pencil has not moved yet
    }
    void TearDown() override { AudioSettings::isSoundOn = boundSoundOn; }
    // Initialised when the fixture is constructed, before SetUp replaces the hook, so TearDown can
    // put the earlier binding back for the tests that follow.
    std::function<bool()> boundSoundOn = AudioSettings::isSoundOn;

    void MoveFrame() {
        x += 3;
        pencil->transform().SetPosition({x, 0, 0});
        world.Step(1.f / 60);
    }
    // Still frames until the condition holds (at most `limit`); returns how many ran.
    template <class F>
    int StillFramesUntil(F done, int limit = 60) {
        int n = 0;
        // The condition is tested before each step, so the result is 0 if it holds already. One
        // that never comes true ends the loop at the limit instead of hanging the test.
        while (!done() && n < limit) {
            world.Step(1.f / 60);
            ++n;
        }
        return n;
    }

    World world;
    bool soundOn = true;
    float x = 0;
    GameObject* pencil = nullptr;
    Image* image = nullptr;
    ParticleSystem* particles = nullptr;
    AudioSource* source = nullptr;
    PencilDrawParticle* drawParticle = nullptr;
    PencilDrawSound* drawSound = nullptr;
};

TEST_F(PencilFeedbackTest, FeedbackOutlastsMovementByItsGraceTimeThenRestartsAtOnce) {
    // Right after start both grace timers are full, so both run briefly even without motion.
    ASSERT_GT(StillFramesUntil([&] { return !particles->isPlaying() && !source->isPlaying(); }), 0);
    MoveFrame();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(source->isPlaying());
    MoveFrame();

    // Default grace times: 0.25 s of particles (15 frames), 0.1 s of sound (6 frames).
    int soundFrames = StillFramesUntil([&] { return !source->isPlaying(); });
    EXPECT_TRUE(particles->isPlaying());
    // The still frames spent waiting for the sound count towards the particles' grace time too,
    // hence the sum.
    int particleFrames = soundFrames + StillFramesUntil([&] { return !particles->isPlaying(); });
    // One frame of slack on each range, because a sum of 1/60 steps may land just below or just
    // above the grace time.
    EXPECT_GE(soundFrames, 6);
    EXPECT_LE(soundFrames, 7);
    EXPECT_GE(particleFrames, 15);
    EXPECT_LE(particleFrames, 16);

    MoveFrame();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(PencilFeedbackTest, MovementMadeDuringUpdateCountsInThatFrame) {
    struct Mover : Behaviour {
        void Update() override {
            auto p = transform().position();
            transform().SetPosition({p.x + 5, p.y, 0});
        }
    };
    // Waits for the start-up run to die down, so that the playing seen below can only come from
    // the Mover.
    StillFramesUntil([&] { return !particles->isPlaying(); });
    pencil->AddComponent<Mover>();
    // 40 frames are about 0.67 s, longer than both grace times, so leftover time cannot keep the
    // effects going.
    world.StepFrames(40);  // a pencil moved every frame never stops
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(PencilFeedbackTest, HiddenPencilNeverSounds) {
    image->color.a = 0;
    for (int i = 0; i < 20; ++i) {
        MoveFrame();
        ASSERT_FALSE(source->isPlaying()) << i;
    }
    EXPECT_TRUE(particles->isPlaying());  // the particles do not look at the image
    image->color.a = 1;
    MoveFrame();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(PencilFeedbackTest, SoundSettingMutesAtStartAndSwitchMutesAtOnce) {
    EXPECT_FALSE(source->mute);
    MoveFrame();
    PencilDrawSound::onSoundSwitch.Raise(false);
    EXPECT_TRUE(source->mute);
    PencilDrawSound::onSoundSwitch.Raise(true);
    EXPECT_FALSE(source->mute);

    // Changed before the second pencil's first step, since the setting is taken at its start. That
    // pencil's source must be assigned by then as well.
    soundOn = false;
    auto* other = GameObject::Create("Other");
    auto* s2 = other->AddComponent<AudioSource>();
    auto* d2 = other->AddComponent<PencilDrawSound>();
    d2->source = s2;
    world.Step(1.f / 60);
    EXPECT_TRUE(s2->mute);
    // A destroyed pencil leaves the switch.
    Destroy(other);
    world.Step(1.f / 60);
    // The one listener left is the fixture's own pencil. If the destroyed one were still listed, a
    // later Raise would call into an object that is gone.
    EXPECT_EQ(PencilDrawSound::onSoundSwitch.Count(), 1u);
}

TEST_F(PencilFeedbackTest, DisablingThePencilStopsTheSound) {
    MoveFrame();
    ASSERT_TRUE(source->isPlaying());
    pencil->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    pencil->SetActive(true);
    // Switching the pencil on again is no movement, so the sound must not resume by itself.
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace pp
