// The metrics an orchestrator scrapes: the relay-wait percentile and the Prometheus text.
#include <gtest/gtest.h>

#include "server/HealthServer.h"

namespace rr {
namespace {

RoomServerMetrics WithWaits(std::initializer_list<uint64_t> perBucket) {
  RoomServerMetrics m;
  uint64_t below = 0;
  size_t i = 0;
  for (uint64_t n : perBucket) m.relayWaits[i++] = below += n;
  for (; i < RoomServerMetrics::kRelayBuckets; ++i) m.relayWaits[i] = below;
  return m;
}

TEST(MetricsText, RelayWaitP99IsTheBoundItFallsUnder) {
  EXPECT_EQ(RoomServerMetrics{}.relayP99Ms(), 0);
  EXPECT_EQ(WithWaits({100}).relayP99Ms(), 0.1);
  // 98 quick ones and 2 slow ones: the 99th percentile is among the slow.
  EXPECT_EQ(WithWaits({98, 0, 0, 0, 2}).relayP99Ms(), 2);
  EXPECT_EQ(WithWaits({990, 0, 0, 0, 0, 0, 0, 0, 10}).relayP99Ms(), 0.1);  // exactly 99 % were quick
  EXPECT_EQ(WithWaits({980, 0, 0, 0, 0, 0, 0, 0, 20}).relayP99Ms(), 7.5);
}

TEST(MetricsText, PrometheusTextCarriesEveryFigure) {
  RoomServerMetrics m = WithWaits({3, 1});
  m.players = 12;
  m.redirects = 5;
  m.draining = true;
  const std::string text = PrometheusText(m);
  for (const char* line : {"ruckus_players 12\n", "ruckus_redirects_total 5\n", "ruckus_draining 1\n",
                           "ruckus_relay_wait_seconds_bucket{le=\"0.0001\"} 3\n",
                           "ruckus_relay_wait_seconds_bucket{le=\"0.00025\"} 4\n",
                           "ruckus_relay_wait_seconds_bucket{le=\"+Inf\"} 4\n", "ruckus_relay_wait_seconds_count 4\n",
                           "# TYPE ruckus_relay_wait_seconds histogram\n", "ruckus_directory_up 0\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

}  // namespace
}  // namespace rr
