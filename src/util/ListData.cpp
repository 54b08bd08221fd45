/*
 * Turns semicolon-ended text into one block of fixed-size, zero-terminated slots and reads slots
 * back as integers. Parsing resets count first, so after a failed or empty parse a read gives 0.
 */
#include "util/ListData.h"

#include <climits>
#include <cstdlib>
#include <cstring>

void ParseListData(_LISTDATA* list, const char* text, int len) {
    if (!list) return;
    list->count = 0;
    if (!text) return;
    const size_t n = len == -1 ? std::strlen(text) : (len > 0 ? static_cast<size_t>(len) : 0);
    if (n == 0) return;

    // Counting first lets a single allocation hold all the fields; the limit keeps count within
    // int.
    size_t fields = 0;
    for (size_t i = 0; i < n; ++i)
        if (text[i] == ';') ++fields;
    if (fields == 0 || fields > INT_MAX) return;
    list->items = static_cast<char(*)[LIST_ITEM_SIZE]>(std::calloc(fields, LIST_ITEM_SIZE));
    if (!list->items) return;

    // start moves past each semicolon: "12;-3;abc;" gives fields starting at 0, 3 and 6.
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != ';') continue;
        size_t take = i - start;
        if (take > LIST_ITEM_SIZE - 1) take = LIST_ITEM_SIZE - 1;
        char* slot = list->items[list->count];
        std::memcpy(slot, text + start, take);
        slot[take] = '\0';
        ++list->count;
        start = i + 1;
    }
}

int GetParseValue(const _LISTDATA* list, int index) {
    if (!list || !list->items || index < 0 || index >= list->count) return 0;
    // strtol, not atoi: an out-of-range field must not be undefined behaviour.
    const long v = std::strtol(list->items[index], nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

void ParseListFree(_LISTDATA* list) {
    if (!list) return;
    std::free(list->items);
    // With items null, GetParseValue returns 0 although count still holds the old number.
    list->items = nullptr;
}
