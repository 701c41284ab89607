// The game client. See README.md for the modes and flags.
#include <CLI/CLI.hpp>

#include "app/App.h"

int main(int argc, char** argv) {
  rr::AppOptions o;
  CLI::App cli{"Ruckus Run: an online obstacle-course racing game"};
  cli.add_flag("--headless", o.headless, "no window, no audio, fixed frame time");
  cli.add_flag("--autoplay", o.autoplay, "an autopilot plays the local player");
  cli.add_flag("--fixed-frame", o.fixedFrame,
               "in a window, every frame advances 1/60 s of game time however long it takes to draw "
               "(screenshots with software GL play the same race as on a fast machine)");
  cli.add_option("--races", o.races, "stop after N races");
  cli.add_option("--seed", o.seed, "seed of the random numbers");
  cli.add_option("--data-dir", o.dataDir, "folder of the profile, settings and analytics");
  cli.add_option("--scene", o.scene, "first scene (default: the menu; 01: straight into a race)");
  cli.add_option("--stage", o.stage,
                 "A|B|C: race these sections of the three course slots (0 the test course, 1-10 the gym; see README)");
  cli.add_option("--server", o.server, "host:port of a room server (default: an embedded one)");
  cli.add_option("--password-file", o.passwordFile, "file whose first line is the room server's password");
  cli.add_option("--speed", o.speed, "headless online runs N times faster against a server clock N times faster")
      ->check(CLI::Range(0.1f, 1000.f));
  cli.add_flag("--offline", o.offline, "behave as if there were no network");
  cli.add_flag("--fullscreen", o.fullscreen, "fullscreen window");
  cli.add_flag("--verbose", o.verbose, "log from info level up");
  auto* shot = cli.add_option("--screenshot", o.screenshot, "write a PNG of the frame at --at seconds");
  cli.add_option("--at", o.screenshotAt, "seconds of game time for --screenshot")->needs(shot);
  cli.add_option("--report", o.report, "write a JSON report at exit");
  cli.add_option("--max-seconds", o.maxSeconds, "stop a headless run after this much game time");
  cli.add_option("--call", o.calls, "OBJECT.METHOD@SECONDS: call a handler by name at that game time (repeatable)");
  cli.add_option("--skins-sheet", o.skinsSheet, "render every skin, front, back and side, into this PNG and quit");
  cli.add_option("--after-race", o.afterRace,
                 "PLACE (1 to 10, or -1): open the menu as it is after a race that ended in that place");
  CLI11_PARSE(cli, argc, argv);
  return rr::App(o).Run();
}
