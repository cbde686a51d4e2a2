#include "document/pdf/PdfWriter.h"

#include "common/AtomicFile.h"
#include "common/KovaError.h"
#include "common/MakerInfo.h"
#include "common/Module.h"
#include "document/WriteFailure.h"
#include "document/layout/DocumentRenderer.h"
#include "document/pdf/JpegPictures.h"
#include "document/pdf/PdfFinishing.h"

#include <QPdfWriter>
#include <QTemporaryFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Fine enough that glyph positions and thin borders keep their place.
constexpr int Resolution = 1200;

// The pages as Qt painted them into a scratch file, which qpdf then finishes into the document's
// own file: a long document's PDF is never in memory whole.
struct TPaintedPdf
{
    explicit TPaintedPdf(TPdfInfo documentInfo) : info(std::move(documentInfo)) {}

    TPdfInfo info;
    QTemporaryFile file;
    TJpegPictures jpegs;
    QSizeF paperPoints;
};

void Paint(const TDocumentRenderer& renderer, TPaintedPdf& painted)
{
    if (!painted.file.open())
        throw EKovaError(QStringLiteral("The document could not be painted as PDF: ") +
                         painted.file.errorString());
    {
        QPdfWriter writer(&painted.file);
        writer.setResolution(Resolution);
        writer.setPageLayout(renderer.pageLayout());
        writer.setTitle(painted.info.title);
        writer.setCreator(painted.info.creator);
        writer.setDocumentXmpMetadata(XmpPacket(painted.info));
        const auto pictureImage = [&painted](const TPlacedPicture& picture) {
            return painted.jpegs.imageFor(picture);
        };
        if (!renderer.paintAll(writer, pictureImage))
            throw EKovaError(QStringLiteral("The document could not be painted as PDF"));
    }
    if (!painted.file.flush())
        throw EKovaError(QStringLiteral("The document could not be painted as PDF: ") +
                         painted.file.errorString());
    painted.paperPoints = renderer.paperPoints();
}

void Finish(TPaintedPdf& painted, const QString& fileName)
{
    static const auto finishPdf = KOVA_MODULE_FUNCTION(PdfModule, KovaFinishPdf);
    const auto finish = [&painted](QIODevice& out) {
        const TPdfFinished finished = finishPdf(
            {painted.file.fileName(), painted.info, painted.paperPoints, painted.jpegs.jpegs(),
             [&out](const QByteArray& piece) { return WriteWhole(out, piece); }});
        if (!finished.unreadable.isEmpty())
            throw EKovaError(finished.unreadable);
        return finished.written;
    };
    ThrowUnlessWritten(WriteFileAtomically(fileName, finish), fileName);
}

TPdfInfo PdfInfoOf(const TDocumentInfo& document)
{
    TPdfInfo info;
    info.title = document.title;
    info.author = document.author;
    info.creator = QString::fromUtf8(MakerInfo::MessageCaption);
    return info;
}

// Gives the pages of the heap that freed memory left whole back to the system, so that what qpdf
// then allocates adds to less.
void ReleaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

void WritePdfFile(const TDocumentRenderer& renderer, const QString& fileName,
                  const TDocumentInfo& info)
{
    TPaintedPdf painted(PdfInfoOf(info));
    Paint(renderer, painted);
    Finish(painted, fileName);
}

void WritePdfFile(const TDocument& document, const QString& fileName, const TDocumentInfo& info)
{
    TPaintedPdf painted(PdfInfoOf(info));
    {
        // The layout goes before qpdf reads the pages: a long plan's lines and shaped text are
        // the larger part of what the export holds.
        const TDocumentRenderer renderer(document);
        Paint(renderer, painted);
    }
    ReleaseFreedMemory();
    Finish(painted, fileName);
}
