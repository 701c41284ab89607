#pragma once
// Everything two devices put into the networking service, in one place: connection parameters,
// the room they create, property keys, remote call names, network template names, and the small
// rules that build and read their values. Any two builds that agree on this file race together.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/NetPlayer.h"

namespace rr {

struct NetVocabulary {
  // Connection.
  static constexpr const char* kUserParam = "user";
  static constexpr const char* kPassParam = "pass";
  static constexpr const char* kGameVersion = "v1";
  static constexpr const char* kUserIdPrefix = "Kemo";
  static constexpr int kUserIdMin = 1;
  static constexpr int kUserIdMax = 999;

  // The room every device creates.
  static constexpr const char* kRoomName = "Room";
  static constexpr int kMaxPlayers = 10;

  // Room properties, written once by the room's creator in one update.
  static constexpr const char* kStageConfig = "STAGE_CONFIG";
  static constexpr const char* kRaceTimeStartMs = "RACE_TIME_START_MS";
  static constexpr int kStageCount = 3;    // course sections per race
  static constexpr int kStageMax = 10;     // section numbers run 0..kStageMax
  static constexpr int kWaitForPlayersSeconds = 12;
  static constexpr int kSceneLoadSeconds = 18;

  // Player properties, each device for its own player only.
  static constexpr const char* kSkinSelected = "SKIN_SELECTED";
  static constexpr const char* kPlayerId = "PLAYER_ID";
  static constexpr const char* kSkinSpeed = "SKIN_SPEED";
  static constexpr const char* kPlayerReadyToStart = "PLAYER_READY_TO_START";

  // Remote calls.
  static constexpr const char* kAttackRpc = "AttackRPC";                               // All
  static constexpr const char* kSetUpBotRpc = "SetUpBotRPC";                           // AllViaServer
  static constexpr const char* kChangeKnockDirectionRpc = "ChangeKnockDirectionRPC";   // AllViaServer
  static constexpr const char* kAbrirRpc = "AbrirRPC";                                 // AllViaServer
  static constexpr const char* kCerrarRpc = "CerrarRPC";                               // AllViaServer

  // Scenes.
  static constexpr const char* kRaceScene = "01";

  // Stage configuration: three section numbers joined by "|" with no spaces ("0|10|3").
  static std::string StageConfig(const std::array<int, kStageCount>& stages);
  static std::string RandomStageConfig();
  // The three numbers, or nothing unless the text is exactly three decimal numbers 0..10.
  static std::optional<std::array<int, kStageCount>> ParseStageConfig(const std::string& text);

  // Race start time: the creator's server time plus both waits, wrapping like the 32-bit clock.
  static int32_t RaceStartTime(uint32_t serverNowMs, int waitSeconds = kWaitForPlayersSeconds,
                               int loadSeconds = kSceneLoadSeconds);

  // "Kemo" + n in decimal without leading zeros; the random form draws n from 1..999.
  static std::string UserId(int n);
  static std::string RandomUserId();

  // The two kinds of player update a racer reacts to (always sent separately).
  static bool IsSetupUpdate(const Properties& changed);
  static bool IsReadyUpdate(const Properties& changed);
};

}  // namespace rr
