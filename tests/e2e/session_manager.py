"""A session manager for the real-window tests, listening on unix sockets of its own.

    session_manager.py MODE RECORD SOCKET...

A SOCKET that starts with "@" is a name in the abstract namespace (the "@" stands for the leading
NUL byte), "tcp:PORT" is a TCP socket on 127.0.0.1 and ::1, any other is a file. RECORD is
rewritten after every change: for "answer", the client ids handed out, one a line; for the other
modes, the number of connections taken.

silent: takes every connection and never sends a byte, like a manager that is stopped or hangs.
The modes that stop half-way take every connection and keep it open too:
  byteorder: sends its ByteOrder message at once, then nothing more;
  garbage: sends eight bytes that are no ICE message at once, then nothing more;
  noregister: answers as "answer" does up to the ProtocolReply, and never a RegisterClient.

answer: speaks as much of ICE and of XSMP as a client needs to register: its ByteOrder message at
once, a ConnectionReply to the client's ConnectionSetup (no authentication), a ProtocolReply to its
ProtocolSetup for XSMP, and a RegisterClientReply with a fresh client id to its RegisterClient, or,
where the RegisterClient names an earlier id that this manager never handed out, a BadValue error
(as XSMP has a manager do). Pings are answered; everything else is taken and left unanswered. The message layouts are those
of the ICE protocol (X11R6 ICE, version 1.0) and of XSMP (version 1.0): a header of major opcode,
minor opcode, two bytes of data and a CARD32 length counted in 8-byte units after the header;
STRING is a CARD16 length, the bytes and a pad to 4; ARRAY8 is a CARD32 length, the bytes and a pad
to 8; every message is padded to 8.
"""

import os
import socket
import struct
import sys
import threading

ICE_BYTE_ORDER, ICE_CONNECTION_SETUP, ICE_CONNECTION_REPLY = 1, 2, 6
ICE_PROTOCOL_SETUP, ICE_PROTOCOL_REPLY, ICE_PING, ICE_PING_REPLY = 7, 8, 9, 10
ICE_ERROR, ICE_BAD_VALUE, ICE_CAN_CONTINUE = 0, 0x8003, 0
SM_REGISTER_CLIENT, SM_REGISTER_CLIENT_REPLY = 1, 2
XSMP_OPCODE = 1  # the major opcode this manager uses for the XSMP messages it sends
VENDOR, RELEASE = b"TREMALUX tests", b"1.0"

mode, record = sys.argv[1], sys.argv[2]
lock = threading.Lock()
taken = []  # the silent mode's connections, kept open
client_ids = []


def write_record(lines):
    with open(record + ".new", "w") as f:
        f.write("".join(line + "\n" for line in lines))
    os.replace(record + ".new", record)


def pad(data, unit):
    return data + b"\0" * (-len(data) % unit)


def ice_string(text):
    return pad(struct.pack("<H", len(text)) + text, 4)


def array8(data):
    return pad(struct.pack("<I", len(data)) + data, 8)


def message(major, minor, data0, data1, body=b""):
    body = pad(body, 8)
    return bytes([major, minor, data0, data1]) + struct.pack("<I", len(body) // 8) + body


def receive(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def answer(connection):
    # This manager's byte order, least significant byte first, as soon as it takes the connection.
    connection.sendall(message(0, ICE_BYTE_ORDER, 0, 0))
    received = 1
    order = None
    client_opcode = None
    while True:
        header = receive(connection, 8)
        if header is None:
            return
        major, minor = header[0], header[1]
        if order is None:
            if (major, minor) != (0, ICE_BYTE_ORDER):
                return
            order = "<" if header[2] == 0 else ">"
            continue
        (length,) = struct.unpack(order + "I", header[4:8])
        body = receive(connection, 8 * length)
        if body is None:
            return
        received += 1
        if (major, minor) == (0, ICE_CONNECTION_SETUP):
            connection.sendall(message(0, ICE_CONNECTION_REPLY, 0, 0, ice_string(VENDOR) + ice_string(RELEASE)))
        elif (major, minor) == (0, ICE_PROTOCOL_SETUP):
            client_opcode = header[2]
            connection.sendall(
                message(0, ICE_PROTOCOL_REPLY, 0, XSMP_OPCODE, ice_string(VENDOR) + ice_string(RELEASE)))
        elif (major, minor) == (0, ICE_PING):
            connection.sendall(message(0, ICE_PING_REPLY, 0, 0))
        elif major == client_opcode and minor == SM_REGISTER_CLIENT:
            if mode == "noregister":
                stall(connection)
                return
            (previous_length,) = struct.unpack(order + "I", body[0:4])
            previous = body[4:4 + previous_length].decode(errors="replace")
            if previous and previous not in client_ids:
                value = struct.pack("<II", 0, previous_length) + body[4:4 + previous_length]
                connection.sendall(message(XSMP_OPCODE, ICE_ERROR, 0, 0, struct.pack(
                    "<HBBIHH", SM_REGISTER_CLIENT, ICE_CAN_CONTINUE, 0, received, ICE_BAD_VALUE, 0) + value))
                continue
            with lock:
                client_id = "1tremalux-e2e-%d-%d" % (os.getpid(), len(client_ids) + 1)
                client_ids.append(client_id)
                write_record(client_ids)
            connection.sendall(message(XSMP_OPCODE, SM_REGISTER_CLIENT_REPLY, 0, 0, array8(client_id.encode())))


def stall(connection):
    """Keeps the connection open, saying nothing more, until the client goes."""
    while connection.recv(4096):
        pass


def serve(connection):
    try:
        answer(connection)
    except OSError:
        pass
    finally:
        connection.close()


def listen(name):
    """The listening sockets for NAME: one for a unix socket; for tcp, one on each loopback address
    (as a manager that listens on every address can be reached on either, whichever one the
    client library's look-up of "localhost" gives first)."""
    if name.startswith("tcp:"):
        listeners = []
        for family, address in ((socket.AF_INET, "127.0.0.1"), (socket.AF_INET6, "::1")):
            try:
                listener = socket.socket(family, socket.SOCK_STREAM)
                listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
                listener.bind((address, int(name[4:])))
            except OSError:
                if family == socket.AF_INET:
                    raise
                continue  # a machine without IPv6
            listener.listen(16)
            listeners.append(listener)
        return listeners
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind("\0" + name[1:] if name.startswith("@") else name)
    listener.listen(16)
    return [listener]


def accept_on(listener):
    while True:
        connection, _ = listener.accept()
        if mode in ("silent", "byteorder", "garbage"):
            with lock:
                taken.append(connection)
                write_record([str(len(taken))])
            if mode == "byteorder":
                connection.sendall(message(0, ICE_BYTE_ORDER, 0, 0))
            elif mode == "garbage":
                connection.sendall(b"\x47\x41\x52\x42\x41\x47\x45\x21")
        elif mode == "noregister":
            with lock:
                taken.append(connection)
                write_record([str(len(taken))])
            threading.Thread(target=serve, args=(connection,), daemon=True).start()
        else:
            threading.Thread(target=serve, args=(connection,), daemon=True).start()


listeners = [listener for name in sys.argv[3:] for listener in listen(name)]
write_record([] if mode == "answer" else ["0"])
threads = [threading.Thread(target=accept_on, args=(listener,), daemon=True) for listener in listeners]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
