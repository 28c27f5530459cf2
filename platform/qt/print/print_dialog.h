#pragma once
// Qt's print dialog as the printing module gives it (see platform/qt/print_module.h).
#include "platform/user/driver.h"
#include <memory>
#include <optional>

class QWidget;

namespace platform::qt {

std::unique_ptr<user::PrintDialogWindow>
MakeQtPrintDialog(QWidget* parent, const std::optional<user::DialogPrinter>& printer);

} // namespace platform::qt
