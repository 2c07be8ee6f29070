#!/usr/bin/python3
# The peer a user might pick instead: the same window in Python 3 with Tk. A borderless,
# always-on-top 522 x 241 window at 164, 149, filled navy (so the start-up probe times its first
# frame by the same pixel test), with every string TREMALUX shows at start-up as a Tk label in the
# same faces and pixel sizes (a negative Tk font size is in pixels). Run with Debian's python3,
# which has tkinter (python3-tk).
#
#   tkpeer.py [HOST]    HOST is the link button's text (the publisher's host)
import sys
import tkinter

host = sys.argv[1] if len(sys.argv) > 1 else "www.tremalux.example"

root = tkinter.Tk()
root.title("TREMALUX Tk peer")
# Tk has no frameless hint of its own: an override-redirect window is how a Tk program goes
# without a frame.
root.overrideredirect(True)
root.attributes("-topmost", True)
root.geometry("522x241+164+149")
root.configure(background="#000080", borderwidth=0, highlightthickness=0)

texts = [
    ("TREMALUX", ("Comic Neue", -27, "bold"), 75, 6, "#ff0000"),
    ("Maximum number ", ("DejaVu Sans", -11), 40, 217, "#0000ff"),
    ("Numbers to choose", ("DejaVu Sans", -11), 308, 217, "#0000ff"),
    (host.lower(), ("DejaVu Sans", -12, "bold"), 150, 180, "#ffffff"),
    ("49", ("Liberation Serif", -24, "bold"), 70, 175, "#ffffff"),
    ("6", ("Liberation Serif", -24, "bold"), 338, 175, "#ffffff"),
    ("CHOOSE", ("DejaVu Sans", -11, "bold"), 450, 64, "#0000ff"),
    ("CLEAR", ("DejaVu Sans", -11, "bold"), 450, 93, "#0000ff"),
    ("WEB", ("DejaVu Sans", -11, "bold"), 450, 123, "#0000ff"),
    ("CREDITS", ("DejaVu Sans", -11, "bold"), 450, 153, "#0000ff"),
    ("EXIT", ("DejaVu Sans", -11, "bold"), 450, 183, "#0000ff"),
    ("order", ("Liberation Sans Narrow", -11), 475, 213, "#000080"),
    (" ", ("DejaVu Sans", -15, "bold"), 12, 62, "#000080"),
]
for text, font, x, y, colour in texts:
    label = tkinter.Label(root, text=text, font=font, foreground=colour, background="#000080",
                          borderwidth=0, padx=0, pady=0, highlightthickness=0)
    label.place(x=x, y=y)

root.mainloop()
