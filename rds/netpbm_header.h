#pragma once
// The numbers of a netpbm header (P1 to P6): width, height and, but for P1 and P4, the largest
// value, as decimal numbers between blanks and # comments.
#include <cstddef>

// Reads n numbers from place *at of the count bytes at head on, leaving *at just past the last;
// false when the header holds fewer.
bool ReadNetpbmNumbers(const unsigned char* head, std::size_t count, std::size_t* at, long* numbers,
                       int n);
