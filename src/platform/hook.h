#pragma once

#include <functional>

namespace karvo {

// Runs a hook that another window may or may not have filled in.
template <class... Args> void callHook(const std::function<void(Args...)>& hook, Args... args) {
    if (hook)
        hook(args...);
}

} // namespace karvo
