/*
 * Checks the dialog helpers the program shares: how error text is finished, how bar-separated
 * filter strings become Qt name filters, which file name a save dialog yields, when an overwrite
 * question is asked and which default button a message box gets. Pure functions are driven through
 * data-driven Qt tests. The save and message dialogs are real QFileDialog and QMessageBox objects,
 * set up by the same preset helpers the program calls. TScriptedDialogs records each question
 * asked and replays queued answers, so no user is needed. Each test builds its own dialogs and
 * temporary folders, so no state carries from one test to the next.
 */
#include "app/window/QtDialogs.h"
#include "common/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The program's own filter form: pairs of description and pattern joined by bars. The Qt strings
// below are what QtFileFilter makes of it, as the first qtFileFilter row shows.
const QString PlanFilter = QStringLiteral("KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*");
// The two entries of the plan filter once converted. Rows select an entry by this exact text, so a
// change to QtFileFilter's output needs these strings changed too.
const QString QtPlanFilter = QStringLiteral("KOVA File (*.kvp)");
const QString QtAllFiles = QStringLiteral("All Files (*)");

// A plan save request with the plan filter, "kvp" as default extension and an overwrite prompt.
// Only the folder and the proposed name come from the caller.
TFileDialogRequest PlanSaveRequest(const QString& folder, const QString& proposedName)
{
    TFileDialogRequest request;
    request.title = QStringLiteral("Save Marketing Plan As...");
    request.filter = PlanFilter;
    request.defaultExtension = QStringLiteral("kvp");
    request.initialFolder = folder;
    request.proposedName = proposedName;
    request.promptOverwrite = true;
    return request;
}

