/*
 * Loads keyframed clips, checks them and applies their values to objects over time. Property names
 * are resolved to indices into one shared table when a clip is prepared, so sampling needs no
 * search by name. Clip handles share immutable data, and clips read from resources are also kept
 * in a cache by path. Animation advances its own clock each frame and hands the resulting time to
 * Sample, which finds each curve's target below the root and calls the property's setter.
 */
#include "engine/fx/animation_clip.h"

#include <cmath>
#include <map>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace pp {
namespace {

struct Property {
    std::string name;
    AnimationClip::PropertySetter set;
};

// Adapts a function on Transform to a PropertySetter. It can report success every time because
// go->transform() yields a reference, so there is no missing component to allow for.
template <class F>
AnimationClip::PropertySetter onTransform(F f) {
    return [f](GameObject* go, float v) {
        f(go->transform(), v);
        return true;
    };
}

// Built on first use with the standard properties. Prepared clips store positions in this table,
// so entries may be replaced or appended but must not be removed or reordered.
std::vector<Property>& properties() {
    static std::vector<Property> table = [] {
        std::vector<Property> t;
        auto add = [&](const char* n, AnimationClip::PropertySetter s) {
            t.push_back({n, std::move(s)});
        };
        add("localPosition.x", onTransform([](Transform& tr, float v) {
                auto p = tr.localPosition();
                p.x = v;
                tr.SetLocalPosition(p);
            }));
        add("localPosition.y", onTransform([](Transform& tr, float v) {
                auto p = tr.localPosition();
                p.y = v;
                tr.SetLocalPosition(p);
            }));
        add("localPosition.z", onTransform([](Transform& tr, float v) {
                auto p = tr.localPosition();
                p.z = v;
                tr.SetLocalPosition(p);
            }));
        add("anchoredPosition.x", onTransform([](Transform& tr, float v) {
                auto p = tr.anchoredPosition();
                p.x = v;
                tr.SetAnchoredPosition(p);
            }));
        add("anchoredPosition.y", onTransform([](Transform& tr, float v) {
                auto p = tr.anchoredPosition();
                p.y = v;
                tr.SetAnchoredPosition(p);
            }));
        add("localScale", onTransform([](Transform& tr, float v) { tr.SetLocalScale({v, v, v}); }));
        add("localScale.x", onTransform([](Transform& tr, float v) {
                auto s = tr.localScale();
                s.x = v;
                tr.SetLocalScale(s);
            }));
        add("localScale.y", onTransform([](Transform& tr, float v) {
                auto s = tr.localScale();
                s.y = v;
                tr.SetLocalScale(s);
            }));
        add("localScale.z", onTransform([](Transform& tr, float v) {
                auto s = tr.localScale();
                s.z = v;
                tr.SetLocalScale(s);
            }));
        add("rotation", onTransform([](Transform& tr, float v) { tr.SetLocalEulerZ(v); }));
        add("active", [](GameObject* go, float v) {
            go->SetActive(v >= 0.5f);
            return true;
        });
        add("alpha", [](GameObject* go, float v) {
            auto* g = go->GetComponent<CanvasGroup>();
            if (g) g->alpha = v;
            return g != nullptr;
        });
        // Takes a pointer to a Color member, so one lambda serves all four channels and the others
        // keep their values.
        auto channel = [](float Color::*c) {
            return [c](GameObject* go, float v) {
                auto* g = go->GetComponent<Graphic>();
                if (g) g->color.*c = v;
                return g != nullptr;
            };
        };
        add("color.r", channel(&Color::r));
        add("color.g", channel(&Color::g));
        add("color.b", channel(&Color::b));
        add("color.a", channel(&Color::a));
        return t;
    }();
    return table;
}

int findProperty(const std::string& name) {
    auto& t = properties();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].name == name) return static_cast<int>(i);
    return -1;
}

// Clips by resource path. The reset hook is added once, on the first call, and empties the map;
// clips still held elsewhere survive because they share ownership of their data.
std::map<std::string, std::shared_ptr<const AnimationClipData>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClipData>> c;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { c.clear(); });
    }
    return c;
}

const std::string& emptyText() {
    static const std::string e;
    return e;
}

// Checks and completes a clip read from content; raises ContentError naming `file`.
void prepare(AnimationClipData& d, const std::string& file) {
    // The derived fields are rebuilt from nothing, since data handed to FromData may already carry
    // values.
    d.length = 0;
    d.propertyIds.clear();
    for (size_t i = 0; i < d.curves.size(); ++i) {
        const AnimationClipCurve& c = d.curves[i];
        int id = findProperty(c.property);
        if (id < 0)
            throw ContentError(file + ": curves[" + std::to_string(i) +
                               "].property: unknown property '" + c.property + "'");
        d.propertyIds.push_back(id);
        // The last key is taken as the latest, so keys must be in time order. Curves ending at 0.5
        // and 1.2 give a length of 1.2, and a clip with no keys has length 0.
        if (!c.curve.empty()) d.length = std::max(d.length, c.curve.keys.back().time);
    }
}

}  // namespace

// Replacing a setter in place keeps its index, so clips prepared earlier use the new one from
// their next sample. A new name must be registered before a clip that uses it is prepared, or
// prepare rejects that clip.
void AnimationClip::RegisterProperty(const std::string& name, PropertySetter setter) {
    int id = findProperty(name);
    if (id >= 0)
        properties()[static_cast<size_t>(id)].set = std::move(setter);
    else
        properties().push_back({name, std::move(setter)});
}

