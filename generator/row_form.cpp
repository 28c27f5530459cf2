#include "generator/row_form.h"
#include "generator/vector_rows.h"
#include <vector>

namespace {

std::vector<const RowForm*> Usable() {
    std::vector<const RowForm*> forms{&PlainRowForm()};
#if defined(KAVELO_VECTOR_ROWS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"))
        forms.push_back(&Avx2RowForm());
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vnni") && __builtin_cpu_supports("bmi2"))
        forms.push_back(&Avx512RowForm());
#endif
    return forms;
}

} // namespace

std::span<const RowForm* const> UsableRowForms() {
    static const std::vector<const RowForm*> forms = Usable();
    return forms;
}

const RowForm& FastestRowForm() {
    return *UsableRowForms().back();
}
