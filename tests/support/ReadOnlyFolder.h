#pragma once

#include <QFile>
#include <QString>

// While it lives, a folder is read-only for its owner (mode 0555), as a shared folder is for a
// user who may still write some of the files in it: nothing can be made, removed or renamed
// there. The owner's full rights come back when it goes, so that the test can clean up. Root
// ignores the mode: a test that relies on it skips as root.
class TReadOnlyFolder
{
public:
    explicit TReadOnlyFolder(const QString& folder) : m_folder(folder)
    {
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    ~TReadOnlyFolder()
    {
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

private:
    QString m_folder;
};
