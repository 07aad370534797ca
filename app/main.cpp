// brainrot-town: the command line, then the window loop (engine/desktop) or the headless loop.
// Exit codes: 0 done, 1 start-up failure (no display, screenshot not written), 2 bad command line,
// 3 the run ended with nothing saved (every save of the preference file failed).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformHooks.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/AdSettings.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/SimulatedMediationSdk.h"
#include "engine/services/SimulatedSecondNetworkSdk.h"

namespace {

struct Options {
  bool headless = false;
  double seconds = 0;
  std::optional<uint32_t> seed;
  std::optional<std::string> dataDir;
  bool offline = false;
  double step = 1.0 / 50.0;
  int width = 1280;
  int height = 720;
  std::string screenshot;
  bool profile = false;
  std::string adSettings;
  std::optional<double> adFillRate;
  std::optional<double> adLatency;
  std::string scene = "Splash";
};

// The longest run the frame counts hold with room to spare (about 31 years).
constexpr double kMaxSeconds = 1e9;

// One spelling for every number of the command line: decimal digits, and for a real number
// also a minus, a decimal point and an exponent ("0.5", "-2", "1e-3"). No blanks, no plus sign,
// no hex, no "inf" or "nan", nothing empty: those are refused, not read some other way.
enum class NumberKind { Whole, Real };

std::optional<double> ParseNumber(const std::string& text, NumberKind kind) {
  // std::from_chars reads just that spelling: no blanks, no plus sign, no hex in the general
  // format, a minus only for a real; of the words it also takes, "inf" and "nan" are not finite.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  if (kind == NumberKind::Whole) {
    uint64_t v = 0;
    const auto r = std::from_chars(begin, end, v);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return static_cast<double>(v);
  }
  double v = 0;
  const auto r = std::from_chars(begin, end, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A number of the one spelling from `min` to `max` (above `min` when `aboveMin`); the
// message names the range as `range` says it (never the limits of double in full).
struct NumberRule {
  NumberKind kind;
  double min, max;
  bool aboveMin;
  std::string range;

  static NumberRule Whole(int64_t min, int64_t max) {
    return {NumberKind::Whole, static_cast<double>(min), static_cast<double>(max), false,
            "from " + std::to_string(min) + " to " + std::to_string(max)};
  }
  static NumberRule Real(double min, double max, bool aboveMin, std::string range) {
    return {NumberKind::Real, min, max, aboveMin, std::move(range)};
  }
  std::string Kind() const { return kind == NumberKind::Whole ? "a whole number" : "a number"; }
};

template <class T>
void Assign(T& field, double v) {
  field = static_cast<T>(v);
}
template <class T>
void Assign(std::optional<T>& field, double v) {
  field = static_cast<T>(v);
}

// A number option read by ParseNumber alone: the check runs first, then the same parser
// gives the value, so what is accepted and what is used cannot differ.
template <class Field>
void AddNumber(CLI::App& app, const std::string& name, Field& field, const std::string& help,
               const NumberRule& rule) {
  const CLI::Validator check(
      [rule](std::string& text) -> std::string {
        const auto v = ParseNumber(text, rule.kind);
        const bool ok = v && (rule.aboveMin ? *v > rule.min : *v >= rule.min) && *v <= rule.max;
        if (ok) return std::string();
        return (text.empty() ? std::string("An empty value") : "Value " + text) + " is not " + rule.Kind() +
               " " + rule.range;
      },
      "");
  app.add_option_function<std::string>(
         name, [&field, rule](const std::string& text) { Assign(field, *ParseNumber(text, rule.kind)); },
         help)
      ->check(check)
      ->type_name((rule.kind == NumberKind::Whole ? "INT " : "NUMBER ") + rule.range);
}

// A path option given as "" would otherwise mean "not given" and silently use the default.
const CLI::Validator kNonEmpty(
    [](std::string& text) {
      return text.empty() ? std::string("An empty path is not a path") : std::string();
    },
    "PATH");

// The stand-in ad networks with the identifiers and simulation settings; analytics and
// attribution records go to JSON-lines files beside the preferences (none when the data
// folder cannot be used: that was said at start).
void StartAdServices(const Options& opt, const engine::DataDir::Place& data, uint32_t seed) {
  using namespace engine;
  AdSettings settings;
  if (!opt.adSettings.empty()) {
    if (auto loaded = AdSettings::LoadFile(opt.adSettings))
      settings = *loaded;
    else
      Log::Warning("Ad settings " + opt.adSettings + " not found; using the built-in values");
  }
  if (opt.adFillRate) settings.fillRate = *opt.adFillRate;
  if (opt.adLatency) settings.latencySeconds = *opt.adLatency;
  AdSettings::SetCurrent(settings);
  AdNetworks::Install(
      std::make_shared<SimulatedMediationSdk>(settings.fillRate, settings.latencySeconds, seed),
      std::make_shared<SimulatedSecondNetworkSdk>(settings.latencySeconds));
  if (!data.usable()) return;
  Analytics::SetFile(data.path + "/analytics.jsonl");
  Attribution::SetFile(data.path + "/attribution.jsonl");
}

// Seed, preference store and reachability, shared by both loops. Returns the store.
std::shared_ptr<engine::FilePreferenceStore> StartServices(const Options& opt, const char* mode) {
  using namespace engine;
  if (opt.offline) Device::SetInternetReachability(Device::Reachability::NotReachable);
  const uint32_t seed = opt.seed ? *opt.seed : std::random_device{}();
  Random::InitState(seed);
  const DataDir::Place data = DataDir::Open(opt.dataDir);  // an unusable folder is said here, once
  auto store = std::make_shared<FilePreferenceStore>(DataDir::PrefsPath(data.path));
  if (!data.usable()) store->SetFolderReported();
  Prefs::Use(store);
  AddPlatformHooks();  // the store saves at focus loss, pause and quit; input starts each frame
  StartAdServices(opt, data, seed);
  Log::Info("brainrot-town " + Device::ApplicationVersion() + ": " + mode + ", seed " + std::to_string(seed) +
            ", data in " + data.path);
  return store;
}

// The exit code of a run that ended with `code`: a run in which no save succeeded ends 3.
int EndCode(int code, const engine::FilePreferenceStore& store) {
  if (store.SavesFailed() == 0 || store.SavesSucceeded() > 0) return code;
  engine::Log::Error("Nothing could be saved in " + store.Path() + " this run");
  return code == 0 ? 3 : code;
}

int RunHeadless(const Options& opt) {
  using namespace engine;
  Device::SetHeadless(true);
  const auto store = StartServices(opt, "headless");

  World world;
  content::RegisterScenes(world);
  if (!world.LoadSceneImmediate(opt.scene)) return 1;

  // A time shorter than one step still plays one frame, as the window does.
  const auto frames = std::max(1L, static_cast<long>(std::ceil(opt.seconds / opt.step - 1e-9)));
  for (long i = 0; i < frames && !Device::QuitRequested(); ++i) world.Step(static_cast<float>(opt.step));
  world.NotifyQuit();
  Log::Info("Finished after " + std::to_string(world.time().frameCount) + " frames in scene '" +
            world.activeSceneName() + "'");
  return EndCode(0, *store);
}

int RunWindow(const Options& opt) {
  using namespace engine;
  desktop::DesktopOptions d;
  d.width = opt.width;
  d.height = opt.height;
  d.seconds = opt.seconds;
  d.screenshotPath = opt.screenshot;
  d.profile = opt.profile;
  desktop::DesktopApp app(d);  // before the world: the world's GL objects go first
  World world;
  content::RegisterScenes(world);
  if (!app.Open(world)) {
    std::fprintf(stderr,
                 "brainrot-town: cannot open the game window: %s.\n"
                 "To play without a window: brainrot-town --headless --seconds N\n",
                 app.error().c_str());
    return 1;
  }
  const auto store = StartServices(opt, "window");
  if (!world.LoadSceneImmediate(opt.scene)) return 1;
  const int code = app.Run(world);
  Log::Info("Finished after " + std::to_string(world.time().frameCount) + " frames in scene '" +
            world.activeSceneName() + "'");
  return EndCode(code, *store);
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::AddSink(std::make_shared<engine::ConsoleSink>());
  Options opt;
  CLI::App app{"Brainrot Town"};
  app.add_flag("--headless", opt.headless, "Run without a window, at a fixed step");
  app.add_option("--scene", opt.scene, "The first scene (default Splash; Gameplay plays the town at once)")
      ->check(CLI::IsMember({"Splash", "MainMenu", "Gameplay"}));
  AddNumber(app, "--seconds", opt.seconds,
            "Seconds of play (frame time) before the game exits; at least one frame is played",
            NumberRule::Real(0, kMaxSeconds, true, "above 0 and at most 1000000000"));
  AddNumber(app, "--seed", opt.seed, "Seed of the random generator", NumberRule::Whole(0, UINT32_MAX));
  app.add_option("--data-dir", opt.dataDir, "Folder of the preference file (default: XDG data home)")
      ->check(kNonEmpty);
  app.add_flag("--offline", opt.offline, "Play as if the device had no internet connection");
  AddNumber(app, "--width", opt.width, "Window width in pixels", NumberRule::Whole(320, 7680));
  AddNumber(app, "--height", opt.height, "Window height in pixels", NumberRule::Whole(240, 4320));
  app.add_option("--screenshot", opt.screenshot,
                 "Window mode: after --seconds N of play at a fixed step, write the frame as PNG and exit")
      ->check(kNonEmpty);
  app.add_flag(
      "--profile", opt.profile,
      "Window mode: fixed step, print the average update and draw time per Gameplay frame at the end");
  app.add_option("--ad-settings", opt.adSettings, "JSON file of ad identifiers and simulation settings")
      ->check(kNonEmpty);
  AddNumber(app, "--ad-fill-rate", opt.adFillRate, "Share of simulated ad loads that fill (0..1)",
            NumberRule::Real(0, 1, false, "from 0 to 1"));
  AddNumber(app, "--ad-latency", opt.adLatency, "Seconds from a simulated ad call to its report",
            NumberRule::Real(0, 3600, false, "from 0 to 3600"));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "brainrot-town: %s\n\n%s", engine::EscapeNonUtf8(e.what()).c_str(),
                 app.help().c_str());
    return 2;
  }
  if (!opt.headless) {
    if (!opt.screenshot.empty() && opt.seconds <= 0) {
      std::fprintf(stderr, "brainrot-town: --screenshot needs --seconds N\n\n%s", app.help().c_str());
      return 2;
    }
    if (opt.profile && opt.seconds <= 0) opt.seconds = 10;
    return RunWindow(opt);
  }
  if (!opt.screenshot.empty() || opt.profile) {
    std::fprintf(stderr, "brainrot-town: --screenshot and --profile need the window (no --headless)\n\n%s",
                 app.help().c_str());
    return 2;
  }
  if (opt.seconds <= 0) {
    std::fprintf(stderr, "brainrot-town: --headless needs --seconds N\n\n%s", app.help().c_str());
    return 2;
  }
  return RunHeadless(opt);
}
