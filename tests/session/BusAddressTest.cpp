// The sockets the start-up asks for a D-Bus address list: the same ones, in the same order, that
// libdbus would connect to, so that the question goes where Qt would wait.
#include "session/SessionBus.h"

#include <gtest/gtest.h>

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
        text += (socket.abstract ? "[abstract " : "[path ") + socket.name.toStdString() + "] ";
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

class SessionBusAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SessionBusAddress, NamesTheSocketsLibdbusWouldTry)
{
    const AddressCase& c = GetParam();
    const QList<LocalSocket> sockets = sessionBusSockets(c.addresses);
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
        AddressCase{"tcp_only", "tcp:host=localhost,port=12345", {}},
        AddressCase{
            "tcp_first_leaves_the_rest_to_libdbus", "tcp:host=localhost,port=12345;unix:path=/tmp/bus", {}},
        AddressCase{"unix_then_tcp",
                    "unix:path=/tmp/bus;tcp:host=localhost,port=12345;unix:path=/tmp/later",
                    {path("/tmp/bus")}},
        AddressCase{"the_transport_is_case_sensitive", "UNIX:path=/tmp/bus", {}},
        AddressCase{"autolaunch", "autolaunch:", {}}, AddressCase{"the_empty_text", "", {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
