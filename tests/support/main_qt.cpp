#include "platform/qt/application.h"
#include <cstdlib>
#include <gtest/gtest.h>

// Tests of the layer draw through Qt, so an application must exist; the
// offscreen platform keeps them off the user's display.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::qt::Application app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
