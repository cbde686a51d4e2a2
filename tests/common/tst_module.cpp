/*
 * Checks module lookup. KOVA_MODULE_FUNCTION must give a non-null function from the PDF module,
 * and a second lookup must give the same pointer. ModuleSymbol must fail both for a module that
 * cannot be loaded and for a function the module lacks, with a message that starts with the
 * reinstall advice and names the missing part.
 */
#include "common/Module.h"
#include "document/pdf/PdfFinishing.h"
#include "tests/support/Throws.h"

#include <QTest>

class TestModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFunctionOfAModuleIsFound();
    void aMissingPartIsNamed_data();
    void aMissingPartIsNamed();
};

void TestModule::aFunctionOfAModuleIsFound()
{
    const auto finishPdf = KOVA_MODULE_FUNCTION(PdfModule, KovaFinishPdf);
    QVERIFY(finishPdf);
    // Comparing a second lookup with the first checks that repeated lookups agree on one address.
    QVERIFY(KOVA_MODULE_FUNCTION(PdfModule, KovaFinishPdf) == finishPdf);
}

void TestModule::aMissingPartIsNamed_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("named");

    QTest::newRow("a module not installed")
        << QByteArray("libkovanothing.so") << QByteArray("KovaFinishPdf") << "libkovanothing.so";
    QTest::newRow("a function the module lacks")
        << QByteArray(PdfModule) << QByteArray("KovaNothing") << "KovaNothing";
}

void TestModule::aMissingPartIsNamed()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, function);
    QFETCH(QString, named);

    // ThrownMessage runs the lambda and returns the message of what it throws; the symbol itself
    // is discarded because only the failure is tested.
    const QString message = ThrownMessage([&] { ModuleSymbol(module, function); });
    QVERIFY2(message.startsWith("A part of KOVA that this needs is missing or damaged; installing "
                                "KOVA again mends it."),
             qPrintable(message));
    QVERIFY2(message.contains(named), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestModule)
#include "tst_module.moc"
