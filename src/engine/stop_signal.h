// SIGTERM and SIGINT as a polite request to stop: the first one sets a flag that the frame
// loop reads (the world then quits the way a closed window does: application-quit callbacks,
// then teardown, which saves); a second one ends the process at once, as the signal's default.
#pragma once

namespace pp {

void InstallStopSignalHandlers();
bool StopSignalReceived();
// Forgets a received signal (tests).
void ClearStopSignal();

}  // namespace pp
