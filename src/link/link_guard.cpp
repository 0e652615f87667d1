/*
 * Holds one static owner for the link; only that owner can release it.
 */
#include "link/link_guard.h"

namespace karvo {

bool LinkGuard::acquire(const void* owner) {
    if (holder_ && holder_ != owner)
        return false;
    holder_ = owner;
    return true;
}

void LinkGuard::release(const void* owner) {
    if (holder_ == owner)
        holder_ = nullptr;
}

} // namespace karvo
