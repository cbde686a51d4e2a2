#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's content with data in one step: the data goes to a temporary file beside it,
// which then takes the file's place. On failure (folder missing, file or folder not writable,
// disk full) the file is left exactly as it was, and false is returned.
bool WriteFileAtomically(const QString& path, const QByteArray& data);
