/*
 * Scans decimal numbers out of header bytes in memory, and moves the caller's place only once it
 * has found them all.
 */
#include "rds/netpbm_header.h"
#include <cctype>

bool ReadNetpbmNumbers(const unsigned char* head, std::size_t count, std::size_t* at, long* numbers,
                       int n) {
    std::size_t i = *at;
    for (int k = 0; k < n; ++k) {
        // A comment is skipped up to its newline, which the next turn takes as a blank.
        while (i < count && (std::isspace(head[i]) || head[i] == '#')) {
            if (head[i] == '#')
                while (i < count && head[i] != '\n')
                    ++i;
            else
                ++i;
        }
        if (i == count || !std::isdigit(head[i])) return false;
        numbers[k] = 0;
        while (i < count && std::isdigit(head[i]) && numbers[k] < 1000000000)
            numbers[k] = numbers[k] * 10 + (head[i++] - '0');
    }
    *at = i;
    return true;
}
