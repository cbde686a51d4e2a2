#include "document/pdf/PdfWriter.h"

#include "app/common/AtomicFile.h"
#include "app/common/Folders.h"
#include "app/common/KovaError.h"
#include "app/common/MakerInfo.h"
#include "document/layout/DocumentRenderer.h"
#include "document/pdf/JpegPictures.h"
#include "document/pdf/PdfInfo.h"

#include <QPdfWriter>
#include <QTemporaryFile>

namespace {

// Fine enough that glyph positions and thin borders keep their place.
constexpr int Resolution = 1200;

// Qt paints the pages into a scratch file, page by page, which qpdf then finishes into the
// document's own file: a long document's PDF is never in memory whole.
void RenderPdf(const TDocumentRenderer& renderer, const TPdfInfo& info, QTemporaryFile& file,
               TJpegPictures& jpegs)
{
    if (!file.open())
        throw EKovaError(QStringLiteral("The document could not be painted as PDF: ") +
                         file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(Resolution);
        writer.setPageLayout(renderer.pageLayout());
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        writer.setDocumentXmpMetadata(XmpPacket(info));
        const auto pictureImage = [&jpegs](const TPlacedPicture& picture) {
            return jpegs.imageFor(picture);
        };
        if (!renderer.paintAll(writer, pictureImage))
            throw EKovaError(QStringLiteral("The document could not be painted as PDF"));
    }
    if (!file.flush())
        throw EKovaError(QStringLiteral("The document could not be painted as PDF: ") +
                         file.errorString());
}

EKovaError CannotCreate(const QString& fileName)
{
    return EKovaError(QStringLiteral("Cannot create file ") + fileName,
                      EKovaError::Kind::CannotCreateFile);
}

} // namespace

void WritePdf(const TDocumentRenderer& renderer, const QString& fileName, const QString& title,
              const QString& author)
{
    TPdfInfo info;
    info.title = title;
    info.author = author;
    info.creator = QString::fromUtf8(MakerInfo::MessageCaption);
    QTemporaryFile painted;
    TJpegPictures jpegs;
    RenderPdf(renderer, info, painted, jpegs);
    const auto finish = [&](QIODevice& out) {
        return WritePdfWithInfo(painted.fileName(), out, info, renderer.paperPoints(),
                                [&jpegs](QPDF& pdf) { jpegs.replaceStandIns(pdf); });
    };
    if (!WriteFileAtomically(fileName, finish))
        throw CannotCreate(fileName);
}

void WritePdf(const TDocument& document, const QString& fileName, const QString& title,
              const QString& author)
{
    WritePdf(TDocumentRenderer(document), fileName, title, author);
}

void TPdfExport::write(const TDocument& document) const
{
    WritePdf(document, fileName, title, author);
    if (launch)
        launch(fileName);
}
