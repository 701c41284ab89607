/*
 * Turns what happens in each scene into console lines and JSON race records. SceneLoaded closes
 * the race that was held, if there was one, and then either clears the per-race state for a new
 * race or prepares a menu visit. FrameEnd samples the scene after that, through TrackRace or
 * TrackMenu. EndRace appends one entry to races_, and the menu visit that follows writes its
 * payout into that same last entry, so the payout has to be recorded before another race ends.
 * WriteReport saves what has been gathered.
 */
#include "app/RunDirector.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/net/NetPlayer.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "game/character/PlayerMovement.h"
#include "game/common/SkinName.h"
#include "game/course/Puerta.h"
#include "game/menu/MenuAutopilot.h"
#include "game/menu/MenuManager.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/Variables.h"
#include "game/race/Autopilot.h"
#include "game/race/GameManager.h"
#include "game/race/NetVocabulary.h"
#include "game/race/NetworkManager.h"
#include "game/race/RaceRules.h"
#include "game/race/UI_Race.h"

namespace rr {

namespace {
// After a race the menu autopilot waits until the room's race is over for every racer (the
// countdown, the 120 s and the result on screen), so clients that raced together meet again in
// the next room. They press one second apart in the order they joined the last room: pressed at
// the same moment, each would find no room yet and create its own.
constexpr int32_t kRaceOverAfterStartMs = 135000;
constexpr int32_t kPressSpacingMs = 1000;
// s of game time the last menu visit waits for the results to be paid before the run ends.
constexpr double kPayoutWait = 30;

// A null pointer counts as not shown, so optional UI objects can be passed in unchecked.
bool Up(const GameObject* g) { return g && g->activeInHierarchy(); }
}  // namespace

nlohmann::json RunDirector::Profile() {
  return {{"coins", Variables::coins}, {"stars", Variables::stars}, {"exp", Variables::exp}, {"level", Variables::level}};
}

RunDirector::RunDirector(World& world, const AppOptions& options)
    : world_(world), options_(options), straightToRace_(options.scene == "01") {
  nickname_ = "Auto" + std::to_string(Random::Range(100, 999));
  // playNotBefore is held by MenuAutopilot itself, not by one object, so a time left from an
  // earlier run in this process would delay the first press.
  MenuAutopilot::playNotBefore.reset();
}

void RunDirector::SceneLoaded() {
  // Has to come before the resets below, because EndRace builds its table from racers_, course_
  // and stage_. The pointer serves only as a flag here; EndRace does not follow it, as the old
  // scene's objects may be gone.
  if (gm_) EndRace();
  gm_ = nullptr;
  if (world_.activeSceneName() == "01") {
    GameObject* g = world_.Find("GameManager");
    gm_ = g ? g->GetComponent<GameManager>() : nullptr;
    racerKeys_.clear();
    racers_.clear();
    crossings_ = 0;
    timedOutSeen_ = false;
    nextProgress_ = 0;
    stage_.clear();
    course_.clear();
    raceStartMs_.reset();
    joinOrder_ = 0;
    joinedRunningRace_ = false;
    mostRacersAtOnce_ = 0;
    profileBefore_ = Profile();
    countdownServerMs_.reset();
    countdownWallMs_.reset();
    // Starts from the present state, so a device that is host from the beginning is not counted as
    // a host change and becameHost_ stays false for it.
    wasHost_ = Network::IsMasterClient();
    becameHost_ = false;
    hostChanges_ = 0;
    handOverAt_.reset();
    roomObjects_.clear();
    noInternetSeen_ = false;
    if (gm_ && options_.autoplay && !g->GetComponent<Autopilot>()) g->AddComponent<Autopilot>();
    std::printf("race %d: scene loaded\n", racesDone_ + 1);
  } else if (world_.activeSceneName() == "Menu") {
    ++menuVisits_;
    menuWaiting_ = menuError_ = false;
    // False on the first visit, when no race exists that could be paid.
    payoutPending_ = racesDone_ > 0 && !races_.empty();
    resultsShown_ = false;
    // What the profile file held before this visit paid the race (the race's pick-ups are in).
    if (payoutPending_) races_.back()["savedBefore"] = SavedProfile();
    // A race count of zero or less sets no limit, and the run goes on until something else ends
    // it.
    if (options_.races > 0 && racesDone_ >= options_.races) {
      // The run ends once this visit has paid the last race out (or has waited long enough).
      lastVisitAt_ = Time::time;
      // The pilot is still added on the last visit, as someone has to close the results popup, but
      // it must not start another race.
      if (options_.autoplay)
        if (auto* pilot = MenuAutopilot::AddTo(world_, nickname_)) pilot->pressPlay = false;
      // With nobody to close the popup, or nothing to be paid, there is no reason to wait.
      // Otherwise TrackMenu asks for the quit later.
      if (!options_.autoplay || !payoutPending_) world_.RequestQuit();
    } else if (options_.autoplay) {
      MenuAutopilot::AddTo(world_, nickname_);
    } else if (straightToRace_) {
      MenuAutopilot::AddTo(world_, "", true);
    }
    // Cleared at the first menu visit, so later visits are left to the player unless autoplay is
    // on.
    straightToRace_ = false;
    std::printf("menu: visit %d\n", menuVisits_);
  }
}

// Keeps a sum, a maximum and a count instead of each frame's cost, so the memory used does not
// grow with the run. WriteReport derives the mean from them.
void RunDirector::AddFrameCost(double ms) {
  frameMsTotal_ += ms;
  frameMsMax_ = std::max(frameMsMax_, ms);
  ++frames_;
}

void RunDirector::FrameEnd() {
  if (gm_) TrackRace();
  else if (world_.activeSceneName() == "Menu") TrackMenu();
  if (Application::isHeadless) WatchConnection();
}

nlohmann::json RunDirector::SavedProfile() {
  std::ifstream in(Device::DataDir() + "/" + Variables::kFileName);
  // Parsing with exceptions off gives a discarded value for a missing or broken file; that is no
  // object, so the result is null. A single missing key becomes null in its own field.
  const nlohmann::json p = nlohmann::json::parse(in, nullptr, false);
  if (!p.is_object()) return nullptr;
  nlohmann::json out = nlohmann::json::object();
  for (const char* key : {"coins", "stars", "exp", "level"}) out[key] = p.value(key, nlohmann::json());
  return out;
}

// Takes effect once per menu visit: the flag is cleared first, so TrackMenu may call this twice in
// one frame without the second call overwriting the entry.
void RunDirector::RecordPayout() {
  if (!payoutPending_ || races_.empty()) return;
  payoutPending_ = false;
  const MenuManager* menu = MenuManager::instance;
  const MenuManager::ResultsRecord r = menu ? menu->results() : MenuManager::ResultsRecord{};
  nlohmann::json& race = races_.back();
  race["profileAfter"] = Profile();
  race["resultsShown"] = resultsShown_;
  race["payout"] = {{"coins", r.coins}, {"stars", r.stars}, {"exp", r.exp}, {"doubled", r.doubled}};
  race["level"] = Variables::level;
  race["saved"] = SavedProfile();
  std::printf("menu %.1f s: race %d paid %d coins, %d stars, %d experience%s; level %d\n", Time::time, racesDone_,
              r.coins, r.stars, r.exp, r.doubled ? " (doubled)" : "", Variables::level);
}

void RunDirector::TrackMenu() {
  MenuManager* menu = MenuManager::instance;
  if (!menu) return;
  // Both flags latch: a notice that was up for one frame still counts after it has closed.
  menuNoInternetSeen_ = menuNoInternetSeen_ || Up(menu->noInternet);
  resultsShown_ = resultsShown_ || Up(menu->raceCompletePopUp);
  // The results are paid when the popup's close control is pressed and the main menu is back (the
  // popup's object itself may stay active as it hides); a race left with no place pays nothing
  // and shows the main menu at once. Play is never pressed before that.
  const bool settled = Up(menu->menuUI) && !menu->resultsPending();
  if (payoutPending_ && (settled || menu->waiting())) RecordPayout();
  // The time limit keeps a popup that never settles from holding the run open. If the last visit
  // began at 400 s, the payout is recorded as it stands just after 430 s and the quit is
  // requested.
  if (lastVisitAt_ && (!payoutPending_ || Time::time - *lastVisitAt_ > kPayoutWait)) {
    RecordPayout();
    world_.RequestQuit();
  }
  // Counts the change from not waiting to waiting, so one press adds one play however many frames
  // the wait lasts. The error popup below is counted the same way.
  if (menu->waiting() && !menuWaiting_) {
    ++plays_;
    std::printf("menu %.1f s: %s pressed play, looking for players\n", Time::time, Variables::playerNick.c_str());
  }
  menuWaiting_ = menu->waiting();
  bool error = menu->conectionErrorPopup && menu->conectionErrorPopup->activeSelf();
  if (error && !menuError_) {
    ++connectionErrors_;
    std::printf("menu %.1f s: no race came; connection error shown\n", Time::time);
  }
  menuError_ = error;
  std::fflush(stdout);
}

void RunDirector::WatchConnection() {
  auto* net = world_.GetSystem<NetworkSystem>();
  // A failure already noted ends the check, so the first cause is kept and the quit is requested
  // once from here.
  if (!net || !failure_.empty()) return;
  // Nobody is there to press Play again: a run that cannot get into the game server ends.
  const DisconnectCause cause = net->client().lastDisconnectCause();
  if (cause != DisconnectCause::ConnectFailed && cause != DisconnectCause::AuthenticationFailed &&
      cause != DisconnectCause::ServerFull && cause != DisconnectCause::ServerStopping)
    return;
  const ServerSettings& s = Network::serverSettings;
  const std::string where = s.address.empty() ? "the embedded room server" : s.address + ":" + std::to_string(s.port);
  std::string text = NetworkManager::ConnectionErrorText(cause);
  // The final full stop is dropped because the address and cause follow in brackets.
  if (!text.empty() && text.back() == '.') text.pop_back();
  failure_ = text + " (" + where + ", " + ToString(cause) + ")";
  world_.RequestQuit();
}

void RunDirector::TrackRace() {
  // Repeats each frame until the stage name is read, then stops for this race. The start time is
  // therefore compared with the server clock on arrival, not later when it would have passed for
  // everyone.
  if (stage_.empty() && Network::InRoom() && Network::CurrentRoom()) {
    auto& props = Network::CurrentRoom()->customProperties;
    if (auto it = props.find(NetVocabulary::kStageConfig); it != props.end())
      if (auto* s = std::get_if<std::string>(&it->second)) stage_ = *s;
    if (auto it = props.find(NetVocabulary::kRaceTimeStartMs); it != props.end())
      if (auto* t = std::get_if<int32_t>(&it->second)) {
        raceStartMs_ = *t;
        joinedRunningRace_ = RaceRules::ServerTimeReached(static_cast<int32_t>(Network::ServerTimestamp()), *t);
      }
    // Actor number 1 gives 0. The modulo keeps the order below PLAYERS however many have come and
    // gone, which bounds the extra wait EndRace adds.
    if (NetPlayer* me = Network::LocalPlayer()) joinOrder_ = std::max(0, me->actorNumber - 1) % NetworkManager::PLAYERS;
  }
  // Taken once, in the first frame in which the wait for players is over; both clocks are read
  // together so they describe the same moment.
  if (!gm_->waitingPlayers && !countdownServerMs_) {
    countdownServerMs_ = Network::ServerTimestamp();
    countdownWallMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  }
  noInternetSeen_ = noInternetSeen_ || Up(gm_->noInternet);
  const bool host = Network::IsMasterClient();
  // The room check keeps leaving the room from being counted as a hand-over.
  if (Network::InRoom() && host != wasHost_) {
    ++hostChanges_;
    if (host) {
      becameHost_ = true;
      // A take-over before the start is stored as 0. With the start at 50 s and the take-over at
      // 72.5 s it is 22.5.
      handOverAt_ = gm_->raceTimeStarted ? Time::time - gm_->startTime : 0.0;
    }
    wasHost_ = host;
  }
  if (becameHost_)
    for (NetworkIdentity* id : world_.FindObjectsOfType<NetworkIdentity>()) {
      // Objects with view id 0 are skipped, since the map is keyed by that id and they would share
      // one entry.
      if (!id->isRoomObject || id->viewID == 0 || id->GetComponent<PlayerMovement>()) continue;
      const Vector3 p = id->transform().position();
      const Quaternion q = id->transform().rotation();
      auto [it, added] = roomObjects_.try_emplace(id->viewID, RoomObject{p, q});
      // The first pose seen is the reference, and moved stays set even if the object returns. q
      // and -q are the same rotation, hence the absolute value; 0.9999 is the cosine of half the
      // angle, so a turn of about 1.6 degrees or more counts.
      if (!added && !it->second.moved)
        it->second.moved = glm::length(p - it->second.pos) > 0.01f || std::fabs(glm::dot(q, it->second.rot)) < 0.9999f;
    }
  // Keep a record of every racer seen, and the order in which they cross the line here.
  const auto movers = world_.FindObjectsOfType<PlayerMovement>();
  mostRacersAtOnce_ = std::max(mostRacersAtOnce_, movers.size());
  for (PlayerMovement* m : movers) {
    // The address is only an identity and is never followed. racerKeys_ and racers_ grow together
    // and share indices, so neither may be sorted or erased from alone.
    void* key = m;
    auto it = std::find(racerKeys_.begin(), racerKeys_.end(), key);
    if (it == racerKeys_.end()) {
      racerKeys_.push_back(key);
      racers_.push_back({});
      racers_.back().late = gm_->raceTimeStarted;
      it = racerKeys_.end() - 1;
    }
    Racer& r = racers_[static_cast<size_t>(it - racerKeys_.begin())];
    r.bot = m->isBot;
    r.local = gm_->player == &m->gameObject();
    // Copied every frame, so the last values remain in the table when a racer's object disappears
    // before the race ends.
    r.knockDowns = m->stats.knockDowns;
    r.punchesLanded = m->stats.punchesLanded;
    r.falls = m->stats.falls;
    r.respawns = m->stats.respawns;
    r.climbs = m->stats.climbs;
    r.knockedDownBy = m->stats.knockedDownBy;
    if (auto* t = m->gameObject().GetComponent<NetworkTransform>()) r.largestJump = std::max(r.largestJump, t->largestJump());
    const float z = m->transform().position().z;
    if (becameHost_ && !r.zAtHandOver) r.zAtHandOver = z;
    // Keeps the furthest gain, so falling back does not lower it: from 40 to 65 and then back to
    // 50 gives 25.
    if (r.zAtHandOver) r.movedAfterHandOver = std::max(r.movedAfterHandOver, z - *r.zAtHandOver);
    if (auto* sel = m->gameObject().GetComponent<SkinSelector>()) {
      r.skin = ToString(sel->skin);
      if (sel->raceNickName) r.nick = sel->raceNickName->text;
    }
    bool timeUp = gm_->finished && gm_->leftTime <= 0;
    timedOutSeen_ = timedOutSeen_ || timeUp;
    // The order is given once, and not after time has run out, when isFinished no longer proves a
    // crossing. Two racers finishing in the same frame get the same time but successive orders.
    if (m->isFinished && r.order == 0 && !timeUp && gm_->raceTimeStarted) {
      r.order = ++crossings_;
      r.finishTime = Time::time - gm_->startTime;
    }
  }
  TrackCourse();
  // nextProgress_ starts at 0, so the first line comes as soon as the race starts.
  if (gm_->raceTimeStarted && Time::time >= nextProgress_ && !gm_->finished) {
    nextProgress_ = Time::time + 5;
    std::string clock = gm_->UI && gm_->UI->timeClock ? gm_->UI->timeClock->text : "?";
    // The game time lets a later run aim --screenshot --at a moment of this race.
    std::printf("race %d: clock %s, place %d/10 (game time %.1f s)%s\n", racesDone_ + 1, clock.c_str(), gm_->currentPlace,
                Time::time, host ? ", room host" : "");
    std::fflush(stdout);  // read as it comes by whoever watches the run
  }
}

void RunDirector::TrackCourse() {
  for (NetworkIdentity* id : world_.FindObjectsOfType<NetworkIdentity>()) {
    if (id->viewID == 0 || id->GetComponent<PlayerMovement>()) continue;
    // Entries are never removed during the race, so a ball that has vanished still counts in the
    // final total.
    auto [it, added] = course_.try_emplace(id->viewID);
    CoursePiece& piece = it->second;
    if (added) {
      piece.name = id->gameObject().name;
      const Vector3 p = id->transform().position();
      piece.at[0] = p.x, piece.at[1] = p.y, piece.at[2] = p.z;
    }
    if (auto* door = id->GetComponent<Puerta>()) {
      // The door keeps running totals, so they are assigned, not added.
      piece.opened = door->timesOpened;
      piece.closed = door->timesClosed;
    }
  }
}

void RunDirector::EndRace() {
  ++racesDone_;
  // With a start at 200000 ms and join order 2, the next press waits until 200000 + 135000 + 2000
  // = 337000 ms. The sum is unsigned, so it wraps instead of overflowing.
  if (raceStartMs_)
    MenuAutopilot::playNotBefore =
        static_cast<uint32_t>(*raceStartMs_) + kRaceOverAfterStartMs + static_cast<uint32_t>(joinOrder_ * kPressSpacingMs);
  timedOut_ = timedOutSeen_;
  // Sorts a copy, as racers_ must stay aligned with racerKeys_.
  std::vector<Racer> table = racers_;
  std::stable_sort(table.begin(), table.end(), [](const Racer& a, const Racer& b) {
    // Finishers come first by crossing order; the rest all have order 0 and keep the order in
    // which they were seen. Orders 0, 2, 0, 1 become 1, 2, 0, 0.
    if ((a.order > 0) != (b.order > 0)) return a.order > 0;
    return a.order < b.order;
  });
  std::printf("race %d result (stage %s): local place %d\n", racesDone_, stage_.c_str(), Variables::place);
  std::printf("  %-5s %-24s %-13s %-12s %5s %7s %5s %8s %6s\n", "place", "nickname", "skin", "time", "downs",
              "punches", "falls", "respawns", "climbs");
  nlohmann::json rows = nlohmann::json::array();
  int place = 0;
  for (auto& r : table) {
    ++place;
    char time[32];
    if (r.order > 0)
      std::snprintf(time, sizeof time, "%.2f s", r.finishTime);
    else
      std::snprintf(time, sizeof time, "%s", timedOut_ ? "time up" : "not finished");
    // Punches are the ones that knocked somebody down; falls are drops into a fall-out zone.
    std::printf("  %-5s %-24s %-13s %-12s %5d %7d %5d %8d %6d%s\n", r.order > 0 ? std::to_string(place).c_str() : "-",
                r.nick.c_str(), r.skin.c_str(), time, r.knockDowns, r.punchesLanded, r.falls, r.respawns, r.climbs,
                r.local ? "  <- you" : (r.bot ? "  (bot)" : ""));
    // Racers without a crossing get -1 for place and time, matching the dash in the printed table.
    rows.push_back({{"place", r.order > 0 ? place : -1}, {"nick", r.nick}, {"skin", r.skin}, {"bot", r.bot},
                    {"local", r.local}, {"time", r.order > 0 ? r.finishTime : -1.0},
                    {"knockDowns", r.knockDowns}, {"punchesLanded", r.punchesLanded}, {"falls", r.falls},
                    {"respawns", r.respawns}, {"climbs", r.climbs}, {"largestJump", r.largestJump},
                    {"knockedDownBy", r.knockedDownBy}, {"late", r.late}});
    if (r.zAtHandOver) rows.back()["movedAfterHandOver"] = r.movedAfterHandOver;
  }
  // The course's network objects as this device saw them: what the host made, where, and how
  // often each door moved here.
  nlohmann::json pieces = nlohmann::json::array();
  int opened = 0, closed = 0, balls = 0;
  for (auto& [view, p] : course_) {
    pieces.push_back({{"view", view}, {"name", p.name}, {"at", {p.at[0], p.at[1], p.at[2]}},
                      {"opened", p.opened}, {"closed", p.closed}});
    opened += p.opened;
    closed += p.closed;
    balls += p.name == "CannonBall";
  }
  std::printf("  course: %zu network pieces (%d cannon balls), doors opened %d times and closed %d times here\n",
              course_.size(), balls, opened, closed);
  nlohmann::json race = {{"race", racesDone_}, {"stage", stage_}, {"localPlace", Variables::place}, {"racers", rows},
                         {"profileBefore", profileBefore_}, {"profileAtEnd", Profile()},
                         {"hostChanges", hostChanges_}, {"becameHost", becameHost_},
                         {"noInternetSeen", noInternetSeen_}, {"course", pieces},
                         {"joinedRunningRace", joinedRunningRace_}, {"mostRacersAtOnce", mostRacersAtOnce_}};
  // Values that were never learned are left out of the entry, so a reader must test for the key.
  if (raceStartMs_) race["raceStartMs"] = *raceStartMs_;
  if (countdownServerMs_) race["countdownServerMs"] = *countdownServerMs_;
  if (countdownWallMs_) race["countdownWallMs"] = *countdownWallMs_;
  if (handOverAt_) {
    race["handOverAt"] = *handOverAt_;
    int moved = 0;
    for (auto& [view, o] : roomObjects_) moved += o.moved;
    race["roomObjectsAfterHandOver"] = roomObjects_.size();
    race["roomObjectsMovedAfterHandOver"] = moved;
  }
  races_.push_back(race);
  std::fflush(stdout);
}

void RunDirector::WriteReport() const {
  // Without a report path nothing is written. A race still running at this point is not in races_
  // yet.
  if (options_.report.empty()) return;
  nlohmann::json j = {{"seed", options_.seed},
                      {"menu", {{"visits", menuVisits_}, {"plays", plays_}, {"connectionErrors", connectionErrors_},
                                {"nickname", Variables::playerNick}, {"noInternetSeen", menuNoInternetSeen_}}},
                      {"races", races_},
                      {"frames", {{"count", frames_},
                                  {"meanMs", frames_ ? frameMsTotal_ / static_cast<double>(frames_) : 0.0},
                                  {"maxMs", frameMsMax_}}}};
  std::ofstream out(options_.report);
  out << j.dump(2) << "\n";
  // A file that could not be opened leaves the stream failed too, so this one test covers both
  // opening and writing.
  if (!out) spdlog::error("could not write the report to {}", options_.report);
}

}  // namespace rr
