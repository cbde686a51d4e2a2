/*
 * Checks that ReadLogo takes a picture's format from its bytes rather than its file name, that it
 * loads the built-in "sample" logo, and that it refuses files that are not regular files or are
 * larger than MaxLogoFileBytes. Each case writes real image bytes from encoded() into the system
 * temp folder, so the loaded picture can be compared with a known 40x20 size. Refusals are checked
 * only by the start and end of the thrown message, so the wording between the two stays free.
 */
#include "settings/LogoPicture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/Throws.h"

#include <QBuffer>
#include <QDir>

#include <sys/stat.h>

namespace {

QString path(const QString& name)
{
    // Names are fixed, so each run overwrites the files a previous run left in the temp folder.
    return QDir::temp().filePath(name);
}

QByteArray encoded(const QSize& size, const char* format)
{
    // One flat colour makes every format, lossy JPEG included, decode to the same 40x20 size; the
    // tests compare sizes and raw bytes, never pixels.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The result of save is not checked; a format Qt cannot write leaves data empty.
    image.save(&buffer, format);
    return data;
}

} // namespace

class TestLogo : public QObject
{
    Q_OBJECT

private slots:
    // The content decides the format; the name is never trusted.
    void readByContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("nominal: PNG")
            << "logo.png" << encoded({40, 20}, "png") << QByteArray("png");
        QTest::newRow("PNG named .jpg")
            << "logo.jpg" << encoded({40, 20}, "png") << QByteArray("png");
        QTest::newRow("JPEG named .png")
            << "photo.png" << encoded({40, 20}, "jpeg") << QByteArray("jpeg");
        QTest::newRow("BMP without an extension")
            << "logo" << encoded({40, 20}, "bmp") << QByteArray("bmp");
    }

    void readByContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, format);
        QVERIFY(WriteAll(path(name), data));
        const TLogo logo = ReadLogo(path(name));
        QCOMPARE(logo.format, format);
        // The bytes must equal the file exactly, so ReadLogo keeps the file's own bytes instead of
        // re-encoding the picture.
        QCOMPARE(logo.data, data);
        QCOMPARE(logo.picture.size(), QSize(40, 20));
    }

    void sample()
    {
        // "sample" is no file in the temp folder; it is the same name the default settings store
        // as the logo path, and it must resolve to a 250x137 BMP.
        const TLogo logo = ReadLogo(QStringLiteral("sample"));
        QCOMPARE(logo.format, QByteArray("bmp"));
        QCOMPARE(logo.picture.size(), QSize(250, 137));
    }

    // Files that are no picture file are refused at once, without reading them: a FIFO would
    // wait for a writer, a device or a huge file would never end or fill the memory.
    void refused_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        const QString fifo = path(QStringLiteral("logo fifo.png"));
        QFile::remove(fifo);
        // The old FIFO is removed first because mkfifo fails when the name already exists, and a
        // nonzero result stops the data function.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QTest::newRow("FIFO without a writer") << fifo << "it is not a picture file";
        QTest::newRow("device: /dev/zero") << "/dev/zero"
                                           << "it is not a picture file";
        QTest::newRow("folder") << QDir::tempPath() << "it is not a picture file";
        // Sparse files: they take no room on the disk.
        const QString huge = path(QStringLiteral("huge.png"));
        QVERIFY(WriteAll(huge, encoded({40, 20}, "png")));
        // 3 * 1024 * 1024 * 1024 is 3221225472 bytes, above the 2147483647 that a 32-bit int can
        // hold.
        QVERIFY(QFile::resize(huge, 3LL * 1024 * 1024 * 1024));
        QTest::newRow("3 GB") << huge << "the file is larger than 20 MB";
        const QString justOver = path(QStringLiteral("just over.png"));
        QVERIFY(WriteAll(justOver, encoded({40, 20}, "png")));
        // MaxLogoFileBytes + 1 is refused, while largestFileIsRead reads exactly MaxLogoFileBytes,
        // so this pair of tests pins the limit as inclusive.
        QVERIFY(QFile::resize(justOver, MaxLogoFileBytes + 1));
        QTest::newRow("one byte over 20 MB") << justOver << "the file is larger than 20 MB";
        // The reason is the system's error text for a missing file.
        QTest::newRow("missing") << path(QStringLiteral("gone.png")) << "No such file or directory";
        QVERIFY(WriteAll(path(QStringLiteral("text.png")), "not a picture"));
        // An empty reason always matches endsWith, so only the prefix is checked and the decoder's
        // own message is left free.
        QTest::newRow("not a picture") << path(QStringLiteral("text.png")) << "";
    }

    void refused()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        const QString message = ThrownMessage([&] { ReadLogo(fileName); });
        // Every refusal names the file and follows it with ": " before the reason.
        QVERIFY2(message.startsWith(QStringLiteral("Cannot load the picture ") + fileName + ": "),
                 qPrintable(message));
        QVERIFY2(message.endsWith(reason), qPrintable(message));
    }

    // A picture of up to 20 MB is read whole.
    void largestFileIsRead()
    {
        const QString fileName = path(QStringLiteral("padded.png"));
        QVERIFY(WriteAll(fileName, encoded({40, 20}, "png")));
        QVERIFY(QFile::resize(fileName, MaxLogoFileBytes)); // a PNG reader ignores what follows
        const TLogo logo = ReadLogo(fileName);
        // Equality with the limit shows that the whole padded file is kept, not only the PNG part.
        QCOMPARE(logo.data.size(), MaxLogoFileBytes);
        QCOMPARE(logo.picture.size(), QSize(40, 20));
    }
};

KOVA_TEST_MAIN(TestLogo)
#include "tst_logo.moc"
