#pragma once
// The state of one ad object as the service and its provider share it. Providers report what
// happens to the ad from whatever thread their network calls them on; the report is queued and
// reaches the ad object on the main thread, in the ads phase of the next frame (MobileAds::Update).
// An ad object that has gone away hears nothing more.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"

namespace rr {

class AdSlot : public std::enable_shared_from_this<AdSlot> {
 public:
  AdSlot(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}

  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }

  // Any thread.
  void Report(AdEvent event);

  // Main thread. An ad is loaded from its Loaded event until it opens: each load shows once.
  bool loaded() const { return loaded_; }
  bool loading() const { return loading_; }
  bool showing() const { return showing_; }
  void MarkLoading() { loading_ = true; }
  // A show was asked for: the load is spent whatever the network answers.
  void MarkShown() { loaded_ = false, showing_ = true; }
  void SetListener(std::function<void(const AdEvent&)> listener) { listener_ = std::move(listener); }
  // Applies the event to the state, then tells the listener.
  void Deliver(const AdEvent& event);

 private:
  AdFormat format_;
  std::string adUnitId_;
  bool loaded_ = false, loading_ = false, showing_ = false;
  std::function<void(const AdEvent&)> listener_;
};

using AdSlotPtr = std::shared_ptr<AdSlot>;

}  // namespace rr
