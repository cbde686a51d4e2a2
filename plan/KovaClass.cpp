#include "plan/KovaClass.h"

#include "common/AtomicFile.h"
#include "common/Captions.h"
#include "common/Dialogs.h"
#include "plan/PlanFile.h"

bool TKova::SaveToFile(const QString& fileName) const
{
    TPlanFile::Write(*this, fileName);
    return true;
}

QString TKova::ProposedFileName() const
{
    QString name = KovaName;
    name.replace(u'/', u'-').replace(QChar(0), u' ');
    // "." and ".." name the folder itself and its parent, and the system keeps no file of such
    // a name; such a plan name proposes nothing, as an empty one does.
    if (name.count(u'.') == name.size())
        return QString();
    return CutToFileNameBytes(name, MaxReplaceableFileNameBytes - LongestAddedExtension);
}

bool TKova::LoadFromFile(const QString& fileName, TDialogs& dialogs)
{
    switch (TPlanFile::Read(fileName, *this)) {
    case TPlanFile::TReadResult::Read:
        return true;
    case TPlanFile::TReadResult::Missing:
        dialogs.tell(
            MessageCaption(),
            QStringLiteral("An error occured while attempting to open the marketing plan.\n"
                           "The marketing plan file may be corrupted."),
            TDialogs::TIcon::Error);
        return false;
    case TPlanFile::TReadResult::Unreadable:
        break;
    }
    dialogs.tell(ApplicationTitle(), QStringLiteral("Error During Load"), TDialogs::TIcon::None);
    return false;
}
