#pragma once
// Base of the UI components: each says what it is, so that one pass over an object's
// components finds its rect, group, graphics and widget.
#include <cstdint>

#include "engine/core/Component.h"

namespace eng {

enum UiKind : uint32_t {
    kUiRect = 1u << 0,
    kUiCanvas = 1u << 1,
    kUiGroup = 1u << 2,
    kUiGraphic = 1u << 3,
    kUiSelectable = 1u << 4,
    kUiMask = 1u << 5,
    kUiLayout = 1u << 6,
    kUiPanel = 1u << 7,
};

class UiBehaviour : public Component {
public:
    virtual uint32_t UiKinds() const = 0;
    UiBehaviour* AsUi() final { return this; }
};

}  // namespace eng
