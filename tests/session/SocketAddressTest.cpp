// The sockets the start-up asks for the session bus: the ones libdbus would connect to, in the
// same order, and none past an address that is left to libdbus.
#include "session/SessionBus.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

void PrintTo(const LocalSocket& socket, std::ostream* os)
{
    *os << (socket.abstract ? "abstract " : "file ") << '"' << socket.name.toStdString() << '"';
}

namespace {

struct AddressCase {
    const char* name;
    const char* address;
    QList<LocalSocket> sockets;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name << ": \"" << c.address << '"';
}

std::string caseName(const ::testing::TestParamInfo<AddressCase>& row)
{
    return row.param.name;
}

LocalSocket file(const char* name)
{
    return {name, false};
}

LocalSocket abstract(const char* name)
{
    return {name, true};
}

class SessionBusSockets : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SessionBusSockets, AreTheOnesToAsk)
{
    EXPECT_EQ(sessionBusSockets(GetParam().address), GetParam().sockets);
}

// D-Bus addresses: "transport:key=value,...", entries separated by ";", values percent-encoded.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SessionBusSockets,
    ::testing::Values(
        AddressCase{"Path", "unix:path=/run/user/1000/bus", {file("/run/user/1000/bus")}},
        AddressCase{"Abstract", "unix:abstract=/tmp/dbus-XYZ,guid=0123", {abstract("/tmp/dbus-XYZ")}},
        AddressCase{"PercentEncoded", "unix:path=/tmp/a%20b%3bc", {file("/tmp/a b;c")}},
        AddressCase{"EntriesInTurn", "unix:path=/tmp/a;unix:abstract=b", {file("/tmp/a"), abstract("b")}},
        AddressCase{"ListenOnlyKeysAreNoSocket", "unix:tmpdir=/tmp;unix:path=/tmp/a", {file("/tmp/a")}},
        AddressCase{"TcpEndsTheList",
                    "unix:path=/tmp/a;tcp:host=localhost,port=1;unix:path=/tmp/b",
                    {file("/tmp/a")}}),
    caseName);

}  // namespace
