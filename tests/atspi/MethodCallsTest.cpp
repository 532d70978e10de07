// The calls the bridge answers, row by row of its interfaces' tables, on the components of a window
// that no display shows: libdbus makes and reads the messages, and no bus is needed.
#include "MethodCalls.h"
#include "WindowWithoutDisplay.h"

#include "support/Displays.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
using namespace velkor::atspi;

// What a call was answered with: an error's name, or the reply's signature.
struct Answer
{
    bool isError;
    std::string nameOrSignature;
};

std::ostream& operator<< (std::ostream& out, const Answer& answer)
{
    return out << (answer.isError ? "error " : "reply (") << answer.nameOrSignature << (answer.isError ? "" : ")");
}

// An object's interfaces as Introspect describes them: each method with its arguments' types in and
// out, each property with its type.
using Description = std::map<std::string, std::set<std::string>>;

std::string methodLine (std::string_view name, std::string_view in, std::string_view out)
{
    return "method " + std::string (name) + " (" + std::string (in) + ") (" + std::string (out) + ")";
}

std::string propertyLine (std::string_view name, std::string_view type, bool writable)
{
    return "property " + std::string (name) + " " + std::string (type) + (writable ? " readwrite" : " read");
}

Description describedBy (const std::vector<const InterfaceTable*>& tables)
{
    Description description;

    for (const auto* table : tables)
    {
        auto& lines = description[std::string (table->name)];

        for (const auto& method : table->methods)
            lines.insert (methodLine (method.name, method.in, method.out));

        for (const auto& property : table->properties)
            lines.insert (propertyLine (property.name, property.type, property.write != nullptr));
    }

    return description;
}

Description parsedIntrospection (const std::string& xml)
{
    Description description;
    const auto node = juce::XmlDocument::parse (juce::String::fromUTF8 (xml.c_str()));

    if (node == nullptr)
        return description;

    for (auto* interface : node->getChildWithTagNameIterator ("interface"))
    {
        auto& lines = description[interface->getStringAttribute ("name").toStdString()];

        for (auto* method : interface->getChildWithTagNameIterator ("method"))
        {
            std::string in, out;

            for (auto* argument : method->getChildWithTagNameIterator ("arg"))
                (argument->getStringAttribute ("direction") == "in" ? in : out) +=
                    argument->getStringAttribute ("type").toStdString();

            lines.insert (methodLine (method->getStringAttribute ("name").toStdString(), in, out));
        }

        for (auto* property : interface->getChildWithTagNameIterator ("property"))
            lines.insert (propertyLine (property->getStringAttribute ("name").toStdString(),
                                        property->getStringAttribute ("type").toStdString(),
                                        property->getStringAttribute ("access") == "readwrite"));
    }

    return description;
}

class BridgeCalls : public testing::Test
{
protected:
    BridgeCalls()
    {
        window.setTitle ("Window");
        window.setSize (400, 300);
        tabs.addTab ("One", juce::Colours::grey, -1);
        tabs.addTab ("Two", juce::Colours::grey, -1);

        for (auto* child : std::initializer_list<juce::Component*> { &label, &button, &tabs })
            window.addAndMakeVisible (child);

        label.setText ("Some words here", juce::dontSendNotification);
        button.setButtonText ("Press");
        window.addToDesktop (0);
        window.setVisible (true);
    }

    static void SetUpTestSuite() { ASSERT_NE (loadDBusLibrary(), nullptr) << "libdbus-1.so.3 is not installed"; }

    // Each object the calls are tried on, by path: the application first, and the cache.
    std::vector<std::string> paths()
    {
        std::vector<std::string> all { paths::root };

        for (auto* component : std::initializer_list<juce::Component*> { &window, &label, &button, &tabs })
            all.push_back (objects.pathOf (objects.idOf (*component)));

        all.push_back (paths::cache);
        return all;
    }

    // A call on the object at the path, with the arguments the function writes.
    Answer ask (const std::string& path, std::string_view interface, std::string_view member,
                const std::function<void (MessageWriter&)>& arguments = {})
    {
        Message call (dbus_message_new_method_call (nullptr, path.c_str(), std::string (interface).c_str(),
                                                    std::string (member).c_str()));

        dbus_message_set_serial (call.get(), ++serial); // as a connection numbers what it sends

        if (arguments)
        {
            MessageWriter writer (call.get());
            arguments (writer);
        }

        lastReply = calls.answer (call.get());

        if (lastReply == nullptr)
            return { true, "(left to libdbus)" };

        const auto isError = dbus_message_get_type (lastReply.get()) == DBUS_MESSAGE_TYPE_ERROR;
        return { isError, isError ? dbus_message_get_error_name (lastReply.get())
                                  : dbus_message_get_signature (lastReply.get()) };
    }

