#pragma once
// The error type that platform operations raise. A handler lets it escape; the application's
// dispatch of clicks catches it and shows it in the default error report.
#include <QString>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()) {}
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};
