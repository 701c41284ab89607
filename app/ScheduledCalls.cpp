/*
 * Reads timed calls written as Object.Method@seconds and makes each one by name, once, at the end
 * of the first frame that reaches its time.
 */
#include "app/ScheduledCalls.h"

#include <cstdio>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr {

bool ScheduledCall::Parse(const std::string& text, ScheduledCall& out) {
  auto dot = text.find('.'), at = text.rfind('@');
  if (dot == std::string::npos || at == std::string::npos || dot == 0 || at < dot + 2 || at + 1 >= text.size())
    return false;
  try {
    size_t used = 0;
    out.at = std::stod(text.substr(at + 1), &used);
    if (used != text.size() - at - 1 || out.at < 0) return false;
  } catch (const std::exception&) {
    return false;
  }
  out.object = text.substr(0, dot);
  out.method = text.substr(dot + 1, at - dot - 1);
  return true;
}

void ScheduledCalls::FrameEnd() {
  for (ScheduledCall& c : calls_) {
    if (c.done || Time::time < c.at) continue;
    // Set before the search, so a call that finds no target is reported and not retried.
    c.done = true;
    bool called = false;
    for (auto& o : world_.objects()) {
      if (o->destroyed() || o->name != c.object) continue;
      for (auto& comp : o->components())
        if (!comp->destroyed() && comp->type() && comp->type()->methods.count(c.method)) {
          called = comp->CallMethod(c.method);
          break;
        }
      // Several objects may share the name; the search goes on until one call succeeds.
      if (called) break;
    }
    std::printf("--call %s.%s at %.1f s: %s\n", c.object.c_str(), c.method.c_str(), Time::time,
                called ? "called" : "no such object or method");
    std::fflush(stdout);
  }
}

}  // namespace rr
