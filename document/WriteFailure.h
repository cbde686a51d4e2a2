#pragma once

struct TFileWriteResult;
class QString;

// Throws the error of a document file whose atomic write failed, naming the file and the
// system's reason: "Cannot create file NAME: " of kind CannotCreateFile when the file could not be
// made and was not touched (a missing folder, a folder of that name, no permission), "Cannot write
// file NAME: " as a general error when the data did not reach the disk whole (a full disk, a size
// limit). Does nothing when the file was written.
void ThrowUnlessWritten(const TFileWriteResult& written, const QString& fileName);
