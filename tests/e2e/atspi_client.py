#!/usr/bin/python3
"""The running program as a screen reader meets it over AT-SPI (pyatspi, Debian's python3).

    atspi_client.py walk PID        prints the accessible tree of process PID
    atspi_client.py check PID WIN   checks the tree and drives the window, WIN being its X id
    atspi_client.py extents PID SCALE X Y W H
                                    checks that every control lies where the screen shows it: the
                                    window at X, Y, W x H on the screen, SCALE screen pixels to
                                    one of the window's own

check prints the tree first, then one "ok: ..." line a point; each ticket that CHOOSE added is
printed as "TICKET ordered |<line>|" (or unordered), for the caller to check with its ticket checker.
A failure prints "FAIL: ..." and exits 1. Every wait polls its condition up to E2E_TIMEOUT
seconds, never a fixed pause. The last step of check and extents presses EXIT, so the program
ends on success.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "30"))


class Failure(Exception):
    pass


def wait_for(what, condition):
    """The first true value of condition(), polled up to TIMEOUT seconds."""
    end = time.monotonic() + TIMEOUT
    while True:
        try:
            value = condition()
        except Exception:  # the bus or the object may not be there yet
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"no {what} within {TIMEOUT:.0f} s")
        time.sleep(0.2)


def pump_until(what, condition, act=None, every=2.0):
    """Runs the event loop until condition() is true and returns its value, up to TIMEOUT seconds.
    act(), when given, is done first and again every `every` seconds while nothing comes."""
    context = GLib.MainContext.default()
    end = time.monotonic() + TIMEOUT
    next_act = time.monotonic()
    while True:
        if act is not None and time.monotonic() >= next_act:
            act()
            next_act = time.monotonic() + every
        while context.iteration(False):
            pass
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"no {what} within {TIMEOUT:.0f} s")
        time.sleep(0.05)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def relations(node):
    """{relation name: [target, ...]} with names such as "labelled by"."""
    found = {}
    for relation in node.getRelationSet():
        name = pyatspi.relationToString(relation.getRelationType()).replace("_", " ")
        found.setdefault(name, []).extend(relation.getTarget(i) for i in range(relation.getNTargets()))
    return found


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(node, name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        raise Failure(f"{describe(node)} has no action {name!r}, only {names}")
    action.doAction(names.index(name))


def describe(node):
    return f"{node.getRoleName()} {node.name!r}"


def line(node, depth):
    text = f"{'  ' * depth}{describe(node)}"
    if node.description:
        text += f" description={node.description!r}"
    text += f" [{', '.join(sorted(states(node)))}]"
    for name, targets in sorted(relations(node).items()):
        text += f" {name}: {', '.join(describe(t) for t in targets)}"
    names = actions(node)
    if names:
        text += f" actions: {', '.join(names)}"
    return text


def walk(node, depth=0, out=None):
    """Every node below node, depth first, as (node, depth); checks that parent and child agree."""
    out = [] if out is None else out
    out.append((node, depth))
    if depth > 32:
        raise Failure("the accessible tree does not end")
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            raise Failure(f"{describe(node)} lists no child at {index}")
        if child.parent != node or child.getIndexInParent() != index:
            raise Failure(f"{describe(child)} does not name {describe(node)} as its parent at {index}")
        walk(child, depth + 1, out)
    return out


def print_tree(app):
    nodes = walk(app)
    for node, depth in nodes:
        print(line(node, depth))
    sys.stdout.flush()
    return [node for node, _ in nodes]


def only(nodes, role, name):
    """The one node of the role (a pyatspi.ROLE_* value) with the name. Roles are compared as
    values: their names are the toolkit's own words, and those change between releases (Qt 6.4
    says "push button", Qt 6.8 "button" for the same role)."""
    found = [n for n in nodes if n.getRole() == role and n.name == name]
    if len(found) != 1:
        raise Failure(f"{len(found)} nodes are {Atspi.role_get_name(role)} {name!r}, not one")
    return found[0]


def expect(condition, message):
    if not condition:
        raise Failure(message)
    print(f"ok: {message}")


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount).replace("\u2029", "\n")


def lines_of(node):
    text = text_of(node)
    return text.split("\n") if text else []


def check(pid, window):
    app = wait_for("application of process %d on the accessibility bus" % pid, lambda: application(pid))
    nodes = print_tree(app)

    frame = app.getChildAtIndex(0)
    expect(app.childCount == 1 and frame.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW) and frame.name == "TREMALUX",
           f"the one top-level is a frame named TREMALUX ({describe(frame)})")
    expect({"showing", "visible", "active"} <= states(frame), "the frame is showing, visible and active")

    # Layout containers with nothing to say stay out of the way: no unnamed image, and the
    # commands sit beside the text area rather than in a panel of their own.
    tickets = only(nodes, pyatspi.ROLE_TEXT, "Tickets")
    commands = [only(nodes, pyatspi.ROLE_PUSH_BUTTON, name) for name in ("CHOOSE", "CLEAR", "WEB", "CREDITS", "EXIT")]
    expect(all(c.parent == tickets.parent for c in commands),
           "the five commands share the text area's panel, with no unnamed panel between")
    expect(not [n for n in nodes if n.getRole() == pyatspi.ROLE_IMAGE and not n.name], "no unnamed image")

    expect({"read only", "multi line", "focusable"} <= states(tickets) and "editable" not in states(tickets),
           "the text area \"Tickets\" is read-only, multi-line and focusable")

    order = only(nodes, pyatspi.ROLE_CHECK_BOX, "order")
    expect(order.description == "Natural order", "the check box \"order\" is described by its hint")
    expect("checked" in states(order), "the check box starts ticked")

    # A caption's blanks space it on screen ("Maximum number " before its editor); a screen reader
    # joining names would say them as a stray pause.
    padded = [describe(n) for n in nodes if n.name != n.name.strip() or n.description != n.description.strip()]
    expect(not padded, f"no name or description begins or ends with a blank {padded}")
    # A screen reader says a field's labels, then its name, then its description: each field's
    # purpose is said once. A caption that says the name labels the field; one that only shortens
    # it ("Maximum number" under "Maximum number to choose") labels nothing.
    for caption, hint, value, labels in (("Maximum number", "Maximum number to choose", 49, False),
                                         ("Numbers to choose", "Numbers to choose", 6, True)):
        spin = only(nodes, pyatspi.ROLE_SPIN_BUTTON, hint)
        label = only(nodes, pyatspi.ROLE_LABEL, caption)
        expect(int(spin.queryValue().currentValue) == value, f"{describe(spin)} holds {value}")
        said = [t.name for t in relations(spin).get("labelled by", [])] + [spin.name] + [spin.description]
        expect({text for text in said if text} == {hint}, f"{describe(spin)} says its purpose once: {said}")
        if labels:
            expect(relations(spin).get("labelled by") == [label] and relations(label).get("label for") == [spin],
                   f"{describe(label)} is the label for {describe(spin)}, and it is labelled by it")
        else:
            expect("labelled by" not in relations(spin) and "label for" not in relations(label),
                   f"{describe(label)} labels nothing, and {describe(spin)} is labelled by nothing")
        expect(spin.childCount == 0 and {"Increase", "Decrease"} <= set(actions(spin)),
               f"{describe(spin)} has no children: its arrows are its actions {actions(spin)}")
        expect("focusable" in states(spin) and not {"editable", "read only"} & states(spin),
               "it is focusable, not editable since typing is refused, and not read-only")
        expect(text_of(spin) == str(value), f"its text reads {value}")
        expect(not [n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT and n.name == hint],
               f"no text field named {hint!r} besides it")

    # CHOOSE through its press action; the ticket is read back through the text interface.
    expect(text_of(tickets) == "", "the text area starts empty")
    do_action(commands[0], "Press")
    first = wait_for("ticket after CHOOSE", lambda: lines_of(tickets))
    expect(len(first) == 1, f"a press on CHOOSE adds one line: {first!r}")
    print(f"TICKET ordered |{first[0]}|")

    # "order" through its toggle action; the next ticket is drawn unordered.
    do_action(order, "Toggle")
    wait_for("unticked check box", lambda: "checked" not in states(order))
    print("ok: the toggle action unticks \"order\"")
    do_action(commands[0], "Press")
    lines = wait_for("second ticket", lambda: len(lines_of(tickets)) >= 2 and lines_of(tickets))
    expect(len(lines) == 2 and lines[:1] == first, f"a second press adds a second line: {lines!r}")
    print(f"TICKET unordered |{lines[1]}|")
    do_action(order, "Toggle")
    wait_for("ticked check box", lambda: "checked" in states(order))
    print("ok: the toggle action ticks \"order\" again")

    check_spin_events(nodes, tickets, commands[0], window)
    check_announcements(app, tickets, commands)
    check_one_activation(tickets, commands[0])

    # Minimized, the frame is no longer reported as shown; the bridge has no iconified state.
    red = only(nodes, pyatspi.ROLE_PUSH_BUTTON, "MINIMIZE")
    do_action(red, "Press")
    wait_for("frame reported as not showing while minimized",
             lambda: not ({"showing", "visible"} & states(frame)))
    print(f"ok: minimized, the frame is not showing or visible [{', '.join(sorted(states(frame)))}]")
    subprocess.run(["xdotool", "windowactivate", str(window)], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("frame shown again after the restore", lambda: {"showing", "visible"} <= states(frame))
    print("ok: restored, the frame is showing and visible again")

    do_action(commands[4], "Press")
    print("ok: EXIT pressed through its action")


def qt_version(app):
    """The toolkit's version as a tuple, (6, 8, 2) for "6.8.2"."""
    return tuple(int(part) for part in app.get_toolkit_version().split(".")[:3])


