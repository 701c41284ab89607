/*
 * Decides whether a datagram that opens an ENet connection may pass. It is charged to a budget for
 * its address and port, then to one for its address, and last checked against the host's peer
 * slots, part of which is reserved for known addresses. SetSlots supplies the real slot counts,
 * Remember adds known addresses, and Tidy drops idle budgets and reports what was not logged.
 */
#include "server/internal/HandshakeGuard.h"

#include <algorithm>
#include <chrono>

#include <spdlog/spdlog.h>

namespace rr {

namespace {
// Sources and addresses tracked at once; a flood from more (spoofed) ones than this is judged by
// the address budget of one shared entry, so memory stays bounded.
constexpr size_t kMaxTracked = 1 << 16;
constexpr size_t kMaxKnown = 1 << 16;
constexpr double kLogLinesPerSecond = 2, kLogBurst = 10;
}  // namespace

// An ENet header starts with a big-endian peer id that shares its 16 bits with flag and session
// bits. A peer that has not been given an id yet sends the maximum one. Bytes 8F FF read as
// 0x8FFF; with the upper four bits masked off, 0xFFF remains, so this is a handshake.
bool HandshakeGuard::IsHandshake(const uint8_t* data, size_t size) {
  if (size < 2) return false;
  const uint16_t peerId = static_cast<uint16_t>((data[0] << 8) | data[1]) &
                          static_cast<uint16_t>(~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK));
  return peerId == ENET_PROTOCOL_MAXIMUM_PEER_ID;
}

bool HandshakeGuard::Over(Source& s, double rate, double burst, int64_t nowUs) {
  return !s.budget.Take(1, rate, burst, nowUs);
}

// The type is tested before the clock is read, so ordinary traffic costs only that test. AdmitAt
// tests again because it can be called directly with a given time.
bool HandshakeGuard::Admit(size_t host, const ENetAddress& from, const uint8_t* data, size_t size) {
  if (!IsHandshake(data, size)) return true;
  const int64_t nowUs =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return AdmitAt(host, from, data, size, nowUs);
}

bool HandshakeGuard::AdmitAt(size_t host, const ENetAddress& from, const uint8_t* data, size_t size, int64_t nowUs) {
  if (!IsHandshake(data, size)) return true;
  // Counts each refusal but reports a source or address once: told stays set until Tidy erases the
  // entry.
  auto refuse = [&](Source* s, const char* what, bool withPort) {
    ++refused_;
    if (s && !s->told) {
      s->told = true;
      Tell(what, from, withPort, nowUs);
    }
    return false;
  };
  // The address fills the bits above the 16-bit port, so two ports of one address have separate
  // budgets.
  const uint64_t sourceKey = (static_cast<uint64_t>(from.host) << 16) | from.port;
  // A burst of zero or less turns this check off. It runs before the address check, so a datagram
  // refused here takes nothing from the address budget that other ports share.
  if (limits_.burstPerSource > 0) {
    auto it = sources_.find(sourceKey);
    if (it == sources_.end() && sources_.size() < kMaxTracked) it = sources_.emplace(sourceKey, Source{}).first;
    Source* s = it == sources_.end() ? &sources_[0] : &it->second;  // key 0: the shared overflow entry
    if (Over(*s, limits_.perSourcePerSecond, limits_.burstPerSource, nowUs)) return refuse(s, "source", true);
  }
  if (limits_.burstPerAddress > 0) {
    auto it = addresses_.find(from.host);
    if (it == addresses_.end() && addresses_.size() < kMaxTracked) it = addresses_.emplace(from.host, Source{}).first;
    Source* s = it == addresses_.end() ? &addresses_[0] : &it->second;
    if (Over(*s, limits_.perAddressPerSecond, limits_.burstPerAddress, nowUs)) return refuse(s, "address", false);
  }
  if (host >= hosts_.size()) hosts_.resize(host + 1);
  Host& h = hosts_[host];
  const size_t reserved = h.capacity * static_cast<size_t>(std::clamp(limits_.reservedPercent, 0, 100)) / 100;
  // admitted counts the handshakes let through since the last SetSlots, which used does not
  // include yet; without it, a burst between two updates could run into the reserve. With capacity
  // 100 and 20 percent reserved, unknown addresses are refused once used plus admitted reaches 80.
  // A capacity of 0, as before the first SetSlots, skips the check.
  if (h.capacity > 0 && h.used + h.admitted >= h.capacity - reserved && !Known(from.host)) {
    ++refused_;
    if (!h.told) {
      h.told = true;
      spdlog::warn("host {}: {} of {} peer slots in use; the other {} are kept for addresses that have "
                   "authenticated before, so handshakes from new addresses are dropped",
                   host, h.used + h.admitted, h.capacity, reserved);
    }
    return false;
  }
  ++h.admitted;
  return true;
}

