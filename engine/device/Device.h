#pragma once
// Services of the machine the game runs on: the persistent data folder, network reachability, the
// version text, quitting, opening an address in the system's handler, keep-awake and the
// development flag. All static; the app sets the overrides from its command line.
#include <string>
#include <vector>

namespace rr {

enum class NetworkReachability { NotReachable = 0, ReachableViaLocalAreaNetwork = 1 };

class Device {
 public:
  // The persistent data folder, created on first use: the folder set by SetDataDir, else
  // $RUCKUS_DATA_DIR, else $XDG_DATA_HOME/ruckus, else ~/.local/share/ruckus.
  static std::string DataDir();
  // Where the folder would be without an override (reads the environment each call).
  static std::string DefaultDataDir();
  // An empty path removes the override.
  static void SetDataDir(const std::string& path);

  // Whether a non-loopback network interface is up with an address. Nothing is sent anywhere.
  static NetworkReachability InternetReachability();
  static bool IsReachable() { return InternetReachability() != NetworkReachability::NotReachable; }
  static void SetOffline(bool offline);
  static bool offline();

  static std::string Version();  // e.g. "0.1.0"
  static void Quit();

  // Hands the address to the desktop's handler (xdg-open) as one argument, never through a shell.
  // Every address is recorded; in headless runs nothing is started. False if refused or the
  // handler could not be started.
  static bool OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedURLs();
  static void ClearOpenedURLs();
  // The program OpenURL starts (looked up on PATH); tests point it at a recorder.
  static void SetUrlHandler(const std::string& program);
  // The argument vector OpenURL starts: {program, url}.
  static std::vector<std::string> UrlCommand(const std::string& url);

  static void SetKeepScreenAwake(bool on);
  static bool keepScreenAwake();

  // True when RUCKUS_DEV=1 in the environment, or as set by SetDevelopment.
  static bool IsDevelopment();
  static void SetDevelopment(bool on);
};

}  // namespace rr
