#pragma once
// The directory of a lone server: its own rooms, answered at once.
#include <map>

#include "server/RoomDirectory.h"

namespace rr {

class InProcessDirectory final : public RoomDirectory {
 public:
  explicit InProcessDirectory(std::string serverId) : serverId_(std::move(serverId)) {}

  void FindSeat(const SeatRequest& req, std::function<void(Seat)> done) override;
  void PlaceRoom(const SeatRequest& req, const proto::CreateRoomMsg& options, std::function<void(Seat)> done) override;
  void Publish(const DirectoryRoom& room, const std::string& claimedNonce = {}) override;
  void Withdraw(const DirectoryRoom& room) override;
  void Release(const std::string&, const std::string&) override {}
  void UpdateServer(const DirectoryServer& self) override { self_ = self; }
  void Poll() override {}

  // The best room the player could join, or null.
  const DirectoryRoom* Best(const SeatRequest& req) const;
  // What the server knows beyond the listing (a room's actor numbers, who is in it already).
  void SetFilter(std::function<bool(const DirectoryRoom&, const SeatRequest&)> accepts) { accepts_ = std::move(accepts); }

 private:
  std::string serverId_;
  DirectoryServer self_;
  std::map<uint32_t, DirectoryRoom> rooms_;  // by the server's id: ties go to the oldest
  std::function<bool(const DirectoryRoom&, const SeatRequest&)> accepts_;
};

}  // namespace rr
