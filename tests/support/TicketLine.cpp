#include "tests/support/TicketLine.h"

#include "tests/support/Latin1.h"

QList<int> ticketNumbers(const QString& line)
{
    const std::vector<int> numbers = parseTicket(toLatin1(line)).numbers;
    return QList<int>(numbers.begin(), numbers.end());
}

QString ticketProblem(const QString& line, const TicketRules& rules)
{
    return fromLatin1(ticketProblem(toLatin1(line), rules));
}
