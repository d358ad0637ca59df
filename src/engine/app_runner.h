// Runs a world as an application: in a window, or headless for tools and tests.
//
// The windowed runner opens a resizable, high-DPI aware portrait window, draws every frame
// through a RenderDevice and feeds SDL's events to the world: mouse and touches become input
// in screen pixels (origin bottom left, drawable pixels on high-DPI screens; touches keep one
// small finger id each while down), focus changes call World::ApplicationFocus, and closing
// the window (or Application::Quit) calls World::ApplicationQuit and ends the run. Frames run
// at Application::targetFrameRate (60 when unset); the loop sleeps until the next frame is
// due instead of spinning.
//
// The headless runner steps the world with a fixed delta on an offscreen 1080 x 1920 (the
// canvas size) software renderer; it needs no display.
#pragma once

#include <functional>
#include <string>

namespace pp {

class World;
class RenderDevice;

struct RunOptions {
    std::string title = "Pencil Puzzle";
    int width = 540;  // window size in screen points
    int height = 960;
    int maxFrames = -1;          // stop after this many frames (-1: until quit)
    std::string screenshotFile;  // a PNG of frame `screenshotFrame` (from 1) is saved here
    int screenshotFrame = 1;
    float fixedDelta = 0;  // headless: the step per frame (0: one frame at the target rate)
    // Called after every frame, with the frame number (from 1).
    std::function<void(World&, RenderDevice&, int frame)> onFrame;
};

// Returns 0 on a normal end, 1 when no window or renderer could be made.
int RunWindowed(World& world, const RunOptions& options = {});
int RunHeadless(World& world, const RunOptions& options = {});

}  // namespace pp
