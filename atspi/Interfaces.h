#pragma once

#include "Message.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace juce
{
class AccessibilityHandler;
}

// The interfaces the bridge offers, as tables: a row for each method, with its D-Bus signatures and
// the function that answers it, and one for each property, with its type and the function that
// reads it. A call is dispatched, checked, listed by GetAll and Properties.Get and described by
// Introspect from these rows alone.
namespace velkor::atspi
{

class MethodCalls;
struct InterfaceTable;

// A call on one of the bridge's objects, as a row's function is given it: its arguments are of the
// types the row's signature says.
struct Call
{
    DBusMessage* message;
    MethodCalls& bridge;
    int id; // the object's number
    juce::AccessibilityHandler* handler; // the component's; null for the application and the cache
    const std::vector<const InterfaceTable*>& offered; // the object's interfaces, those of every object last

    template <typename Fill>
    Message reply (Fill&& fill) const
    {
        Message answer (libdbus().message_new_method_return (message));
        MessageWriter out (answer.get());
        fill (out);
        return answer;
    }

    // The text is the bridge's own words and at most a name's length of anything the call gave
    // (echoedName); text that is not UTF-8, which libdbus would end the program for, goes as none.
    Message error (const char* name, const std::string& text) const
    {
        const auto* said = libdbus().validate_utf8 (text.c_str(), nullptr) ? text.c_str() : nullptr;
        return Message (libdbus().message_new_error (message, name, said));
    }
};

struct MethodRow
{
    std::string_view name, in, out;
    Message (*answer) (const Call&);
};

struct PropertyRow
{
    std::string_view name;
    const char* type;
    void (*read) (const Call&, MessageWriter& value);
    bool (*write) (const Call&, DBusMessageIter& value) = nullptr; // null for a property that is only read
};

struct InterfaceTable
{
    std::string_view name;
    std::span<const MethodRow> methods;
    std::span<const PropertyRow> properties;
};

// Null where the table has no such row.
const MethodRow* findMethod (const InterfaceTable& interface, std::string_view member);
const PropertyRow* findProperty (const InterfaceTable& interface, std::string_view name);

// The interface among those offered; null for one not offered.
const InterfaceTable* findOffered (const std::vector<const InterfaceTable*>& offered, std::string_view name);

// Which row of the interfaces an object offers a call is for.
struct MethodLookup
{
    enum class Outcome
    {
        noSuchMethod, // an interface the object does not offer, or a member it does not have
        otherArguments, // the member, with arguments of other types than it takes
        found
    };

    Outcome outcome;
    const MethodRow* row = nullptr; // the member's, but for noSuchMethod
};

MethodLookup lookUp (DBusMessage* call, const std::vector<const InterfaceTable*>& offered);

// What Introspect answers for an object that offers these interfaces.
std::string introspectionOf (const std::vector<const InterfaceTable*>& offered);

} // namespace velkor::atspi
