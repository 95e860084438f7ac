#pragma once

namespace engine::gl {

/// While one lives, a camera's target and view are set, and `Graphics` may draw at once.
class ImmediateScope {
public:
    ImmediateScope() { isOpen = true; }
    ImmediateScope(const ImmediateScope&) = delete;
    ImmediateScope& operator=(const ImmediateScope&) = delete;
    ~ImmediateScope() { isOpen = false; }

    static bool IsOpen() { return isOpen; }

private:
    static inline bool isOpen = false;
};

}  // namespace engine::gl
