// Compiled only by the layering test, which expects it not to compile.
#include "platform/win16.h"
#include <QWidget>

int ProbeWidth(QWidget* widget) {
    return widget->width();
}
