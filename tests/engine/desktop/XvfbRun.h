#pragma once
// Runs a command on a private X server with software OpenGL and the dummy sound driver, for
// the tests that open a real window. Tests skip only when xvfb-run is not installed.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace engine::testing {

struct CommandResult {
  int code = -1;
  std::string output;
};

inline CommandResult RunCommand(const std::string& cmd) {
  CommandResult r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline bool HaveXvfbRun() { return RunCommand("command -v xvfb-run").code == 0; }

// Several tests may start servers at once; xvfb-run -a can lose the race for a display
// number, so a server that failed to start is tried again.
inline CommandResult RunUnderXvfb(const std::string& cmd) {
  // Under the sanitizers the window's libraries (D-Bus through SDL, the software GL driver)
  // keep allocations until exit, so leak checking is off in these children; the headless
  // tests still check our own code for leaks.
  const std::string wrapped =
      "xvfb-run -a -s '-screen 0 1920x1080x24' env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
      cmd;
  CommandResult r;
  for (int attempt = 0; attempt < 4; ++attempt) {
    r = RunCommand(wrapped);
    if (r.output.find("Xvfb failed to start") == std::string::npos &&
        r.output.find("Cannot establish any listening sockets") == std::string::npos)
      break;
    ::usleep(200000u * static_cast<unsigned>(attempt + 1));
  }
  return r;
}

inline std::string SelfPath() {
  std::array<char, 4096> buf{};
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

}  // namespace engine::testing
