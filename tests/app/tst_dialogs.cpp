/*
 * Checks the dialog helpers with table-driven Qt tests. StandardErrorText ends a message with a
 * full stop unless it already ends in punctuation. showError hands that text to the scripted
 * dialogs with the program caption and the error icon. TScriptedDialogs records each request in
 * asked, so the test reads back caption, text and icon. QtFileFilter turns a pipe-separated filter
 * of description and pattern pairs into Qt's double-semicolon form.
 */
#include "app/Dialogs.h"
#include "app/QtDialogs.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Only a final letter or digit earns the full stop, and an empty message stays empty instead
    // of becoming a lone stop.
    void standardErrorText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nominal: letter gets a full stop") << "Cannot Save File" << "Cannot Save File.";
        QTest::newRow("nominal: digit gets a full stop") << "Error 42" << "Error 42.";
        QTest::newRow("ends in full stop") << "Done." << "Done.";
        QTest::newRow("ends in exclamation mark") << "Stop!" << "Stop!";
        QTest::newRow("ends in closing quote") << "'x' is bad'" << "'x' is bad'";
        QTest::newRow("robustness: empty") << "" << "";
    }

    void standardErrorText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(StandardErrorText(message), shown);
    }

    void showErrorUsesTitleAndErrorIcon()
    {
        TScriptedDialogs dialogs;
        dialogs.showError(QStringLiteral("Unable to write to /x"));
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Tarvenor (KOVA)"));
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("Unable to write to /x."));
        QCOMPARE(dialogs.asked[0].icon, TDialogs::Icon::Error);
    }

    // Pairs are description then patterns, and only the descriptions are kept: "Kova Files|*.kvp"
    // has no parentheses, so "(*.kvp)" is appended, while commas inside given parentheses become
    // spaces.
    void qtFileFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qtFilter");
        QTest::newRow("nominal: plan files") << "KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*"
                                             << "KOVA File (*.kvp);;All Files (*.*)";
        QTest::newRow("description without patterns") << "Kova Files|*.kvp"
                                                       << "Kova Files (*.kvp)";
        QTest::newRow("comma-separated patterns in the description")
            << "Logo Files (*.jpg,*.jpeg,*.bmp)|*.jpg;*.jpeg;*.bmp"
            << "Logo Files (*.jpg *.jpeg *.bmp)";
    }

    void qtFileFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qtFilter);
        QCOMPARE(QtFileFilter(filter), qtFilter);
    }
};

KOVA_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
