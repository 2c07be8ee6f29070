#include "tests/support/Latin1.h"

QString fromLatin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string toLatin1(const QString& text)
{
    return text.toLatin1().toStdString();
}
