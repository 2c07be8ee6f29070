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
#if !defined(_WIN32)
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString())
    {
    }
#endif
    explicit Exception(const std::string& message) : std::runtime_error(message)
    {
    }
};