AnimationClip AnimationClip::FromData(AnimationClipData data) {
    // Errors name the resource if there is one, otherwise the clip's own name.
    prepare(data, data.resource.empty() ? "clip " + data.name : data.resource);
    AnimationClip clip;
    clip._data = std::make_shared<const AnimationClipData>(std::move(data));
    return clip;
}

AnimationClip AnimationClip::FromResource(const std::string& path, ReadContext& ctx) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) {
        AnimationClip clip;
        clip._data = it->second;
        return clip;
    }
    std::string file = Resources::FindFile(path, {".json"});
    if (file.empty()) ctx.Fail("no animation clip resource '" + path + "'");
    const TypeInfo* info = TypeRegistry::Get().Find(typeid(AnimationClipData));
    if (!info) ctx.Fail("animation clips are not registered for content");
    auto d = std::make_shared<AnimationClipData>();
    try {
        auto j = Resources::LoadJson(path);
        // A separate context makes field errors name the clip's own file; the catch below then
        // reports them through the caller's context.
        ReadContext inner;
        inner.file = file;
        TypeRegistry::Get().ReadFields(*info, d.get(), *j, inner);
        d->resource = path;
        // "Animations/PreCompleteShow" gives "PreCompleteShow". Without a slash, npos + 1 wraps to
        // 0 and the whole path becomes the name.
        if (d->name.empty()) d->name = path.substr(path.find_last_of('/') + 1);
        prepare(*d, file);
    } catch (const ContentError& e) {
        ctx.Fail(std::string("animation clip '") + path + "': " + e.what());
    }
    c[path] = d;
    AnimationClip clip;
    clip._data = d;
    return clip;
}

AnimationClip AnimationClip::Load(const std::string& path) {
    ReadContext ctx;
    ctx.file = path;
    try {
        return FromResource(path, ctx);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return {};
    }
}

const std::string& AnimationClip::resourcePath() const {
    return _data ? _data->resource : emptyText();
}
const std::string& AnimationClip::name() const {
    return _data ? _data->name : emptyText();
}
float AnimationClip::length() const {
    return _data ? _data->length : 0.f;
}
bool AnimationClip::loop() const {
    return _data && _data->loop;
}

// Curves are applied in their listed order, so if two drive the same property of one object, the
// later one wins.
void AnimationClip::Sample(GameObject* root, float time) const {
    if (!_data || !root) return;
    auto& table = properties();
    for (size_t i = 0; i < _data->curves.size(); ++i) {
        const AnimationClipCurve& c = _data->curves[i];
        GameObject* target = root;
        if (!c.path.empty()) {
            Transform* t = root->transform().Find(c.path);
            target = t ? t->gameObject() : nullptr;
        }
        if (!target)
            continue;  // a missing target is skipped, as the clip may serve several objects
        // propertyIds runs parallel to curves; prepare fills both sides of that match before a
        // clip can hold the data.
        const Property& p = table[static_cast<size_t>(_data->propertyIds[i])];
        // The setter's result is ignored: a target without the needed component is simply left as
        // it is.
        if (p.set) p.set(target, c.curve.Evaluate(time));
    }
}

// ---------------------------------------------------------------- Animation

bool Animation::Play() {
    if (!clip) return false;
    start(clip);
    return true;
}

// The default clip is tried before the list, and the first match wins when names repeat.
bool Animation::Play(const std::string& name) {
    if (clip && clip.name() == name) {
        start(clip);
        return true;
    }
    for (auto& c : clips)
        if (c && c.name() == name) {
            start(c);
            return true;
        }
    Log::Warning("Animation on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                 "' has no clip named '" + name + "'");
    return false;
}

// Restarts from zero even if the same clip is already playing. The clip handle is copied, so
// reassigning clip or clips later does not disturb playback.
void Animation::start(const AnimationClip& c) {
    _current = c;
    _time = 0;
    // Set before sampling, so that if a curve switches this object off and OnDisable runs, its
    // false is not overwritten.
    _playing = true;
    _current.Sample(gameObject(), 0);
}

// Leaves the object in its last sampled pose and keeps the time reached.
void Animation::Stop() {
    _playing = false;
}

bool Animation::IsPlaying(const std::string& name) const {
    return _playing && _current.name() == name;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    // Playback does not resume on enabling again; OnEnable either starts the default clip from
    // zero or does nothing.
    _playing = false;
}

void Animation::Update() {
    if (!_playing || !_current) return;
    _time += Time::deltaTime();
    float len = _current.length();
    // With length 2 and _time 5.5 the clip is sampled at 1.5, while _time itself keeps growing.
    // The length test keeps fmod from dividing by zero; a looping clip of length 0 ends in the
    // branch below.
    if (_current.loop() && len > 0) {
        _current.Sample(gameObject(), std::fmod(_time, len));
    } else if (_time >= len) {
        // A frame rarely lands exactly on the end: at length 1, a step from 0.98 to 1.03 samples
        // 1, so the final pose is exact.
        _current.Sample(gameObject(), len);
        _playing = false;
    } else {
        _current.Sample(gameObject(), _time);
    }
}

}  // namespace pp
