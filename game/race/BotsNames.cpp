#include "game/race/BotsNames.h"

#include <set>

#include "engine/core/Random.h"

namespace rr {

namespace {

// Names are put together from these pieces by a fixed sequence, so the list is the same on every
// device and every run without a 500-line table to maintain.
constexpr const char* kFirst[] = {
    "Shadow", "Turbo",  "Pixel",  "Rocket", "Ninja",  "Blaze",  "Frost",  "Storm",  "Lucky",  "Mighty",
    "Crazy",  "Silent", "Happy",  "Brave",  "Wild",   "Sneaky", "Funky",  "Jolly",  "Swift",  "Cosmic",
    "Dizzy",  "Fuzzy",  "Golden", "Iron",   "Jumpy",  "Lazy",   "Mega",   "Noble",  "Purple", "Quick",
    "Royal",  "Sunny",  "Tiny",   "Ultra",  "Vivid",  "Wacky",  "Zesty",  "Bouncy", "Clever", "Epic"};
constexpr const char* kSecond[] = {
    "Fox",    "Tiger",  "Panda",  "Wolf",   "Eagle",  "Otter",  "Shark",  "Llama",  "Bear",   "Falcon",
    "Gecko",  "Hawk",   "Koala",  "Lynx",   "Moose",  "Narwhal", "Owl",   "Puma",   "Raven",  "Sloth",
    "Toad",   "Viper",  "Walrus", "Yak",    "Zebra",  "Badger", "Cobra",  "Dingo",  "Ferret", "Goose",
    "Hippo",  "Iguana", "Jaguar", "Kiwi",   "Lemur",  "Mantis", "Newt",   "Puffin", "Runner", "Rider"};
constexpr const char* kSolo[] = {"Zorro", "Kaboom", "Noodle", "Pickle", "Waffle", "Biscuit", "Mango",
                                 "Pepper", "Gizmo", "Sprocket", "Tofu", "Nugget", "Bubbles", "Comet"};

std::vector<std::string> BuildList() {
  std::vector<std::string> out;
  std::set<std::string> seen;
  unsigned state = 20240611u;  // fixed: the same list every time
  auto next = [&state](unsigned n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  const unsigned nFirst = std::size(kFirst), nSecond = std::size(kSecond), nSolo = std::size(kSolo);
  while (static_cast<int>(out.size()) < BotsNames::kNickCount) {
    std::string name;
    unsigned form = next(12);
    if (form == 0) {
      name = std::string(kSolo[next(nSolo)]) + kSecond[next(nSecond)];
    } else {
      name = std::string(kFirst[next(nFirst)]) + kSecond[next(nSecond)];
    }
    // About one name in six carries digits, the way players write them.
    if (next(6) == 0) {
      unsigned style = next(3);
      if (style == 0) name += std::to_string(next(99) + 1);
      else if (style == 1) name += std::to_string(1990 + next(20));
      else {
        // leetspeak: swap one letter for a digit
        for (char& c : name)
          if (c == 'o') { c = '0'; break; } else if (c == 'e') { c = '3'; break; }
        name += std::to_string(next(9) + 1);
      }
    }
    if (name.size() < 4 || name.size() > 24) continue;
    if (seen.insert(name).second) out.push_back(name);
  }
  return out;
}

}  // namespace

void BotsNames::InitializeBotsNames() {
  static const std::vector<std::string> list = BuildList();
  botsNicks = list;
}

std::string BotsNames::GetRandomNick() {
  if (botsNicks.empty()) InitializeBotsNames();
  int i = Random::Range(0, static_cast<int>(botsNicks.size()) - 1);
  std::string nick = botsNicks[static_cast<size_t>(i)];
  botsNicks.erase(botsNicks.begin() + i);
  return nick;
}

}  // namespace rr
