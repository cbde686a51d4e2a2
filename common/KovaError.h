#pragma once

#include <QString>
#include <stdexcept>

// The one error class of the program. An unexpected failure is thrown as an EKovaError carrying
// the text the user will read; every command entry point catches it and hands the text to the
// standard error display (TDialogs::showError), so no exception ever crosses the event loop.
// Code that must react to a particular failure tests its kind, never its text, so that messages
// can be worded freely.
class EKovaError : public std::runtime_error
{
public:
    enum class TKind
    {
        General,
        CannotCreateFile // a document file could not be made: no folder, no permission, in use
    };

    explicit EKovaError(const QString& message, TKind kind = TKind::General)
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind)
    {}

    const QString& message() const { return m_message; }
    TKind kind() const { return m_kind; }

private:
    QString m_message;
    TKind m_kind;
};
