#pragma once

namespace rr {

// Implemented by UI components whose opacity a clip can drive (the UI module's
// CanvasGroup). The clip player finds it by dynamic_cast over the target's components.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

} // namespace rr
