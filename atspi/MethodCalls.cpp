// The calls a screen reader makes on the bridge's objects, answered from the framework's handlers.
#include "AccessibleNodes.h"
#include "BusSession.h"
#include "Interfaces.h"
#include "Locale.h"
#include "TextOffsets.h"

#include <juce_core/juce_core.h>

namespace velkor::atspi
{

namespace
{
    Message replyTo (DBusMessage* call)
    {
        return Message (libdbus().message_new_method_return (call));
    }

    Message errorFor (DBusMessage* call, const char* name, const char* text)
    {
        return Message (libdbus().message_new_error (call, name, text));
    }

    // The call's arguments, when they are of the given types; false (and nothing read) otherwise.
    template <typename... Args>
    bool readArgs (DBusMessage* call, Args... typesAndPlaces)
    {
        DBusError error;
        libdbus().error_init (&error);
        const auto read = libdbus().message_get_args (call, &error, typesAndPlaces..., DBUS_TYPE_INVALID);
        libdbus().error_free (&error);
        return read;
    }

    Message introspection (DBusMessage* call, const std::vector<std::string_view>& offered)
    {
        auto reply = replyTo (call);
        MessageWriter (reply.get()).string (introspectionOf (offered));
        return reply;
    }

    // The one place a call is checked against the tables: a member of an interface the object does
    // not offer is left to libdbus (UnknownMethod, or nothing when the call was not a method call),
    // and arguments of other types than the member's are refused.
    std::optional<Message> refusal (DBusMessage* call, const std::vector<std::string_view>& offered,
                                    std::string_view interface, std::string_view member)
    {
        const auto* spec = std::find (offered.begin(), offered.end(), interface) != offered.end()
                               ? findInterface (interface)
                               : nullptr;
        const auto* method = spec != nullptr ? findMethod (*spec, member) : nullptr;

        if (method == nullptr)
            return Message {};

        if (const auto* signature = libdbus().message_get_signature (call); method->in != signature)
            return errorFor (call, names::invalidArgs,
                             (std::string (interface) + "." + std::string (member) + " takes ("
                              + std::string (method->in) + "), not (" + signature + ").")
                                 .c_str());

        return std::nullopt;
    }

    void writeStates (MessageWriter& out, const StateSet& states)
    {
        const auto bits = states.to_ullong();
        out.array ("u",
                   [&] (MessageWriter& words) {
                       words.uint32 (static_cast<std::uint32_t> (bits & 0xffffffffu))
                           .uint32 (static_cast<std::uint32_t> (bits >> 32));
                   });
    }

    // A tab's place among its bar's tabs, as readers read it of web pages' tabs too.
    void writeAttributes (MessageWriter& out, const juce::AccessibilityHandler* handler)
    {
        const auto positionInSet = handler != nullptr ? positionInSetOf (*handler) : std::nullopt;

        out.array ("{ss}",
                   [&] (MessageWriter& attributes)
                   {
                       if (! positionInSet)
                           return;

                       for (const auto& [key, value] : { std::pair { "posinset", positionInSet->position },
                                                         std::pair { "setsize", positionInSet->size } })
                           attributes.dictEntry ([&] (MessageWriter& entry)
                                                 { entry.string (key).string (std::to_string (value)); });
                   });
    }

    std::string toolkitVersion()
    {
        // "JUCE v7.0.5" says the framework; the bus wants the number.
        return juce::SystemStats::getJUCEVersion().fromFirstOccurrenceOf ("v", false, false).toStdString();
    }

    // A label's text is what a reader reads of it, its name; offsets count its characters.
    bool hasText (const juce::AccessibilityHandler& handler)
    {
        const auto role = roleOf (handler);
        return role == Role::label || role == Role::staticText;
    }

    std::u32string textOf (const juce::AccessibilityHandler& handler)
    {
        const auto text = juce::String::fromUTF8 (nameOf (handler).c_str());
        std::u32string characters;

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            characters.push_back (static_cast<char32_t> (p.getAndAdvance()));

        return characters;
    }

    std::string utf8 (const std::u32string& characters)
    {
        juce::String text;

        for (const auto c : characters)
            text += juce::String::charToString (static_cast<juce::juce_wchar> (c));

        return text.toStdString();
    }

