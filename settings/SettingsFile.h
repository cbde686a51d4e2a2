#pragma once

#include "common/Folders.h"

#include <QDate>
#include <QList>
#include <QString>

// The settings file, in the initialisation-file format: [Section] lines and key=value lines,
// names matched without regard to case, values taken as they stand (no quoting or escaping, and
// spaces at either end kept). Every call opens the file, reads or writes one key and closes it
// again; nothing is cached. A write changes the key's one line (or adds it, and the section at
// the end when missing), keeps every other byte as it was, and reaches the disk in one step
// before the call returns. A key that appears more than once is read, and written, at its first
// appearance.
//
// Encoding: a file that is UTF-8 (with or without a byte-order mark; pure ASCII, an empty and a
// missing file are UTF-8 too) is read and written as UTF-8. A text file that is not UTF-8 is
// Windows-1252, the code page of the Windows systems such files are written on, and the lines a
// write changes are written in it; a character it cannot hold is written as "?" (see
// ToWindows1252). A file that is not text - a NUL or another control byte than tab, LF, FF and
// CR, or a UTF-16 or UTF-32 byte-order mark - reads as empty and is never written, so that
// what it holds is not lost; see isText().
class TSettingsFile
{
public:
    explicit TSettingsFile(const QString& path = SettingsFilePath());

    // Readers give the default for a missing file, section or key, or a value of the wrong type.
    // Text is read up to 2047 UTF-16 units, one fewer where the cut would split a character.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Decimal, or hexadecimal after "0x" / "0X"; spaces around the number are allowed.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any whole number other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Writers throw EKovaError "Unable to write to <path>" when the file cannot be written: it
    // is read-only, in a read-only folder, the disk is full, or it is not text. The file is then
    // left as it was. A line break in a value is written as a space.
    void writeString(const QString& section, const QString& key, const QString& value);
    // Several keys, in the order given, in one write of the file: the bytes of that many
    // writeString calls, and all of them or none reach the disk.
    struct TEntry
    {
        QString section, key, value;
    };
    void writeStrings(const QList<TEntry>& entries);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value); // "1" or "0"
    // In ShortDateFormat().
    void writeDate(const QString& section, const QString& key, const QDate& value);

    // For a value the user chose that could not be written: until the program ends, or until a
    // write of the key succeeds, the readers of this file give it in place of the file's. The
    // one way settings are kept in memory, so that a choice stays in effect for the run.
    void holdForThisRun(const QString& section, const QString& key, const QString& value);
    // Whether the key's value in effect is one held for this run rather than the file's.
    bool isHeld(const QString& section, const QString& key) const;

    bool exists() const;
    // False for a file that is not text (see above); true also for a missing file.
    bool isText() const;
    const QString& path() const { return m_path; }

private:
    QString m_path;
};
