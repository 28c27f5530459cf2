/*
 * Holds one process-wide pointer to the driver, which SetDriver replaces without taking ownership
 * and driver() dereferences.
 */
#include "platform/user/driver.h"
#include <cassert>

namespace platform::user {
namespace {

Driver* g_driver = nullptr;

} // namespace

void SetDriver(Driver* driver) {
    g_driver = driver;
}

Driver& driver() {
    assert(g_driver && "the window layer is used before a driver is installed");
    return *g_driver;
}

} // namespace platform::user
