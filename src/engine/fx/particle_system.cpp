/*
 * Simulates and draws 2D particles. Play resets the clock and starts emission, then Update passes
 * the frame time to Simulate, which ages the living particles before emitting new ones through
 * emitSlice and emitOne. OnDraw turns the surviving particles into one batch of textured quads.
 * The steps share the particle list and one random generator, which is seeded on first use so that
 * Play or Emit may come before Awake.
 */
#include "engine/fx/particle_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/bitmap.h"
#include "engine/render/painter.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace pp {

void FieldCodec<FloatRange>::Read(const json& j, FloatRange& v, ReadContext& ctx) {
    auto f = [](const json& n) { return JsonFloat(n); };
    // Each number is tested through JsonFloat before its result is dereferenced, so one it rejects
    // ends in the error branch.
    if (j.is_number() && f(j)) {
        v = FloatRange(*f(j));
    } else if (j.is_array() && j.size() == 2 && f(j[0]) && f(j[1])) {
        v = FloatRange(*f(j[0]), *f(j[1]));
    } else if (j.is_object() && j.contains("min") && j.contains("max") && j.size() == 2 &&
               f(j["min"]) && f(j["max"])) {
        v = FloatRange(*f(j["min"]), *f(j["max"]));
    } else {
        ctx.Fail("expected a number, [min, max] or {\"min\", \"max\"}, got " + JsonKindName(j) +
                 " (numbers within float range)");
    }
    // Checked after all the forms, so [3, 1] is refused just like its object form.
    if (v.max < v.min) ctx.Fail("max is below min");
}

json FieldCodec<FloatRange>::Write(const FloatRange& v, WriteContext&) {
    // A range of one value is written as a single number, which reads back as the same min and
    // max.
    if (v.min == v.max) return v.min;
    return json::array({v.min, v.max});
}

namespace {

// A white dot whose alpha falls off smoothly to the rim, shared by every system without a
// sprite.
std::shared_ptr<Bitmap> softDot() {
    // Built once on first use and then shared. If the surface can't be created, the null pointer
    // is what later calls get as well.
    static std::shared_ptr<Bitmap> dot = [] {
        const int n = 64;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return std::shared_ptr<Bitmap>();
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1, so the 64 columns run from about -0.984 to
                // 0.984 and the dot is centred.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Alpha is full up to two thirds of the radius. At d = 0.9 this gives 0.3, which
                // the smoothing below turns into 0.216, or 55 of 255.
                float a = Mathf::Clamp01((1 - d) * 3);  // solid core, soft rim
                uint8_t* p = px + y * s->pitch + x * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(a * a * (3 - 2 * a) * 255);
            }
        return Bitmap::FromSurface(s);
    }();
    return dot;
}

}  // namespace

// Seeds only once per system, so a later change of randomSeed has no effect and a replay continues
// the random sequence instead of repeating it.
void ParticleSystem::seedIfNeeded() {
    if (_seeded) return;
    _seeded = true;
    _random.seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : std::random_device{}());
}

float ParticleSystem::range(const FloatRange& r) {
    // An empty range returns without drawing a random number, so turning a fixed value into a
    // range shifts the draws that follow it.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(_random);
}

void ParticleSystem::Awake() {
    seedIfNeeded();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // The list includes this object's own systems, hence the return below. Inactive children
        // are skipped here, whereas Stop and Clear reach them too.
        for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) ps->Play(false);
        return;
    }
    // Calling Play on a playing system doesn't restart it. After Stop it does restart the clock,
    // even while old particles are still alive.
    if (_playing) return;
    seedIfNeeded();
    _playing = true;
    _emitting = true;
    _time = 0;
    _rateCarry = 0;
    _delayLeft = startDelay;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
            ps->Stop(false, clear);
        return;
    }
    // Particles left alive still move and die, because Simulate ages them without looking at this
    // flag.
    _playing = false;
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) ps->Clear(false);
        return;
    }
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    seedIfNeeded();
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    // At the limit a particle is dropped, not queued for later; this holds for the rate, bursts
    // and Emit alike.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    Particle p;
    Vector2 pos, dir;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    if (shape.type == ParticleShapeType::Circle) {
        float a = unit(_random) * std::clamp(shape.arc, 0.f, 360.f) * Mathf::Deg2Rad;
        // The square root spreads particles evenly over the area: a quarter of the draws fall
        // within half the radius, which holds a quarter of the disc.
        float r = shape.radius * std::sqrt(unit(_random));
        dir = {std::cos(a), std::sin(a)};
        pos = dir * r;
    } else {
        float half = std::clamp(shape.angle, 0.f, 90.f) * Mathf::Deg2Rad;
        float a = (unit(_random) * 2 - 1) * half;
        // The angle is measured from +y: 0 gives (0, 1), straight up, and positive angles lean
        // towards -x.
        dir = {-std::sin(a), std::cos(a)};
        pos = {(unit(_random) * 2 - 1) * shape.radius, 0};
    }
    float turn = transform().localEulerZ() * Mathf::Deg2Rad;
    if (turn != 0) {
        auto rot = [&](Vector2 v) {
            return Vector2{v.x * std::cos(turn) - v.y * std::sin(turn),
                           v.x * std::sin(turn) + v.y * std::cos(turn)};
        };
        pos = rot(pos);
        dir = rot(dir);
    }
    if (simulationSpace == ParticleSimulationSpace::World) {
        Vector3 s = transform().lossyScale();
        // The object's scale and position are applied here because WorldPosition returns World
        // particles unchanged.
        pos = Vector2(transform().position()) + Vector2{pos.x * s.x, pos.y * s.y};
    }
    p.position = pos;
    p.velocity = dir * range(startSpeed);
    // The lower bound keeps the division of age by lifetime in Simulate valid.
    p.lifetime = std::max(1e-4f, range(startLifetime));
    p.startSize = range(startSize);
    p.startColor = startColor;
    // An empty curve evaluates to 0 and would hide the particle, so it is replaced by 1. An empty
    // gradient already gives white.
    p.size = p.startSize * (sizeOverLifetime.empty() ? 1.f : sizeOverLifetime.Evaluate(0));
    Color c = colorOverLifetime.Evaluate(0);
    p.color = {startColor.r * c.r, startColor.g * c.g, startColor.b * c.b, startColor.a * c.a};
    _particles.push_back(p);
}

