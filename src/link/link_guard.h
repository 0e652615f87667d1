#pragma once

namespace karvo {

// Only one exchange may talk to the radio at a time: each takes the link before it opens its port
// and gives it back when it ends; commands that would start another are refused meanwhile.
class LinkGuard {
public:
    static bool busy() { return holder_ != nullptr; }
    static const void* holder() { return holder_; }
    // False when another owner holds the link; taking it twice by the same owner is allowed.
    static bool acquire(const void* owner);
    static void release(const void* owner);

private:
    static inline const void* holder_ = nullptr;
};

} // namespace karvo
