/*
 * Two loops drive a world frame by frame through an attached render device. A windowed frame first
 * drains SDL's event queue, turning positions into drawable pixels and finger ids into small
 * numbers, so the input state is current when the world steps; the frame callback and the sleep
 * follow. The headless frame has just the step and the callback. Both loops look for a quit
 * request after the callback, and both detach the device before it is destroyed, because the world
 * outlives it.
 */
#include "engine/app_runner.h"

#include <SDL.h>

#include <map>

#include "engine/log.h"
#include "engine/render/render_device.h"
#include "engine/world.h"

namespace pp {
namespace {

float frameSeconds() {
    // A rate of zero or below counts as unset, which also keeps the division below valid.
    int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    return 1.f / static_cast<float>(rate);
}

// Gives each finger a small id while it is down (SDL's ids are large and device-specific).
class FingerIds {
  public:
    // Takes the lowest id not in use: with 0 and 2 down, the next finger becomes 1.
    int Down(SDL_FingerID f) {
        int id = 0;
        while (used(id)) ++id;
        _ids[f] = id;
        return id;
    }
    // Gives -1 for a finger that is not down, and the event loop then drops its event.
    int Find(SDL_FingerID f) const {
        auto it = _ids.find(f);
        return it == _ids.end() ? -1 : it->second;
    }
    void Up(SDL_FingerID f) { _ids.erase(f); }

