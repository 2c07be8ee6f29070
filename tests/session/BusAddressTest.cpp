// The sockets the start-up asks for a D-Bus address list: the same ones, in the same order, that
// libdbus would connect to, so that the question goes where Qt would wait.
#include "session/SessionBus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct AddressCase {
    const char* name;
    QByteArray addresses;
    QList<LocalSocket> sockets;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.addresses.toStdString();
}

std::string describe(const QList<LocalSocket>& sockets)
{
    std::string text;
    for (const LocalSocket& socket : sockets)
        text += socket.tcpPort
                    ? "[tcp " + socket.name.toStdString() + " " + std::to_string(socket.tcpPort) + "] "
                    : (socket.abstract ? "[abstract " : "[path ") + socket.name.toStdString() + "] ";
    return text.empty() ? "none" : text;
}

LocalSocket path(const char* name)
{
    return {name, false};
}

LocalSocket abstractName(const char* name)
{
    return {name, true};
}

LocalSocket tcp(const char* address, std::uint16_t port)
{
    return {address, false, port};
}

class SessionBusAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SessionBusAddress, NamesTheSocketsLibdbusWouldTry)
{
    const AddressCase& c = GetParam();
    const QList<LocalSocket> sockets = sessionBusSockets(c.addresses, "thishost");
    EXPECT_EQ(sockets, c.sockets) << "got " << describe(sockets) << ", expected " << describe(c.sockets);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SessionBusAddress,
    ::testing::Values(
        AddressCase{"unix_path", "unix:path=/run/user/1000/bus", {path("/run/user/1000/bus")}},
        AddressCase{"unix_abstract", "unix:abstract=/tmp/dbus-Xk3mWq", {abstractName("/tmp/dbus-Xk3mWq")}},
        AddressCase{"guid_and_other_keys_are_passed_over",
                    "unix:guid=0123abcd,path=/tmp/bus,tmpdir=/tmp",
                    {path("/tmp/bus")}},
        AddressCase{"path_and_abstract_in_one_entry",
                    "unix:path=/tmp/a,abstract=b",
                    {path("/tmp/a"), abstractName("b")}},
        AddressCase{"percent_encoded_path",
                    "unix:path=/tmp/my%20bus%2Cone%3Btwo%3D3",
                    {path("/tmp/my bus,one;two=3")}},
        AddressCase{"percent_encoded_abstract", "unix:abstract=%2Fbus%25", {abstractName("/bus%")}},
        AddressCase{"list_in_order",
                    "unix:path=/tmp/first;unix:abstract=second;unix:path=/tmp/third",
                    {path("/tmp/first"), abstractName("second"), path("/tmp/third")}},
        AddressCase{"empty_entries_and_a_trailing_semicolon",
                    ";unix:path=/tmp/a;;unix:path=/tmp/b;",
                    {path("/tmp/a"), path("/tmp/b")}},
        AddressCase{
            "an_entry_without_a_transport_is_passed_over", "nonsense;unix:path=/tmp/a", {path("/tmp/a")}},
        AddressCase{"a_key_without_a_value_is_passed_over", "unix:path,abstract=b", {abstractName("b")}},
        AddressCase{"tcp_on_localhost_is_asked_on_both_loopback_addresses",
                    "tcp:host=localhost,port=12345",
                    {tcp("127.0.0.1", 12345), tcp("::1", 12345)}},
        AddressCase{"tcp_without_a_host_is_on_localhost",
                    "tcp:port=12345",
                    {tcp("127.0.0.1", 12345), tcp("::1", 12345)}},
        AddressCase{"tcp_on_this_machine_s_name",
                    "tcp:host=ThisHost,port=12345,family=ipv4",
                    {tcp("127.0.0.1", 12345)}},
        AddressCase{
            "tcp_of_the_ipv6_family", "tcp:host=localhost,port=12345,family=ipv6", {tcp("::1", 12345)}},
        AddressCase{"tcp_on_a_loopback_address", "tcp:host=127.0.0.2,port=5", {tcp("127.0.0.2", 5)}},
        AddressCase{"tcp_then_unix",
                    "tcp:host=::1,port=12345;unix:path=/tmp/bus",
                    {tcp("::1", 12345), path("/tmp/bus")}},
        AddressCase{"tcp_of_another_host_leaves_the_rest_to_libdbus",
                    "unix:path=/tmp/bus;tcp:host=bus.example.org,port=12345;unix:path=/tmp/later",
                    {path("/tmp/bus")}},
        AddressCase{"tcp_of_another_address_leaves_the_rest_to_libdbus",
                    "tcp:host=192.0.2.7,port=12345;unix:path=/tmp/bus",
                    {}},
        AddressCase{"tcp_without_a_port_number_leaves_the_rest_to_libdbus",
                    "tcp:host=localhost,port=dbus;unix:path=/tmp/bus",
                    {}},
        AddressCase{"the_transport_is_case_sensitive", "UNIX:path=/tmp/bus", {}},
        AddressCase{"autolaunch", "autolaunch:", {}}, AddressCase{"the_empty_text", "", {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
