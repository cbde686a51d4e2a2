/*
 * Checks EmptyKovaTempFolder, which is given the data folder and empties its KOVA/Temp. Files,
 * hidden files and subfolders go, but the Temp folder and its siblings stay. Links inside are
 * removed without touching what they point to. A linked KOVA or Temp is not entered, and an empty
 * or relative data folder deletes nothing. init builds a fresh data folder and a separate outside
 * folder before each test, so each test can move, link or delete freely.
 */
#include "common/TempFolder.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes one byte, so true means the file exists and holds content.
bool MakeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestTempFolder : public QObject
{
    Q_OBJECT

    QString data() const { return m_data->path(); }
    QString temp() const { return data() + QStringLiteral("/KOVA/Temp"); }
    QString outside() const { return m_outside->path(); }

private slots:
    // QTest runs init before every test function; replacing the unique_ptr destroys the previous
    // QTemporaryDir, which removes its folder.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_outside = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(temp() + QStringLiteral("/sub/deeper")));
        QVERIFY(MakeFile(temp() + QStringLiteral("/EM_ABC.pdf")));
        QVERIFY(MakeFile(temp() + QStringLiteral("/.hidden")));
        QVERIFY(MakeFile(temp() + QStringLiteral("/sub/deeper/file")));
        QVERIFY(MakeFile(outside() + QStringLiteral("/precious")));
        // A file beside Temp, in KOVA itself, shows that only Temp is emptied.
        QVERIFY(MakeFile(data() + QStringLiteral("/KOVA/beside-temp")));
    }

    void emptiesFilesAndFoldersAndKeepsTheFolder()
    {
        EmptyKovaTempFolder(data());
        QVERIFY(QDir(temp()).exists());
        // Hidden and System are included so that .hidden and dangling links would still count as
        // leftovers.
        QVERIFY(QDir(temp()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot));
        QVERIFY(QFile::exists(data() + QStringLiteral("/KOVA/beside-temp")));
    }

    void linksInsideAreRemovedAndWhatTheyPointToIsKept()
    {
        // One link to a folder and one to a file, both outside; deleting through either would lose
        // precious.
        QVERIFY(QFile::link(outside(), temp() + QStringLiteral("/folder-link")));
        QVERIFY(QFile::link(outside() + QStringLiteral("/precious"),
                            temp() + QStringLiteral("/file-link")));
        EmptyKovaTempFolder(data());
        QVERIFY(QDir(temp()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot));
        QVERIFY(QFile::exists(outside() + QStringLiteral("/precious")));
    }

    void linkedFoldersAreNotEntered_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::newRow("robustness: Temp is a link") << "KOVA/Temp";
        QTest::newRow("robustness: KOVA is a link") << "KOVA";
    }

    void linkedFoldersAreNotEntered()
    {
        QFETCH(QString, linked);
        // The folder is moved outside and a link put in its place.
        const QString target = outside() + QStringLiteral("/moved");
        // The real folder moves under outside, so anything deleted through the link would vanish
        // from there.
        QVERIFY(QDir().rename(data() + u'/' + linked, target));
        QVERIFY(QFile::link(target, data() + u'/' + linked));
        EmptyKovaTempFolder(data());
        QVERIFY(QFile::exists(outside() + QStringLiteral("/precious")));
        // When KOVA is the link, Temp sits inside the moved folder; when Temp is the link, the
        // moved folder is Temp itself.
        const QString movedTemp = linked == "KOVA" ? target + QStringLiteral("/Temp") : target;
        QVERIFY(QFile::exists(movedTemp + QStringLiteral("/EM_ABC.pdf")));
    }

    void unknownDataFolderDeletesNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("robustness: empty") << "";
        QTest::newRow("robustness: relative") << ".";
    }

    void unknownDataFolderDeletesNothing()
    {
        QFETCH(QString, folder);
        // With the current folder set to data, "." resolves to the real data folder, so the file
        // survives only if a relative path is refused.
        QDir::setCurrent(data());
        EmptyKovaTempFolder(folder);
        QVERIFY(QFile::exists(temp() + QStringLiteral("/EM_ABC.pdf")));
    }

private:
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_outside;
};

KOVA_TEST_MAIN(TestTempFolder)
#include "tst_tempfolder.moc"
