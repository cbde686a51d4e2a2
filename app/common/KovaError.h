#pragma once

#include <QString>
#include <stdexcept>

// The one error class of the program. An unexpected failure is thrown as an EKovaError carrying
// the text the user will read; every command entry point catches it and hands the text to the
// standard error display (TDialogs::showError), so no exception ever crosses the event loop.
class EKovaError : public std::runtime_error
{
public:
    explicit EKovaError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};
