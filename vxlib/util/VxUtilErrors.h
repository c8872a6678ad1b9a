#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The library's exception types. The message is the German text for the
// user; what() gives it as UTF-8 for logs and tests.
class EVxError : public std::exception {
public:
    explicit EVxError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that does not convert to the value asked for (numbers, dates).
class EConvertError : public EVxError {
public:
    using EVxError::EVxError;
};