    // What a press of a child does, for choosing a page tab through the list's selection.
    bool press (juce::Component* child)
    {
        auto* handler = child != nullptr ? child->getAccessibilityHandler() : nullptr;
        return handler != nullptr && handler->getActions().invoke (juce::AccessibilityActionType::press);
    }
} // namespace

std::vector<int> BusSession::childIds (int id)
{
    std::vector<juce::Component*> children;

    if (id == ObjectTable::application)
        children = windowsOnScreen();
    else if (auto* component = objects.componentOf (id))
        if (auto* handler = component->getAccessibilityHandler())
            children = childrenOf (*handler);

    std::vector<int> ids;

    for (auto* child : children)
        ids.push_back (objects.idOf (*child));

    return ids;
}

std::vector<int> BusSession::selectedChildIds (int id)
{
    std::vector<int> selected;

    for (auto child : childIds (id))
        if (has (currentStates (child), State::selected))
            selected.push_back (child);

    return selected;
}

ObjectRef BusSession::parentRef (int id)
{
    if (id == ObjectTable::application)
        return desktop;

    if (auto* component = objects.componentOf (id))
        if (auto* handler = component->getAccessibilityHandler())
            if (auto* parent = parentOf (*handler))
                return objects.refOf (*parent);

    return objects.refOf (ObjectTable::application);
}

std::vector<const char*> BusSession::interfacesOf (juce::AccessibilityHandler* handler)
{
    if (handler == nullptr)
        return { names::accessible, names::application };

    std::vector<const char*> interfaces { names::accessible, names::component };

    if (! actionsOf (*handler).empty())
        interfaces.push_back (names::action);

    if (roleOf (*handler) == Role::pageTabList)
        interfaces.push_back (names::selection);

    if (hasText (*handler))
        interfaces.push_back (names::text);

    return interfaces;
}

StateSet BusSession::currentStates (int id)
{
    if (auto* component = objects.componentOf (id))
        if (auto* handler = component->getAccessibilityHandler())
            return statesOf (*handler);

    return {};
}

Message BusSession::answer (DBusMessage* call)
{
    const auto text = [] (const char* value) { return std::string_view (value != nullptr ? value : ""); };
    const auto interface = text (libdbus().message_get_interface (call));
    const auto member = text (libdbus().message_get_member (call));

    // Readers may ask for every object at once; they are told of none, and ask for each as they go.
    if (text (libdbus().message_get_path (call)) == paths::cache)
    {
        const std::vector<std::string_view> offered { names::cache, names::properties, names::introspectable };

        if (auto refused = refusal (call, offered, interface, member))
            return std::move (*refused);

        if (interface == names::introspectable)
            return introspection (call, offered);

        auto reply = replyTo (call);

        if (interface == names::cache)
            MessageWriter (reply.get()).array ("((so)(so)(so)iiassusau)", [] (MessageWriter&) {});
        else if (member == "GetAll")
            MessageWriter (reply.get()).array ("{sv}", [] (MessageWriter&) {});
        else
            return errorFor (call, names::invalidArgs, "The cache has no properties.");

        return reply;
    }

    const auto id = ObjectTable::idOfPath (libdbus().message_get_path (call));

    if (! id)
        return errorFor (call, names::unknownObject, "No object has that path.");

    if (! objects.isKnown (*id))
        return errorFor (call, names::unknownObject, "That object is gone.");

    auto* component = objects.componentOf (*id);
    auto* handler = component != nullptr ? component->getAccessibilityHandler() : nullptr;

    if (component != nullptr && handler == nullptr)
        return errorFor (call, names::unknownObject, "That object is no longer shown to screen readers.");

    const auto offered = withStandardInterfaces (interfacesOf (handler));

    if (auto refused = refusal (call, offered, interface, member))
        return std::move (*refused);

    if (interface == names::introspectable)
        return introspection (call, offered);

    if (interface == names::properties)
        return answerProperties (call, *id, handler, member);

    if (interface == names::accessible)
    {
        auto reply = replyTo (call);
        MessageWriter out (reply.get());
        const auto role = handler != nullptr ? roleOf (*handler) : Role::application;

        if (member == "GetChildren")
        {
            const auto children = childIds (*id);
            out.array ("(so)",
                       [&] (MessageWriter& refs)
                       {
                           for (auto child : children)
                               refs.reference (objects.refOf (child));
                       });
        }
        else if (member == "GetChildAtIndex")
        {
            std::int32_t index = 0;

            if (! readArgs (call, DBUS_TYPE_INT32, &index))
                return errorFor (call, names::invalidArgs, "An index is wanted.");

            const auto children = childIds (*id);
            out.reference (index >= 0 && static_cast<size_t> (index) < children.size()
                               ? objects.refOf (children[static_cast<size_t> (index)])
                               : objects.nullRef());
        }
        else if (member == "GetIndexInParent")
        {
            std::int32_t index = -1;

            if (component != nullptr)
            {
                auto* parent = parentOf (*handler);
                const auto siblings = childIds (parent != nullptr ? objects.idOf (*parent) : ObjectTable::application);

                if (const auto place = std::find (siblings.begin(), siblings.end(), *id); place != siblings.end())
                    index = static_cast<std::int32_t> (place - siblings.begin());
            }

            out.int32 (index);
        }
        else if (member == "GetRole")
            out.uint32 (static_cast<std::uint32_t> (role));
        else if (member == "GetRoleName" || member == "GetLocalizedRoleName")
            out.string (roleName (role));
        else if (member == "GetState")
            writeStates (out, currentStates (*id));
        else if (member == "GetAttributes")
            writeAttributes (out, handler);
        else if (member == "GetRelationSet")
            out.array ("(ua(so))", [] (MessageWriter&) {});
        else if (member == "GetApplication")
            out.reference (objects.refOf (ObjectTable::application));
        else if (member == "GetInterfaces")
            out.array ("s",
                       [&] (MessageWriter& list)
                       {
                           for (auto* name : interfacesOf (handler))
                               list.string (name);
                       });
        else
            return nullptr;

        return reply;
    }

    if (handler == nullptr)
        return answerApplication (call, interface, member);

    return answerComponent (call, *handler, interface, member);
}

Message BusSession::answerApplication (DBusMessage* call, std::string_view interface, std::string_view member)
{
    if (interface != names::application)
        return nullptr;

    auto reply = replyTo (call);

    if (member == "GetLocale")
    {
        dbus_uint32_t category = 0;

        if (! libdbus().message_get_args (call, nullptr, DBUS_TYPE_UINT32, &category, DBUS_TYPE_INVALID))
            return errorFor (call, DBUS_ERROR_INVALID_ARGS, "GetLocale takes the locale category, a u.");

        MessageWriter (reply.get()).string (userLocale (static_cast<LocaleCategory> (category)));
    }
    else if (member == "GetApplicationBusAddress")
        MessageWriter (reply.get()).string ("");
    else
        return nullptr;

    return reply;
}

Message BusSession::answerComponent (DBusMessage* call, juce::AccessibilityHandler& handler, std::string_view interface,
                                     std::string_view member)
{
    auto reply = replyTo (call);
    MessageWriter out (reply.get());

    if (interface == names::component)
    {
        std::int32_t x = 0, y = 0;
        std::uint32_t coordinates = 0;

        if (member == "GetExtents" || member == "GetPosition")
        {
            if (! readArgs (call, DBUS_TYPE_UINT32, &coordinates) || coordinates > 2)
                return errorFor (call, names::invalidArgs, "A coordinate type is wanted.");

            const auto area = extentsOf (handler, static_cast<CoordinateType> (coordinates));

            if (member == "GetExtents")
                out.structure (
                    [&] (MessageWriter& s)
                    { s.int32 (area.getX()).int32 (area.getY()).int32 (area.getWidth()).int32 (area.getHeight()); });
            else
                out.int32 (area.getX()).int32 (area.getY());
        }
        else if (member == "GetSize")
        {
            const auto area = extentsOf (handler, CoordinateType::screen);
            out.int32 (area.getWidth()).int32 (area.getHeight());
        }
        else if (member == "Contains" || member == "GetAccessibleAtPoint")
        {
            if (! readArgs (call, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_UINT32, &coordinates)
                || coordinates > 2)
                return errorFor (call, names::invalidArgs, "A point and a coordinate type are wanted.");

            const auto type = static_cast<CoordinateType> (coordinates);

            if (member == "Contains")
            {
                out.boolean (extentsOf (handler, type).contains (x, y));
            }
            else
            {
                auto* child = handler.getChildAt (screenPointOf (handler, { x, y }, type));
                out.reference (child != nullptr ? objects.refOf (child->getComponent()) : objects.nullRef());
            }
        }
        else if (member == "GetLayer")
            out.uint32 (handler.getComponent().getParentComponent() == nullptr ? 7u : 3u); // a window's, a widget's
        else if (member == "GetMDIZOrder")
            out.int16 (-1);
        else if (member == "GetAlpha")
            out.number (1.0);
        else if (member == "GrabFocus")
        {
            handler.grabFocus();
            out.boolean (handler.getComponent().hasKeyboardFocus (false));
        }
        else
            return nullptr;

        return reply;
    }

    if (interface == names::action)
    {
        const auto actions = actionsOf (handler);
        std::int32_t index = 0;

        if (member == "GetActions")
        {
            out.array ("(sss)",
                       [&] (MessageWriter& list)
                       {
                           for (const auto& action : actions)
                               list.structure ([&] (MessageWriter& s)
                                               { s.string (action.name).string (action.name).string (""); });
                       });
            return reply;
        }

        if (! readArgs (call, DBUS_TYPE_INT32, &index) || index < 0 || static_cast<size_t> (index) >= actions.size())
            return errorFor (call, names::invalidArgs, "No action has that index.");

        const auto& action = actions[static_cast<size_t> (index)];

        if (member == "DoAction")
            out.boolean (handler.getActions().invoke (action.type));
        else if (member == "GetName" || member == "GetLocalizedName")
            out.string (action.name);
        else if (member == "GetDescription" || member == "GetKeyBinding")
            out.string ("");
        else
            return nullptr;

        return reply;
    }

    if (interface == names::selection && roleOf (handler) == Role::pageTabList)
    {
        const auto id = objects.idOf (handler.getComponent());
        const auto children = childIds (id);
        const auto selected = selectedChildIds (id);

        std::int32_t index = 0;
        const auto indexed = readArgs (call, DBUS_TYPE_INT32, &index) && index >= 0;
        const auto at = [&] (const std::vector<int>& list)
        { return indexed && static_cast<size_t> (index) < list.size(); };

        if (member == "GetSelectedChild")
            out.reference (at (selected) ? objects.refOf (selected[static_cast<size_t> (index)]) : objects.nullRef());
        else if (member == "SelectChild")
            out.boolean (at (children) && press (objects.componentOf (children[static_cast<size_t> (index)])));
        else if (member == "IsChildSelected")
            out.boolean (at (children) && has (currentStates (children[static_cast<size_t> (index)]), State::selected));
        // One tab is always chosen: none can be left unchosen.
        else if (member == "DeselectSelectedChild" || member == "DeselectChild" || member == "SelectAll"
                 || member == "ClearSelection")
            out.boolean (false);
        else
            return nullptr;

        return reply;
    }

    if (interface == names::text && hasText (handler))
    {
        const auto text = textOf (handler);
        const auto part = [&] (const TextPart& p) { out.string (utf8 (p.text)).int32 (p.start).int32 (p.end); };
        std::int32_t offset = 0, end = 0;
        std::uint32_t kind = 0;

        if (member == "GetText" && readArgs (call, DBUS_TYPE_INT32, &offset, DBUS_TYPE_INT32, &end))
            out.string (utf8 (textBetween (text, offset, end)));
        else if (member == "GetCharacterAtOffset" && readArgs (call, DBUS_TYPE_INT32, &offset))
            out.int32 (offset >= 0 && static_cast<size_t> (offset) < text.size()
                           ? static_cast<std::int32_t> (text[static_cast<size_t> (offset)])
                           : 0);
        else if (member == "GetNSelections")
            out.int32 (0);
        else if (member == "GetDefaultAttributes")
            out.array ("{ss}", [] (MessageWriter&) {});
        else if (member == "GetAttributes" && readArgs (call, DBUS_TYPE_INT32, &offset))
            out.array ("{ss}", [] (MessageWriter&) {}).int32 (0).int32 (static_cast<std::int32_t> (text.size()));
        else if (! readArgs (call, DBUS_TYPE_INT32, &offset, DBUS_TYPE_UINT32, &kind))
            return nullptr;
        else if (member == "GetStringAtOffset")
            part (stringAtOffset (text, offset, static_cast<TextGranularity> (kind)));
        else if (member == "GetTextAtOffset")
            part (textAtOffset (text, offset, static_cast<TextBoundary> (kind)));
        // The part before the one at the offset, and the one after it.
        else if (member == "GetTextBeforeOffset")
        {
            const auto at = textAtOffset (text, offset, static_cast<TextBoundary> (kind));
            part (at.start > 0 ? textAtOffset (text, at.start - 1, static_cast<TextBoundary> (kind)) : TextPart {});
        }
        else if (member == "GetTextAfterOffset")
        {
            const auto at = textAtOffset (text, offset, static_cast<TextBoundary> (kind));
            part (at.end > at.start && static_cast<size_t> (at.end) < text.size()
                      ? textAtOffset (text, at.end, static_cast<TextBoundary> (kind))
                      : TextPart {});
        }
        else
            return nullptr;

        return reply;
    }

    return nullptr;
}

Message BusSession::answerProperties (DBusMessage* call, int id, juce::AccessibilityHandler* handler,
                                      std::string_view member)
{
    const char* interface = nullptr;
    const char* name = nullptr;

    if (member == "Get" && readArgs (call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name))
    {
        auto reply = replyTo (call);
        MessageWriter out (reply.get());

        if (! writeProperty (out, id, handler, interface, name))
            return errorFor (call, names::invalidArgs, "No such property.");

        return reply;
    }

    if (member == "GetAll" && readArgs (call, DBUS_TYPE_STRING, &interface))
    {
        const std::string_view wanted (interface);
        const auto offered = withStandardInterfaces (interfacesOf (handler));
        const auto* spec =
            std::find (offered.begin(), offered.end(), wanted) != offered.end() ? findInterface (wanted) : nullptr;
        const auto properties = spec != nullptr ? spec->properties : std::span<const PropertySpec> {};

        auto reply = replyTo (call);
        MessageWriter (reply.get())
            .array ("{sv}",
                    [&] (MessageWriter& dict)
                    {
                        for (const auto& property : properties)
                            dict.dictEntry (
                                [&] (MessageWriter& entry)
                                {
                                    entry.string (property.name);
                                    writeProperty (entry, id, handler, interface, property.name);
                                });
                    });
        return reply;
    }

    // The registry numbers the applications it embeds.
    if (member == "Set" && handler == nullptr)
    {
        DBusMessageIter args, value;

        if (libdbus().message_iter_init (call, &args)
            && libdbus().message_iter_get_arg_type (&args) == DBUS_TYPE_STRING)
        {
            libdbus().message_iter_get_basic (&args, &interface);

            if (libdbus().message_iter_next (&args) && libdbus().message_iter_get_arg_type (&args) == DBUS_TYPE_STRING)
            {
                libdbus().message_iter_get_basic (&args, &name);

                if (libdbus().message_iter_next (&args)
                    && libdbus().message_iter_get_arg_type (&args) == DBUS_TYPE_VARIANT
                    && std::string_view (interface) == names::application && std::string_view (name) == "Id")
                {
                    libdbus().message_iter_recurse (&args, &value);

                    if (libdbus().message_iter_get_arg_type (&value) == DBUS_TYPE_INT32)
                    {
                        libdbus().message_iter_get_basic (&value, &applicationId);
                        return replyTo (call);
                    }
                }
            }
        }

        return errorFor (call, names::invalidArgs, "Only the application's Id can be set.");
    }

    return errorFor (call, names::invalidArgs, "Properties are read with Get and GetAll.");
}

bool BusSession::writeProperty (MessageWriter& out, int id, juce::AccessibilityHandler* handler,
                                std::string_view interface, std::string_view name)
{
    const auto text = [&] (std::string_view value)
    {
        out.variant ("s", [&] (MessageWriter& v) { v.string (value); });
        return true;
    };
    const auto integer = [&] (std::int32_t value)
    {
        out.variant ("i", [&] (MessageWriter& v) { v.int32 (value); });
        return true;
    };

    if (interface == names::accessible)
    {
        if (name == "Name")
        {
            if (handler != nullptr)
                return text (nameOf (*handler));

            auto* application = juce::JUCEApplicationBase::getInstance();
            return text (application != nullptr ? application->getApplicationName().toStdString() : std::string());
        }

        if (name == "Description")
            return text (handler != nullptr ? handler->getDescription().toStdString() : std::string());
        if (name == "HelpText")
            return text (handler != nullptr ? handler->getHelp().toStdString() : std::string());
        if (name == "AccessibleId")
            return text (handler != nullptr ? handler->getComponent().getComponentID().toStdString() : std::string());
        if (name == "Locale")
            return text (userLocale (LocaleCategory::messages));
        if (name == "ChildCount")
            return integer (static_cast<std::int32_t> (childIds (id).size()));

        if (name == "Parent")
        {
            out.variant ("(so)", [&] (MessageWriter& v) { v.reference (parentRef (id)); });
            return true;
        }
    }

    if (interface == names::application && handler == nullptr)
    {
        if (name == "ToolkitName")
            return text ("JUCE");
        if (name == "Version")
            return text (toolkitVersion());
        if (name == "AtspiVersion")
            return text ("2.1");
        if (name == "Id")
            return integer (applicationId);
    }

    if (interface == names::action && handler != nullptr && name == "NActions")
        return integer (static_cast<std::int32_t> (actionsOf (*handler).size()));

    if (interface == names::text && handler != nullptr && hasText (*handler))
    {
        if (name == "CharacterCount")
            return integer (static_cast<std::int32_t> (textOf (*handler).size()));
        if (name == "CaretOffset")
            return integer (0);
    }

    if (interface == names::selection && handler != nullptr && name == "NSelectedChildren")
        return integer (static_cast<std::int32_t> (selectedChildIds (id).size()));

    return false;
}

} // namespace velkor::atspi