    std::string stringReplied()
    {
        const char* text = "";
        dbus_message_get_args (lastReply.get(), nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
        return text;
    }

    std::vector<std::string> interfacesOf (const std::string& path)
    {
        EXPECT_EQ (ask (path, names::introspectable, "Introspect").nameOrSignature, "s");
        std::vector<std::string> names;

        for (const auto& [name, lines] : parsedIntrospection (stringReplied()))
            names.push_back (name);

        return names;
    }

    // Nothing here may reach an X server, whatever the caller's environment has.
    struct NoDisplay
    {
        NoDisplay() { environment.set ("DISPLAY", velkor::test::displayWithoutServer); }
        velkor::test::ScopedEnvironment environment;
    } noDisplay;
    juce::ScopedJuceInitialiser_GUI framework;
    velkor::test::WindowWithoutDisplay window;
    juce::Label label;
    juce::TextButton button;
    juce::TabbedButtonBar tabs { juce::TabbedButtonBar::TabsAtTop };
    ObjectTable objects { ":1.5" };
    ObjectRef desktop { ":1.0", paths::root };
    MethodCalls calls { objects, desktop };
    Message lastReply;
    dbus_uint32_t serial = 0;
};

// Arguments of the types a signature lists: zeros, and for the Properties interface's strings the
// interface and property that every object (Get, GetAll), or the application (Set), has.
void writeArgumentsFor (MessageWriter& out, std::string_view interface, std::string_view signature)
{
    std::vector<const char*> strings { names::accessible, "Name" };

    if (interface == names::properties && signature == "ssv")
        strings = { names::application, "Id" };

    size_t nextString = 0;

    for (const auto type : signature)
        switch (type)
        {
            case 'i': out.int32 (0); break;
            case 'u': out.uint32 (0); break;
            case 's': out.string (strings.at (nextString++)); break;
            case 'v': out.variant ("i", [] (MessageWriter& v) { v.int32 (7); }); break;
            default: ADD_FAILURE() << "no argument of type " << type << " is written here";
        }
}
} // namespace

// Every row of every table is offered by one of the objects, and runs there: a call with the row's
// arguments reaches its function, which answers with the row's out signature; one with other
// arguments (one more, or none) is refused with InvalidArgs before any function runs.
TEST_F (BridgeCalls, EveryRowAnswersItsSignatureAndRefusesOthers)
{
    const auto objectPaths = paths();

    for (const auto* table : everyInterface())
    {
        SCOPED_TRACE (table->name);
        std::string path;

        for (const auto& candidate : objectPaths)
        {
            const auto offered = interfacesOf (candidate);

            if (std::find (offered.begin(), offered.end(), table->name) != offered.end())
            {
                path = candidate;
                break;
            }
        }

        ASSERT_FALSE (path.empty()) << "no object offers it";

        for (const auto& row : table->methods)
        {
            SCOPED_TRACE (std::string (row.name) + " on " + path);
            const auto arguments = [&] (MessageWriter& out) { writeArgumentsFor (out, table->name, row.in); };
            const auto answer = ask (path, table->name, row.name, arguments);
            EXPECT_FALSE (answer.isError) << answer;
            EXPECT_EQ (answer.nameOrSignature, row.out);

            const auto oneMore = [&] (MessageWriter& out)
            {
                arguments (out);
                out.int32 (1);
            };
            EXPECT_EQ (ask (path, table->name, row.name, oneMore).nameOrSignature, names::invalidArgs);

            if (! row.in.empty())
            {
                EXPECT_EQ (ask (path, table->name, row.name).nameOrSignature, names::invalidArgs);
            }
        }
    }

    // The one property that is written was.
    EXPECT_EQ (calls.applicationId, 7);
}

