#pragma once

#include "document/DocumentModel.h"
#include "document/MailMerge.h"
#include "settings/DocumentSettings.h"

#include <QString>

#include <optional>

class TKova;
struct TLogo;

// The document composer: turns a plan into the plan document by mail merge. It loads the template
// that the document font size names, turns its "<#name>" tokens into merge fields and fills them
// from the plan, the document settings and the logo. It only composes: it neither shows nor asks
// the user anything, and the print, preview and export commands print the document or write it with
// the writer they need (DocumentFile.h). Each of them creates a composer, calls BuildDocument once
// and then drops it, so every document sees the plan, the settings and the logo as they are at that
// moment. The composer reads the settings only from the TDocumentSettings value it is given, never
// from the settings globals.
class TfrmDocument
{
public:
    explicit TfrmDocument(const TKova& plan);

    // The merged document. A template that cannot be read is thrown as EKovaError.
    TDocument BuildDocument(const TDocumentSettings& settings);
    // The same with the document settings as the settings file holds them now.
    TDocument BuildDocument();

    // The merge event: the value of one merge field, by the field's name as written.
    void wprtDocumentMailMergeGetText(const QString& inspname, TMergeContents& Contents);

    // The template of a font size: 100 Small, 101 Normal, 102 Large; any other size is Normal.
    static int templateNumber(int fontSize);
    // The logo's size on the page: always 1875 twips high, as wide as its proportions make it.
    static void sizeLogo(TPicture& picture);

private:
    void loadLogo();
    static TPicture pictureOf(const TLogo& logo);
    static TDocument loadTemplate(int number);

    const TKova& m_plan;
    TDocumentSettings m_settings;   // those of the document being built
    std::optional<TPicture> Image1; // the logo while a document is built
};
