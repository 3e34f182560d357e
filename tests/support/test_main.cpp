#include <QGuiApplication>
#include <gtest/gtest.h>

// Tests run inside a GUI application (offscreen) without exec(); they pump the loop themselves.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
