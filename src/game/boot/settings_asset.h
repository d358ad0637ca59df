// The access pattern shared by the settings assets: load from the resource path on first use,
// cache until the world is torn down. A missing or malformed asset is logged (the message names
// the file and the field) and the asset's constructor defaults stand in, so a reader never
// meets an empty instance.
#pragma once

#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace pp {

template <class T>
T& CachedSettingsAsset() {
    static std::shared_ptr<T> cached;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { cached.reset(); });
    }
    if (!cached) {
        try {
            cached = Resources::LoadAsset<T>(T::ResourcePath);
            if (!cached)
                Log::Error(std::string("Settings asset ") + T::ResourcePath + " not found");
        } catch (const ContentError& e) {
            Log::Error(e.what());
        }
        if (!cached) cached = std::make_shared<T>();
    }
    return *cached;
}

}  // namespace pp
