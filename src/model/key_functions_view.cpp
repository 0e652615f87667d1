/*
 * Maps PF key list items to string ids and to stored bytes, and maps stored bytes back to items.
 * Item 0 (None) stores 0xFF. Bytes 0 and 1 both show as item 1, and item 1 stores 0. For example,
 * item 2 gives string id 1131.
 */
#include "model/key_functions_view.h"

namespace karvo {

int KeyFunctionStringId(int index) {
    if (index == 0)
        return 1077;
    return index >= 1 && index < KeyFunctionCount ? 1129 + index : 0;
}

int KeyFunctionIndex(int keyByte) {
    if (keyByte == code::Empty)
        return 0;
    if (keyByte == 0 || keyByte == 1)
        return 1;
    return keyByte >= 2 && keyByte < KeyFunctionCount ? keyByte : -1;
}

std::optional<std::uint8_t> KeyFunctionByte(int index) {
    if (index == 0)
        return code::Empty;
    if (index == 1)
        return 0;
    if (index >= 2 && index < KeyFunctionCount)
        return static_cast<std::uint8_t>(index);
    return std::nullopt;
}

} // namespace karvo
