#include "document/Document.h"

#include "app/Dialogs.h"
#include "app/KovaError.h"
#include "app/MakerInfo.h"
#include "document/RtfReader.h"
#include "document/RtfWriter.h"
#include "plan/DateSerial.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"
#include "settings/SettingsKeys.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include <cmath>

namespace {

constexpr int LogoHeightPixels = 125; // at 96 pixels per inch: 1875 twips, 1.3 inch

const char NotProducedMessage[] =
    "KOVA was not able to produce the marketing plan.\n\nPlease ensure that any existing "
    "marketing plan is closed\nbefore attempting to produce the marketing plan again.";

QByteArray pngOf(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return data;
}

QString shortDate(double serial)
{
    const QDateTime dateTime = SerialToDateTime(serial);
    return dateTime.isValid() ? QLocale().toString(dateTime.date(), ShortDateFormat()) : QString();
}

} // namespace

TfrmDocument::TfrmDocument(const TKova& plan, TDialogs& dialogs) : m_plan(plan), m_dialogs(dialogs)
{}

bool TfrmDocument::BuildDocument(const QString& OutputKind, const QString& FileName)
{
    LoadDocumentSettings();
    LoadLogo();
    wprtDocument = LoadTemplate(TemplateNumber(DocFontSize));
    ConvertTokensToFields(wprtDocument, QStringLiteral("<#"), QStringLiteral(">"));
    MergeFields(wprtDocument, [this](const QString& name, TMergeContents& contents) {
        wprtDocumentMailMergeGetText(name, contents);
    });
    if (OutputKind != u"PDF" && OutputKind != u"RTF")
        return true;
    try {
        if (OutputKind == u"PDF")
            WritePdf(FileName);
        else
            WriteRtfFile(wprtDocument, FileName);
    } catch (const EKovaError& error) {
        ReportWriteFailure(error.message(), m_dialogs);
        return false;
    }
    return true;
}

void TfrmDocument::wprtDocumentMailMergeGetText(const QString& inspname, TMergeContents& Contents)
{
    const QString name = inspname.toLower();
    Contents = TMergeContents();
    if (name == u"header") {
        Contents.text = DocHeader;
    } else if (name == u"footer1") {
        Contents.text = DocFooter1;
    } else if (name == u"footer2") {
        Contents.text = DocFooter2;
    } else if (name == u"planname") {
        Contents.text = m_plan.KovaName;
    } else if (name == u"planauthor") {
        Contents.text = m_plan.Author;
    } else if (name == u"plandatecreated") {
        Contents.text = shortDate(m_plan.DateCreated);
    } else if (name.startsWith(u"planstep")) {
        bool isNumber = false;
        const int step = name.mid(8).toInt(&isNumber);
        if (isNumber && step >= 1 && step <= TKova::StepCount)
            Contents.text = m_plan.Steps[step];
    } else if (name == u"logo" && !LogoPathName.isEmpty() && Image1) {
        TPicture logo = *Image1;
        SizeLogo(logo);
        Contents.picture = logo;
    }
}

int TfrmDocument::TemplateNumber(int docFontSize)
{
    return 100 + (docFontSize >= 0 && docFontSize <= 2 ? docFontSize : 1);
}

void TfrmDocument::SizeLogo(TPicture& picture)
{
    if (picture.heightPixels <= 0)
        return;
    const double factor = (12500.0 / picture.heightPixels) * 0.01; // = LogoHeightPixels / H
    static_assert(LogoHeightPixels * 100 == 12500);
    const auto twips = [factor](int pixels) {
        return int(std::lround(pixels * 1440.0 / 96.0 * factor));
    };
    picture.widthTwips = twips(picture.widthPixels);
    picture.heightTwips = twips(picture.heightPixels);
}

void TfrmDocument::ReportWriteFailure(const QString& message, TDialogs& dialogs)
{
    if (message.toLower().contains(u"cannot create file"))
        dialogs.tell(QString::fromUtf8(MakerInfo::MessageCaption),
                     QString::fromUtf8(NotProducedMessage), TDialogs::Icon::Error);
    else
        dialogs.tell(QString::fromUtf8(MakerInfo::ApplicationTitle), message, TDialogs::Icon::None);
}

// "sample" (exactly so) is the built-in logo, an empty path no logo, anything else a picture
// file read in the format its extension names. A logo that cannot be read is left out, silently.
void TfrmDocument::LoadLogo()
{
    Image1.reset();
    LogoPathName.clear();
    try {
        LoadLogoPath();
        if (LogoPathName == QLatin1String(SettingsKeys::SampleLogo))
            Image1 = ReadPicture(QStringLiteral(":/pictures/sample-logo.bmp"), "bmp");
        else if (!LogoPathName.isEmpty())
            Image1 =
                ReadPicture(LogoPathName, QFileInfo(LogoPathName).suffix().toLower().toLatin1());
    } catch (const std::exception&) {
        Image1.reset(); // a logo is never worth failing the document for
    }
}

// The picture kept as the document keeps pictures: a JPEG file as it is, anything else as PNG.
std::optional<TPicture> TfrmDocument::ReadPicture(const QString& fileName, const char* format)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    const QImage image = reader.read();
    if (image.isNull() || image.height() <= 0)
        return std::nullopt;
    TPicture picture;
    const bool jpeg = reader.format() == "jpeg" || reader.format() == "jpg";
    picture.format = jpeg ? TPicture::Format::Jpeg : TPicture::Format::Png;
    picture.data = jpeg ? data : pngOf(image);
    picture.widthPixels = image.width();
    picture.heightPixels = image.height();
    return picture;
}

TDocument TfrmDocument::LoadTemplate(int number)
{
    QFile file(QStringLiteral(":/templates/%1.rtf").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        throw EKovaError(QStringLiteral("The document template %1 cannot be read").arg(number));
    return ReadRtf(file.readAll());
}

// PDF files are written by the page layout engine, which is not part of this build yet.
void TfrmDocument::WritePdf(const QString&)
{
    throw EKovaError(QStringLiteral("Writing PDF files is not available yet"));
}