def check_announcements(app, tickets, commands):
    """What the commands tell a screen reader while the focus is elsewhere: the text area tells
    what its lines became, once per command: the new ticket, that it is empty after CLEAR, the
    four lines of CREDITS. From Qt 6.8 on it is the area's announcement, polite; before, Qt has
    none, and it is a notification shown with the message as its name, which stands nowhere in the
    tree. The area's text events (text inserted, text deleted) go out as well, for the screen
    reader's copy of the text; the caret stays where the user put it, and moves (and is told of)
    only when the text under it goes."""
    choose, clear, credits = commands[0], commands[1], commands[3]
    announces = qt_version(app) >= (6, 8)
    seen = []

    def on_event(event):
        # The notification's name is read at once: the next message renames it.
        if event.type.startswith("object:state-changed:showing"):
            if event.source is None or event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
                return
            seen.append((event.type, event.source, event.detail1, event.source.name))
            return
        seen.append((event.type, event.source, event.detail1, str(event.any_data)))

    def of(kind):
        return [(source, detail, data) for (what, source, detail, data) in seen if what.startswith(kind)]

    kinds = ("object:announcement", "object:text-changed", "object:state-changed:showing",
             "object:text-caret-moved", "object:text-selection-changed")
    pyatspi.Registry.registerEventListener(on_event, *kinds)
    try:
        expect("focused" not in states(tickets), "the focus is not in the text area")
        for name, button, told in (("CHOOSE", choose, lambda lines: lines[-1]),
                                   ("CLEAR", clear, lambda lines: "Tickets, empty"),
                                   ("CREDITS", credits, lambda lines: "\n".join(lines)),
                                   ("CHOOSE after CREDITS", choose, lambda lines: lines[-1])):
            seen.clear()
            caret = tickets.queryText().caretOffset
            do_action(button, "Press")
            changes = pump_until(f"text event after {name}", lambda: of("object:text-changed"))
            expect(all(source == tickets for (source, _, _) in changes),
                   f"{name}: the text area sends its text event(s): {[data for (_, _, data) in changes]}")
            route, other = ("object:announcement", "object:state-changed:showing") if announces else \
                ("object:state-changed:showing", "object:announcement")
            pump_until(f"what {name} tells", lambda: of(route))
            time.sleep(SETTLE)
            heard = pump_until("the events to be taken", lambda: of(route))
            lines = lines_of(tickets)
            source, detail, message = heard[0]
            if announces:
                expect(len(heard) == 1 and source == tickets and message == told(lines) and detail == 1,
                       f"{name}: the text area announces, politely, {message!r}")
            else:
                expect(len(heard) == 1 and detail == 1 and message == told(lines),
                       f"{name}: Qt {app.get_toolkit_version()} shows a notification once, named {message!r}")
                expect(source.parent == tickets and source.getIndexInParent() < 0
                       and not [n for n, _ in walk(app) if n.getRole() == pyatspi.ROLE_NOTIFICATION],
                       "it is the text area's, and stands nowhere in the tree")
            expect(not of(other), f"{name}: nothing told twice, by the other way")
            # The caret stays where the click on the text area put it; only the text under it going
            # moves it, to the start. A screen reader told of any other move would take it for the
            # user's and leave its review.
            after = tickets.queryText().caretOffset
            wanted = 0 if name in ("CLEAR", "CREDITS") else caret
            moves = [detail for (_, detail, _) in of("object:text-caret-moved")]
            expect(after == wanted and moves == ([after] if after != caret else [])
                   and not of("object:text-selection-changed"),
                   f"{name}: the caret from {caret} at {after}, told of {moves}, no selection notice")
    finally:
        pyatspi.Registry.deregisterEventListener(on_event, *kinds)


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


