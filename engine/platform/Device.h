#pragma once
// What the game asks of the machine it runs on. State is process-wide and settable, so the
// app can feed it from the window and settings, and tests can pin it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Device {
 public:
  enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };
  enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  static Reachability InternetReachability();  // default ViaLocalNetwork
  static void SetInternetReachability(Reachability r);

  // From /proc/meminfo (read once); 0 when unknown, unless overridden.
  static int SystemMemoryMB();
  static void SetSystemMemoryMB(int mb);

  static int ScreenWidth();  // default 1280x720
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);  // non-positive sizes are refused with a warning
  static ScreenOrientation Orientation();            // default LandscapeLeft
  static void SetOrientation(ScreenOrientation o);
  static int SleepTimeout();  // seconds, NeverSleep or SystemSetting (default)
  static void SetSleepTimeout(int seconds);

  // Opens a web page in the user's browser via xdg-open (no shell). Only http:// and https://
  // URLs of printable ASCII without spaces are accepted; others are refused with an error.
  // Headless, it only logs "OpenURL: <url>".
  static void OpenURL(std::string_view url);
  static bool IsAllowedURL(std::string_view url);
  static void SetHeadless(bool headless);
  static bool Headless();

  // The app loop ends once a quit was requested.
  static void Quit();
  static bool QuitRequested();
  static void ResetQuit();

  static std::string ApplicationVersion();

  // Tests: every accepted URL, in order.
  static const std::vector<std::string>& OpenedUrls();
  // Tests: all state back to defaults, except that it stays headless so no browser starts.
  static void ResetForTests();
};

}  // namespace engine
