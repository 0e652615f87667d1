#pragma once

#include "model/image_fields.h"

#include <optional>

namespace karvo {

// The two side-key functions, PF1 at 0x11D and PF2 at 0x11E.
struct KeyFunctionsView {
    ByteField pf1{addr::Pf1Function};
    ByteField pf2{addr::Pf2Function};

    // Key 0 is PF1; any other index gives PF2.
    ByteField key(int i) const { return i == 0 ? pf1 : pf2; }
};

constexpr int KeyFunctionCount = 12;

// String id (Chinese) of list item i (0-11): 1077 "None", then 1130-1140; 0 outside the list.
int KeyFunctionStringId(int index);

// List index of a stored byte: 0xFF gives 0 (None), 0 and 1 give 1 (Autodial), 2-11 themselves;
// 12-254 give -1 (no item).
int KeyFunctionIndex(int keyByte);

// Byte stored for a list index: 0 gives 0xFF, 1 gives 0, 2-11 themselves; -1 and other indexes
// give nullopt, so a byte with no item stays as it was.
std::optional<std::uint8_t> KeyFunctionByte(int index);

} // namespace karvo
