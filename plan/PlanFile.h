#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

class TKova;

// The plan file: a small XML document. Written as
//   <?xml version="1.0"?><Kova><Plan><KovaName>..</KovaName><Author>..</Author><Date>..</Date>
//   <Step1>..</Step1> ... <Step15>..</Step15></Plan></Kova>
// in UTF-8 with no white space between the elements. Read leniently: the first Plan element under
// whatever root, the first element of each name within it, and an element's text only where its
// one and only child is a text; everything else counts as absent.
class TPlanFile
{
public:
    // Far above any plan written by hand (fifteen answers of a megabyte each take 15 MB), yet a
    // file that is not a plan is refused before anything of it is read.
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;

    enum class TReadResult
    {
        Read,      // the plan was filled (also when elements were missing)
        Missing,   // no file of that name
        Unreadable // cannot be opened, is not a regular file of at most MaxFileBytes, is not
                   // well-formed XML, declares entities, or goes past the markup limits of
                   // TXmlLimitDevice
    };

    // The file's bytes for the plan. Characters that XML 1.0 cannot hold (control characters other
    // than tab, line feed and carriage return, unpaired surrogates, U+FFFE, U+FFFF) are left out,
    // so that every written file reads again. The date uses the locale's decimal separator.
    static QByteArray Serialize(const TKova& plan, const QLocale& locale = QLocale());

    // Writes the file in one step; throws EKovaError "Cannot Save File: " and the system's reason
    // ("Permission denied") on any failure, leaving an existing file as it was.
    static void Write(const TKova& plan, const QString& fileName);

    // Reads the file into plan, whose fields are changed only when the result is Read. A date that
    // is not a number throws EKovaError (see TextToSerial) and leaves plan unchanged.
    static TReadResult Read(const QString& fileName, TKova& plan);
};
