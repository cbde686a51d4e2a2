#pragma once

#include <QString>

// The author a new plan starts with: the account's full name, else its login name.
QString DefaultAuthorName();

// The full name is the account's comment field up to its first comma (the rest holds office and
// telephone numbers); when that is empty, the login name.
QString AuthorFromAccount(const QString& comment, const QString& login);