# Longer than any double-click interval a desktop sets (Qt's default is 400 ms): two clicks this
# far apart are two clicks, and what one activation sets off has all arrived.
SETTLE = 1.2


def lines_after(tickets, before, act):
    """The number of lines the text area holds SETTLE seconds after act(), at least one more than
    before: it has to be watched for a while, since a command that ran too often shows only as a
    line that comes late."""
    act()
    wait_for("a new ticket", lambda: len(lines_of(tickets)) > before)
    time.sleep(SETTLE)
    return len(lines_of(tickets))


def check_one_activation(tickets, choose):
    """What orca's flat review does to activate a button: a click at its centre and, as it judges
    the click failed when the pointer has not moved yet, another a pixel over, then the button's
    Press action, all within a moment. That is one activation and adds one ticket. Two separate
    clicks still add two, and a double click one, as it always did."""
    x, y = centre(choose)
    time.sleep(SETTLE)  # nothing that came before counts with what follows

    def flat_review_click():
        # One xdotool for both clicks: on a loaded machine starting a second one could take longer
        # than the double-click interval, which orca's own clicks never do.
        xdotool("mousemove", str(x), str(y), "click", "1", "mousemove", str(x + 1), str(y), "click", "1")
        do_action(choose, "Press")

    def two_clicks():
        xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(SETTLE)
        xdotool("mousemove", str(x + 1), str(y), "click", "1")

    def double_click():
        xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "60", "1")

    for what, act, added in (("a click, a click a pixel over and the Press action", flat_review_click, 1),
                             ("two clicks apart", two_clicks, 2),
                             ("a double click", double_click, 1)):
        before = len(lines_of(tickets))
        after = lines_after(tickets, before, act)
        expect(after - before == added, f"{what} on CHOOSE: {after - before} ticket(s), {added} wanted")