// What Introspect describes of each object is exactly the rows of the interfaces it offers: those
// GetInterfaces lists, then Properties and Introspectable. A member of no row is left to libdbus.
TEST_F (BridgeCalls, IntrospectionListsExactlyTheRowsOfWhatEachObjectOffers)
{
    for (const auto& path : paths())
    {
        SCOPED_TRACE (path);
        ASSERT_EQ (ask (path, names::introspectable, "Introspect").nameOrSignature, "s");
        const auto introspected = parsedIntrospection (stringReplied());

        std::vector<const InterfaceTable*> offered;

        for (const auto* table : everyInterface())
            if (introspected.count (std::string (table->name)) == 1)
                offered.push_back (table);

        EXPECT_EQ (introspected, describedBy (offered));
        EXPECT_EQ (introspected.count (names::properties), 1u);
        EXPECT_EQ (introspected.count (names::introspectable), 1u);

        if (path != paths::cache)
        {
            EXPECT_FALSE (ask (path, names::accessible, "GetInterfaces").isError);
            std::set<std::string> listed { names::properties, names::introspectable };
            DBusMessageIter reply, list;
            dbus_message_iter_init (lastReply.get(), &reply);

            for (dbus_message_iter_recurse (&reply, &list); dbus_message_iter_get_arg_type (&list) == DBUS_TYPE_STRING;
                 dbus_message_iter_next (&list))
            {
                const char* name = nullptr;
                dbus_message_iter_get_basic (&list, &name);
                listed.insert (name);
            }

            std::set<std::string> described;

            for (const auto& [name, lines] : introspected)
                described.insert (name);

            EXPECT_EQ (listed, described);
        }

        EXPECT_EQ (ask (path, names::accessible, "Reticulate").nameOrSignature, "(left to libdbus)");
    }
}

// Properties.Get and GetAll read a property of an interface the object offers, as its row's type;
// of any other interface (one the bridge has, one no object has) they refuse with UnknownInterface,
// and a name the interface has not with InvalidArgs.
TEST_F (BridgeCalls, PropertiesAreReadOnlyOfTheInterfacesTheObjectOffers)
{
    for (const auto& path : paths())
    {
        const auto offered = interfacesOf (path);

        for (const auto* table : everyInterface())
        {
            SCOPED_TRACE (path + " " + std::string (table->name));
            const auto isOffered = std::find (offered.begin(), offered.end(), table->name) != offered.end();
            const auto getAll = [&] (MessageWriter& out) { out.string (table->name); };
            EXPECT_EQ (ask (path, names::properties, "GetAll", getAll).nameOrSignature,
                       isOffered ? "a{sv}" : names::unknownInterface);

            for (const auto& property : table->properties)
            {
                SCOPED_TRACE (property.name);
                const auto get = [&] (MessageWriter& out) { out.string (table->name).string (property.name); };
                const auto answer = ask (path, names::properties, "Get", get);

                if (! isOffered)
                {
                    EXPECT_EQ (answer.nameOrSignature, names::unknownInterface);
                    continue;
                }

                ASSERT_EQ (answer.nameOrSignature, "v");
                DBusMessageIter reply, value;
                dbus_message_iter_init (lastReply.get(), &reply);
                dbus_message_iter_recurse (&reply, &value);
                char* signature = dbus_message_iter_get_signature (&value);
                EXPECT_EQ (std::string (signature), property.type);
                dbus_free (signature);
            }

            const auto unnamed = [&] (MessageWriter& out) { out.string (table->name).string ("Colour"); };
            EXPECT_EQ (ask (path, names::properties, "Get", unnamed).nameOrSignature,
                       isOffered ? names::invalidArgs : names::unknownInterface);
        }

        const auto nowhere = [&] (MessageWriter& out) { out.string ("org.example.Nowhere").string ("Name"); };
        EXPECT_EQ (ask (path, names::properties, "Get", nowhere).nameOrSignature, names::unknownInterface);
    }
}

// What is at a point is an object the children reach: a button, while it is enabled; disabled, the
// framework's children leave it out (as they leave the title bar's buttons of an inactive window),
// and a point over it gives no child, where the framework alone would still find the button.
TEST_F (BridgeCalls, WhatIsAtAPointIsReachedByChildren)
{
    window.setBounds (100, 100, 400, 300);
    button.setBounds (10, 10, 100, 30);
    label.setBounds (10, 50, 200, 30);
    tabs.setBounds (10, 90, 200, 30);
    const auto windowPath = objects.pathOf (objects.idOf (window));
    const auto buttonPath = objects.pathOf (objects.idOf (button));
    const auto overTheButton = juce::Point<int> (120, 120);
    ASSERT_EQ (juce::Desktop::getInstance().findComponentAt (overTheButton), &button);

    const auto objectAtThePoint = [&]
    {
        const auto asked = [&] (MessageWriter& out) { out.int32 (overTheButton.x).int32 (overTheButton.y).uint32 (0); };
        EXPECT_EQ (ask (windowPath, names::component, "GetAccessibleAtPoint", asked).nameOrSignature, "(so)");
        DBusMessageIter reply, reference;
        dbus_message_iter_init (lastReply.get(), &reply);
        dbus_message_iter_recurse (&reply, &reference);
        dbus_message_iter_next (&reference);
        const char* path = "";
        dbus_message_iter_get_basic (&reference, &path);
        return std::string (path);
    };
    const auto childrenListTheButton = [&]
    {
        const auto children = calls.childIds (objects.idOf (window));
        return std::find (children.begin(), children.end(), objects.idOf (button)) != children.end();
    };

    EXPECT_TRUE (childrenListTheButton());
    EXPECT_EQ (objectAtThePoint(), buttonPath);

    button.setEnabled (false);
    ASSERT_EQ (juce::Desktop::getInstance().findComponentAt (overTheButton), &button);
    EXPECT_FALSE (childrenListTheButton());
    EXPECT_EQ (objectAtThePoint(), objects.nullRef().path);
}

