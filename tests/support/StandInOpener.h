#pragma once

#include "tests/support/TestFiles.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A stand-in for the desktop's opener (xdg-open), first on the PATH while it lives. By default it
// logs what it is asked to open; a script of the test's own can fail instead, and an empty one
// leaves no opener on the PATH at all.
class TStandInOpener
{
public:
    static constexpr char Logging[] =
        "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened.log\"\n";

    explicit TStandInOpener(const QByteArray& script = Logging) : m_path(qgetenv("PATH"))
    {
        if (!script.isEmpty()) {
            QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
            if (!WriteAll(opener.fileName(), script))
                qFatal("cannot write the stand-in opener");
            opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        const QByteArray bin = QFile::encodeName(m_bin.path());
        qputenv("PATH", script.isEmpty() ? bin : bin + ':' + m_path);
    }
    ~TStandInOpener() { qputenv("PATH", m_path); }
    TStandInOpener(const TStandInOpener&) = delete;
    TStandInOpener& operator=(const TStandInOpener&) = delete;

    // What the logging opener was asked to open, in order.
    QStringList opened() const
    {
        return QString::fromLocal8Bit(ReadAllOrEmpty(m_bin.filePath(QStringLiteral("opened.log"))))
            .split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
};