def check_spin_events(nodes, tickets, choose, window):
    """A click on the count puts the focus on its spin button, and every change of its value (Up,
    Down, the arrows, Delete, undo) is told as a value change of that same object; a new ticket is
    told by the text area, the focus staying put; Tab takes the focus to the maximum's spin button."""
    count = only(nodes, pyatspi.ROLE_SPIN_BUTTON, "Numbers to choose")
    seen = []

    def on_event(event):
        seen.append((event.type, event.source, event.detail1, event.any_data))

    def of(kind):
        return [(source, detail, data) for (what, source, detail, data) in seen if what.startswith(kind)]

    # The value changes are asked for first: once the focus notice comes, the program knows of both.
    kinds = ("object:property-change:accessible-value", "object:text-changed:insert",
             "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_event, *kinds)
    try:
        def click_count():
            xdotool("mousemove", "--window", str(window), "220", "110", "click", "1")  # the text area
            xdotool("mousemove", "--window", str(window), "349", "190", "click", "1")

        gained = pump_until("focus notice after a click on the count",
                            lambda: [s for (s, detail, _) in of("object:state-changed:focused")
                                     if detail == 1 and s != tickets], act=click_count)
        target = gained[-1]
        expect(target.getRole() == pyatspi.ROLE_SPIN_BUTTON and target.name == "Numbers to choose" and target == count,
               f"a click on the count puts the focus on {describe(target)}, the spin button of the tree")
        expect("focused" in states(target) and int(target.queryValue().currentValue) == 6,
               "it reports itself focused, with the value 6")

        # The count lies at 335,170 in the window, 50 x 36, its arrows the 15 pixels at its right.
        steps = (("Up", ("key", "--clearmodifiers", "Up"), 7),
                 ("Down", ("key", "--clearmodifiers", "Down"), 6),
                 ("a click on the up arrow", ("mousemove", "--window", str(window), "377", "178", "click", "1"), 7),
                 ("a click on the down arrow", ("mousemove", "--window", str(window), "377", "197", "click", "1"), 6),
                 ("Home, Delete (an empty text reads 3)", ("key", "--clearmodifiers", "Home", "Delete"), 3),
                 ("Ctrl+Z", ("key", "--clearmodifiers", "ctrl+z"), 6))
        for what, command, value in steps:
            seen.clear()
            xdotool(*command)
            changes = pump_until(f"value change after {what}",
                                 lambda: [s for (s, _, _) in of("object:property-change:accessible-value")])
            current = int(changes[-1].queryValue().currentValue)
            expect(all(s == target for s in changes) and current == value and "focused" in states(target),
                   f"{what}: {len(changes)} value change(s), each from the focused spin button, now {current}")

        seen.clear()
        do_action(choose, "Press")
        inserted = pump_until("text inserted after CHOOSE",
                              lambda: [(s, data) for (s, _, data) in of("object:text-changed:insert")])
        source, data = inserted[-1]
        last = lines_of(tickets)[-1]
        expect(source == tickets and str(data).strip("\u2029\n") == last,
               f"a new ticket is told as text inserted into {describe(source)}: {str(data)!r}")
        expect("focused" in states(count), "and the focus stays on the count")

        seen.clear()
        xdotool("key", "--clearmodifiers", "Tab")
        gained = pump_until("focus notice after Tab",
                            lambda: [s for (s, detail, _) in of("object:state-changed:focused") if detail == 1])
        maximum = only(nodes, pyatspi.ROLE_SPIN_BUTTON, "Maximum number to choose")
        expect(gained[-1] == maximum and int(maximum.queryValue().currentValue) == 49,
               f"Tab from the count puts the focus on {describe(gained[-1])}, the maximum's spin button, at 49")
    finally:
        pyatspi.Registry.deregisterEventListener(on_event, *kinds)


# Where the layout puts the controls, in the window's own pixels (left, top, width, height),
# found by role and name; the link button, named after the publisher's host, by its description.
LAYOUT = (
    (pyatspi.ROLE_PANEL, "TREMALUX", (0, 0, 522, 50)),
    (pyatspi.ROLE_IMAGE, "MINIMIZE", (5, 5, 512, 40)),
    (pyatspi.ROLE_PUSH_BUTTON, "CHOOSE", (444, 66, 65, 25)),
    (pyatspi.ROLE_PUSH_BUTTON, "CLEAR", (444, 95, 65, 25)),
    (pyatspi.ROLE_PUSH_BUTTON, "WEB", (444, 125, 65, 25)),
    (pyatspi.ROLE_PUSH_BUTTON, "CREDITS", (444, 155, 65, 25)),
    (pyatspi.ROLE_PUSH_BUTTON, "EXIT", (444, 185, 65, 25)),
    (pyatspi.ROLE_PUSH_BUTTON, "LINK TO", (140, 172, 177, 35)),
    (pyatspi.ROLE_PUSH_BUTTON, "MINIMIZE", (25, 182, 15, 15)),
    (pyatspi.ROLE_SPIN_BUTTON, "Maximum number to choose", (69, 172, 50, 36)),
    (pyatspi.ROLE_SPIN_BUTTON, "Numbers to choose", (337, 172, 50, 36)),
    (pyatspi.ROLE_TEXT, "Tickets", (9, 60, 425, 100)),
    (pyatspi.ROLE_CHECK_BOX, "order", (457, 213, 45, 17)),
)
# Controls that lie above no other one: the control a screen reader finds at their middle.
ON_TOP = {"MINIMIZE", "CHOOSE", "CLEAR", "WEB", "CREDITS", "EXIT", "LINK TO", "Maximum number to choose",
          "Numbers to choose", "Tickets", "order"}


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def layout_node(nodes, role, name):
    if name == "LINK TO":
        found = [n for n in nodes if n.getRole() == role and n.description.startswith(name)]
        if len(found) != 1:
            raise Failure(f"{len(found)} buttons are described as {name}..., not one")
        return found[0]
    return only(nodes, role, name)


def scaled(frame, box, scale):
    """A box of the window's own pixels on the screen: each edge where the window's painter puts it."""
    left, top, width, height = box
    edge = lambda at: int(round(at * scale))
    x, y = frame[0] + edge(left), frame[1] + edge(top)
    return x, y, frame[0] + edge(left + width) - x, frame[1] + edge(top + height) - y


def near(a, b, slack=1):
    return all(abs(p - q) <= slack for p, q in zip(a, b))


class Screen:
    """The screen's pixels as the X server has them, read once with ImageMagick's import."""

    def __init__(self):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], check=True,
                             stdout=subprocess.PIPE).stdout
        geometry = subprocess.run(["xwininfo", "-root"], check=True, stdout=subprocess.PIPE, text=True).stdout
        self.width = int(geometry.split("Width:")[1].split()[0])
        self.height = len(raw) // (3 * self.width)
        self.raw = raw

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.raw[i:i + 3])

    def box_of(self, area, wanted):
        """The bounding box (x, y, w, h) of the pixels in area (x, y, w, h) for which wanted(rgb)."""
        x0, y0, w, h = area
        xs, ys = [], []
        for y in range(max(0, y0), min(self.height, y0 + h)):
            for x in range(max(0, x0), min(self.width, x0 + w)):
                if wanted(self.pixel(x, y)):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def covers(rect, drawn, margins, scale):
    """drawn, a bounding box of pixels, lies in rect (a pixel of slack) and reaches each of its sides
    but for a margin (left, top, right, bottom) of the window's own pixels, scaled."""
    if drawn is None:
        return False
    x, y, w, h = rect
    dx, dy, dw, dh = drawn
    left, top, right, bottom = (int(round(m * scale)) + 1 for m in margins)
    inside = dx >= x - 1 and dy >= y - 1 and dx + dw <= x + w + 1 and dy + dh <= y + h + 1
    reaches = dx <= x + left and dy <= y + top and dx + dw >= x + w - right and dy + dh >= y + h - bottom
    return inside and reaches


