/*
 * Turns a failed atomic write into one of two EKovaError messages. NotCreated is checked first so
 * that it gets its own kind.
 */
#include "document/WriteFailure.h"

#include "common/AtomicFile.h"
#include "common/KovaError.h"

void ThrowUnlessWritten(const TFileWriteResult& written, const QString& fileName)
{
    if (written.outcome == TFileWriteResult::TOutcome::NotCreated)
        throw EKovaError(QStringLiteral("Cannot create file %1: %2").arg(fileName, written.reason),
                         EKovaError::TKind::CannotCreateFile);
    if (!written)
        throw EKovaError(QStringLiteral("Cannot write file %1: %2").arg(fileName, written.reason));
}