void HandshakeGuard::SetSlots(size_t host, size_t used, size_t capacity) {
  if (host >= hosts_.size()) hosts_.resize(host + 1);
  Host& h = hosts_[host];
  const size_t reserved = capacity * static_cast<size_t>(std::clamp(limits_.reservedPercent, 0, 100)) / 100;
  // Re-arms the warning once a slot outside the reserve is free: with capacity 100 and 20
  // reserved, at 79 used or fewer.
  if (h.told && used + reserved < capacity) {
    h.told = false;
    spdlog::info("host {}: {} of {} peer slots in use; handshakes from new addresses are taken again", host, used,
                 capacity);
  }
  h.used = used;
  h.capacity = capacity;
  // The fresh used count replaces the estimate, so the handshakes counted since the last update
  // start again from zero.
  h.admitted = 0;
}

void HandshakeGuard::Remember(uint32_t ip, int64_t nowUs) {
  if (known_.size() >= kMaxKnown && !Known(ip)) {
    // Keep the more recent half: an address that has not come back for longest goes first.
    std::vector<int64_t> times;
    times.reserve(known_.size());
    for (auto& [k, t] : known_) times.push_back(t);
    // Finds the middle value without a full sort. Times 10, 20, 30 and 40 give 30, so 10 and 20
    // are erased; entries equal to the median stay.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    const int64_t median = times[times.size() / 2];
    std::erase_if(known_, [&](auto& e) { return e.second < median; });
  }
  known_[ip] = nowUs;
}

void HandshakeGuard::Tell(const char* what, const ENetAddress& from, bool withPort, int64_t nowUs) {
  // One log budget serves all sources. A source whose line does not fit is only counted, and Tidy
  // reports the total.
  if (!logBudget_.Take(1, kLogLinesPerSecond, kLogBurst, nowUs)) {
    ++untold_;
    return;
  }
  char ip[64] = "?";
  enet_address_get_host_ip(&from, ip, sizeof ip);
  if (withPort)
    spdlog::warn("handshakes from {}:{} over the limit of {} at once and {}/s per {}: dropped until it slows down", ip,
                 from.port, limits_.burstPerSource, limits_.perSourcePerSecond, what);
  else
    spdlog::warn("handshakes from {} over the limit of {} at once and {}/s per {}: dropped until it slows down", ip,
                 limits_.burstPerAddress, limits_.perAddressPerSecond, what);
}

void HandshakeGuard::Tidy(int64_t nowUs) {
  // A source that has refilled owes nothing: forgetting it changes no verdict.
  auto forget = [&](auto& map, double rate, double burst) {
    for (auto it = map.begin(); it != map.end();)
      it = it->second.budget.Full(rate, burst, nowUs) ? map.erase(it) : std::next(it);
  };
  forget(sources_, limits_.perSourcePerSecond, limits_.burstPerSource);
  forget(addresses_, limits_.perAddressPerSecond, limits_.burstPerAddress);
  if (untold_ > 0) {
    spdlog::warn("handshakes from {} more sources over their limits were dropped (not listed one by one)", untold_);
    untold_ = 0;
  }
}

}  // namespace rr