// The names the file dialog's list shows at the moment.
QStringList ListedNames(const QFileDialog& dialog)
{
    // The list is found by its object name in Qt's widget-based dialog. Without it, or before it
    // has a model, an empty list is returned, so the QTRY callers keep polling instead of
    // crashing.
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    if (!view || !view->model())
        return names;
    // Rows are read under the view's root index, the folder being shown, not at the model's own
    // top level, which lies above it.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void standardErrorText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A full stop is added only after a letter or digit. Other final punctuation, a closing
        // quote included, is left alone, and an empty message stays empty rather than becoming a
        // lone full stop.
        QTest::newRow("nominal: letter gets a full stop") << "Cannot Save File"
                                                          << "Cannot Save File.";
        QTest::newRow("nominal: digit gets a full stop") << "Error 42"
                                                         << "Error 42.";
        QTest::newRow("ends in full stop") << "Done."
                                           << "Done.";
        QTest::newRow("ends in exclamation mark") << "Stop!"
                                                  << "Stop!";
        QTest::newRow("ends in closing quote") << "'x' is bad'"
                                               << "'x' is bad'";
        QTest::newRow("robustness: empty") << ""
                                           << "";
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
        // The message lacks a full stop, so the recorded text also shows that showError runs it
        // through StandardErrorText.
        dialogs.showError(QStringLiteral("Unable to write to /x"));
        QCOMPARE(dialogs.asked.size(), 1);
        // The caption is a fixed title and does not depend on the message.
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Tarvenor (KOVA)"));
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("Unable to write to /x."));
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Error);
    }

    void qtFileFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qtFilter");
        // Each bar-separated pair becomes one Qt entry, and entries are joined by double
        // semicolons. The "*.*" pattern turns into "*" so names without a dot are listed too,
        // which allFilesListsNamesWithoutADot checks in a live dialog.
        QTest::newRow("nominal: plan files, all files as every name")
            << "KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*"
            << "KOVA File (*.kvp);;All Files (*)";
        // A description with no parentheses gets its pattern appended in parentheses.
        QTest::newRow("description without patterns") << "Kova Files|*.kvp"
                                                      << "Kova Files (*.kvp)";
        // Inside the parentheses, commas become spaces, the separator Qt uses between patterns.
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

    void savedFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        const QString rtf = QStringLiteral("Rich Text Format (*.rtf)");
        // The default extension is added unless the file name already ends, in any case, in an
        // extension of the selected filter; a dot elsewhere does not count. Under All Files any
        // dot in the file name counts, so "x.txt" and "St. Ives Bakery" are kept, while "plan"
        // gets ".kvp".
        QTest::newRow("nominal: name without a dot") << "/p/plan" << QtPlanFilter << "/p/plan.kvp";
        QTest::newRow("fault mended: the new plan's default name")
            << "/p/Your marketing plan name..." << QtPlanFilter
            << "/p/Your marketing plan name....kvp";
        QTest::newRow("fault mended: a dot inside the name")
            << "/p/St. Ives Bakery" << QtPlanFilter << "/p/St. Ives Bakery.kvp";
        QTest::newRow("fault mended: other extension under the plan filter")
            << "/p/x.txt" << QtPlanFilter << "/p/x.txt.kvp";
        QTest::newRow("extension already there") << "/p/plan.kvp" << QtPlanFilter << "/p/plan.kvp";
        QTest::newRow("extension in capitals") << "/p/PLAN.KVP" << QtPlanFilter << "/p/PLAN.KVP";
        QTest::newRow("all files: other extension kept") << "/p/x.txt" << QtAllFiles << "/p/x.txt";
        QTest::newRow("all files: dot inside the name kept")
            << "/p/St. Ives Bakery" << QtAllFiles << "/p/St. Ives Bakery";
        QTest::newRow("all files: bare name gets the default extension")
            << "/p/plan" << QtAllFiles << "/p/plan.kvp";
        // Only the file name is examined: the dot in "p.d" belongs to the folder, so ".kvp" is
        // still added.
        QTest::newRow("dot in a folder name only") << "/p.d/plan" << QtAllFiles << "/p.d/plan.kvp";
        QTest::newRow("fault mended: export with a dot inside the name")
            << "/p/Acme Ltd. plan" << rtf << "/p/Acme Ltd. plan.rtf";
        // With several patterns each extension is accepted, and "JPEG" matches "*.jpeg" regardless
        // of case.
        QTest::newRow("filter of several extensions keeps each")
            << "/p/logo.JPEG"
            << "Logo Files (*.jpg *.jpeg *.bmp)"
            << "/p/logo.JPEG";
    }

    void savedFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        // The third argument is the default extension for filters such as All Files that name
        // none. Where the filter names one, as in the Rich Text row, that extension is added
        // instead.
        QCOMPARE(SavedFileName(chosen, filter, QStringLiteral("kvp")), written);
    }

    // The Qt save dialog as the program presets it, the user typing a name and choosing a filter.
    void saveDialogWritesTheNameWithItsExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        // These rows repeat SavedFileName cases through a real dialog, so the typed name and the
        // picked filter reach SavePath as the user would leave them.
        QTest::newRow("fault mended: the default name")
            << "Your marketing plan name..." << QtPlanFilter << "Your marketing plan name....kvp";
        QTest::newRow("fault mended: St. Ives Bakery")
            << "St. Ives Bakery" << QtPlanFilter << "St. Ives Bakery.kvp";
        QTest::newRow("plan.kvp") << "plan.kvp" << QtPlanFilter << "plan.kvp";
        QTest::newRow("PLAN.KVP") << "PLAN.KVP" << QtPlanFilter << "PLAN.KVP";
        QTest::newRow("x.txt under All Files") << "x.txt" << QtAllFiles << "x.txt";
    }

    void saveDialogWritesTheNameWithItsExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QTemporaryDir folder;
        const TFileDialogRequest request = PlanSaveRequest(folder.path(), typed);
        // Built without a parent and never shown; only its preset state and selections are read.
        QFileDialog dialog;
        PresetSaveDialog(dialog, request);
        if (dialog.selectedNameFilter() != filter) // the dialog opens with the first filter
            dialog.selectNameFilter(filter);
        // Confirms that the row's filter text matched a preset entry. If a filter string drifts
        // from QtFileFilter's output, the test fails here rather than at the path check.
        QCOMPARE(dialog.selectedNameFilter(), filter);
        // The expected path joins the request's folder with the typed name plus any added
        // extension, so SavePath has to supply both the folder and the name.
        QCOMPARE(SavePath(dialog, request), folder.filePath(written));
    }

    void allFilesListsNamesWithoutADot()
    {
        QTemporaryDir folder;
        // Three files: one without a dot, one plan file and one of another type. Under the plan
        // filter only the plan shows. Under All Files all three show, README included, which a
        // pattern that requires a dot would miss.
        for (const char* name : {"README", "plan.kvp", "notes.txt"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog;
        PresetSaveDialog(dialog, PlanSaveRequest(folder.path(), QString()));
        // The list fills only after the dialog is shown and its file system model has read the
        // folder in the background, hence the polling comparisons.
        dialog.show();
        QTRY_COMPARE(ListedNames(dialog), QStringList({QStringLiteral("plan.kvp")}));
        dialog.selectNameFilter(QtAllFiles);
        QTRY_COMPARE(ListedNames(dialog).size(), 3);
        QVERIFY(ListedNames(dialog).contains(QStringLiteral("README")));
    }

    // The overwrite question is asked about the file that would be written.
    void confirmReplace_data()
    {
        // The answer column matters only when the file exists; nothing is queued otherwise.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<TDialogs::TAnswer>("answer");
        QTest::addColumn<bool>("writes");
        QTest::newRow("nominal: new file, nothing asked") << false << TDialogs::TAnswer::Ok << true;
        QTest::newRow("existing file, Yes replaces") << true << TDialogs::TAnswer::Yes << true;
        QTest::newRow("existing file, No goes back") << true << TDialogs::TAnswer::No << false;
        // Esc arrives as Cancel and leads back just as No does.
        QTest::newRow("existing file, Esc goes back") << true << TDialogs::TAnswer::Cancel << false;
    }

    void confirmReplace()
    {
        QFETCH(bool, exists);
        QFETCH(TDialogs::TAnswer, answer);
        QFETCH(bool, writes);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("St. Ives Bakery.kvp"));
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        TScriptedDialogs dialogs;
        // An answer is queued only when a question is due, and then exactly one question must be
        // recorded.
        if (exists)
            dialogs.answers.enqueue(answer);
        QCOMPARE(ConfirmReplace(dialogs, QStringLiteral("Save Marketing Plan As..."), path),
                 writes);
        QCOMPARE(dialogs.unexpected, 0);
        QCOMPARE(dialogs.asked.size(), exists ? 1 : 0);
        if (exists) {
            QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Save Marketing Plan As..."));
            // The question names the file without its folder, and its second line asks yes or no.
            QCOMPARE(
                dialogs.asked[0].text,
                QStringLiteral("St. Ives Bakery.kvp already exists.\nDo you want to replace it?"));
            // No is the default, so pressing Enter alone does not replace the file.
            QCOMPARE(dialogs.asked[0].buttons, TDialogs::TButtons::YesNoDefaultNo);
        }
    }

    void messageBoxDefaultButton_data()
    {
        QTest::addColumn<TDialogs::TButtons>("buttons");
        QTest::addColumn<int>("defaultButton"); // QMessageBox::NoButton: Qt's own choice
        // YesNo sets no default button and leaves the choice to Qt; YesNoDefaultNo sets No.
        QTest::newRow("nominal: Yes and No")
            << TDialogs::TButtons::YesNo << int(QMessageBox::NoButton);
        QTest::newRow("Yes and No, No by default")
            << TDialogs::TButtons::YesNoDefaultNo << int(QMessageBox::No);
    }

    void messageBoxDefaultButton()
    {
        QFETCH(TDialogs::TButtons, buttons);
        QFETCH(int, defaultButton);
        QMessageBox box;
        PresetMessageBox(box, TDialogs::TIcon::Question, buttons);
        QCOMPARE(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // defaultButton() is null when none is set. It is mapped here to NoButton so both rows
        // compare plain ints.
        QCOMPARE(box.defaultButton() ? int(box.standardButton(box.defaultButton()))
                                     : int(QMessageBox::NoButton),
                 defaultButton);
    }
};

KOVA_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
