#include <QGuiApplication>

#include <gtest/gtest.h>

// Decoding an SVG picture needs fonts, and fonts a GUI application; listing
// the tests needs none.
int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