  private:
    bool used(int id) const {
        for (auto& [k, v] : _ids)
            if (v == id) return true;
        return false;
    }
    std::map<SDL_FingerID, int> _ids;
};

// Maps window points to drawable pixels with y up.
struct ScreenMap {
    float sx = 1, sy = 1, h = 0;
    void Update(SDL_Window* w, SDL_Renderer* r) {
        int ww, wh, dw, dh;
        SDL_GetWindowSize(w, &ww, &wh);
        // If the renderer cannot tell its size, points and pixels are taken as equal, so both
        // scales become 1.
        if (SDL_GetRendererOutputSize(r, &dw, &dh) != 0) dw = ww, dh = wh;
        // A window of zero width or height keeps a scale of 1 instead of dividing by zero.
        sx = ww > 0 ? static_cast<float>(dw) / ww : 1;
        sy = wh > 0 ? static_cast<float>(dh) / wh : 1;
        h = static_cast<float>(dh);
    }
    // For a 540 x 960 window with 1080 x 1920 pixels both scales are 2, so the point (100, 200)
    // becomes (200, 1920 - 400) = (200, 1520).
    Vector2 FromPoints(float x, float y) const { return {x * sx, h - y * sy}; }
    // Set by the event loop, not by Update; finger positions are multiplied by it.
    float widthPx = 0;
};

// Buttons without a number here give -1; the caller still uses the position of such an event but
// injects no press.
int mouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

int RunWindowed(World& world, const RunOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                         o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    int code = 0;
    {
        // The device lives in this inner block so that it is destroyed before the window it was
        // made for.
        auto device = RenderDevice::CreateForWindow(window);
        if (!device) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return 1;
        }
        device->Attach(world);
        InputState& in = world.input();
        FingerIds fingers;
        ScreenMap map;
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        // A negative maxFrames removes the limit. A run that ends by the limit leaves the loop
        // without calling ApplicationQuit.
        for (int frame = 1; running && (o.maxFrames < 0 || frame <= o.maxFrames); ++frame) {
            Uint64 start = SDL_GetPerformanceCounter();
            map.Update(window, device->renderer());
            map.widthPx = device->outputSize().x;
            SDL_Event e;
            // The whole queue is emptied before the step, so one step sees all input that has
            // arrived.
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                            world.ApplicationFocus(true);
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                            world.ApplicationFocus(false);
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                            map.Update(window, device->renderer());
                        // The window's content may be gone: draw the next frame in full.
                        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                            e.window.event == SDL_WINDOWEVENT_RESTORED)
                            device->Invalidate();
                        break;
                    case SDL_MOUSEMOTION:
                        in.InjectMouseMove(map.FromPoints(static_cast<float>(e.motion.x),
                                                          static_cast<float>(e.motion.y)));
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP:
                        // The pointer is moved first, so the press or release takes effect where
                        // it happened even if no motion event came before it.
                        in.InjectMouseMove(map.FromPoints(static_cast<float>(e.button.x),
                                                          static_cast<float>(e.button.y)));
                        if (int b = mouseButton(e.button.button); b >= 0)
                            in.InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                        break;
                    case SDL_MOUSEWHEEL: {
                        // With flipped scrolling SDL reports the opposite sign; multiplying by -1
                        // turns it back, so the world sees one direction on every setup.
                        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                        in.InjectMouseWheel({flip * static_cast<float>(e.wheel.x),
                                             flip * static_cast<float>(e.wheel.y)});
                        break;
                    }
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION:
                    case SDL_FINGERUP: {
                        // SDL gives finger positions as fractions of the window with y down:
                        // (0.25, 0.1) on 1080 x 1920 pixels becomes (270, 1920 - 192) = (270,
                        // 1728).
                        Vector2 p{e.tfinger.x * map.widthPx, map.h - e.tfinger.y * map.h};
                        if (e.type == SDL_FINGERDOWN) {
                            in.InjectTouchDown(fingers.Down(e.tfinger.fingerId), p);
                        } else if (int id = fingers.Find(e.tfinger.fingerId); id >= 0) {
                            if (e.type == SDL_FINGERMOTION) {
                                in.InjectTouchMove(id, p);
                            } else {
                                in.InjectTouchUp(id, p);
                                // From here on the id is free, and the next finger to go down may
                                // get it.
                                fingers.Up(e.tfinger.fingerId);
                            }
                        }
                        break;
                    }
                    default:
                        break;
                }
            }
            // Closing the window ends the run before another step. The break follows directly, so
            // ApplicationQuit is not called again further down.
            if (!running || world.quitRequested) {
                world.ApplicationQuit();
                break;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // Measured from the same point of the previous frame, so the time slept there is part
            // of the delta.
            float dt = static_cast<float>(now - last) / static_cast<float>(freq);
            last = now;
            if (frame == o.screenshotFrame && !o.screenshotFile.empty())
                device->RequestScreenshot(o.screenshotFile);
            // Almost no time has passed since `last` was set when the first frame gets here, so
            // that frame is given the nominal length instead.
            world.Step(frame == 1 ? frameSeconds() : dt);
            if (o.onFrame) o.onFrame(world, *device, frame);
            // The step or the callback may have asked to quit; leaving here skips the sleep.
            if (world.quitRequested) {
                world.ApplicationQuit();
                break;
            }
            // Sleep until the next frame is due.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(freq);
            // At 60 frames a second with 5 ms spent, about 11.67 ms remain and the delay is 11 ms,
            // since the fraction is cut off. A remainder of 1 ms or less is not slept, and a late
            // frame gives a negative one.
            double wait = frameSeconds() - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        device->Detach();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

int RunHeadless(World& world, const RunOptions& o) {
    auto device = RenderDevice::CreateHeadless(static_cast<int>(world.canvasSize.x),
                                               static_cast<int>(world.canvasSize.y));
    if (!device) return 1;
    device->Attach(world);
    // The delta does not come from a clock and nothing sleeps, so each step advances the world by
    // the same amount however fast the machine is.
    float dt = o.fixedDelta > 0 ? o.fixedDelta : frameSeconds();
    for (int frame = 1; o.maxFrames < 0 || frame <= o.maxFrames; ++frame) {
        if (frame == o.screenshotFrame && !o.screenshotFile.empty())
            device->RequestScreenshot(o.screenshotFile);
        world.Step(dt);
        if (o.onFrame) o.onFrame(world, *device, frame);
        if (world.quitRequested) {
            world.ApplicationQuit();
            break;
        }
    }
    device->Detach();
    return 0;
}

}  // namespace pp
