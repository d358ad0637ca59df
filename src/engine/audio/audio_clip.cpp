/*
 * Turns a resource path into a shared clip. Both public ways in use the same private load, which
 * looks in the cache, then for a file, decodes it and registers the data with the audio system;
 * they differ in whether a failure goes to the content read or to the log.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <map>

#include "engine/audio/audio_clip_data.h"
#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/type_registry.h"

namespace pp {
namespace {

// Clips by resource path, shared while anything holds them.
std::map<std::string, std::weak_ptr<AudioClipData>>& cache() {
    // Weak pointers let the data go with its last AudioClip; the cache alone keeps nothing alive.
    static std::map<std::string, std::weak_ptr<AudioClipData>> c;
    return c;
}

const std::string& emptyText() {
    static const std::string e;
    return e;
}

}  // namespace

AudioClip AudioClip::load(const std::string& path, std::string& error) {
    auto& c = cache();
    // An entry whose data is gone cannot be locked, and the clip is then read again.
    if (auto it = c.find(path); it != c.end())
        if (auto d = it->second.lock()) {
            AudioClip clip;
            clip._data = d;
            return clip;
        }
    std::string file = Resources::FindFile(path, {".wav", ".ogg"});
    if (file.empty()) {
        error = "no sound resource '" + path + "' (looked for .wav and .ogg)";
        return {};
    }
    auto d = std::make_shared<AudioClipData>();
    d->path = path;
    d->file = file;
    // Decoded now when the device is open, else when it opens (a game opens it once, with its
    // own configuration, not for the first clip it reads).
    if (!d->Decode(error)) {
        error = file + ": " + error;
        return {};
    }
    // Registered so that the audio system can release and decode it again when the device changes;
    // the data's destructor takes it off the list.
    AudioSystem::registerClip(d.get());
    // Dead entries are swept out with each new clip, so the map does not keep growing.
    for (auto it = c.begin(); it != c.end();) it = it->second.expired() ? c.erase(it) : ++it;
    c[path] = d;
    AudioClip clip;
    clip._data = std::move(d);
    return clip;
}

AudioClip AudioClip::FromResource(const std::string& path, ReadContext& ctx) {
    std::string error;
    AudioClip clip = load(path, error);
    if (!clip) ctx.Fail(error);
    return clip;
}

AudioClip AudioClip::Load(const std::string& path) {
    std::string error;
    AudioClip clip = load(path, error);
    if (!clip) Log::Error(error);
    return clip;
}

const std::string& AudioClip::resourcePath() const {
    return _data ? _data->path : emptyText();
}

float AudioClip::length() const {
    return _data ? _data->length : 0.f;
}

const std::string& AudioClip::file() const {
    return _data ? _data->file : emptyText();
}

}  // namespace pp
