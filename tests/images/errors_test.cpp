/*
 * Compares error texts for chosen numbers: 21 is the last with a text of its own, so 22, the
 * negative number and the largest short must all give the same fallback.
 */
#include "images/errors.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(DIBErrorText, NumbersOutsideTheTableAreUndefined) {
    const struct {
        short number;
        const char* text;
    } cases[] = {
        {0, "Not a DIB file!"},
        {3, "Error locking memory!"},
        {4, "Error opening file!"},
        {12, "Printing: GetModuleHandle() couldn't find GDI!"},
        {19, "File Not Found!"},
        {20, "Invalid Handle"},
        {21, "General Error on call to DIB function"},
        {22, "Undefined Error!"},
        {-1, "Undefined Error!"},
        {32767, "Undefined Error!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(DIBErrorText(c.number)), c.text) << c.number;
}

} // namespace
