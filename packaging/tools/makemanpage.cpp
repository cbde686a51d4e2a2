// Writes the manual page kova.1 from the program's own usage text (app/CommandLineUsage.cpp), so
// that `man kova` and `kova --help` say the same. Run at build time.
//
//   kova_makemanpage OUTPUT RELEASE_DATE

#include "app/CommandLineUsage.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// Text as roff prints it: backslashes and the hyphens of options kept, and no line taken for a
// request.
QString Roff(QString text)
{
    text.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

QString Entries(const QList<TUsageEntry>& entries, const QString& termPrefix)
{
    QString page;
    for (const TUsageEntry& entry : entries)
        page += QStringLiteral(".TP\n\\fB%1\\fR\n%2\n")
                    .arg(Roff(termPrefix + entry.term), Roff(entry.meaning));
    return page;
}

QString ManualPage(const QString& releaseDate)
{
    const TCommandLineUsage usage = CommandLineUsage();
    QString page =
        QStringLiteral(".\\\" Written by kova_makemanpage from the program's usage text.\n"
                       ".TH %1 1 %2 \"%3\" \"User Commands\"\n")
            .arg(usage.program.toUpper(), releaseDate, VersionText());
    page += QStringLiteral(".SH NAME\n%1 \\- %2\n").arg(usage.program, Roff(usage.summary));
    page += QStringLiteral(".SH SYNOPSIS\n");
    QStringList synopsis;
    for (const TUsageEntry& form : usage.forms)
        synopsis << QStringLiteral(".B %1\n%2\n").arg(usage.program, Roff(form.term));
    page += synopsis.join(QStringLiteral(".br\n"));
    page += QStringLiteral(".SH DESCRIPTION\n") + Entries(usage.forms, usage.program + u' ');
    page += QStringLiteral(".SH \"EXIT STATUS\"\n") + Entries(usage.exitCodes, QString());
    return page;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kova_makemanpage OUTPUT RELEASE_DATE\n");
        return 2;
    }
    const QByteArray page = ManualPage(QString::fromLocal8Bit(argv[2])).toUtf8();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size()) {
        std::fprintf(stderr, "kova_makemanpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
