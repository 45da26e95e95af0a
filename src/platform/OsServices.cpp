#include "platform/OsServices.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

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
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        korvel::Log::Error("Could not start xdg-open to open a link");
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            execvp(program, argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    korvel::Log::Info("Opened a link in the browser");
    return true;
}

std::string OsServices::ApplicationIdentifier() { return BuildSettings::ApplicationIdentifier(); }

bool OsServices::IsDevelopmentBuild() { return BuildSettings::IsDevelopmentBuild(); }

void OsServices::Quit(korvel::Engine& engine) {
    korvel::Log::Info("Quitting");
    engine.RequestQuit();
}

}  // namespace dashvale
