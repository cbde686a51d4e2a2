#pragma once

#include "document/DocumentModel.h"
#include "document/MailMerge.h"
#include "document/pdf/PdfWriter.h"
#include "settings/DocumentSettings.h"

#include <QString>

#include <optional>

class EKovaError;
class TDialogs;
class TKova;
struct TLogo;

// The document composer: turns a plan into the plan document by mail merge. It loads the template
// that the document font size names, turns its "<#name>" tokens into merge fields and fills them
// from the plan, the document settings and the logo. It is never shown: each print, preview or
// export command creates one, calls BuildDocument once and then drops it, so every document sees
// the plan, the settings and the logo as they are at that moment. The composer reads the settings
// only from the TDocumentSettings value it is given, never from the settings globals.
class TfrmDocument
{
public:
    TfrmDocument(const TKova& plan, TDialogs& dialogs);

    // Builds the merged document into wprtDocument and, for OutputKind "PDF" or "RTF", writes it
    // to FileName. A failure to write the file is reported to the user here and the build ends
    // normally, returning false; any other failure (a template that cannot be read) is thrown.
    bool BuildDocument(const TDocumentSettings& settings, const QString& OutputKind,
                       const QString& FileName);
    // The same with the document settings as the settings file holds them now.
    bool BuildDocument(const QString& OutputKind, const QString& FileName);

    // The merge event: the value of one merge field, by the field's name as written.
    void wprtDocumentMailMergeGetText(const QString& inspname, TMergeContents& Contents);

    // The merged document, for the caller to print or lay out.
    const TDocument& document() const { return wprtDocument; }

    // The PDF writer: BuildDocument sets its file and document information at each PDF build;
    // the caller may change or turn off its opening of the finished file (the command line does).
    TPdfExport pdfExportDocument;

    // The template of a font size: 100 Small, 101 Normal, 102 Large; any other size is Normal.
    static int TemplateNumber(int fontSize);
    // The logo's size on the page: always 1875 twips high, as wide as its proportions make it.
    static void SizeLogo(TPicture& picture);
    // Tells the user that writing the document file failed: a file that could not be created
    // with the composer's own message followed by the error's (the file and the system's
    // reason), any other failure with the error's message.
    static void ReportWriteFailure(const EKovaError& error, TDialogs& dialogs);

private:
    void LoadLogo();
    static TPicture PictureOf(const TLogo& logo);
    static TDocument LoadTemplate(int number);
    void WritePdf(const QString& fileName);

    const TKova& m_plan;
    TDialogs& m_dialogs;
    TDocumentSettings m_settings; // those of the document being built
    TDocument wprtDocument;
    std::optional<TPicture> Image1; // the logo while a document is built
};
