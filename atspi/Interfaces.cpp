#include "Interfaces.h"

#include "Protocol.h"

#include <algorithm>
#include <array>

namespace velkor::atspi
{

namespace
{
    constexpr MethodSpec accessibleMethods[] {
        { "GetChildAtIndex", "i", "(so)" },    { "GetChildren", "", "a(so)" }, { "GetIndexInParent", "", "i" },
        { "GetRelationSet", "", "a(ua(so))" }, { "GetRole", "", "u" },         { "GetRoleName", "", "s" },
        { "GetLocalizedRoleName", "", "s" },   { "GetState", "", "au" },       { "GetAttributes", "", "a{ss}" },
        { "GetApplication", "", "(so)" },      { "GetInterfaces", "", "as" },
    };
    constexpr PropertySpec accessibleProperties[] {
        { "Name", "s" },   { "Description", "s" },  { "Parent", "(so)" }, { "ChildCount", "i" },
        { "Locale", "s" }, { "AccessibleId", "s" }, { "HelpText", "s" },
    };

    constexpr MethodSpec applicationMethods[] { { "GetLocale", "u", "s" }, { "GetApplicationBusAddress", "", "s" } };
    constexpr PropertySpec applicationProperties[] {
        { "ToolkitName", "s" },
        { "Version", "s" },
        { "AtspiVersion", "s" },
        { "Id", "i", true } // the registry numbers the applications
    };

    constexpr MethodSpec componentMethods[] {
        { "Contains", "iiu", "b" },      { "GetAccessibleAtPoint", "iiu", "(so)" },
        { "GetExtents", "u", "(iiii)" }, { "GetPosition", "u", "ii" },
        { "GetSize", "", "ii" },         { "GetLayer", "", "u" },
        { "GetMDIZOrder", "", "n" },     { "GrabFocus", "", "b" },
        { "GetAlpha", "", "d" },
    };

    constexpr MethodSpec actionMethods[] {
        { "GetDescription", "i", "s" }, { "GetName", "i", "s" },        { "GetLocalizedName", "i", "s" },
        { "GetKeyBinding", "i", "s" },  { "GetActions", "", "a(sss)" }, { "DoAction", "i", "b" },
    };
    constexpr PropertySpec actionProperties[] { { "NActions", "i" } };

    constexpr MethodSpec selectionMethods[] {
        { "GetSelectedChild", "i", "(so)" }, { "SelectChild", "i", "b" }, { "DeselectSelectedChild", "i", "b" },
        { "IsChildSelected", "i", "b" },     { "SelectAll", "", "b" },    { "ClearSelection", "", "b" },
        { "DeselectChild", "i", "b" },
    };
    constexpr PropertySpec selectionProperties[] { { "NSelectedChildren", "i" } };

    // A label's: its text by offset, without a caret, selections or attributes of its own.
    constexpr MethodSpec textMethods[] {
        { "GetText", "ii", "s" },
        { "GetTextAtOffset", "iu", "sii" },
        { "GetTextBeforeOffset", "iu", "sii" },
        { "GetTextAfterOffset", "iu", "sii" },
        { "GetStringAtOffset", "iu", "sii" },
        { "GetCharacterAtOffset", "i", "i" },
        { "GetNSelections", "", "i" },
        { "GetAttributes", "i", "a{ss}ii" },
        { "GetDefaultAttributes", "", "a{ss}" },
    };
    constexpr PropertySpec textProperties[] { { "CharacterCount", "i" }, { "CaretOffset", "i" } };

    constexpr MethodSpec cacheMethods[] { { "GetItems", "", "a((so)(so)(so)iiassusau)" } };

    constexpr MethodSpec propertiesMethods[] { { "Get", "ss", "v" }, { "GetAll", "s", "a{sv}" }, { "Set", "ssv", "" } };
    constexpr MethodSpec introspectableMethods[] { { "Introspect", "", "s" } };

    const std::array interfaces {
        InterfaceSpec { names::accessible, accessibleMethods, accessibleProperties },
        InterfaceSpec { names::application, applicationMethods, applicationProperties },
        InterfaceSpec { names::component, componentMethods, {} },
        InterfaceSpec { names::action, actionMethods, actionProperties },
        InterfaceSpec { names::selection, selectionMethods, selectionProperties },
        InterfaceSpec { names::text, textMethods, textProperties },
        InterfaceSpec { names::cache, cacheMethods, {} },
        InterfaceSpec { names::properties, propertiesMethods, {} },
        InterfaceSpec { names::introspectable, introspectableMethods, {} },
    };

    // Each character of a signature is an argument's type but those inside a container.
    void appendArguments (std::string& xml, std::string_view signature, const char* direction)
    {
        for (size_t start = 0; start < signature.size();)
        {
            auto end = start;
            int depth = 0;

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

const InterfaceSpec* findInterface (std::string_view name)
{
    const auto found =
        std::find_if (interfaces.begin(), interfaces.end(), [&] (const auto& i) { return i.name == name; });
    return found != interfaces.end() ? &*found : nullptr;
}

const MethodSpec* findMethod (const InterfaceSpec& interface, std::string_view member)
{
    const auto found = std::find_if (interface.methods.begin(), interface.methods.end(),
                                     [&] (const auto& m) { return m.name == member; });
    return found != interface.methods.end() ? &*found : nullptr;
}

std::vector<std::string_view> withStandardInterfaces (const std::vector<const char*>& own)
{
    std::vector<std::string_view> all (own.begin(), own.end());
    all.push_back (names::properties);
    all.push_back (names::introspectable);
    return all;
}

std::string introspectionOf (const std::vector<std::string_view>& offered)
{
    std::string xml = "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                      " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n";

    for (const auto name : offered)
    {
        const auto* interface = findInterface (name);

        if (interface == nullptr)
            continue;

        xml += "  <interface name=\"" + std::string (name) + "\">\n";

        for (const auto& method : interface->methods)
        {
            xml += "    <method name=\"" + std::string (method.name) + "\">\n";
            appendArguments (xml, method.in, "in");
            appendArguments (xml, method.out, "out");
            xml += "    </method>\n";
        }

        for (const auto& property : interface->properties)
            xml += "    <property name=\"" + std::string (property.name) + "\" type=\"" + std::string (property.type)
                   + "\" access=\"" + (property.writable ? "readwrite" : "read") + "\"/>\n";

        xml += "  </interface>\n";
    }

    return xml + "</node>\n";
}

} // namespace velkor::atspi
