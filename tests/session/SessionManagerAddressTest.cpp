// The network ids of SESSION_MANAGER that the start-up asks for the session manager, with the
// sockets libICE would connect to for each, in the same order; none of another machine.
#include "session/SessionManager.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <cstdint>
#include <ostream>
#include <string>

void PrintTo(const LocalSocket& socket, std::ostream* os)
{
    if (socket.tcpPort)
        *os << "tcp " << socket.name.toStdString() << ' ' << socket.tcpPort;
    else
        *os << (socket.abstract ? "abstract " : "file ") << '"' << socket.name.toStdString() << '"';
}

void PrintTo(const SessionManagerEntry& entry, std::ostream* os)
{
    *os << '"' << entry.networkId.toStdString() << "\": " << ::testing::PrintToString(entry.sockets);
}

namespace {

struct AddressCase {
    const char* name;
    QByteArray address;
    QList<SessionManagerEntry> entries;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name;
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

LocalSocket tcp(const char* address, std::uint16_t port)
{
    return {address, false, port};
}

// Two hundred ids, each of another host.
QByteArray otherHosts()
{
    QByteArrayList ids;
    for (int i = 0; i < 200; ++i)
        ids.append("tcp/host-" + QByteArray::number(i) + ".example.org:5000");
    return ids.join(',');
}

class SessionManagerIds : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SessionManagerIds, AreThoseOfThisMachineWithTheirSockets)
{
    EXPECT_EQ(sessionManagerEntries(GetParam().address, "host"), GetParam().entries);
}

// The forms desktops write (xtrans's network ids, "transport/host:port") and what libICE's
// transport makes of each port, on a machine named "host"; an id that does not parse, of another
// transport or of another machine is left out, by its text alone.
INSTANTIATE_TEST_SUITE_P(
    NetworkIds, SessionManagerIds,
    ::testing::Values(
        AddressCase{"AbstractThenFile",
                    "local/host:@/tmp/.ICE-unix/42,unix/host:/tmp/.ICE-unix/42",
                    {{"local/host:@/tmp/.ICE-unix/42", {abstract("/tmp/.ICE-unix/42")}},
                     {"unix/host:/tmp/.ICE-unix/42", {file("/tmp/.ICE-unix/42")}}}},
        AddressCase{"UnixFileOnly",
                    "unix/host:/tmp/.ICE-unix/42",
                    {{"unix/host:/tmp/.ICE-unix/42", {file("/tmp/.ICE-unix/42")}}}},
        AddressCase{"LocalPathTriesAbstractFirst",
                    "local/host:/run/sm/ice",
                    {{"local/host:/run/sm/ice", {abstract("/run/sm/ice"), file("/run/sm/ice")}}}},
        AddressCase{
            "BareNameIsInTheIceFolder", "unix/host:42", {{"unix/host:42", {file("/tmp/.ICE-unix/42")}}}},
        AddressCase{"LocalBareNameIsInTheIceFolder",
                    "local/host:42",
                    {{"local/host:42", {abstract("/tmp/.ICE-unix/42"), file("/tmp/.ICE-unix/42")}}}},
        AddressCase{"TransportAndHostInAnyCase",
                    "UNIX/Host:/tmp/.ICE-unix/42",
                    {{"UNIX/Host:/tmp/.ICE-unix/42", {file("/tmp/.ICE-unix/42")}}}},
        AddressCase{"EmptyHost",
                    "unix/:/tmp/.ICE-unix/42",
                    {{"unix/:/tmp/.ICE-unix/42", {file("/tmp/.ICE-unix/42")}}}},
        AddressCase{"AbstractNameForUnixIsNoSocket",
                    "unix/host:@/tmp/.ICE-unix/42,unix/host:/tmp/b",
                    {{"unix/host:/tmp/b", {file("/tmp/b")}}}},
        AddressCase{"ASocketOfAnotherHostIsLeftOut",
                    "unix/elsewhere:/tmp/a,local/host:@/tmp/b",
                    {{"local/host:@/tmp/b", {abstract("/tmp/b")}}}},
        AddressCase{"TcpOnThisMachineIsAskedOnLoopback",
                    "tcp/host:5000,tcp/localhost:5001",
                    {{"tcp/host:5000", {tcp("127.0.0.1", 5000), tcp("::1", 5000)}},
                     {"tcp/localhost:5001", {tcp("127.0.0.1", 5001), tcp("::1", 5001)}}}},
        AddressCase{
            "TcpOnLoopbackAddresses",
            "tcp/127.0.0.1:5000,inet6/[::1]:5001",
            {{"tcp/127.0.0.1:5000", {tcp("127.0.0.1", 5000)}}, {"inet6/[::1]:5001", {tcp("::1", 5001)}}}},
        AddressCase{
            "TcpOfOtherHostsIsLeftOut",
            "tcp/elsewhere.example.org:5000,tcp/192.0.2.7:5000,tcp/[2001:db8::1]:5000,unix/host:/tmp/a",
            {{"unix/host:/tmp/a", {file("/tmp/a")}}}},
        AddressCase{"TcpWithoutAPortNumberIsLeftOut", "tcp/host:ice,tcp/host:0,tcp/host:70000,tcp/host:", {}},
        AddressCase{"TwoHundredOtherHosts", otherHosts(), {}}, AddressCase{"OnlyCommas", ",,,,,", {}},
        AddressCase{"ATransportAlone", "local/", {}}, AddressCase{"NoSlash", "garbage", {}},
        AddressCase{"NoTransport", "host:/tmp/a", {}}, AddressCase{"NoColon", "unix/host", {}},
        AddressCase{
            "NoPortIsLeftOut", "unix/host:,unix/host:/tmp/b", {{"unix/host:/tmp/b", {file("/tmp/b")}}}},
        AddressCase{"OtherTransport", "decnet/host:0", {}}, AddressCase{"Empty", "", {}}),
    caseName);

}  // namespace
