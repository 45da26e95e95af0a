#include "platform/OsServices.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "platform/BuildSettings.h"

namespace dashvale {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The opener's full path, found before forking: between fork and exec only async-signal-safe calls are
// allowed, so the child must not search PATH itself.
std::string FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (folder.empty() || folder.front() != '/') continue;  // a relative PATH entry would depend on the cwd
        std::string candidate(folder);
        candidate += '/';
        candidate += program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

bool OsServices::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithIgnoringCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool OsServices::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        korvel::Log::Error("Refusing to open a link that is not an http or https address");
        return false;
    }
    // The opener runs directly with the address as its only argument, so no shell ever reads the text. It
    // runs as a grandchild so that the game never waits for the browser and leaves no zombie behind.
    std::string opener = FindOnPath("xdg-open");
    if (opener.empty()) {
        korvel::Log::Error("Can not open a link: there is no xdg-open on this system");
        return false;
    }
    std::string address(url);
    char* argv[] = {opener.data(), address.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        korvel::Log::Error("Could not start xdg-open to open a link");
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            execv(opener.c_str(), argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    korvel::Log::Info("Asked the browser to open a link");
    return true;
}

std::string OsServices::ApplicationIdentifier() { return BuildSettings::ApplicationIdentifier(); }

bool OsServices::IsDevelopmentBuild() { return BuildSettings::IsDevelopmentBuild(); }

void OsServices::Quit(korvel::Engine& engine) {
    korvel::Log::Info("Quitting");
    engine.RequestQuit();
}

}  // namespace dashvale
