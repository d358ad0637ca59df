// Binds the haptics layer to the player's vibration setting.
#pragma once

namespace pp {
// Vibration requests are carried out only while the player record's isVibration is on (and
// not before the player database is ready).
void BindPlayerHaptics();
}  // namespace pp