def grown(rect, by):
    x, y, w, h = rect
    return x - by, y - by, w + 2 * by, h + 2 * by


def check_extents(pid, scale, window):
    """Every control's rectangle over AT-SPI is where the screen shows it, at this scale: the frame
    exactly where the X server has the window, each control where the layout puts it, scaled; what
    is drawn of the buttons, the text area, the number fields and the link button lies in their
    rectangles and fills them; a screen reader's hit test at a control's middle finds it; a click
    at CHOOSE's middle adds a ticket, and its characters lie on their ink."""
    app = wait_for("application of process %d on the accessibility bus" % pid, lambda: application(pid))
    nodes = print_tree(app)
    frame_node = app.getChildAtIndex(0)
    frame = extents(frame_node)
    expect(frame == window, f"the frame's extents {frame} are the window's geometry {window}")

    def within_frame(rect):
        x, y, w, h = rect
        return frame[0] <= x and frame[1] <= y and x + w <= frame[0] + frame[2] and y + h <= frame[1] + frame[3]

    outside = [describe(n) for n in nodes[2:] if "showing" in states(n) and not within_frame(extents(n))]
    expect(not outside, f"every control shown lies within the frame {outside}")

    component = frame_node.queryComponent()
    for role, name, box in LAYOUT:
        node = layout_node(nodes, role, name)
        got, wanted = extents(node), scaled(frame, box, scale)
        expect(near(got, wanted), f"{describe(node)} at {got}, where the layout puts it: {wanted}")
        if name in ON_TOP and role != pyatspi.ROLE_IMAGE:
            x, y = got[0] + got[2] // 2, got[1] + got[3] // 2
            found = component.getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
            while found is not None and found.childCount:
                below = found.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
                if below is None or below == found:
                    break
                found = below
            expect(found == node, f"at its middle {x},{y} a screen reader finds it ({describe(found) if found else None})")

    screen = Screen()
    silver = (192, 192, 192)
    # What each draws, and how far from its sides the drawing may stop: a shadow button's yellow
    # face and grey shadow on the column's silver (the face's outline is silver too), the text
    # area's white inside its edge, the maximum's navy field left of its arrows, the link button's
    # purple face inside its bevel.
    drawn = [(name, lambda p: p != silver, (2, 2, 1, 1)) for name in ("CHOOSE", "CLEAR", "WEB", "CREDITS", "EXIT")]
    drawn += [("Tickets", lambda p: p == (255, 255, 255), (3, 3, 3, 3)),
              ("Maximum number to choose", lambda p: p == (0, 0, 128), (3, 3, 18, 3)),
              ("LINK TO", lambda p: p[0] == p[2] and p[0] >= p[1] + 40, (2, 2, 2, 2))]
    for name, wanted, margins in drawn:
        role = next(r for r, n, _ in LAYOUT if n == name)
        node = layout_node(nodes, role, name)
        rect = extents(node)
        box = screen.box_of(grown(rect, 2), wanted)
        expect(covers(rect, box, margins, scale), f"{describe(node)}: its pixels {box} lie in {rect} and fill it")

    tickets = only(nodes, pyatspi.ROLE_TEXT, "Tickets")
    choose = only(nodes, pyatspi.ROLE_PUSH_BUTTON, "CHOOSE")
    x, y = centre(choose)
    xdotool("mousemove", str(x), str(y), "click", "1")
    line = wait_for("a ticket after a click at CHOOSE's middle", lambda: lines_of(tickets))[0]
    expect(True, f"a click at CHOOSE's middle {x},{y} adds a ticket: {line!r}")
    text = tickets.queryText()
    first = len(line) - len(line.lstrip())
    cell = text.getCharacterExtents(first, pyatspi.DESKTOP_COORDS)
    cell = (cell[0], cell[1], cell[2], cell[3])
    screen = Screen()
    band = (extents(tickets)[0], cell[1] - 4, extents(tickets)[2], cell[3] + 8)
    ink = screen.box_of(band, lambda p: p[0] - p[1] > 40)  # the maroon text, blended into white
    expect(ink is not None and abs(ink[0] - cell[0]) <= max(2, cell[2] // 3)
           and ink[1] >= cell[1] - 1 and ink[1] + ink[3] <= cell[1] + cell[3] + 1,
           f"its first character {line[first]!r} at {cell} lies on the line's ink {ink}")
    middle = (cell[0] + cell[2] // 2, cell[1] + cell[3] // 2)
    at = text.getOffsetAtPoint(middle[0], middle[1], pyatspi.DESKTOP_COORDS)
    expect(at == first, f"and the character at its middle is that one ({at})")

    do_action(only(nodes, pyatspi.ROLE_PUSH_BUTTON, "EXIT"), "Press")
    print("ok: EXIT pressed through its action")


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "walk":
            pid = int(argv[2])
            print_tree(wait_for("application of process %d" % pid, lambda: application(pid)))
        elif len(argv) == 4 and argv[1] == "check":
            check(int(argv[2]), int(argv[3]))
        elif len(argv) == 8 and argv[1] == "extents":
            check_extents(int(argv[2]), float(argv[3]), tuple(int(v) for v in argv[4:8]))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
