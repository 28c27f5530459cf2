#pragma once
// Test seam of the kernel calls: small memory and failing disks on demand, and counts of what
// is still held, so that tests can show that a failed operation leaves nothing behind. Built in
// platform/kernel/seam, a library that only tests link.
#include "platform/kernel/heaps.h"
#include "platform/types.h"
#include <string>
#include <vector>

namespace platform::seam {

// The local heap's size in bytes (default kLocalHeapSize); blocks already given stay.
using platform::kLocalHeapSize;
void SetLocalHeapSize(UINT bytes);

// The most bytes that all global blocks together may hold; 0 means no limit (the default).
void SetGlobalMemoryLimit(DWORD bytes);

// After this many more bytes, every _lwrite comes up short as on a full disk; a negative
// count (the default) lets every write through.
void FailWritesAfter(long bytes);

// While set, the count asked of every _lread and _lwrite is appended to `log`; nullptr stops.
void LogTransfers(std::vector<UINT>* log);

// While set, every step by which _lclose makes a created file last is appended to `log` as
// it is taken: "flush file", "rename", "flush folder"; nullptr stops.
void LogSaveSteps(std::vector<std::string>* log);

// Blocks and files still held.
int GlobalBlocksInUse();
int LocalBlocksInUse();
int FilesOpen();

} // namespace platform::seam
