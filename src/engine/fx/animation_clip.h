// Keyframed animation clips and the component that plays them.
//
// A clip is a JSON resource ("Animations/PreCompleteShow" is
// assets/Animations/PreCompleteShow.json):
//   { "name": "PreCompleteShow", "loop": false,
//     "curves": [ { "path": "", "property": "localScale", "curve": [ {"time": 0, "value": 0}, ... ]
//     },
//                 { "path": "Panel", "property": "alpha", "curve": {...} } ] }
// `path` names the animated object from the one holding the Animation ("" itself, "A/B" a
// descendant). Properties:
//   localPosition.x / .y / .z, anchoredPosition.x / .y, localScale (all axes), localScale.x /
//   .y / .z, rotation (z angle in degrees), active (on while the value is 0.5 or more), alpha
//   (the object's canvas group) and color.r / .g / .b / .a (its graphic: image, text, ...).
//   Further properties can be added with AnimationClip::RegisterProperty.
// The clip's length is the time of its last key. Curves clamp at their ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/fx/animation_curve.h"

namespace pp {

struct AnimationClipCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

struct AnimationClipData {
    std::string name;
    bool loop = false;
    std::vector<AnimationClipCurve> curves;
    // Filled when the clip is read.
    std::string resource;
    float length = 0;
    std::vector<int> propertyIds;  // per curve
};

class AnimationClip {
  public:
    AnimationClip() = default;
    static AnimationClip FromResource(const std::string& path, ReadContext& ctx);
    // The clip of a resource path, or an empty clip (with an error logged).
    static AnimationClip Load(const std::string& path);
    // A clip built in code (tests, generated effects); raises ContentError on a bad property.
    static AnimationClip FromData(AnimationClipData data);

    const std::string& resourcePath() const;
    const std::string& name() const;
    float length() const;
    bool loop() const;
    explicit operator bool() const { return _data != nullptr; }
    const AnimationClipData* data() const { return _data.get(); }

    // Applies the clip at a time to the object holding the animation.
    void Sample(GameObject* root, float time) const;

    // A property that writes a value into an object (another subsystem's component). The
    // setter returns false when the object lacks what the property animates.
    using PropertySetter = std::function<bool(GameObject* target, float value)>;
    static void RegisterProperty(const std::string& name, PropertySetter setter);

  private:
    std::shared_ptr<const AnimationClipData> _data;
};

// Plays one clip at a time on its object. With playAutomatically the default clip starts each
// time the component becomes enabled. The clip is applied at once when it starts and then once
// per frame in Update; a clip that does not loop is applied at its end and stops.
class Animation : public Behaviour {
  public:
    AnimationClip clip;                // the default clip
    std::vector<AnimationClip> clips;  // further clips, played by name
    bool playAutomatically = true;

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays a clip by name (the default clip or one of `clips`); false when there is none.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return _playing; }
    bool IsPlaying(const std::string& name) const;
    // The clip playing (or played last) and the time into it.
    const AnimationClip& current() const { return _current; }
    float time() const { return _time; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void start(const AnimationClip& c);
    AnimationClip _current;
    bool _playing = false;
    float _time = 0;
};

}  // namespace pp
