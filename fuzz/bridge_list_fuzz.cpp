// Semicolon lists over arbitrary bytes: one field per semicolon, each cut to
// 39 bytes, and every value read back as the field's text says.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/ListData.h"

namespace {

void Check(const _LISTDATA& list, const char* text, size_t n) {
    int fields = 0;
    for (size_t i = 0; i < n; ++i) fields += text[i] == ';';
    if (list.count != fields) __builtin_trap();
    for (int i = 0; i < list.count; ++i) {
        if (std::memchr(list.items[i], '\0', LIST_ITEM_SIZE) == nullptr) __builtin_trap();
        const long v = std::strtol(list.items[i], nullptr, 10);
        const int want = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
        if (GetParseValue(&list, i) != want) __builtin_trap();
    }
    if (GetParseValue(&list, -1) != 0 || GetParseValue(&list, list.count) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    const char* text = reinterpret_cast<const char*>(data);
    _LISTDATA list = {};
    ParseListData(&list, text, static_cast<int>(size));
    Check(list, text, size);
    ParseListFree(&list);

    // The same bytes as a terminated string: only the part before the first zero counts.
    std::vector<char> terminated(data, data + size);
    terminated.push_back('\0');
    ParseListData(&list, terminated.data(), -1);
    Check(list, terminated.data(), std::strlen(terminated.data()));
    ParseListFree(&list);
    return 0;
}
