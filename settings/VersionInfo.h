#pragma once

#include <QString>

// The strings of the program's version record, in the record's order. The string looked up for a
// member is its name without "vt": vtFileVersion reads "FileVersion".
enum class TVersionType
{
    vtCompanyName,
    vtFileDescription,
    vtFileVersion,
    vtInternalName,
    vtLegalCopyright,
    vtLegalTradeMark,
    vtOriginalFileName,
    vtProductName,
    vtProductVersion,
    vtComments
};

// The named string of the version record compiled into the program ("1.2.0.0" for vtFileVersion),
// or empty text when the record has no such string. The record is read on every call.
QString ReadVersionInfo(TVersionType type);

// True when candidate names a later version than current. Both are dotted whole numbers
// ("1.3.0.0"), compared part by part from the left; the first unequal part decides. Texts with
// different numbers of parts that agree on the shorter one's parts are not newer, and a part that
// is not a whole number makes the result false (parts after the deciding one are not read).
bool IsNewerVersion(const QString& candidate, const QString& current);

// True when text is a version as the update server states it: whole numbers of decimal digits
// joined by dots ("1.3.0.0"), nothing else.
bool IsVersionText(const QString& text);
