/*
 * Checks how a plan becomes a document file. Format names map to output kinds, and each kind is
 * written with its own signature whatever the file name says. Failures reach the user through one
 * dialog whose caption, text and icon depend on the error's kind. A file that cannot be created
 * gets a fixed lead text, then the file and the system's reason. A disk that fills during the
 * write is told with the system's reason alone and leaves the earlier file untouched.
 */
#include "common/Dialogs.h"
#include "common/Folders.h"
#include "common/KovaError.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/OutputKind.h"
#include "plan/KovaClass.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SamplePlans.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

// These registrations let QTest data columns and QFETCH carry the error kind, the output kind and
// the optional kind.
Q_DECLARE_METATYPE(EKovaError::TKind)
Q_DECLARE_METATYPE(TOutputKind)
Q_DECLARE_METATYPE(std::optional<TOutputKind>)

namespace {

// Lead text of every create-file failure. The tests expect two line breaks and then the detail
// after it.
const QString NotProduced =
    QStringLiteral("KOVA was not able to produce the marketing plan.\n\nPlease ensure that any "
                   "existing marketing plan is closed\nbefore attempting to produce the marketing "
                   "plan again.");

TKova plan()
{
    return NamedPlan(QStringLiteral("Acme Widgets 2006"));
}

// A photograph of fine grain as the plan's logo, saved as a JPEG file of about a megabyte: every
// kind of document file then holds it whole, while the PDF writer's scratch pages hold only a
// small stand-in for it. Gives the file's size.
qint64 UseLargePhotographAsLogo(const QString& fileName)
{
    QImage image(800, 800, QImage::Format_RGB32);
    quint32 grain = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel takes the upper bits of a value advanced by a multiply and add, so the
            // picture is noise at full quality and its JPEG stays large.
            grain = grain * 1103515245u + 12345u;
            image.setPixel(x, y, grain >> 8);
        }
    }
    QImageWriter writer(fileName);
    writer.setQuality(100);
    // A failed write returns 0, which the caller's positive-size check turns into a test failure.
    if (!writer.write(image))
        return 0;
    CreateWorkingFolders();
    // Stores the image's path under the logo key so documents written afterwards include it.
    // cleanup removes the settings file to undo this.
    TSettingsFile().writeString(QString::fromLatin1(SettingsKeys::Logo),
                                QString::fromLatin1(SettingsKeys::LogoPathName), fileName);
    return QFileInfo(fileName).size();
}

} // namespace

class TestDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    // The document settings some tests make go with them.
    void cleanup() { QFile::remove(SettingsFilePath()); }

    void formatNamesAKind_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<std::optional<TOutputKind>>("kind");
        const std::optional<TOutputKind> none;
        QTest::newRow("nominal: rtf") << "rtf" << std::optional(TOutputKind::Rtf);
        QTest::newRow("nominal: pdf") << "pdf" << std::optional(TOutputKind::Pdf);
        QTest::newRow("any case: PDF") << "PDF" << std::optional(TOutputKind::Pdf);
        QTest::newRow("any case: Rtf") << "Rtf" << std::optional(TOutputKind::Rtf);
        QTest::newRow("nominal: docx") << "docx" << std::optional(TOutputKind::Docx);
        QTest::newRow("nominal: odt") << "odt" << std::optional(TOutputKind::Odt);
        QTest::newRow("any case: DOCX") << "DOCX" << std::optional(TOutputKind::Docx);
        // Matching ignores case but not extra characters: a leading dot, a trailing space, an
        // empty name or an unlisted name gives no kind.
        QTest::newRow("robustness: unknown format") << "doc" << none;
        QTest::newRow("robustness: empty") << "" << none;
        QTest::newRow("robustness: an extension") << ".pdf" << none;
        QTest::newRow("robustness: a space after") << "pdf " << none;
    }

    void formatNamesAKind()
    {
        QFETCH(QString, format);
        QFETCH(std::optional<TOutputKind>, kind);
        QCOMPARE(OutputKindOfFormat(format), kind);
    }

    // The command line's usage lists these, and each names its own kind.
    void everyKindHasOneFormat()
    {
        // The order is pinned too, and each name read back gives its own kind, so the list and the
        // lookup cannot drift apart.
        QCOMPARE(OutputFormats(), (QStringList{"rtf", "pdf", "docx", "odt"}));
        QCOMPARE(OutputKindOfFormat(OutputFormats()[0]), std::optional(TOutputKind::Rtf));
        QCOMPARE(OutputKindOfFormat(OutputFormats()[1]), std::optional(TOutputKind::Pdf));
        QCOMPARE(OutputKindOfFormat(OutputFormats()[2]), std::optional(TOutputKind::Docx));
        QCOMPARE(OutputKindOfFormat(OutputFormats()[3]), std::optional(TOutputKind::Odt));
    }

    void writesEveryKind_data()
    {
        QTest::addColumn<TOutputKind>("kind");
        QTest::addColumn<QByteArray>("start");
        // Only the first bytes are checked: the RTF and PDF headers, and the ZIP signature that
        // .docx and .odt packages both begin with.
        QTest::newRow("nominal: RTF") << TOutputKind::Rtf << QByteArray("{\\rtf1");
        QTest::newRow("nominal: PDF") << TOutputKind::Pdf << QByteArray("%PDF-");
        QTest::newRow("nominal: Word") << TOutputKind::Docx << QByteArray("PK\x03\x04");
        QTest::newRow("nominal: OpenDocument") << TOutputKind::Odt << QByteArray("PK\x03\x04");
    }

    // Written as the kind says, whatever the file's name, and without a word to the user.
    void writesEveryKind()
    {
        QFETCH(TOutputKind, kind);
        QFETCH(QByteArray, start);
        QTemporaryDir folder;
        // A .txt name with every kind shows the file name plays no part in choosing the format.
        const QString fileName = folder.filePath(QStringLiteral("plan.txt"));
        TScriptedDialogs dialogs;
        QVERIFY(WritePlanDocument(plan(), kind, fileName, dialogs));
        QVERIFY(ReadAllOrMarker(fileName).startsWith(start));
        QVERIFY(dialogs.asked.isEmpty());
    }

    void writeFailure_data()
    {
        QTest::addColumn<TOutputKind>("outputKind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        const QString folder = QStringLiteral("Filename refers to a directory");
        // The directory message is fixed text. The missing-folder reason comes from strerror, so
        // it follows the system's own wording and language.
        const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT));
        // QDir::tempPath() is an existing folder, so creating a file by that name must fail for
        // every kind.
        QTest::newRow("a folder of that name") << TOutputKind::Rtf << QDir::tempPath() << folder;
        QTest::newRow("missing folder")
            << TOutputKind::Rtf << QDir::temp().filePath("no such folder/plan.rtf") << missing;
        QTest::newRow("PDF: a folder of that name")
            << TOutputKind::Pdf << QDir::tempPath() << folder;
        QTest::newRow("PDF: missing folder")
            << TOutputKind::Pdf << QDir::temp().filePath("no such folder/plan.pdf") << missing;
        QTest::newRow("Word: a folder of that name")
            << TOutputKind::Docx << QDir::tempPath() << folder;
        QTest::newRow("Word: missing folder")
            << TOutputKind::Docx << QDir::temp().filePath("no such folder/plan.docx") << missing;
        QTest::newRow("OpenDocument: a folder of that name")
            << TOutputKind::Odt << QDir::tempPath() << folder;
        QTest::newRow("OpenDocument: missing folder")
            << TOutputKind::Odt << QDir::temp().filePath("no such folder/plan.odt") << missing;
    }

    // The program's words, then the file and the system's reason.
    void writeFailure()
    {
        QFETCH(TOutputKind, outputKind);
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        TScriptedDialogs dialogs;
        QVERIFY(!WritePlanDocument(plan(), outputKind, fileName, dialogs));
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("KOVA (Tarvenor)"));
        QCOMPARE(dialogs.asked[0].text,
                 NotProduced +
                     QStringLiteral("\n\nCannot create file %1: %2").arg(fileName, reason));
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Error);
        QCOMPARE(dialogs.asked[0].buttons, TDialogs::TButtons::Ok);
        // Whatever failed, no regular file may be left at that path.
        QVERIFY(!QFileInfo(fileName).isFile());
    }

    void fullDisk_data()
    {
        QTest::addColumn<TOutputKind>("kind");
        QTest::newRow("robustness: RTF") << TOutputKind::Rtf;
        QTest::newRow("robustness: PDF") << TOutputKind::Pdf;
    }

    // A disk that fills up while the file is written is told with the system's reason, not as a
    // file held open elsewhere, and the old file stays as it was.
    void fullDisk()
    {
        QFETCH(TOutputKind, kind);
        QTemporaryDir folder;
        // The logo goes into the settings first, and its size becomes the limit. That is enough
        // for scratch output but too small for a document embedding the whole logo.
        const qint64 logoSize =
            UseLargePhotographAsLogo(folder.filePath(QStringLiteral("logo.jpg")));
        QVERIFY(logoSize > 0);
        const QString fileName = folder.filePath(QStringLiteral("plan.doc"));
        QVERIFY(WriteAll(fileName, "old content"));
        TScriptedDialogs dialogs;
        {
            // Room for the PDF writer's scratch pages, not for a file that holds the logo.
            const TFileSizeLimit fullDisk(logoSize);
            // The limit object lives only in this block, so the checks below run after it is gone.
            QVERIFY(!WritePlanDocument(plan(), kind, fileName, dialogs));
        }
        QCOMPARE(dialogs.asked.size(), 1);
        // A write that fails part-way gets a caption different from the create-file one, no icon,
        // and EFBIG's text instead of the lead text.
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Tarvenor (KOVA)"));
        QCOMPARE(dialogs.asked[0].text,
                 QStringLiteral("Cannot write file %1: %2")
                     .arg(fileName, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::None);
        QCOMPARE(ReadAllOrMarker(fileName), QByteArray("old content"));
        // Only the logo and the target remain, so no scratch or partial file is left beside them.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("logo.jpg"), QStringLiteral("plan.doc")}));
    }

    void otherWriteFailureShowsItsOwnText()
    {
        TScriptedDialogs dialogs;
        // An error built from text alone is shown with exactly that text, the second caption and
        // no icon.
        ReportWriteFailure(EKovaError(QStringLiteral("Disk full")), dialogs);
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Tarvenor (KOVA)"));
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("Disk full"));
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::None);
    }

    // The error's kind decides, never its wording.
    void writeFailureIsToldByItsKind_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<EKovaError::TKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        // The first row never mentions creating a file, yet gets the lead text. The second says
        // "Cannot create file" but, being General, is shown as it stands, so matching on wording
        // would get both wrong.
        QTest::newRow("nominal: not created, whatever the words")
            << "The folder has gone" << EKovaError::TKind::CannotCreateFile << "KOVA (Tarvenor)"
            << NotProduced + "\n\nThe folder has gone";
        QTest::newRow("a general error that speaks of creating a file")
            << "Cannot create file /plans/plan.rtf" << EKovaError::TKind::General
            << "Tarvenor (KOVA)"
            << "Cannot create file /plans/plan.rtf";
    }

    void writeFailureIsToldByItsKind()
    {
        QFETCH(QString, message);
        QFETCH(EKovaError::TKind, kind);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        TScriptedDialogs dialogs;
        ReportWriteFailure(EKovaError(message, kind), dialogs);
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].caption, caption);
        QCOMPARE(dialogs.asked[0].text, shown);
    }
};

KOVA_TEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
