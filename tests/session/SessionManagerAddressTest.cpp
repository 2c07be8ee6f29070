// The sockets the start-up asks for the session manager: the ones libICE would connect to, in the
// same order, and none past an address that is left to the library.
#include "session/SessionManager.h"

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

class SessionManagerSockets : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SessionManagerSockets, AreTheOnesToAsk)
{
    EXPECT_EQ(sessionManagerSockets(GetParam().address), GetParam().sockets);
}

// The forms desktops write (xtrans's network ids, "transport/host:port") and what libICE's
// transport makes of each port; an id of another transport, or one that does not parse, ends what
// is asked, and the rest is left to libICE.
INSTANTIATE_TEST_SUITE_P(
    NetworkIds, SessionManagerSockets,
    ::testing::Values(
        AddressCase{"AbstractThenFile",
                    "local/host:@/tmp/.ICE-unix/42,unix/host:/tmp/.ICE-unix/42",
                    {abstract("/tmp/.ICE-unix/42"), file("/tmp/.ICE-unix/42")}},
        AddressCase{"UnixFileOnly", "unix/host:/tmp/.ICE-unix/42", {file("/tmp/.ICE-unix/42")}},
        AddressCase{"LocalPathTriesAbstractFirst",
                    "local/host:/run/sm/ice",
                    {abstract("/run/sm/ice"), file("/run/sm/ice")}},
        AddressCase{"BareNameIsInTheIceFolder", "unix/host:42", {file("/tmp/.ICE-unix/42")}},
        AddressCase{"LocalBareNameIsInTheIceFolder",
                    "local/host:42",
                    {abstract("/tmp/.ICE-unix/42"), file("/tmp/.ICE-unix/42")}},
        AddressCase{"TransportNamesInAnyCase", "UNIX/host:/tmp/.ICE-unix/42", {file("/tmp/.ICE-unix/42")}},
        AddressCase{"EmptyHost", "unix/:/tmp/.ICE-unix/42", {file("/tmp/.ICE-unix/42")}},
        AddressCase{"AbstractNameForUnixIsNoSocket",
                    "unix/host:@/tmp/.ICE-unix/42,unix/host:/tmp/b",
                    {file("/tmp/b")}},
        AddressCase{"TcpFirstIsLeftToLibIce", "tcp/host:5000,unix/host:/tmp/.ICE-unix/42", {}},
        AddressCase{"TcpEndsTheList", "unix/host:/tmp/a,tcp/host:5000,unix/host:/tmp/b", {file("/tmp/a")}},
        AddressCase{"NoTransportEndsTheList", "host:/tmp/a", {}},
        AddressCase{"NoPortEndsTheList", "unix/host:/tmp/a,unix/host:,unix/host:/tmp/b", {file("/tmp/a")}},
        AddressCase{"NoColonEndsTheList", "unix/host", {}}, AddressCase{"Empty", "", {}}),
    caseName);

}  // namespace
