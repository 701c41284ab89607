/*
 * Serves the room server's state over HTTP. Start registers the handlers, binds the port and then
 * runs the listener on its own thread; each request calls the supplied functions for current
 * values, and PrometheusText turns a metrics snapshot into text. Stop ends the listener and joins
 * the thread.
 */
#include "server/HealthServer.h"

#include <httplib.h>

#include <spdlog/spdlog.h>

namespace rr {

namespace {
// Writes the help line, the type line and one sample without labels. The text goes out unescaped,
// so help must not contain a line break or a backslash.
void Metric(std::string& out, const char* name, const char* type, const char* help, double value) {
  out += fmt::format("# HELP {} {}\n# TYPE {} {}\n{} {}\n", name, help, name, type, name, value);
}
}  // namespace

// Counters and gauges go through Metric; the histogram is written by hand because its samples
// carry labels and share one help and type header.
std::string PrometheusText(const RoomServerMetrics& m) {
  std::string out;
  auto d = [](auto v) { return static_cast<double>(v); };
  Metric(out, "ruckus_players", "gauge", "Players in a room.", d(m.players));
  Metric(out, "ruckus_connections", "gauge", "Connected peers.", d(m.peers));
  Metric(out, "ruckus_rooms", "gauge", "Rooms open on this server.", d(m.rooms));
  Metric(out, "ruckus_messages_in_total", "counter", "Messages handled.", d(m.messagesIn));
  Metric(out, "ruckus_messages_out_total", "counter", "Messages sent, one per receiving peer.", d(m.messagesOut));
  Metric(out, "ruckus_datagrams_in_total", "counter", "UDP datagrams received.", d(m.datagramsIn));
  Metric(out, "ruckus_datagrams_out_total", "counter", "UDP datagrams sent.", d(m.datagramsOut));
  Metric(out, "ruckus_bytes_in_total", "counter", "Bytes received.", d(m.bytesIn));
  Metric(out, "ruckus_bytes_out_total", "counter", "Bytes sent.", d(m.bytesOut));
  out += "# HELP ruckus_relay_wait_seconds How long relayed states waited in the server before going out.\n";
  out += "# TYPE ruckus_relay_wait_seconds histogram\n";
  // Stops before the last bucket, which is written below as +Inf. Bounds are kept in milliseconds
  // and published in seconds, so 250 becomes 0.25. Prometheus expects each bucket to include the
  // smaller ones, and the values are printed as they are, so relayWaits must already be
  // cumulative.
  for (size_t i = 0; i + 1 < RoomServerMetrics::kRelayBuckets; ++i)
    out += fmt::format("ruckus_relay_wait_seconds_bucket{{le=\"{}\"}} {}\n", RoomServerMetrics::kRelayBucketsMs[i] / 1000,
                       m.relayWaits[i]);
  // The last bucket covers every wait, so it serves both as the +Inf bucket and as the count,
  // which the format requires to be equal.
  const uint64_t count = m.relayWaits[RoomServerMetrics::kRelayBuckets - 1];
  out += fmt::format("ruckus_relay_wait_seconds_bucket{{le=\"+Inf\"}} {}\n", count);
  // The sum is kept in microseconds: 2,500,000 is published as 2.5.
  out += fmt::format("ruckus_relay_wait_seconds_sum {}\n", d(m.relayWaitUsSum) / 1e6);
  out += fmt::format("ruckus_relay_wait_seconds_count {}\n", count);
  Metric(out, "ruckus_relay_wait_p99_seconds", "gauge", "99th percentile of the relay wait since start (bucket bound).",
         m.relayP99Ms() / 1000);
  Metric(out, "ruckus_seat_reservations_total", "counter", "Seats the fleet's directory reserved for joins made here.",
         d(m.reservations));
  Metric(out, "ruckus_redirects_total", "counter", "Players sent to another server of the fleet.", d(m.redirects));
  Metric(out, "ruckus_tickets_refused_total", "counter", "Seat tickets refused.", d(m.ticketsRefused));
  Metric(out, "ruckus_directory_errors_total", "counter", "Room directory requests that failed.", d(m.directoryErrors));
  Metric(out, "ruckus_handshakes_refused_total", "counter", "ENet connects dropped by the handshake limits or the reserve.",
         d(m.handshakesRefused));
  Metric(out, "ruckus_handshakes_timed_out_total", "counter", "Peer slots freed from handshakes that did not finish.",
         d(m.handshakesTimedOut));
  Metric(out, "ruckus_auth_timeouts_total", "counter", "Connections dropped for not authenticating in time.",
         d(m.authTimeouts));
  Metric(out, "ruckus_auth_failures_total", "counter", "Wrong passwords.", d(m.authFailures));
  Metric(out, "ruckus_auth_throttled_total", "counter", "Authentications refused unchecked while their address waited.",
         d(m.authThrottled));
  Metric(out, "ruckus_budget_drops_total", "counter", "Peers dropped over a budget (messages, bytes, objects, queue).",
         d(m.budgetDrops));
  Metric(out, "ruckus_refusals_total", "counter", "Operations refused.", d(m.refusals));
  Metric(out, "ruckus_directory_up", "gauge", "Whether the fleet's room directory answers.", m.directoryUp ? 1 : 0);
  Metric(out, "ruckus_draining", "gauge", "Whether the server drains.", m.draining ? 1 : 0);
  return out;
}

// Keeps the HTTP library out of the header. The constructor and destructor are defined in this
// file because unique_ptr needs the complete Impl there.
struct HealthServer::Impl {
  httplib::Server http;
};

HealthServer::HealthServer() : impl_(std::make_unique<Impl>()) {}

// The thread uses impl_, so it must be joined before the members go; destroying a std::thread that
// is still joinable would also end the process.
HealthServer::~HealthServer() { Stop(); }

bool HealthServer::Start(const std::string& bind, uint16_t port, Sources sources) {
  auto& http = impl_->http;
  // Each handler holds its own copy of sources, so the caller's may go away after Start. The
  // functions run on the HTTP server's threads, so they must be callable from there, and whatever
  // they refer to must live until Stop.
  http.Get("/healthz", [sources](const httplib::Request&, httplib::Response& res) {
    // A stalled loop is reported first, even while draining. Draining itself keeps the success
    // status and changes only the body.
    if (!sources.alive()) {
      res.status = 503;
      res.set_content("stalled\n", "text/plain");
      return;
    }
    res.set_content(sources.metrics().draining ? "draining\n" : "ok\n", "text/plain");
  });
  http.Get("/metrics", [sources](const httplib::Request&, httplib::Response& res) {
    res.set_content(PrometheusText(sources.metrics()), "text/plain; version=0.0.4");
  });
  // Both ways of binding are brought to one result: the port number, or a value of zero or less on
  // failure. Binding happens on the calling thread, so Start can return the failure and port() is
  // known before listening begins.
  int bound = port == 0 ? http.bind_to_any_port(bind) : (http.bind_to_port(bind, port) ? port : -1);
  if (bound <= 0) {
    spdlog::error("health port: cannot listen on {}:{}", bind, port);
    return false;
  }
  port_ = static_cast<uint16_t>(bound);
  thread_ = std::thread([this] { impl_->http.listen_after_bind(); });
  return true;
}

void HealthServer::Stop() {
  // Makes Stop harmless when Start was not called, when it failed, or when Stop has already run,
  // as before the destructor.
  if (!thread_.joinable()) return;
  impl_->http.stop();
  thread_.join();
}

}  // namespace rr
