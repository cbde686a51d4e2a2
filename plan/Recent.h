#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// The recently used plan files, oldest first, and the file that keeps them (recent.set): UTF-8
// text, one full path per line, each line ending in CR LF. The list in memory is the master copy;
// the file is rewritten from it by Add, Reset and Save. The owner (the Reopen submenu) listens to
// changed().
// A file that Load could not read (a file the user may write but not read) is never written for
// the rest of the run: the list in memory starts empty and works as usual, and the file keeps the
// entries it holds for when it can be read again.
class TRecent : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxItems = 5; // kept after every Add
    // Five paths take a few kilobytes; a larger file is not a list that KOVA wrote.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    explicit TRecent(const QString& fileName, QObject* parent = nullptr);

    QStringList Items;
    QString FileName;

    // Reads FileName into Items. A CR, an LF or a CR LF ends a line, an empty line gives an empty
    // entry, and reading stops at a NUL. Throws EKovaError when the file cannot be read (also when
    // it is not a regular file of at most MaxFileBytes), and the file is then kept as it is.
    void load();
    // Writes Items to FileName in one step; a line break inside an entry is written as a space.
    // Throws EKovaError "Unable to write to <path>" on failure, leaving the file as it was. Does
    // nothing when the file could not be read.
    void save() const;
    // Saves the list when there is no file yet, so that a first run leaves one (empty unless
    // entries were added). Throws as Save does.
    void createIfMissing() const;

    // Moves or adds path to the newest end (exact, case-sensitive match), keeps the newest
    // MaxItems, saves, then emits changed(). A failed save throws before changed().
    void add(const QString& path);
    // Drops the entries whose files are gone, in memory only.
    void pruneMissing();
    // Empties the list and saves it (a file of 0 bytes), unless the file is one of 0 bytes
    // already. Emits nothing: the owner resets its menu
    // itself, and a signal here would call it back from its own rebuild.
    void reset();
    // Drops every entry exactly equal to path, in memory only.
    void remove(const QString& path);
    // Replaces each entry by newPath(entry), for files that moved; when any entry changed, saves
    // and emits changed(). A failed save throws before changed().
    void replacePaths(const std::function<QString(const QString&)>& newPath);

Q_SIGNALS:
    void changed();

private:
    bool m_keepFile = false; // Load could not read the file
};