void ParticleSystem::emitSlice(float from, float to) {
    float dt = to - from;
    // At 10 per second and steps of 0.016 s, each step adds 0.16. The seventh reaches 1.12, emits
    // one particle and carries 0.12 on.
    _rateCarry += std::max(0.f, rateOverTime) * dt;
    int n = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) emitOne();
    for (const ParticleBurst& b : bursts)
        for (int k = 0; k < std::max(1, b.cycles); ++k) {
            float at = b.time + static_cast<float>(k) * b.interval;
            // The slice is half open, so a burst on the border of two slices fires once. Time 1
            // with 3 cycles at interval 0.5 fires at 1, 1.5 and 2; times at or past the cycle's
            // length fall in no slice.
            if (at >= from && at < to)
                for (int i = 0; i < b.count; ++i) emitOne();
        }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Living particles first: age, move, fade, die.
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position: from rest, with gravity -10 and a step of 0.1, the
        // velocity becomes -1 and the particle moves -0.1 in that same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float life = std::min(1.f, p.age / p.lifetime);
        p.size = p.startSize * (sizeOverLifetime.empty() ? 1.f : sizeOverLifetime.Evaluate(life));
        Color c = colorOverLifetime.Evaluate(life);
        p.color = {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b,
                   p.startColor.a * c.a};
    }
    // The dead are removed before emission, so their places under maxParticles are free in the
    // same step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        if (_delayLeft > 0) {
            // Only the rest of the step emits: a delay of 0.3 in a step of 0.5 leaves 0.2.
            float used = std::min(_delayLeft, dt);
            _delayLeft -= used;
            dt -= used;
        }
        // The minimum length keeps the loop below advancing when duration is zero.
        float len = std::max(duration, 1e-3f);
        while (dt > 0 && _emitting) {
            // A step is cut at the end of the cycle. With duration 5, clock 4.9 and a step of 0.3,
            // it emits for 4.9 to 5 and, when looping, for 0 to 0.2.
            float slice = std::min(dt, len - _time);
            emitSlice(_time, _time + slice);
            _time += slice;
            dt -= slice;
            if (_time >= len) {
                if (looping)
                    _time = 0;
                else
                    _emitting = false;
            }
        }
    }
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

Vector2 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p.position;
    return transform().TransformPoint(p.position);
}

void ParticleSystem::OnDraw(Painter& painter) {
    if (_particles.empty()) return;
    std::shared_ptr<const Bitmap> bitmap;
    float scale = 1;
    // Quads stay square, so the x scale serves both axes; World particles keep their own size.
    if (simulationSpace == ParticleSimulationSpace::Local) scale = transform().lossyScale().x;
    if (sprite) {
        // One bitmap serves the whole batch, sized for the largest start size: 0.5 units at scale
        // 2 and 100 pixels per unit asks for 100 pixels.
        int px = std::max(
            1, static_cast<int>(std::ceil(startSize.max * scale * painter.pixelsPerUnit())));
        bitmap = sprite.BitmapForSize(px, px);
    } else {
        bitmap = softDot();
    }
    _vertices.clear();
    _indices.clear();
    _vertices.reserve(_particles.size() * 4);
    _indices.reserve(_particles.size() * 6);
    for (const Particle& p : _particles) {
        Vector2 c = WorldPosition(p);
        float h = p.size * scale * 0.5f;
        if (h <= 0) continue;
        Color col{p.color.r * color.r, p.color.g * color.g, p.color.b * color.b,
                  p.color.a * color.a};
        if (col.a <= 0) continue;
        int base = static_cast<int>(_vertices.size());
        _vertices.push_back({{c.x - h, c.y - h}, col, {0, 0}});
        _vertices.push_back({{c.x + h, c.y - h}, col, {1, 0}});
        _vertices.push_back({{c.x + h, c.y + h}, col, {1, 1}});
        _vertices.push_back({{c.x - h, c.y + h}, col, {0, 1}});
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad uses indices
        // 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
    }
    if (!_vertices.empty()) painter.DrawTriangles(_vertices, _indices, bitmap.get());
}

}  // namespace pp
