// A particle system: particles are emitted from a shape at a rate over time and in bursts,
// move with their start speed under gravity, grow or shrink with a size curve, change colour
// along a gradient and die at the end of their lifetime. The simulation runs in Update with
// the frame's delta time (or by hand, through Simulate), so tests step it frame by frame.
//
// Timing: a system plays for `duration` seconds (then starts over when `looping`). Each step
// first ages and moves the living particles and removes those whose lifetime is over, then
// emits the particles of the step's time slice [t, t + dt): rateOverTime per second (the
// fractions carried to the next step) plus every burst whose time falls in the slice. So a
// burst at time 0 fires in the first step after Play.
//
// Stop ends emission; particles already emitted live on unless the stop clears them. A system
// that does not loop stops playing by itself once its duration is over and its last particle
// has died. Play and Stop act on the children's systems too unless told otherwise.
//
// Simulation space: in Local space particle positions are relative to the system's object and
// move with it; in World space they are placed in the world when emitted and stay there while
// the object moves on (a trail).
//
// Drawing: the system is a graphic of the interface tree, drawn where its object stands in
// the hierarchy; particles are squares of their size (in canvas units, scaled with the object
// in Local space) showing the sprite or a soft dot.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/fx/animation_curve.h"
#include "engine/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace pp {

// A value picked uniformly between min and max for every particle. In content: a number, a
// pair [min, max] or {"min": a, "max": b}.
struct FloatRange {
    float min = 0;
    float max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float a, float b) : min(a), max(b) {}
};

template <>
struct FieldCodec<FloatRange> {
    static void Read(const json& j, FloatRange& v, ReadContext& ctx);
    static json Write(const FloatRange& v, WriteContext&);
};

struct ParticleBurst {
    float time = 0;          // seconds after the start of the cycle
    int count = 10;          // particles per burst
    int cycles = 1;          // how many times it fires
    float interval = 0.01f;  // seconds between its cycles
};

enum class ParticleShapeType { Circle = 0, Cone = 1 };
enum class ParticleSimulationSpace { Local = 0, World = 1 };

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    // Circle: particles start inside this radius and fly outwards. Cone: they start on a base
    // line of this half width and fly upwards within `angle` degrees of the object's up.
    float radius = 1;
    float angle = 25;
    // Circle only: the arc, in degrees counter-clockwise from +x, that particles start in.
    float arc = 360;
};

struct Particle {
    Vector2 position;  // local or world, after the simulation space
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor;
    float size = 1;  // current
    Color color;     // current
};

class ParticleSystem : public Graphic {
  public:
    ParticleSystem() { raycastTarget = false; }

    // --- content ---
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    Color startColor = Color::white();
    Vector2 gravity;  // units per second squared
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape;
    AnimationCurve sizeOverLifetime;  // multiplier over normalised age; none: constant 1
    Gradient colorOverLifetime;       // multiplier over normalised age; none: white
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int randomSeed = 0;  // 0: a different sequence every run
    // The picture of one particle; none: a soft round dot. Tinted by the particle's colour
    // times the graphic's `color`.
    Sprite sprite;

    // --- control ---
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits particles at once, outside the rate and bursts.
    void Emit(int count);
    // Advances the simulation by dt seconds (Update does this every frame).
    void Simulate(float dt);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // Playing or still holding live particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current cycle.
    float time() const { return _time; }
    // Where a particle is in the world.
    Vector2 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Draws every particle as a square of its size, centred on it, in one batch.
    void OnDraw(Painter& painter) override;
    bool IsRaycastLocationValid(Vector2) const override { return false; }

  private:
    void emitSlice(float from, float to);
    void emitOne();
    float range(const FloatRange& r);
    void seedIfNeeded();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0;
    float _delayLeft = 0;
    float _rateCarry = 0;
    std::mt19937 _random;
    bool _seeded = false;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace pp
