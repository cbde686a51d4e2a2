/*
 * Composes the plan document in one pass per BuildDocument call. The call stores the settings and
 * loads the logo into Image1, then reads the RTF template for the settings' font size from the
 * resources and turns its "<#name>" tokens into merge fields. MergeFields then asks
 * wprtDocumentMailMergeGetText for each field's value. That order is needed: the merge callback
 * reads m_settings and Image1, so both must be set before merging starts.
 */
#include "document/Document.h"

#include "common/KovaError.h"
#include "common/ShortDateFormat.h"
#include "document/rtf/RtfReader.h"
#include "plan/DateSerial.h"
#include "plan/KovaClass.h"
#include "settings/LogoPicture.h"
#include "settings/Settings.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>

#include <cmath>

namespace {

// Saves through a QBuffer opened over the returned array, so the PNG bytes land directly in data.
QByteArray pngOf(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return data;
}

// A serial that gives no valid date yields an empty text, and the merge then drops the field's
// run. Otherwise the date is formatted in the current locale with ShortDateFormat.
QString shortDate(double serial)
{
    const QDateTime dateTime = SerialToDateTime(serial);
    return dateTime.isValid() ? QLocale().toString(dateTime.date(), ShortDateFormat()) : QString();
}

} // namespace

TfrmDocument::TfrmDocument(const TKova& plan) : m_plan(plan)
{}

TDocument TfrmDocument::BuildDocument()
{
    return BuildDocument(LoadDocumentSettings());
}

TDocument TfrmDocument::BuildDocument(const TDocumentSettings& settings)
{
    m_settings = settings;
    loadLogo();
    TDocument wprtDocument = loadTemplate(templateNumber(m_settings.fontSize));
    ConvertTokensToFields(wprtDocument, QStringLiteral("<#"), QStringLiteral(">"));
    MergeFields(wprtDocument, [this](const QString& name, TMergeContents& contents) {
        wprtDocumentMailMergeGetText(name, contents);
    });
    return wprtDocument;
}

void TfrmDocument::wprtDocumentMailMergeGetText(const QString& inspname, TMergeContents& Contents)
{
    // Field names match without regard to case, so "PlanName" and "planname" are the same field.
    // Contents is reset first, so an unknown name gives empty text and no picture.
    const QString name = inspname.toLower();
    Contents = TMergeContents();
    if (name == u"header") {
        Contents.text = m_settings.header;
    } else if (name == u"footer1") {
        Contents.text = m_settings.footer1;
    } else if (name == u"footer2") {
        Contents.text = m_settings.footer2;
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
    } else if (name == u"logo" && Image1) {
        TPicture logo = *Image1;
        sizeLogo(logo);
        Contents.picture = logo;
    }
}

int TfrmDocument::templateNumber(int fontSize)
{
    // For example, fontSize 2 gives 102, while 5 or -1 gives 101.
    return 100 + (fontSize >= 0 && fontSize <= 2 ? fontSize : 1);
}

void TfrmDocument::sizeLogo(TPicture& picture)
{
    // A zero height would divide by zero, so the picture keeps the twips sizes it already had.
    if (picture.heightPixels <= 0)
        return;
    // 125 / H: the logo is always 125 pixels high at 96 pixels per inch, 1875 twips or 1.3 inch.
    const double factor = (12500.0 / picture.heightPixels) * 0.01;
    // At 96 pixels per inch a pixel is 15 twips. With a logo 400 by 250 pixels, factor is 0.5, so
    // the width is 400·15·0.5 = 3000 twips and the height 250·15·0.5 = 1875.
    const auto twips = [factor](int pixels) {
        return int(std::lround(pixels * 1440.0 / 96.0 * factor));
    };
    picture.widthTwips = twips(picture.widthPixels);
    picture.heightTwips = twips(picture.heightPixels);
}

// A logo that cannot be read is left out, silently: a logo is never worth failing the document for.
void TfrmDocument::loadLogo()
{
    // The reset comes first so that a logo from an earlier build never carries over when the path
    // is now empty or unreadable.
    Image1.reset();
    if (m_settings.logoPathName.isEmpty())
        return;
    try {
        Image1 = pictureOf(ReadLogo(m_settings.logoPathName));
    } catch (const std::exception&) {
        Image1.reset();
    }
}

// The logo kept as the document keeps pictures: a JPEG file as it is, anything else as PNG.
TPicture TfrmDocument::pictureOf(const TLogo& logo)
{
    TPicture picture;
    // JPEG data keeps its original bytes, so it is not re-encoded. Any other format is encoded
    // again as PNG from the decoded image.
    const bool jpeg = logo.format == "jpeg" || logo.format == "jpg";
    picture.format = jpeg ? TPicture::TFormat::Jpeg : TPicture::TFormat::Png;
    picture.data = jpeg ? logo.data : pngOf(logo.picture);
    picture.widthPixels = logo.picture.width();
    picture.heightPixels = logo.picture.height();
    return picture;
}

TDocument TfrmDocument::loadTemplate(int number)
{
    // Templates are Qt resources named by number, such as ":/templates/101.rtf".
    QFile file(QStringLiteral(":/templates/%1.rtf").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        throw EKovaError(QStringLiteral("The document template %1 cannot be read").arg(number));
    return ReadRtf(file.readAll());
}
