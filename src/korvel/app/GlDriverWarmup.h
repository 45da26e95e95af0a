#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvel {

/// On X11 the first GLX call loads the GL driver. Mesa's is one large library (its software rasteriser
/// carries LLVM), and binding its symbols and starting its screen takes tens of milliseconds. This loads it
/// on a helper thread, through a display connection of its own, while the main thread opens the window; the
/// window's own GLX calls then find it loaded. The connection stays open (so the driver stays loaded) until
/// the window's context holds it too.
class GlDriverWarmup {
public:
    /// Starts the helper when there is an X display to talk to; otherwise does nothing.
    GlDriverWarmup();
    ~GlDriverWarmup();
    GlDriverWarmup(const GlDriverWarmup&) = delete;
    GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

    /// The window has a context of its own: the helper may close its connection and end.
    void Release();

private:
    void Run();

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

}  // namespace korvel
