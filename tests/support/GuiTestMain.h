#pragma once

#include "desktop/GuardedApplication.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application class, whose event
// delivery catches what a handler lets escape.
#define ZIEH_GUI_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        GuardedApplication app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
