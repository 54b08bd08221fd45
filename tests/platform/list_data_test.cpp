// Semicolon lists.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "util/ListData.h"

namespace {

TEST(ListData, Cases) {
    struct Case {
        std::string text;
        int len;  // -2: the text's size
        std::vector<int> values;
        std::vector<std::string> fields;  // empty: not checked
    };
    const std::string fifty(50, '7');
    const Case cases[] = {
        {"", -2, {}, {}},
        {"12 34", -2, {}, {}},                                    // no semicolon: no field
        {"1;2;3", -2, {1, 2}, {}},                                // the unclosed last field is dropped
        {"-12;x;34ab;", -2, {-12, 0, 34}, {"-12", "x", "34ab"}},  // a number, a letter, digits then letters
        {";;5;", -2, {0, 0, 5}, {"", "", "5"}},                   // empty fields count
        {"  +7;\t-0;", -2, {7, 0}, {}},                           // leading white space and sign
        {fifty + ";", -2, {2147483647}, {fifty.substr(0, 39)}},   // cut to 39 bytes; too big clamps
        {"-99999999999;", -2, {INT_MIN}, {}},
        {std::string("4\0"
                     "9;5;",
                     6),
         -2,
         {4, 5},
         {"4"}},                        // a zero byte ends the field's string
        {"1;2;3;", 4, {1, 2}, {}},      // only len bytes
        {"1;2;3;", -1, {1, 2, 3}, {}},  // -1: the string length
        {"1;2;3;", 0, {}, {}},
        {"1;2;3;", -5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        _LISTDATA list = {};
        ParseListData(&list, c.text.data(), c.len == -2 ? static_cast<int>(c.text.size()) : c.len);
        ASSERT_EQ(list.count, static_cast<int>(c.values.size()));
        EXPECT_EQ(list.items == nullptr, c.values.empty());
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(GetParseValue(&list, static_cast<int>(i)), c.values[i]);
        for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(std::string(list.items[i]), c.fields[i]);
        EXPECT_EQ(GetParseValue(&list, -1), 0);
        EXPECT_EQ(GetParseValue(&list, list.count), 0);
        ParseListFree(&list);
        EXPECT_EQ(list.items, nullptr);
        EXPECT_EQ(list.count, static_cast<int>(c.values.size())) << "free leaves count";
        EXPECT_EQ(GetParseValue(&list, 0), 0);
    }
}

TEST(ListData, EdgesOfTheCaller) {
    _LISTDATA list = {};
    ParseListFree(&list);  // nothing to free
    ParseListData(&list, nullptr, 10);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(GetParseValue(nullptr, 0), 0);
    // A short parse leaves items as they were.
    ParseListData(&list, "1;2;", -1);
    char(*items)[LIST_ITEM_SIZE] = list.items;
    ParseListData(&list, "", -1);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items, items);
    ParseListFree(&list);
}

}  // namespace
