#pragma once
// The course's balance run (`ruckus --balance DIR`): races the autopilot and nine bots over every
// configuration of the stage, one configuration per child process (at most four at once), and
// tells a designer per section how often bots get through, how long it takes them, and where they
// fall, are knocked down or get stuck, with a top-down picture of each section.
#include <string>
#include <vector>

namespace rr {

struct AppOptions;

struct BalanceOptions {
  std::string dir;             // where the table, the pictures and the children's files go
  int races = 10;              // races per configuration
  int jobs = 4;                // child processes at once (1..4: the machine is shared)
  std::vector<int> configs;    // configurations to race (empty: every one the stage has)
  int job = -1;                // >= 0: this process is the child racing that configuration
  int skinSpeed = -1;          // >= 0: the autopilot's skin has this speed level (the speed table)
};

class Balance {
 public:
  // Runs the whole balance (parent) or one configuration (child); returns the exit code.
  static int Run(const AppOptions& app, const BalanceOptions& options);
};

}  // namespace rr
