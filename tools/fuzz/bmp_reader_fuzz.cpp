// The .bmp reader on any bytes: it must refuse or return a packed DIB whose header, colour
// table and pixel rows all lie inside its block, and leave no block or file behind.
#include "images/file.h"
#include "platform/kernel/seam.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int blocks = platform::seam::GlobalBlocksInUse();
    if (const HANDLE dib = fuzz::ReadInput(data, size, ReadDIBFile)) DestroyDIB(dib);
    fuzz::RequireNothingLeft(blocks);
    return 0;
}
