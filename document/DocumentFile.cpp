#include "document/DocumentFile.h"

#include "common/Captions.h"
#include "common/Dialogs.h"
#include "common/KovaError.h"
#include "document/Document.h"
#include "document/docx/DocxWriter.h"
#include "document/odt/OdtWriter.h"
#include "document/pdf/PdfWriter.h"
#include "document/rtf/RtfWriter.h"
#include "plan/KovaClass.h"

namespace {

const char NotProducedMessage[] =
    "KOVA was not able to produce the marketing plan.\n\nPlease ensure that any existing "
    "marketing plan is closed\nbefore attempting to produce the marketing plan again.";

// Every writer has the same shape: the document and the file's name, and the document's
// information where its format has room for it; each writes the file atomically and throws
// EKovaError, of kind CannotCreateFile when the file cannot be made.
void WriteFileOfKind(const TDocument& document, const TDocumentInfo& info, TOutputKind kind,
                     const QString& fileName)
{
    switch (kind) {
    case TOutputKind::Rtf:
        WriteRtfFile(document, fileName);
        return;
    case TOutputKind::Pdf:
        WritePdfFile(document, fileName, info);
        return;
    case TOutputKind::Docx:
        WriteDocxFile(document, fileName, info);
        return;
    case TOutputKind::Odt:
        WriteOdtFile(document, fileName, info);
        return;
    }
}

} // namespace

bool WriteDocumentFile(const TDocument& document, const TDocumentInfo& info, TOutputKind kind,
                       const QString& fileName, TDialogs& dialogs)
{
    try {
        WriteFileOfKind(document, info, kind, fileName);
    } catch (const EKovaError& error) {
        ReportWriteFailure(error, dialogs);
        return false;
    }
    return true;
}

bool WritePlanDocument(const TKova& plan, TOutputKind kind, const QString& fileName,
                       TDialogs& dialogs)
{
    const TDocument document = TfrmDocument(plan).BuildDocument();
    return WriteDocumentFile(document, {plan.KovaName, plan.Author}, kind, fileName, dialogs);
}

void ReportWriteFailure(const EKovaError& error, TDialogs& dialogs)
{
    // The program's own words first, then the error's, which name the file and the reason.
    if (error.kind() == EKovaError::TKind::CannotCreateFile)
        dialogs.tell(MessageCaption(),
                     QString::fromUtf8(NotProducedMessage) + QStringLiteral("\n\n") +
                         error.message(),
                     TDialogs::TIcon::Error);
    else
        dialogs.tell(ApplicationTitle(), error.message(), TDialogs::TIcon::None);
}
