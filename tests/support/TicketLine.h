#pragma once
// The ticket format of TicketFormat.h for a line as the text area holds it, a QString.
#include "tests/support/TicketFormat.h"

#include <QList>
#include <QString>

// The numbers of a well-formed ticket line, in the order written; empty when it is not one.
QList<int> ticketNumbers(const QString& line);

// Empty when the line is a well-formed ticket that keeps the rules, else what is wrong with it.
QString ticketProblem(const QString& line, const TicketRules& rules);
