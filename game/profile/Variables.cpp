#include "game/profile/Variables.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/device/Device.h"
#include "engine/device/FileIO.h"
#include "game/profile/LenientJson.h"

namespace rr {

namespace {

// A new profile's skins in catalogue order with their starting speed levels. Base, Woman and
// HouseWife are not sold and have no entry.
constexpr std::array<std::pair<SkinName, int>, Variables::kInitialSkinCount> kInitialSkins = {{
    {SkinName::Hobo, 0},        {SkinName::Waitress, 0},     {SkinName::Roadworker, 0},
    {SkinName::StreetMan, 0},   {SkinName::Nerd, 0},         {SkinName::Punk, 0},
    {SkinName::Trucker, 0},     {SkinName::BusinessMan, 1},  {SkinName::ShopKeeper, 1},
    {SkinName::Emo, 1},         {SkinName::Doctor, 2},       {SkinName::Cheerleader, 2},
    {SkinName::Police, 2},      {SkinName::Grandma, 3},      {SkinName::Grandpa, 3},
    {SkinName::BeachBabe, 3},   {SkinName::Prisoner, 3},     {SkinName::Hippie, 3},
    {SkinName::Clown, 3},       {SkinName::Biker, 4},        {SkinName::Tourist, 4},
    {SkinName::Prostitute, 4},  {SkinName::Robber, 4},       {SkinName::RiotCop, 4},
    {SkinName::Mountie, 4},     {SkinName::Runner, 5},       {SkinName::Pimp, 5},
    {SkinName::Sheriff, 5},     {SkinName::Luchador, 5},     {SkinName::Footballer, 6},
    {SkinName::FireFighter, 6}, {SkinName::Racer, 6},        {SkinName::ChristmasElf, 6},
    {SkinName::Witch, 7},       {SkinName::Dracula, 7},      {SkinName::Leprechaun, 7},
    {SkinName::Frankestein, 8}, {SkinName::DayOfTheDead, 8}, {SkinName::Devil, 9},
    {SkinName::Santa, 9},       {SkinName::UncleSam, 10},    {SkinName::BunnyGuy, 10},
}};

// Set by LoadFrom; empty means the device's data folder.
std::string& PinnedFolder() {
  // A static inside the function is built at first use, so it is ready whoever calls first.
  // Callers get a reference and change the folder through it.
  static std::string folder;
  return folder;
}

// Both values are taken as JSON rather than int and bool, so whatever an older save held can be
// carried over unchanged.
OrderedJson Entry(OrderedJson speed, OrderedJson unlocked) {
  OrderedJson e = OrderedJson::object();
  e["speed"] = std::move(speed);
  e["unlocked"] = std::move(unlocked);
  return e;
}

}  // namespace

// Also runs while the static mySkinsJSON is being initialised, before main; that works because
// kInitialSkins is a compile-time constant.
OrderedJson Variables::InitialSkinTable() {
  OrderedJson table = OrderedJson::object();
  for (auto [skin, speed] : kInitialSkins) table[ToString(skin)] = Entry(speed, false);
  return table;
}

// Uses the same shape as a saved file, so LoadFrom can read its fields from either one with the
// same code.
OrderedJson Variables::NewProfile() {
  OrderedJson p = OrderedJson::object();
  p["playerNick"] = "Guest";
  p["coins"] = 0;
  p["stars"] = 0;
  p["level"] = 1;
  p["exp"] = 0;
  p["skinSelected"] = "Hobo";
  p["mySkins"] = InitialSkinTable();
  p["energyDrinks"] = 0;
  return p;
}

void Variables::Awake() {
  // Just the two documents are reset here. Coins, level and the other plain fields keep their
  // values until Load runs from Start.
  variablesJSON = OrderedJson::object();
  mySkinsJSON = InitialSkinTable();
  Instance = this;
}

void Variables::OnDestroy() {
  // If another instance has already taken over, its pointer must survive the destruction of this
  // one.
  if (Instance == this) Instance = nullptr;
}

std::string Variables::FilePath() {
  const std::string& pinned = PinnedFolder();
  return (pinned.empty() ? Device::DataDir() : pinned) + "/" + kFileName;
}

void Variables::Load() {
  PinnedFolder().clear();
  LoadFrom(Device::DataDir());
  // LoadFrom has just pinned the data folder. Clearing the pin makes each later Save ask the
  // device for the folder again.
  PinnedFolder().clear();
}

void Variables::Notice(std::string text) {
  spdlog::warn("Variables: {}", text);
  notice_ = std::move(text);
}

std::string Variables::TakeNotice() { return std::exchange(notice_, std::string()); }

// Fills variablesJSON from the file, or with a new profile.
Variables::Source Variables::ReadProfile(const std::string& path) {
  blockedPath_.clear();
  ReadResult r = FileIO::ReadAll(path);
  if (!r) {
    // No file is a first start; any other failure leaves a file we must not write over.
    if (r.code == ENOENT) {
      spdlog::info("ERROR {} - : {}", r.code, r.error);
    } else {
      spdlog::warn("ERROR {} - : {}", r.code, r.error);
      blockedPath_ = FileIO::ResolveLinks(path);
      Notice("Your progress cannot be saved for now: the profile file cannot be read (" +
             std::string(std::strerror(r.code)) + "). It will be tried again later.");
    }
    variablesJSON = NewProfile();
    return Source::New;
  }
  LenientJson::Result doc = LenientJson::Parse(r.bytes);
  if (doc.strict && doc.value.is_object()) {
    variablesJSON = std::move(doc.value);
    return Source::File;
  }
  if (doc.strict) spdlog::warn("ERROR 0 - : {}: the top level is not an object", path);
  else spdlog::warn("ERROR {} - : {}", doc.errorCode, doc.error);
  if (doc.read && doc.value.is_object()) {
    std::string repairs;
    for (auto& what : doc.repairs) repairs += (repairs.empty() ? "" : "; ") + what;
    spdlog::warn("Variables: read what could be read of {} ({}); the file is kept aside at the next save", path,
                 repairs);
    variablesJSON = std::move(doc.value);
    return doc.complete ? Source::Mended : Source::CutShort;
  }
  variablesJSON = NewProfile();
  return Source::New;
}

void Variables::LoadFrom(const std::string& folder) {
  PinnedFolder() = folder;
  const std::string path = FilePath();
  const Source source = ReadProfile(path);
  ownPath_ = source == Source::File ? FileIO::ResolveLinks(path) : std::string();

  const OrderedJson& v = variablesJSON;
  playerNick = ProfileRules::Text(ProfileRules::Member(v, "playerNick")).value_or("");
  coins = ProfileRules::Int(ProfileRules::Member(v, "coins"));
  stars = ProfileRules::Int(ProfileRules::Member(v, "stars"));
  energyDrinks = ProfileRules::Int(ProfileRules::Member(v, "energyDrinks"));
  const OrderedJson& lv = ProfileRules::Member(v, "level");
  level = ProfileRules::Bool(lv) ? ProfileRules::Int(lv) : 1;
  const OrderedJson& xp = ProfileRules::Member(v, "exp");
  exp = ProfileRules::Bool(xp) ? ProfileRules::Int(xp) : 0;

  // A text that names no skin keeps the player on the default one; the skin table is still
  // checked so the rest of the profile loads as usual.
  std::optional<std::string> skinText = ProfileRules::Text(ProfileRules::Member(v, "skinSelected"));
  std::optional<SkinName> skin = skinText ? ParseSkinName(*skinText) : std::nullopt;
  if (!skin) spdlog::warn("Variables: skinSelected '{}' names no skin, using Hobo", skinText.value_or(""));
  skinSelected = skin.value_or(SkinName::Hobo);

  mySkinsJSON = ProfileRules::Member(v, "mySkins");
  CheckSkinTable();
  // A file read only in part lacks the skins after the cut (and half of the one it cut through):
  // what is missing starts as in a new profile.
  if (source == Source::CutShort && mySkinsJSON.is_object()) {
    for (auto [skin, speed] : kInitialSkins) {
      OrderedJson& entry = mySkinsJSON[ToString(skin)];
      if (!entry.is_object()) entry = OrderedJson::object();
      if (!entry.contains("speed")) entry["speed"] = speed;
      if (!entry.contains("unlocked")) entry["unlocked"] = false;
    }
    variablesJSON["mySkins"] = mySkinsJSON;
  }
}

void Variables::CheckSkinTable() {
  const OrderedJson& hobo = ProfileRules::Member(mySkinsJSON, "Hobo");
  if (!ProfileRules::Member(hobo, "unlocked").is_null()) return;

  // Older saves map each name straight to its unlocked flag; a missing table gives all locked.
  OrderedJson table = OrderedJson::object();
  for (auto [skin, speed] : kInitialSkins) {
    const std::string name = ToString(skin);
    const OrderedJson& old = ProfileRules::Member(mySkinsJSON, name);
    if (old.is_object()) {
      // An entry already in the current form (only Hobo's was broken) keeps its flag and speed
      // rather than being nested whole under "unlocked", which would read as locked.
      const OrderedJson& oldSpeed = ProfileRules::Member(old, "speed");
      table[name] = Entry(oldSpeed.is_null() ? OrderedJson(speed) : oldSpeed, ProfileRules::Member(old, "unlocked"));
    } else {
      table[name] = Entry(speed, old);
    }
  }
  // Entries the starting table does not list (a skin given outside the shop, UnlockSkin("Base"))
  // come along too. A table rebuilt from one without Hobo's flag keeps that flag null, so it is
  // rebuilt again at the next load: leaving them out would lose them then.
  if (mySkinsJSON.is_object())
    for (auto& [name, old] : mySkinsJSON.items())
      if (!table.contains(name)) table[name] = old.is_object() || !ParseSkinName(name) ? old : Entry(nullptr, old);
  mySkinsJSON = table;
  variablesJSON["mySkins"] = std::move(table);
}

void Variables::SetSkinEntry(const std::string& skinName, OrderedJson entry) {
  if (!mySkinsJSON.is_object()) mySkinsJSON = OrderedJson::object();
  // Copied here because the entry is needed again below, where it can be moved.
  mySkinsJSON[skinName] = entry;
  if (!variablesJSON.is_object()) variablesJSON = OrderedJson::object();
  OrderedJson& table = variablesJSON["mySkins"];
  // A missing table has just been created as null by the lookup above. It then takes the whole
  // mirror, which already holds the new entry.
  if (!table.is_object()) table = mySkinsJSON;
  else table[skinName] = std::move(entry);
}

void Variables::UnlockSkin(const std::string& skinName) {
  const OrderedJson& old = ProfileRules::Member(mySkinsJSON, skinName);
  // The old speed is copied into the new entry before SetSkinEntry touches the table; `old` refers
  // into that table and must not be used after the call.
  SetSkinEntry(skinName, Entry(ProfileRules::Member(old, "speed"), true));
}

void Variables::SkinIncreaseSpeed(const std::string& skinName) {
  const OrderedJson& old = ProfileRules::Member(mySkinsJSON, skinName);
  // Widened before adding, so a stored 2147483647 becomes 2147483648 instead of overflowing int.
  long long speed = static_cast<long long>(ProfileRules::Int(ProfileRules::Member(old, "speed"))) + 1;
  SetSkinEntry(skinName, Entry(speed, ProfileRules::Member(old, "unlocked")));
}

int Variables::SkinSpeed(const std::string& skinName) {
  return ProfileRules::Int(ProfileRules::Member(ProfileRules::Member(mySkinsJSON, skinName), "speed"));
}

bool Variables::SkinUnlocked(const std::string& skinName) {
  return ProfileRules::Bool(ProfileRules::Member(ProfileRules::Member(mySkinsJSON, skinName), "unlocked"));
}

// Starts from the loaded document and overwrites the known members, so that unknown ones stay in
// the file.
std::string Variables::SaveText() {
  if (!variablesJSON.is_object()) variablesJSON = OrderedJson::object();
  variablesJSON["playerNick"] = playerNick;
  variablesJSON["coins"] = coins;
  variablesJSON["stars"] = stars;
  variablesJSON["energyDrinks"] = energyDrinks;
  variablesJSON["level"] = level;
  variablesJSON["exp"] = exp;
  variablesJSON["skinSelected"] = ToString(skinSelected);
  variablesJSON["mySkins"] = mySkinsJSON;
  // A nickname typed by the player may hold broken UTF-8: replace it rather than fail the save.
  return variablesJSON.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool Variables::Save() {
  const std::string path = FilePath();
  const std::string target = FileIO::ResolveLinks(path);
  if (target == blockedPath_) {
    spdlog::warn("Variables: profile not saved: {} could not be read, so it is not written over", path);
    return false;
  }
  std::string text = SaveText();
  // Whatever the file holds is kept before a profile that is not its own replaces it.
  std::error_code ec;
  if (target != ownPath_ && std::filesystem::is_regular_file(target, ec)) {
    std::string aside;
    if (IoResult r = FileIO::KeepAside(path, &aside); !r) {
      spdlog::error("Variables: profile not saved: the old file could not be kept: {}", r.error);
      return false;
    }
    spdlog::warn("Variables: the old profile file is kept as {}", aside);
  }
  if (IoResult r = FileIO::AtomicReplace(path, text); !r) {
    spdlog::error("Variables: profile not saved: {}", r.error);
    if (!saveFailedTold_) {
      saveFailedTold_ = true;
      Notice("Your progress could not be saved (" + std::string(std::strerror(r.code)) + ").");
    }
    return false;
  }
  ownPath_ = target;
  return true;
}

bool Variables::SaveTo(const std::string& folder) {
  PinnedFolder() = folder;
  return Save();
}

}  // namespace rr
