/*
 * Searches the interface tables for the row a call or a property name means, and writes the XML
 * that describes an object from the same rows. A call is matched in steps: its interface among
 * those offered, then its member in that table, and last its signature, so an unknown name and
 * wrong arguments end in different outcomes. The rows found are pointers into the tables, not
 * copies, so the tables must outlive them.
 */
#include "Interfaces.h"

#include <algorithm>

namespace velkor::atspi
{

namespace
{
    // Where two rows share a name, the first wins. The pointer is to the row itself, not into the
    // span, so it stays good after the span is gone.
    template <typename Rows>
    auto* rowNamed (const Rows& rows, std::string_view name)
    {
        const auto found = std::find_if (rows.begin(), rows.end(), [&] (const auto& row) { return row.name == name; });
        return found != rows.end() ? &*found : nullptr;
    }

    // Each character of a signature is an argument's type but those inside a container.
    void appendArguments (std::string& xml, std::string_view signature, const char* direction)
    {
        for (size_t start = 0; start < signature.size();)
        {
            auto end = start;
            int depth = 0;

            // Takes one complete type: an 'a' never ends it, since its element type must follow,
            // nor does anything inside brackets. "a(so)i" gives "a(so)", where the depth is back
            // at 0 after five characters, and then "i".
            do
            {
                const auto c = signature[end++];
                depth += (c == '(' || c == '{') ? 1 : (c == ')' || c == '}') ? -1 : 0;
            } while (end < signature.size() && (depth > 0 || signature[end - 1] == 'a'));

            xml += "      <arg type=\"" + std::string (signature.substr (start, end - start)) + "\" direction=\""
                   + direction + "\"/>\n";
            start = end;
        }
    }
} // namespace

const MethodRow* findMethod (const InterfaceTable& interface, std::string_view member)
{
    return rowNamed (interface.methods, member);
}

const PropertyRow* findProperty (const InterfaceTable& interface, std::string_view name)
{
    return rowNamed (interface.properties, name);
}

const InterfaceTable* findOffered (const std::vector<const InterfaceTable*>& offered, std::string_view name)
{
    const auto found = std::find_if (offered.begin(), offered.end(), [&] (const auto* i) { return i->name == name; });
    return found != offered.end() ? *found : nullptr;
}

MethodLookup lookUp (DBusMessage* call, const std::vector<const InterfaceTable*>& offered)
{
    // D-Bus lets a call leave out its interface; libdbus then gives null, which a string_view must
    // not be built from.
    const auto text = [] (const char* value) { return std::string_view (value != nullptr ? value : ""); };
    const auto* interface = findOffered (offered, text (libdbus().message_get_interface (call)));
    const auto* row =
        interface != nullptr ? findMethod (*interface, text (libdbus().message_get_member (call))) : nullptr;

    if (row == nullptr)
        return { MethodLookup::Outcome::noSuchMethod };

    // The signatures are compared as whole strings, with no conversion: a row that takes "i"
    // called with "u" is otherArguments, and still carries the row.
    return { row->in == text (libdbus().message_get_signature (call)) ? MethodLookup::Outcome::found
                                                                      : MethodLookup::Outcome::otherArguments,
             row };
}

std::string introspectionOf (const std::vector<const InterfaceTable*>& offered)
{
    std::string xml = "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                      " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n";

    for (const auto* interface : offered)
    {
        xml += "  <interface name=\"" + std::string (interface->name) + "\">\n";

        for (const auto& method : interface->methods)
        {
            xml += "    <method name=\"" + std::string (method.name) + "\">\n";
            appendArguments (xml, method.in, "in");
            appendArguments (xml, method.out, "out");
            xml += "    </method>\n";
        }

        // Names and types go into the XML unescaped, so a row must hold no markup characters.
        for (const auto& property : interface->properties)
            xml += "    <property name=\"" + std::string (property.name) + "\" type=\"" + property.type + "\" access=\""
                   + (property.write != nullptr ? "readwrite" : "read") + "\"/>\n";

        xml += "  </interface>\n";
    }

    return xml + "</node>\n";
}

} // namespace velkor::atspi
