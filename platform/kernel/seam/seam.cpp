/*
 * Sets the limits and watch pointers that the heaps and file calls consult as they run, so a
 * change acts from the next call on and lasts until set again.
 */
#include "platform/kernel/seam.h"
#include "platform/kernel/files.h"
#include "platform/kernel/heaps.h"

namespace platform::seam {

void SetLocalHeapSize(UINT bytes) {
    LocalHeap().SetLimit(bytes);
}

void SetGlobalMemoryLimit(DWORD bytes) {
    // A limit of 0 would refuse every block that is not empty, so 0 is turned into kNoLimit.
    GlobalHeap().SetLimit(bytes == 0 ? BlockTable::kNoLimit : bytes);
}

void FailWritesAfter(long bytes) {
    TheFileWatch().writeBudget = bytes;
}

void LogTransfers(std::vector<UINT>* log) {
    TheFileWatch().transfers = log;
}

void LogSaveSteps(std::vector<std::string>* log) {
    TheFileWatch().saveSteps = log;
}

int GlobalBlocksInUse() {
    return GlobalHeap().Count();
}

int LocalBlocksInUse() {
    return LocalHeap().Count();
}

int FilesOpen() {
    return Files().Count();
}

} // namespace platform::seam
