/*
 * Finds the author name in the current user's account entry, and uses the USER environment
 * variable when the account cannot be looked up.
 */
#include "common/DefaultAuthor.h"

#include <pwd.h>
#include <unistd.h>

QString AuthorFromAccount(const QString& comment, const QString& login)
{
    // "Ann Lee,Room 4,555" gives "Ann Lee"; an empty or blank first field gives the login.
    const QString fullName = comment.section(u',', 0, 0).trimmed();
    return fullName.isEmpty() ? login : fullName;
}

QString DefaultAuthorName()
{
    const passwd* account = getpwuid(getuid());
    if (!account)
        return qEnvironmentVariable("USER");
    return AuthorFromAccount(QString::fromLocal8Bit(account->pw_gecos),
                             QString::fromLocal8Bit(account->pw_name));
}
