#pragma once
// The numbers of a netpbm header (P1 to P6): width, height and, but for P1 and P4, the largest
// value, as decimal numbers between blanks and # comments.
#include <cstddef>

// How much of a file its header is looked for in, the same for every reader that reads one, so
// that the size told before a picture is read is the size the reading finds.
constexpr std::size_t kHeaderBytes = 4096;

// Reads n numbers from place *at of the count bytes at head on, leaving *at just past the last;
// false when the header holds fewer.
bool ReadNetpbmNumbers(const unsigned char* head, std::size_t count, std::size_t* at, long* numbers,
                       int n);
