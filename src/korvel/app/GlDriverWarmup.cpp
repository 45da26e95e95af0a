#include "korvel/app/GlDriverWarmup.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

namespace korvel {
namespace {

// The few Xlib and GLX entry points used, looked up at run time as SDL does, so the game links neither.
using OpenDisplay = void* (*)(const char*);
using CloseDisplay = int (*)(void*);
using DefaultScreen = int (*)(void*);
using Free = int (*)(void*);
using ChooseVisual = void* (*)(void*, int, int*);
using InitThreads = int (*)();

constexpr int GLX_RGBA = 4;
constexpr int GLX_DOUBLEBUFFER = 5;

/// A library handle that lets go of its library when it goes.
struct Library {
    explicit Library(const char* name, int flags = 0) : handle(dlopen(name, RTLD_NOW | RTLD_LOCAL | flags)) {}
    ~Library() {
        if (handle) dlclose(handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    template <class Function>
    Function Find(const char* name) const {
        return handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
    }
    void* handle;
};

}  // namespace

GlDriverWarmup::GlDriverWarmup() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    // SDL would talk to something else than X: nothing here would help it.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::string_view(driver) != "x11") return;
    // Two threads are about to call Xlib, each on a display of its own, and Xlib's shared tables (atoms,
    // resources) take their locks only once it knows: it must be told before its first call anywhere. SDL
    // tells it again when it starts; the second time does nothing.
    // Kept loaded: what it is told must outlast this handle.
    const Library x11("libX11.so.6", RTLD_NODELETE);
    const auto initThreads = x11.Find<InitThreads>("XInitThreads");
    if (!initThreads || initThreads() == 0) return;
    thread_ = std::thread([this] { Run(); });
}

GlDriverWarmup::~GlDriverWarmup() {
    Release();
    if (thread_.joinable()) thread_.join();
}

void GlDriverWarmup::Release() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
}

void GlDriverWarmup::Run() {
    const Library x11("libX11.so.6");
    const Library gl("libGL.so.1");
    const auto openDisplay = x11.Find<OpenDisplay>("XOpenDisplay");
    const auto closeDisplay = x11.Find<CloseDisplay>("XCloseDisplay");
    const auto defaultScreen = x11.Find<DefaultScreen>("XDefaultScreen");
    const auto free = x11.Find<Free>("XFree");
    const auto chooseVisual = gl.Find<ChooseVisual>("glXChooseVisual");
    if (!openDisplay || !closeDisplay || !defaultScreen || !free || !chooseVisual) return;
    void* display = openDisplay(nullptr);
    if (!display) return;
    // Choosing a visual makes GLX pick the screen's vendor and start its driver.
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, 0};
    if (void* visual = chooseVisual(display, defaultScreen(display), attributes)) free(visual);
    {
        std::unique_lock<std::mutex> lock(mutex_);
        released_.wait(lock, [this] { return release_; });
    }
    closeDisplay(display);
}

}  // namespace korvel
