/*
 * Runs an SDL window with its OpenGL context, pumps SDL's event queue and paces the frames. Open
 * comes first, since drawing, swapping and size queries use the window and context it makes.
 * PollEvents acts on what concerns the device itself (quitting, resizing, pads, F11) and passes
 * input events to the sink through Forward. Two clock readings are kept apart: one measures the
 * delta between frames, the other how much of the current frame's time Pace has left to wait.
 */
#include "korvel/app/SdlDevice.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>

#include "korvel/core/Log.h"
#include "korvel/input/InputEvent.h"

namespace korvel {

// Undoes Open in reverse: the pads and the context go while their subsystems and window still
// exist. The warm-up helper is a member, so it is released and joined after this body has run.
SdlDevice::~SdlDevice() {
    for (void* controller : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Resetting the attributes first keeps a failed ES attempt from leaking into the desktop one. On
// failure context_ is null and gles_ keeps its value, so Open can simply call again with the other
// profile.
bool SdlDevice::CreateContext(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    gles_ = gles;
    return true;
}

// Returns false when video, the window or both kinds of context fail; a window already made then
// stays in window_ for the destructor.
bool SdlDevice::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Cannot open a window: ", SDL_GetError());
        return false;
    }
    // Pads are a bonus: without the subsystem the game still plays with the mouse and the keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Game controllers are not available: ", SDL_GetError());
    }
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("Cannot open a window: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, MINIMUM_SIDE, MINIMUM_SIDE);
    if (!CreateContext(true)) {
        Log::Info("OpenGL ES 3.0 is not offered (", SDL_GetError(), "); trying OpenGL 3.3 core");
        if (!CreateContext(false)) {
            Log::Error("Cannot create an OpenGL context: ", SDL_GetError());
            return false;
        }
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The helper's connection keeps the driver loaded, so it may close only now that the window's
    // own context holds the driver too.
    driverWarmup_.Release();
    SDL_GL_SetSwapInterval(0);  // frames are paced to the game's target rate instead
    // With mouse-as-touch on, the finger events carry the pointer (the path phones take), not the mouse's own.
    const char* mouseTouch = SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS);
    translator_.preferTouch = mouseTouch && SDL_strcmp(mouseTouch, "1") == 0;
    Log::Info("Window ", settings.width, "x", settings.height, ", ", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              " on ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (settings.fullscreen) SetFullscreen(true);
    RefreshDrawableSize();
    // Both clocks start here, so the first delta does not count the time spent opening the window.
    lastCounter_ = frameStart_ = SDL_GetPerformanceCounter();
    return true;
}

// Does nothing without a window or when already in the wanted state. A refused switch leaves
// fullscreen_ unchanged, so the next F11 tries the same switch again.
void SdlDevice::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // Read before the switch, because afterwards the window reports the full-screen size.
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Cannot ", on ? "go full screen" : "leave full screen", ": ", SDL_GetError());
        return;
    }
    // Not every desktop gives the window its old size back (a bare X server keeps the screen's): ask for it.
    if (!on && windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    fullscreen_ = on;
    Log::Info(on ? "Full screen" : "Windowed");
}

void SdlDevice::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;  // a joystick SDL has no layout for
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("A game controller was plugged in but cannot be opened: ", SDL_GetError());
        return;
    }
    // SDL announces an arrival by device index but a removal by instance id, so the id is what the
    // game is given.
    const int id = static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
    for (void* open : controllers_) {
        // Opened already (a second arrival of one pad): SDL counted this open too, so give it back.
        if (open == controller) {
            SDL_GameControllerClose(controller);
            return;
        }
    }
    controllers_.push_back(controller);
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Game controller plugged in: ", name ? name : "unnamed");
    InputEvent connected;
    connected.type = InputEvent::Type::PadConnected;
    connected.pad = id;
    Forward(connected);
}

// An id that matches no open pad is ignored. The loop must end after the erase, which invalidates
// its iterator.
void SdlDevice::CloseController(int instanceId) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        auto* controller = static_cast<SDL_GameController*>(*it);
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instanceId) continue;
        SDL_GameControllerClose(controller);
        controllers_.erase(it);
        Log::Info("Game controller unplugged");
        return;
    }
}

void SdlDevice::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            RefreshDrawableSize();
            Log::Debug("Drawing at ", width_, "x", height_, " pixels");
            InputEvent resized;
            resized.type = InputEvent::Type::Resize;
            resized.width = width_;
            resized.height = height_;
            Forward(resized);
            // The resize has been forwarded in drawable pixels, so it must not reach the
            // translator below as well.
            return;
        }
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; return;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        default: break;
    }
    if (const std::optional<InputEvent> translated = translator_.Translate(event)) Forward(*translated);
}

// The two sizes differ on high-density screens: a 540x960 window may have a 1080x1920 drawable.
// The translator gets both, so this must run again after each size change.
void SdlDevice::RefreshDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    translator_.SetSizes(windowWidth, windowHeight, width_, height_);
}

void SdlDevice::Forward(const InputEvent& event) {
    // Without a sink the event is dropped, but the device's own state has already been updated by
    // then.
    if (sink_) sink_->Push(event);
}

// Empties the whole queue on each call, so several events of one frame reach the sink in the order
// SDL queued them.
void SdlDevice::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: {
                quit_ = true;
                InputEvent quit;
                quit.type = InputEvent::Type::Quit;
                Forward(quit);
                break;
            }
            case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
            case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                CloseController(event.cdevice.which);
                if (const std::optional<InputEvent> translated = translator_.Translate(event)) Forward(*translated);
                break;
            case SDL_KEYDOWN:
                // The window's own key: the game sees it too, but it is never the game's to refuse.
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) SetFullscreen(!fullscreen_);
                if (const std::optional<InputEvent> translated = translator_.Translate(event)) Forward(*translated);
                break;
            default:
                if (const std::optional<InputEvent> translated = translator_.Translate(event)) Forward(*translated);
                break;
        }
    }
}

// Real time since the previous call, with the swap and pacing included. The target rate is ignored
// and nothing is capped, so a long stall comes back as one large delta.
double SdlDevice::NextFrameDelta(int) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double delta = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return delta;
}

void SdlDevice::BeginFrame() {
    // Pace measures the frame's time from this reading, so it must be taken before the frame's
    // work.
    frameStart_ = SDL_GetPerformanceCounter();
    // Set every frame, so a size change picked up by PollEvents applies to the next frame drawn.
    glViewport(0, 0, width_, height_);
    glClearColor(0.42f, 0.68f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SdlDevice::Present() { SDL_GL_SwapWindow(window_); }

// Waits until the frame has lasted 1 / rate seconds. At 60 a frame has 16.67 ms: after 5 ms of
// work 11.67 are left, so it sleeps 10 ms and spins through the remaining 1.67. A frame already
// over its time returns at once, and the excess is not taken from the next one.
void SdlDevice::Pace(int targetFrameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The minimised rate is only a ceiling: a target below 15 stays as it is.
    const int rate = minimized_ ? std::min(EffectiveFrameRate(targetFrameRate), MINIMISED_FRAME_RATE)
                                : EffectiveFrameRate(targetFrameRate);
    const double frameSeconds = 1.0 / rate;
    for (;;) {
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency;
        const double left = frameSeconds - elapsed;
        if (left <= 0.0) return;
        // Sleep most of the remainder and spin the last millisecond; SDL_Delay alone overshoots.
        if (left > 0.002) {
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
}

}  // namespace korvel
