// brainrot-town: the command line, then the headless loop (the window comes with the desktop
// backend). Exit codes: 0 done, 1 start-up failure, 2 bad command line.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"

namespace {

struct Options {
  bool headless = false;
  double seconds = 0;
  std::optional<uint32_t> seed;
  std::optional<std::string> dataDir;
  bool offline = false;
  double step = 1.0 / 50.0;
};

int RunHeadless(const Options& opt) {
  using namespace engine;
  Device::SetHeadless(true);
  if (opt.offline) Device::SetInternetReachability(Device::Reachability::NotReachable);
  const uint32_t seed = opt.seed ? *opt.seed : std::random_device{}();
  Random::InitState(seed);

  const std::string dataDir = DataDir::Resolve(opt.dataDir);
  auto store = std::make_shared<FilePreferenceStore>(DataDir::PrefsPath(dataDir));
  Prefs::Use(store);
  Log::Info("brainrot-town " + Device::ApplicationVersion() + ": headless, seed " + std::to_string(seed) +
            ", data in " + dataDir);

  World world;
  content::RegisterScenes(world);
  if (!world.LoadSceneImmediate("Splash")) return 1;

  const auto frames = static_cast<long>(std::ceil(opt.seconds / opt.step - 1e-9));
  for (long i = 0; i < frames && !Device::QuitRequested(); ++i) world.Step(static_cast<float>(opt.step));
  world.NotifyQuit();
  Log::Info("Finished after " + std::to_string(world.time().frameCount) + " frames in scene '" +
            world.activeSceneName() + "'");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::AddSink(std::make_shared<engine::ConsoleSink>());
  Options opt;
  CLI::App app{"Brainrot Town"};
  app.add_flag("--headless", opt.headless, "Run without a window, at a fixed step");
  app.add_option("--seconds", opt.seconds, "Seconds of play (frame time) before the game exits")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", opt.seed, "Seed of the random generator");
  app.add_option("--data-dir", opt.dataDir, "Folder of the preference file (default: XDG data home)");
  app.add_flag("--offline", opt.offline, "Play as if the device had no internet connection");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "brainrot-town: %s\n\n%s", e.what(), app.help().c_str());
    return 2;
  }
  if (!opt.headless) {
    std::fprintf(stderr,
                 "brainrot-town: this build has no window yet; run it with --headless --seconds N\n");
    return 2;
  }
  if (opt.seconds <= 0) {
    std::fprintf(stderr, "brainrot-town: --headless needs --seconds N\n\n%s", app.help().c_str());
    return 2;
  }
  return RunHeadless(opt);
}