namespace
{
// Strings a hostile or careless client may send where a name goes, as valid UTF-8 (libdbus takes
// no other): outsized names, and characters that readers and terminals treat specially.
const struct
{
    const char* name;
    std::string text;
} oddStrings[] {
    { "a 1 KiB name", "org.a11y." + std::string (1015, 'n') },
    { "a 1 MiB name", "org.a11y." + std::string (1024 * 1024 - 9, 'n') },
    { "a 1 MiB name of two-byte characters", "org." +
                                                 []
                                                 {
                                                     std::string s;
                                                     for (int i = 0; i < 512 * 1024; ++i)
                                                         s += "\u00e9";
                                                     return s;
                                                 }() },
    { "noncharacters", "org.a11y.\ufdd0\ufffe\uffff\U0010ffff" },
    { "combining marks", "org.a11y.A" +
                             []
                             {
                                 std::string s;
                                 for (int i = 0; i < 2000; ++i)
                                     s += "\u0301\u0302\u0327";
                                 return s;
                             }() },
    { "a right-to-left override", "\u202eorg.a11y.atspi.Accessible\u202c" },
};
} // namespace

// Whatever a call names, an error says it in a few hundred bytes at most, as valid UTF-8: a name is
// cut to the 255 bytes D-Bus allows a name, so a reply is never larger than what it answers needs.
// Tried on every object with each odd string in each string the Properties interface takes, and
// with a string of each kind given to every member of every table, whose arguments are not strings.
TEST_F (BridgeCalls, ErrorsSayWhatACallNamedInAFewHundredBytes)
{
    const auto checkText = [&] (const Answer& answer)
    {
        if (lastReply == nullptr)
            return;

        EXPECT_TRUE (answer.isError) << answer;
        const auto text = stringReplied();
        EXPECT_LE (text.size(), 512u) << text.substr (0, 80);
        EXPECT_TRUE (dbus_validate_utf8 (text.c_str(), nullptr));
    };

    for (const auto& path : paths())
        for (const auto& odd : oddStrings)
        {
            SCOPED_TRACE (path + ", " + odd.name);
            const auto offered = interfacesOf (path);
            const auto own = offered.front();
            const struct
            {
                const char* member;
                std::function<void (MessageWriter&)> arguments;
            } calls[] {
                { "Get", [&] (MessageWriter& out) { out.string (odd.text).string ("Name"); } },
                { "Get", [&] (MessageWriter& out) { out.string (own).string (odd.text); } },
                { "GetAll", [&] (MessageWriter& out) { out.string (odd.text); } },
                { "Set", [&] (MessageWriter& out)
                  { out.string (odd.text).string ("Id").variant ("i", [] (MessageWriter& v) { v.int32 (1); }); } },
                { "Set", [&] (MessageWriter& out)
                  { out.string (own).string (odd.text).variant ("i", [] (MessageWriter& v) { v.int32 (1); }); } },
                { "Set",
                  [&] (MessageWriter& out) {
                      out.string (own).string ("Name").variant ("s", [&] (MessageWriter& v) { v.string (odd.text); });
                  } },
            };

            for (const auto& call : calls)
            {
                SCOPED_TRACE (call.member);
                const auto answer = ask (path, names::properties, call.member, call.arguments);
                ASSERT_NE (lastReply, nullptr);
                checkText (answer);
            }

            for (const auto* table : everyInterface())
                for (const auto& row : table->methods)
                    if (row.in.find ('s') == std::string_view::npos)
                    {
                        SCOPED_TRACE (std::string (table->name) + "." + std::string (row.name));
                        checkText (
                            ask (path, table->name, row.name, [&] (MessageWriter& out) { out.string (odd.text); }));
                    }
        }

    EXPECT_EQ (calls.applicationId, 0) << "an odd call wrote the application's number";
}
