#pragma once
// The error type that platform operations raise. A handler lets it escape; the application's
// dispatch of clicks catches it and shows it in the default error report.
#include <stdexcept>
#include <string>
#if !defined(_WIN32)
#include <QString>
#endif

class Exception : public std::runtime_error {
public:
    // From the message as 8-bit text.
    using std::runtime_error::runtime_error;
#if !defined(_WIN32)
    explicit Exception(const QString& message);
#endif
};

#if !defined(_WIN32)
inline Exception::Exception(const QString& message) : std::runtime_error(message.toStdString())
{
}
#endif
