#pragma once

#include <QByteArray>
#include <QString>

// Writes a document file's bytes atomically. Throws EKovaError "Cannot create file NAME: " and
// the system's reason, of kind CannotCreateFile, when the file cannot be created (missing folder,
// a folder of that name, no permission), and a general error "Cannot write file NAME: " and the
// reason when the data does not reach the disk whole.
void WriteDocumentBytes(const QString& fileName, const QByteArray& bytes);
