// Semicolon lists: "12;-3;abc;" is three fields. The host's texts (cloud
// records, two-player packets, rank reports) are built with "%d;" per value.
//
//   _LISTDATA list = {};
//   ParseListData(&list, text, len);   // len -1: up to the terminator
//   int v = GetParseValue(&list, 2);   // 0 past the end
//   ParseListFree(&list);              // before the list is parsed into again
#pragma once

constexpr int LIST_ITEM_SIZE = 40;  // a field keeps its first 39 bytes

struct _LISTDATA {
    int count;
    char (*items)[LIST_ITEM_SIZE];
};

// Splits the first len bytes of text; bytes after the last semicolon are dropped.
void ParseListData(_LISTDATA* list, const char* text, int len);
// The field at index as a decimal integer (atoi rules, clamped to int).
int GetParseValue(const _LISTDATA* list, int index);
// Frees the fields; count is left as it was.
void ParseListFree(_LISTDATA* list);
