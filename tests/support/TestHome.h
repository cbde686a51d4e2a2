#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// Gives a test process a home of its own, so that settings, documents and temp files never touch
// the real user's: HOME and the XDG folders point into a fresh temporary folder that is removed
// when the test ends. It must exist before the application object, which reads these variables.
class TTestHome
{
public:
    TTestHome();

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Like QTEST_MAIN, with a temporary home and the offscreen platform.
#define KOVA_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TTestHome home;                                                                            \
        QApplication application(argc, argv);                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
