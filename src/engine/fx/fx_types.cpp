/*
 * Describes the effect types to the type registry by pairing content names with member pointers.
 * Plain data types are registered as records, the two particle enums with their named values, and
 * Animation and ParticleSystem as components. Simple records come before the types that hold them,
 * such as Keyframe before AnimationCurve and that before AnimationClipCurve.
 */
#include "engine/fx/fx_types.h"

#include "engine/fx/animation_clip.h"
#include "engine/fx/animation_curve.h"
#include "engine/fx/particle_system.h"
#include "engine/type_registry.h"
#include "engine/ui/graphic.h"

namespace pp {

void RegisterFxTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Record<Keyframe>("Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    // The curve and the gradient also have their own FieldCodec, which accepts a bare list of keys
    // besides the object form described here.
    reg.Record<AnimationCurve>("AnimationCurve").Field("keys", &AnimationCurve::keys);
    reg.Record<GradientKey>("GradientKey")
        .Field("time", &GradientKey::time)
        .Field("color", &GradientKey::color);
    reg.Record<Gradient>("Gradient").Field("keys", &Gradient::keys);

    reg.Record<AnimationClipCurve>("AnimationClipCurve")
        .Field("path", &AnimationClipCurve::path)
        .Field("property", &AnimationClipCurve::property)
        .Field("curve", &AnimationClipCurve::curve);
    // The content name differs from the C++ type name here: AnimationClipData is registered as
    // "AnimationClip".
    reg.Record<AnimationClipData>("AnimationClip")
        .Field("name", &AnimationClipData::name)
        .Field("loop", &AnimationClipData::loop)
        .Field("curves", &AnimationClipData::curves);
    reg.Component<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically);

    // The numbers repeat the enumerators' values in the header, so a change there has to be made
    // here too.
    reg.Enum<ParticleShapeType>("ParticleShapeType", {{"Circle", 0}, {"Cone", 1}});
    reg.Enum<ParticleSimulationSpace>("ParticleSimulationSpace", {{"Local", 0}, {"World", 1}});
    reg.Record<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
    // Which fields count depends on the type: emission uses radius for both shapes, angle only for
    // Cone and arc only for Circle.
    reg.Record<ParticleShape>("ParticleShape")
        .Field("type", &ParticleShape::type)
        .Field("radius", &ParticleShape::radius)
        .Field("angle", &ParticleShape::angle)
        .Field("arc", &ParticleShape::arc);
    // Only the content settings are listed; run state such as the clock, the emission carry and
    // the living particles is left out. The start ranges are FloatRange values, which are read and
    // written by their own FieldCodec.
    reg.Component<ParticleSystem>("ParticleSystem")
        .Base<Graphic>()
        .Field("sprite", &ParticleSystem::sprite)
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

}  // namespace pp
