#include "app/window/BeforeInput.h"
#include "tests/support/TestHome.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

// A line edit that notes the keys it is given in the log the work writes to as well.
class TLoggingEdit : public QLineEdit
{
public:
    explicit TLoggingEdit(QStringList& log) : m_log(log) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        m_log << QStringLiteral("key ") + event->text();
        QLineEdit::keyPressEvent(event);
    }

private:
    QStringList& m_log;
};

} // namespace

class TestBeforeInput : public QObject
{
    Q_OBJECT

private slots:
    void workRunsOnceAtTheNextTurn()
    {
        QObject context;
        int runs = 0;
        TBeforeInput::Run(context, [&runs] { ++runs; });
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // A key that arrives first is handled once the work is done; the next turn finds it done.
    void inputBeforeTheNextTurnWaitsForTheWork()
    {
        QStringList log;
        TLoggingEdit edit(log);
        TBeforeInput::Run(edit, [&log] { log << QStringLiteral("work"); });
        QTest::keyClick(&edit, Qt::Key_A);
        QCoreApplication::processEvents();
        QCOMPARE(log, QStringList({"work", "key a"}));
    }

    void workIsDroppedWithItsContext()
    {
        auto context = std::make_unique<QObject>();
        bool ran = false;
        TBeforeInput::Run(*context, [&ran] { ran = true; });
        context.reset();
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }
};

KOVA_TEST_MAIN(TestBeforeInput)
#include "tst_beforeinput.moc"
