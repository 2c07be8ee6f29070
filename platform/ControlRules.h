#pragma once
// The rules that every backend's controls follow alike, written once and driven by each backend
// over its own kind of control: what the error report says, how a handler is run, the order of the
// tab stops, where aligned children go, and which hint a control shows. A backend passes its
// controls in and says how to read them (their parent, tab order, alignment, hint settings).
#include "platform/ControlTypes.h"
#include "platform/Events.h"
#include "platform/Geometry.h"
#include "platform/Text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>
#include <stdexcept>

// The report's text: the message, with a full stop added when its last character sorts after ".".
// Characters compare as the unsigned bytes of the 8-bit text, so a letter beyond ASCII sorts after.
inline String errorReportText(const String& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

// Runs handler(sender); what escapes it is given to report as a std::exception, anything that is
// none as one that says "Unknown error". An empty handler does nothing.
template <class Report>
void runHandler(const NotifyEvent& handler, Object* sender, Report&& report) noexcept
{
    if (!handler)
        return;
    try {
        try {
            handler(sender);
        } catch (const std::exception& error) {
            report(error);
        } catch (...) {
            report(std::runtime_error("Unknown error"));
        }
    } catch (...) {
        // The report itself failed (out of memory, a failing reporter): the error stream is all
        // that is left, and the message loop must go on all the same.
        std::fputs("tremalux: an error escaped a command, and its report failed\n", stderr);
    }
}

// Orders siblings (given in creation order) by their tab order; those without one (-1) come last.
// Equal orders keep their creation order.
template <class Controls, class TabOrderOf>
void sortByTabOrder(Controls& siblings, TabOrderOf tabOrderOf)
{
    std::stable_sort(siblings.begin(), siblings.end(), [&](const auto& a, const auto& b) {
        const int ta = tabOrderOf(a) < 0 ? INT_MAX : tabOrderOf(a);
        const int tb = tabOrderOf(b) < 0 ? INT_MAX : tabOrderOf(b);
        return ta < tb;
    });
}

// Places the aligned children (given in creation order) inside area: each top-aligned control
// takes its own height, at most what is left, off the top of what is left, then every
// client-aligned control takes the remainder. place(child, box) gives a child its bounds.
template <class Controls, class AlignOf, class HeightOf, class Place>
void alignChildren(Rect area, const Controls& children, AlignOf alignOf, HeightOf heightOf, Place place)
{
    Rect rest = area;
    for (const auto& child : children) {
        if (alignOf(child) != alTop)
            continue;
        const int height = std::min(heightOf(child), rest.height());
        place(child, Rect{rest.left, rest.top, rest.right, rest.top + height});
        rest.top += height;
    }
    for (const auto& child : children)
        if (alignOf(child) == alClient)
            place(child, rest);
}

// Hints. A control with ParentShowHint follows its parent's ShowHint up to the window, which shows
// none unless told to; a control without hint text shows the text of the nearest parent that has
// one. parentOf gives null above the window.
template <class Control, class ParentOf, class FollowsParent, class ShowHintOf>
bool effectiveShowHintOf(Control control, ParentOf parentOf, FollowsParent followsParent,
                         ShowHintOf showHintOf)
{
    for (Control c = control; c; c = parentOf(c))
        if (!followsParent(c) || !parentOf(c))
            return showHintOf(c);
    return false;
}

template <class Control, class ParentOf, class HasHintText>
Control nearestWithHint(Control control, ParentOf parentOf, HasHintText hasHintText)
{
    for (Control c = control; c; c = parentOf(c))
        if (hasHintText(c))
            return c;
    return Control{};
}
