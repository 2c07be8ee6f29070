#pragma once
// The ticket core: drawing one ticket of distinct numbers and putting it into ascending order.
//
// A ticket is text: two-character fields joined by "-", a number below 10 with one leading
// blank, so 5, 17 and 3 read " 5-17- 3" and a ticket of n numbers is 3n - 1 characters long.
// Both operations work on that text directly; no array of numbers is ever built.

#include <string>

// Draws min(count, maximum) distinct numbers from 1 to maximum, in the order drawn, after
// reseeding the process's random source from the clock. A maximum above 99 counts as 99
// (a field holds two digits); a maximum or count of 0 or less gives the empty text.
std::string DrawTicket(int maximum, int count);

// Returns the ticket with its first count fields in ascending order of value; two fields of
// equal value are never exchanged with each other. Only whole two-character fields that the text holds take
// part, so the length of the text and the characters between the fields never change, whatever count is.
std::string SortTicket(std::string ticket, int count);
