#pragma once

#include <QString>
#include <stdexcept>

// The exception every engine failure raises; callers turn it into result codes or messages.
class EDatabaseError : public std::runtime_error
{
public:
    enum class Kind {
        General,
        KeyViolation,   // a row with the same unique key exists
        Locked,         // another user holds the table or the file
        RecordChanged,  // another user changed or deleted the row being posted
    };

    explicit EDatabaseError(const QString &message, Kind kind = Kind::General)
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind) {}
    QString Message() const { return m_message; }
    Kind ErrorKind() const { return m_kind; }

private:
    QString m_message;
    Kind m_kind;
};
