#pragma once
// Runs a command on a private X server with software OpenGL and the dummy sound driver, for
// the tests that open a real window. Tests skip only when xvfb-run is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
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

// A window test runs its body in a child of this test binary under Xvfb: true in that child.
inline bool InWindowChild() { return std::getenv("BRAINROT_GL_CHILD") != nullptr; }

// Runs the current test again as a window child under Xvfb and checks that it passed there.
inline void RunCurrentTestInWindowChild() {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  const auto r = RunUnderXvfb("BRAINROT_GL_CHILD=1 " + SelfPath() + " --gtest_filter=" + name);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
}

}  // namespace engine::testing
