#include "platform/kernel/kernel.h"

// Every procedure is callable as it is; there are no data segments to bind.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
    return proc;
}
void FreeProcInstance(FARPROC) {}
