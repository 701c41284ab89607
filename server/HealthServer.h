#pragma once
// The room server's HTTP port for an orchestrator: /healthz (200 while the server's loop runs,
// "draining" once it drains; 503 when the loop has stalled) and /metrics in the Prometheus text
// format. Served on threads of its own; it only reads the server's atomic counters.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/RoomServer.h"

namespace rr {

// The Prometheus text of a metrics snapshot.
std::string PrometheusText(const RoomServerMetrics& m);

class HealthServer {
 public:
  struct Sources {
    std::function<RoomServerMetrics()> metrics;
    std::function<bool()> alive;  // the server's loop has polled lately
  };
  HealthServer();
  ~HealthServer();
  HealthServer(const HealthServer&) = delete;
  HealthServer& operator=(const HealthServer&) = delete;

  // Listens on bind:port (0 = a free port); false (logged) if it cannot.
  bool Start(const std::string& bind, uint16_t port, Sources sources);
  void Stop();
  uint16_t port() const { return port_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  uint16_t port_ = 0;
};

}  // namespace rr
