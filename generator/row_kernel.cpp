/*
 * Lists the row kernels this processor can run and picks the last, so new ones must be added in
 * order of rising speed.
 */
#include "generator/row_kernel.h"
#include "generator/kernels.h"
#include <vector>

namespace {

std::vector<const RowKernel*> Usable() {
    // The plain kernel needs no check, so the list is never empty and back() is valid.
    std::vector<const RowKernel*> kernels{&PlainKernel()};
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"))
        kernels.push_back(&Avx2Kernel());
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vnni") && __builtin_cpu_supports("bmi2"))
        kernels.push_back(&Avx512Kernel());
#endif
    return kernels;
}

} // namespace

std::span<const RowKernel* const> UsableKernels() {
    // Built on the first call and kept, so the returned span stays valid.
    static const std::vector<const RowKernel*> kernels = Usable();
    return kernels;
}

const RowKernel& FastestKernel() {
    return *UsableKernels().back();
}
