/*
 * Turns the result of WriteFileAtomically into EKovaError, keeping a file that could not be
 * created apart from data that did not reach the disk.
 */
#include "document/DocumentBytes.h"

#include "common/AtomicFile.h"
#include "common/KovaError.h"

void WriteDocumentBytes(const QString& fileName, const QByteArray& bytes)
{
    const TFileWriteResult written = WriteFileAtomically(fileName, bytes);
    // This check comes before the general one so that a file that could not be created gets its
    // own kind, which ReportWriteFailure shows with the program's message.
    if (written.outcome == TFileWriteResult::TOutcome::NotCreated)
        throw EKovaError(QStringLiteral("Cannot create file %1: %2").arg(fileName, written.reason),
                         EKovaError::TKind::CannotCreateFile);
    if (!written)
        throw EKovaError(QStringLiteral("Cannot write file %1: %2").arg(fileName, written.reason));
}
