#pragma once
// What the command line asks of one run of the client.
#include <string>
#include <vector>

namespace rr {

struct AppOptions {
  bool headless = false;        // no window, no audio, fixed frame time
  bool fixedFrame = false;      // a window whose every frame advances 1/60 s of game time
  bool autoplay = false;        // an autopilot plays the local player
  bool offline = false;         // behave as if there were no network
  bool fullscreen = false;
  bool verbose = false;         // engine log lines from info up (default: warnings and errors)
  int races = 0;                // stop after this many races (0: no limit)
  unsigned seed = 0;            // 0: from the clock
  float speed = 1;              // headless online runs this many times faster than real time
  float screenshotAt = 3;       // s of game time
  float maxSeconds = 0;         // s of game time after which a headless run stops (0: no limit)
  std::string dataDir;          // profile, settings, analytics
  std::string scene;            // first scene (default: the menu)
  std::string stage;            // "A|B|C": the sections a room this device creates races on (and the course without a room)
  std::string server;           // host:port of a room server (default: an embedded one)
  std::string passwordFile;     // first line: the room server's password (else $RUCKUS_SERVER_PASSWORD)
  std::string screenshot;       // PNG path
  std::string report;           // JSON path
  std::vector<std::string> calls;  // "OBJECT.METHOD@SECONDS", see ScheduledCalls.h
  std::string skinsSheet;       // PNG path: render the skins' contact sheet and quit
  int afterRace = 0;            // 1..10 or -1: open the menu as a race ending in that place would (0: no)
};

}  // namespace rr
