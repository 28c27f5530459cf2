#include <QApplication>
#include <gtest/gtest.h>

// Tests of the layer draw through Qt, so an application must exist; the
// offscreen platform keeps them off the user's display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
