#include "document/pdf/PdfWriter.h"

#include "app/common/AtomicFile.h"
#include "app/common/Folders.h"
#include "app/common/KovaError.h"
#include "app/common/MakerInfo.h"
#include "document/layout/DocumentRenderer.h"
#include "document/pdf/PdfInfo.h"

#include <QBuffer>
#include <QPdfWriter>

namespace {

// Fine enough that glyph positions and thin borders keep their place.
constexpr int Resolution = 1200;

QByteArray RenderPdf(const TDocumentRenderer& renderer, const TPdfInfo& info)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setPageLayout(renderer.pageLayout());
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        writer.setDocumentXmpMetadata(XmpPacket(info));
        if (!renderer.paintAll(writer))
            throw EKovaError(QStringLiteral("The document could not be painted as PDF"));
    }
    return pdf;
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
    const QByteArray pdf = SetPdfInfo(RenderPdf(renderer, info), info, renderer.paperPoints());
    if (!WriteFileAtomically(fileName, pdf))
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
