// The calls a screen reader makes on the bridge's objects, answered from the framework's handlers:
// a function for each row of each interface's table (the tables are at the end).
#include "MethodCalls.h"

#include "AccessibleNodes.h"
#include "EchoedText.h"
#include "Locale.h"
#include "TextOffsets.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace velkor::atspi
{

namespace
{
    // The set goes out as two 32-bit words, the low one first, so a reader finds bit n in word n /
    // 32 at place n % 32. Bit 33, for one, is bit 1 of the second word. Both words are written
    // even when no bit is set, so an object without states still answers with an array of two
    // zeros.
    void writeStates (MessageWriter& out, const StateSet& states)
    {
        const auto bits = states.to_ullong();
        out.array ("u",
                   [&] (MessageWriter& words) {
                       words.uint32 (static_cast<std::uint32_t> (bits & 0xffffffffu))
                           .uint32 (static_cast<std::uint32_t> (bits >> 32));
                   });
    }

    // A tab's place among its bar's tabs ("posinset", "setsize"), as readers read it of web pages'
    // tabs too: the framework's, which its Windows provider gives too.
    void writeAttributes (MessageWriter& out, const juce::AccessibilityHandler* handler)
    {
        // The application object has no handler and so no place in a set. The array below is
        // opened all the same, because the reply has to carry an a{ss} even when there is nothing
        // to put in it.
        const auto positionInSet = handler != nullptr ? handler->getPositionInSet() : std::nullopt;

        out.array ("{ss}",
                   [&] (MessageWriter& attributes)
                   {
                       if (! positionInSet)
                           return;

                       // Both sides of this dictionary are strings, so the numbers go out as
                       // decimal text: the third of five tabs would send "3" and "5" if the
                       // framework counts it as 3.
                       for (const auto& [key, value] : { std::pair { "posinset", positionInSet->position },
                                                         std::pair { "setsize", positionInSet->size } })
                           attributes.dictEntry ([&] (MessageWriter& entry)
                                                 { entry.string (key).string (std::to_string (value)); });
                   });
    }

    // Takes what follows the first small "v", leaving the "v" itself out. A version string without
    // one would give an empty answer.
    std::string toolkitVersion()
    {
        // "JUCE v7.0.5" says the framework; the bus wants the number.
        return juce::SystemStats::getJUCEVersion().fromFirstOccurrenceOf ("v", false, false).toStdString();
    }

    // A label's text is what a reader reads of it, its name; offsets count its characters.
    bool hasText (const juce::AccessibilityHandler& handler)
    {
        // This decides whether interfacesOf offers the Text interface at all, so the text
        // functions below run just for these two roles.
        const auto role = roleOf (handler);
        return role == Role::label || role == Role::staticText;
    }

    // Gives the name as one element per Unicode character, which makes an index into the result
    // the same thing as an offset on the bus. An "é" takes two bytes in UTF-8 but counts as one
    // here; indexing the UTF-8 string instead would shift each offset after it.
    std::u32string textOf (const juce::AccessibilityHandler& handler)
    {
        const auto text = juce::String::fromUTF8 (nameOf (handler).c_str());
        std::u32string characters;

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            characters.push_back (static_cast<char32_t> (p.getAndAdvance()));

        return characters;
    }

    // The way back from textOf: offsets are worked out on the 32-bit characters, and the piece
    // that was cut is turned into UTF-8 for the reply.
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
        // The child may have gone, or have no handler, by the time it is pressed; either gives
        // false. So does a handler without a press action, since invoke reports whether it found
        // one to run.
        auto* handler = child != nullptr ? child->getAccessibilityHandler() : nullptr;
        return handler != nullptr && handler->getActions().invoke (juce::AccessibilityActionType::press);
    }

    // Checks an index that came from the caller before it is used on a list. With three items 0 to
    // 2 pass, while -1 and 3 do not; in an empty list nothing passes. The sign is tested before
    // the cast, which would turn a negative number into a huge one.
    template <typename List>
    bool holds (const List& list, std::int32_t index)
    {
        return index >= 0 && static_cast<size_t> (index) < list.size();
    }

    Message answerString (const Call& call, std::string_view value)
    {
        return call.reply ([&] (MessageWriter& out) { out.string (value); });
    }

    Message answerBoolean (const Call& call, bool value)
    {
        return call.reply ([&] (MessageWriter& out) { out.boolean (value); });
    }

    Message answerInt32 (const Call& call, std::int32_t value)
    {
        return call.reply ([&] (MessageWriter& out) { out.int32 (value); });
    }

    Message answerReference (const Call& call, const ObjectRef& object)
    {
        return call.reply ([&] (MessageWriter& out) { out.reference (object); });
    }

    // An empty list of items of this type.
    Message answerNoItems (const Call& call, const char* itemType)
    {
        // The array is opened and closed with nothing in between. It still needs its item type,
        // because that is part of the reply's signature.
        return call.reply ([&] (MessageWriter& out) { out.array (itemType, [] (MessageWriter&) {}); });
    }

    // A null handler stands for the application object throughout these functions; answer() turns
    // away a component that has lost its handler before any of them runs.
    Role roleOfObject (const Call& call)
    {
        return call.handler != nullptr ? roleOf (*call.handler) : Role::application;
    }

    // org.a11y.atspi.Accessible

    Message getChildren (const Call& call)
    {
        const auto children = call.bridge.childIds (call.id);
        return call.reply (
            [&] (MessageWriter& out)
            {
                out.array ("(so)",
                           [&] (MessageWriter& refs)
                           {
                               for (auto child : children)
                                   refs.reference (call.bridge.objects.refOf (child));
                           });
            });
    }

    // The object at the index the call gives among these, or the null object.
    Message answerObjectAtIndex (const Call& call, const std::vector<int>& ids)
    {
        // The index can be read without looking at the message's signature first, because answer()
        // has already refused a call whose arguments differ from the row's. An index outside the
        // list is answered with the null object and not with an error.
        const auto index = MessageReader (call.message).int32();
        auto& objects = call.bridge.objects;
        return answerReference (call, holds (ids, index) ? objects.refOf (ids[static_cast<size_t> (index)])
                                                         : objects.nullRef());
    }

    Message getChildAtIndex (const Call& call)
    {
        return answerObjectAtIndex (call, call.bridge.childIds (call.id));
    }

    Message getIndexInParent (const Call& call)
    {
        // Stays -1 for the application object, and for an object that its parent's list does not
        // hold at this moment.
        std::int32_t index = -1;

        if (call.handler != nullptr)
        {
            auto* parent = parentOf (*call.handler);
            // An object without a parent is looked for among the application's children. The list
            // comes from childIds, as it does for GetChildAtIndex, so the index given here leads
            // back to the same object there while the children stay as they are.
            const auto siblings = call.bridge.childIds (parent != nullptr ? call.bridge.objects.idOf (*parent)
                                                                          : ObjectTable::application);

            if (const auto place = std::find (siblings.begin(), siblings.end(), call.id); place != siblings.end())
                index = static_cast<std::int32_t> (place - siblings.begin());
        }

        return answerInt32 (call, index);
    }

    Message getInterfaces (const Call& call)
    {
        // Asks interfacesOf and not call.offered, so the Properties and Introspectable interfaces,
        // which answer() adds to each object, are not named in the list.
        return call.reply (
            [&] (MessageWriter& out)
            {
                out.array ("s",
                           [&] (MessageWriter& list)
                           {
                               for (const auto* interface : MethodCalls::interfacesOf (call.handler))
                                   list.string (interface->name);
                           });
            });
    }

    // A row gives the method's name, the signature it takes, the signature it gives back and the
    // function that answers. The function must read and write exactly what the two signatures say;
    // a change to one side needs the same change to the other.
    const MethodRow accessibleMethods[] {
        { "GetChildAtIndex", "i", "(so)", getChildAtIndex },
        { "GetChildren", "", "a(so)", getChildren },
        { "GetIndexInParent", "", "i", getIndexInParent },
        { "GetRelationSet", "", "a(ua(so))", [] (const Call& call) { return answerNoItems (call, "(ua(so))"); } },
        { "GetRole", "", "u",
          [] (const Call& call) {
              // The role's own number is what goes on the bus, so the values of Role have to stay
              // those of the protocol.
              return call.reply ([&] (MessageWriter& out)
                                 { out.uint32 (static_cast<std::uint32_t> (roleOfObject (call))); });
          } },
        { "GetRoleName", "", "s",
          [] (const Call& call) { return answerString (call, roleName (roleOfObject (call))); } },
        { "GetLocalizedRoleName", "", "s",
          [] (const Call& call) { return answerString (call, roleName (roleOfObject (call))); } },
        { "GetState", "", "au",
          [] (const Call& call) {
              return call.reply ([&] (MessageWriter& out) { writeStates (out, call.bridge.currentStates (call.id)); });
          } },
        { "GetAttributes", "", "a{ss}",
          [] (const Call& call)
          { return call.reply ([&] (MessageWriter& out) { writeAttributes (out, call.handler); }); } },
        { "GetApplication", "", "(so)",
          [] (const Call& call)
          { return answerReference (call, call.bridge.objects.refOf (ObjectTable::application)); } },
        { "GetInterfaces", "", "as", getInterfaces },
    };

    // A row gives the property's name, its type, the function that reads it and, where it can be
    // set, one that writes it. Get and GetAll open a variant of the row's type and hand it to the
    // reading function, which must put exactly one value of that type in it.
    const PropertyRow accessibleProperties[] {
        { "Name", "s",
          [] (const Call& call, MessageWriter& value)
          {
              // There may be no application object of the framework's to ask, in which case the
              // name is empty.
              auto* application = juce::JUCEApplicationBase::getInstance();
              value.string (call.handler != nullptr  ? nameOf (*call.handler)
                            : application != nullptr ? application->getApplicationName().toStdString()
                                                     : "");
          } },
        { "Description", "s",
          [] (const Call& call, MessageWriter& value)
          { value.string (call.handler != nullptr ? call.handler->getDescription().toStdString() : ""); } },
        { "Parent", "(so)",
          [] (const Call& call, MessageWriter& value) { value.reference (call.bridge.parentRef (call.id)); } },
        { "ChildCount", "i",
          [] (const Call& call, MessageWriter& value)
          { value.int32 (static_cast<std::int32_t> (call.bridge.childIds (call.id).size())); } },
        { "Locale", "s",
          [] (const Call&, MessageWriter& value) { value.string (userLocale (LocaleCategory::messages)); } },
        { "AccessibleId", "s",
          [] (const Call& call, MessageWriter& value) {
              value.string (call.handler != nullptr ? call.handler->getComponent().getComponentID().toStdString() : "");
          } },
        { "HelpText", "s",
          [] (const Call& call, MessageWriter& value)
          { value.string (call.handler != nullptr ? call.handler->getHelp().toStdString() : ""); } },
    };

    // org.a11y.atspi.Application: the application object's, which has no component.

    const MethodRow applicationMethods[] {
        { "GetLocale", "u", "s",
          [] (const Call& call) {
              return answerString (call,
                                   userLocale (static_cast<LocaleCategory> (MessageReader (call.message).uint32())));
          } },
        { "GetApplicationBusAddress", "", "s", [] (const Call& call) { return answerString (call, ""); } },
    };

    // Id is the one property in these tables with a writing function, the last entry of its row.
    // Set refuses the others because theirs is null.
    const PropertyRow applicationProperties[] {
        { "ToolkitName", "s", [] (const Call&, MessageWriter& value) { value.string ("JUCE"); } },
        { "Version", "s", [] (const Call&, MessageWriter& value) { value.string (toolkitVersion()); } },
        { "AtspiVersion", "s", [] (const Call&, MessageWriter& value) { value.string ("2.1"); } },
        { "Id", "i", [] (const Call& call, MessageWriter& value) { value.int32 (call.bridge.applicationId); },
          [] (const Call& call, DBusMessageIter& value)
          {
              // libdbus copies the value straight into the memory it is pointed at and does not
              // know how large that is. It relies on setProperty having checked that the variant
              // holds an "i" before it calls this.
              libdbus().message_iter_get_basic (&value, &call.bridge.applicationId);
              return true;
          } },
    };

    // org.a11y.atspi.Component: where each component is, in device pixels.

    // The coordinate type a call gives last, when it is one the protocol has.
    std::optional<CoordinateType> coordinatesOf (std::uint32_t type)
    {
        // The parent type has the highest number, so anything up to it can be cast and anything
        // above it is refused. A type added after it would need this bound moved.
        return type <= static_cast<std::uint32_t> (CoordinateType::parent)
                   ? std::optional (static_cast<CoordinateType> (type))
                   : std::nullopt;
    }

    Message refuseCoordinates (const Call& call)
    {
        return call.error (names::invalidArgs, "No coordinate type has that number.");
    }

    // The component's area in the coordinates a call asks for; nothing for a type the protocol has not.
    std::optional<juce::Rectangle<int>> areaAsked (const Call& call)
    {
        // The handler is used without a check here and in the rest of this interface, because
        // interfacesOf offers Component just for objects that have one.
        const auto type = coordinatesOf (MessageReader (call.message).uint32());
        return type ? std::optional (extentsOf (*call.handler, *type)) : std::nullopt;
    }

    Message getExtents (const Call& call)
    {
        const auto area = areaAsked (call);

        if (! area)
            return refuseCoordinates (call);

        return call.reply (
            [&] (MessageWriter& out)
            {
                // The reply is "(iiii)", one structure, so the four numbers need a container
                // around them. GetPosition's "ii" is two separate arguments and is written without
                // one.
                out.structure (
                    [&] (MessageWriter& s) {
                        s.int32 (area->getX()).int32 (area->getY()).int32 (area->getWidth()).int32 (area->getHeight());
                    });
            });
    }

    Message getPosition (const Call& call)
    {
        const auto area = areaAsked (call);
        return area ? call.reply ([&] (MessageWriter& out) { out.int32 (area->getX()).int32 (area->getY()); })
                    : refuseCoordinates (call);
    }

    // A point and its coordinate type, as Contains and GetAccessibleAtPoint take them.
    struct PointAsked
    {
        juce::Point<int> point;
        std::optional<CoordinateType> type;
    };

    // No screen reaches this far: a point beyond it is as far from every object as any, and what is
    // added to or taken from it on the way to the screen cannot overflow.
    constexpr std::int32_t farthest = 1 << 24;

    // Reads the three arguments in the order of "iiu". Each read moves the reader on, so x, y and
    // the type must be taken in this order.
    PointAsked pointOf (const Call& call)
    {
        MessageReader in (call.message);
        // An x of 2000000000 becomes 16777216, and one of -2000000000 becomes -16777216. Anything
        // nearer passes unchanged.
        const auto x = std::clamp (in.int32(), -farthest, farthest);
        const auto y = std::clamp (in.int32(), -farthest, farthest);
        return { { x, y }, coordinatesOf (in.uint32()) };
    }

    Message contains (const Call& call)
    {
        const auto [point, type] = pointOf (call);
        // The framework's rectangles hold their left and top edges but not their right and bottom
        // ones: an area at (10, 10), 20 wide and 20 high, contains (10, 10) and (29, 29) but not
        // (30, 10).
        return type ? answerBoolean (call, extentsOf (*call.handler, *type).contains (point))
                    : refuseCoordinates (call);
    }

    Message getAccessibleAtPoint (const Call& call)
    {
        const auto [point, type] = pointOf (call);

        if (! type)
            return refuseCoordinates (call);

        // The search works on screen coordinates, so the point is converted from the caller's type
        // first. Finding nothing is an ordinary answer, the null object, while an unknown
        // coordinate type is an error.
        auto* found = objectAt (*call.handler, screenPointOf (*call.handler, point, *type));
        auto& objects = call.bridge.objects;
        return answerReference (call, found != nullptr ? objects.refOf (*found) : objects.nullRef());
    }

    Message grabFocus (const Call& call)
    {
        call.handler->grabFocus();
        // Asked after the attempt, so the answer tells what came of it. The false leaves children
        // out: if the focus went to a child of this component, the answer is still false.
        return answerBoolean (call, call.handler->getComponent().hasKeyboardFocus (false));
    }

    const MethodRow componentMethods[] {
        { "Contains", "iiu", "b", contains },
        { "GetAccessibleAtPoint", "iiu", "(so)", getAccessibleAtPoint },
        { "GetExtents", "u", "(iiii)", getExtents },
        { "GetPosition", "u", "ii", getPosition },
        { "GetSize", "", "ii",
          [] (const Call& call)
          {
              // The call names no coordinate type, so the screen's is used, and the position it
              // brings is left out of the reply.
              const auto area = extentsOf (*call.handler, CoordinateType::screen);
              return call.reply ([&] (MessageWriter& out) { out.int32 (area.getWidth()).int32 (area.getHeight()); });
          } },
        // A window's layer, a widget's.
        { "GetLayer", "", "u",
          [] (const Call& call)
          {
              const auto layer = call.handler->getComponent().getParentComponent() == nullptr ? 7u : 3u;
              return call.reply ([&] (MessageWriter& out) { out.uint32 (layer); });
          } },
        { "GetMDIZOrder", "", "n",
          [] (const Call& call) { return call.reply ([] (MessageWriter& out) { out.int16 (-1); }); } },
        { "GrabFocus", "", "b", grabFocus },
        { "GetAlpha", "", "d",
          [] (const Call& call) { return call.reply ([] (MessageWriter& out) { out.number (1.0); }); } },
    };

    // org.a11y.atspi.Action: a component's actions, by index.

    Message getActions (const Call& call)
    {
        // The order of this list is what the other methods' indices count by, since onAction takes
        // its actions from the same function.
        const auto actions = actionsOf (*call.handler);
        return call.reply (
            [&] (MessageWriter& out)
            {
                out.array ("(sss)",
                           [&] (MessageWriter& list)
                           {
                               for (const auto& action : actions)
                                   list.structure ([&] (MessageWriter& s)
                                                   { s.string (action.name).string (action.name).string (""); });
                           });
            });
    }

    // What a call that gives an action's index answers with the action there.
    template <Message (*withAction) (const Call&, const NamedAction&)>
    Message onAction (const Call& call)
    {
        // Reads the index and checks it once for all the methods that take one; the function given
        // as the template argument then gets an action that exists. The list is made anew for each
        // call, so an index a reader kept may mean another action once the component's actions
        // have changed.
        const auto actions = actionsOf (*call.handler);
        const auto index = MessageReader (call.message).int32();

        if (! holds (actions, index))
            return call.error (names::invalidArgs, "No action has that index.");

        return withAction (call, actions[static_cast<size_t> (index)]);
    }

    Message actionName (const Call& call, const NamedAction& action)
    {
        return answerString (call, action.name);
    }

    Message nothingOfAction (const Call& call, const NamedAction&)
    {
        return answerString (call, "");
    }

    Message doAction (const Call& call, const NamedAction& action)
    {
        // The action is started by its type, not by its name. It runs to its end before the reply
        // is made, and the answer is false when the handler has no such action any more.
        return answerBoolean (call, call.handler->getActions().invoke (action.type));
    }

    // Readers get one and the same name whether or not they ask for the localized one, and an
    // empty string for the description and the key binding.
    const MethodRow actionMethods[] {
        { "GetDescription", "i", "s", onAction<nothingOfAction> },
        { "GetName", "i", "s", onAction<actionName> },
        { "GetLocalizedName", "i", "s", onAction<actionName> },
        { "GetKeyBinding", "i", "s", onAction<nothingOfAction> },
        { "GetActions", "", "a(sss)", getActions },
        { "DoAction", "i", "b", onAction<doAction> },
    };

    const PropertyRow actionProperties[] {
        { "NActions", "i",
          [] (const Call& call, MessageWriter& value)
          { value.int32 (static_cast<std::int32_t> (actionsOf (*call.handler).size())); } },
    };

    // org.a11y.atspi.Selection: the tab list's, whose chosen tab is its one selected child.

    Message getSelectedChild (const Call& call)
    {
        // The index counts among the selected children alone. With three tabs of which the last is
        // chosen, index 0 gives that tab, and index 2 gives the null object.
        return answerObjectAtIndex (call, call.bridge.selectedChildIds (call.id));
    }

    // What a call that gives a child's index answers of the child there (false for no child).
    template <bool (*ofChild) (MethodCalls&, int)>
    Message onChild (const Call& call)
    {
        // Here the index counts among all the children, unlike GetSelectedChild's. An index
        // outside them answers false without an error, and the check comes first in the condition
        // below so that the list is not read outside its range.
        const auto index = MessageReader (call.message).int32();
        const auto children = call.bridge.childIds (call.id);
        return answerBoolean (call,
                              holds (children, index) && ofChild (call.bridge, children[static_cast<size_t> (index)]));
    }

    bool selectChild (MethodCalls& bridge, int child)
    {
        // True means that the press was carried out; whether the tab is chosen afterwards is for
        // IsChildSelected to tell. The component may be null if the child has gone, which press()
        // answers with false.
        return press (bridge.objects.componentOf (child));
    }

    bool isChildSelected (MethodCalls& bridge, int child)
    {
        // A child that has gone has no states, and so counts as not selected.
        return has (bridge.currentStates (child), State::selected);
    }

    // One tab is always chosen: none can be left unchosen.
    Message refuseToDeselect (const Call& call)
    {
        return answerBoolean (call, false);
    }

    // SelectAll is refused along with the deselecting methods: with a single tab chosen at a time,
    // choosing them all cannot be done either.
    const MethodRow selectionMethods[] {
        { "GetSelectedChild", "i", "(so)", getSelectedChild },
        { "SelectChild", "i", "b", onChild<selectChild> },
        { "DeselectSelectedChild", "i", "b", refuseToDeselect },
        { "IsChildSelected", "i", "b", onChild<isChildSelected> },
        { "SelectAll", "", "b", refuseToDeselect },
        { "ClearSelection", "", "b", refuseToDeselect },
        { "DeselectChild", "i", "b", refuseToDeselect },
    };

    const PropertyRow selectionProperties[] {
        { "NSelectedChildren", "i",
          [] (const Call& call, MessageWriter& value)
          { value.int32 (static_cast<std::int32_t> (call.bridge.selectedChildIds (call.id).size())); } },
    };

    // org.a11y.atspi.Text: a label's text by offset, without a caret, selections or attributes of its own.

    Message answerPart (const Call& call, const TextPart& part)
    {
        // The "sii" reply of the methods that look up a part by offset: the text itself, where it
        // starts and where it ends. Start and end count characters, not the bytes of the UTF-8
        // sent beside them.
        return call.reply ([&] (MessageWriter& out)
                           { out.string (utf8 (part.text)).int32 (part.start).int32 (part.end); });
    }

    // The text, and the offset and boundary a call gives.
    struct OffsetAsked
    {
        std::u32string text;
        std::int32_t offset;
        // Kept as the bare number because its meaning depends on the method: three of them read it
        // as a TextBoundary, GetStringAtOffset as a TextGranularity.
        std::uint32_t kind;
    };

    OffsetAsked offsetOf (const Call& call)
    {
        MessageReader in (call.message);
        const auto offset = in.int32();
        // The offset has been read in a statement of its own, ahead of the number that follows it
        // in the message. The handler is there, since Text is offered just for objects that have
        // one.
        return { textOf (*call.handler), offset, in.uint32() };
    }

    Message getTextAtOffset (const Call& call)
    {
        const auto [text, offset, kind] = offsetOf (call);
        return answerPart (call, textAtOffset (text, offset, static_cast<TextBoundary> (kind)));
    }

    // The part before the one at the offset, and the one after it.
    Message getTextBeforeOffset (const Call& call)
    {
        const auto [text, offset, kind] = offsetOf (call);
        const auto boundary = static_cast<TextBoundary> (kind);
        const auto at = textAtOffset (text, offset, boundary);
        // The part before is the one that holds the character just ahead of this part's start. If
        // the part at the offset runs from 4 to 7, the one around character 3 is looked up; a part
        // that starts at 0 has nothing before it.
        return answerPart (call, at.start > 0 ? textAtOffset (text, at.start - 1, boundary) : TextPart {});
    }

    Message getTextAfterOffset (const Call& call)
    {
        const auto [text, offset, kind] = offsetOf (call);
        const auto boundary = static_cast<TextBoundary> (kind);
        const auto at = textAtOffset (text, offset, boundary);
        // A part's end is the first offset after it, so the next part is looked up right there. In
        // a text of 7 characters, a part from 0 to 4 leads to the one at 4, and a part that ends
        // at 7 has none after it. An empty part is left out because its end would lead back to
        // itself.
        return answerPart (call, at.end > at.start && static_cast<size_t> (at.end) < text.size()
                                     ? textAtOffset (text, at.end, boundary)
                                     : TextPart {});
    }

    Message getStringAtOffset (const Call& call)
    {
        const auto [text, offset, kind] = offsetOf (call);
        return answerPart (call, stringAtOffset (text, offset, static_cast<TextGranularity> (kind)));
    }

    Message getText (const Call& call)
    {
        MessageReader in (call.message);
        // The start is read on its own line because C++ does not fix the order in which a
        // function's arguments are worked out. With both reads inside the call, start and end
        // could change places.
        const auto start = in.int32();
        return answerString (call, utf8 (textBetween (textOf (*call.handler), start, in.int32())));
    }

    Message getCharacterAtOffset (const Call& call)
    {
        const auto text = textOf (*call.handler);
        const auto offset = MessageReader (call.message).int32();
        // The answer is the character's Unicode number, 65 for "A". An offset outside the text,
        // which includes the one just past its end, gives 0.
        return answerInt32 (call,
                            holds (text, offset) ? static_cast<std::int32_t> (text[static_cast<size_t> (offset)]) : 0);
    }

    // No attributes, over the whole text.
    Message getTextAttributes (const Call& call)
    {
        // The offset the call gives is not read, since the answer is the same at each one: an
        // empty set that holds from 0 to the text's length.
        const auto length = static_cast<std::int32_t> (textOf (*call.handler).size());
        return call.reply ([&] (MessageWriter& out)
                           { out.array ("{ss}", [] (MessageWriter&) {}).int32 (0).int32 (length); });
    }

    const MethodRow textMethods[] {
        { "GetText", "ii", "s", getText },
        { "GetTextAtOffset", "iu", "sii", getTextAtOffset },
        { "GetTextBeforeOffset", "iu", "sii", getTextBeforeOffset },
        { "GetTextAfterOffset", "iu", "sii", getTextAfterOffset },
        { "GetStringAtOffset", "iu", "sii", getStringAtOffset },
        { "GetCharacterAtOffset", "i", "i", getCharacterAtOffset },
        { "GetNSelections", "", "i", [] (const Call& call) { return answerInt32 (call, 0); } },
        { "GetAttributes", "i", "a{ss}ii", getTextAttributes },
        { "GetDefaultAttributes", "", "a{ss}", [] (const Call& call) { return answerNoItems (call, "{ss}"); } },
    };

    // The count is of textOf's characters, the same ones the offsets count, so the last character
    // is at CharacterCount - 1.
    const PropertyRow textProperties[] {
        { "CharacterCount", "i",
          [] (const Call& call, MessageWriter& value)
          { value.int32 (static_cast<std::int32_t> (textOf (*call.handler).size())); } },
        { "CaretOffset", "i", [] (const Call&, MessageWriter& value) { value.int32 (0); } },
    };

    // org.a11y.atspi.Cache: readers may ask for every object at once; they are told of none, and ask
    // for each as they go.
    const MethodRow cacheMethods[] {
        { "GetItems", "", "a((so)(so)(so)iiassusau)",
          [] (const Call& call) { return answerNoItems (call, "((so)(so)(so)iiassusau)"); } },
    };

    // org.freedesktop.DBus.Properties: the properties of the interfaces the object offers, and no other.

    Message refuseInterface (const Call& call, std::string_view name)
    {
        return call.error (names::unknownInterface, "The object has no interface " + echoedName (name) + ".");
    }

    Message getProperty (const Call& call)
    {
        MessageReader in (call.message);
        const auto interfaceName = in.string();
        const auto name = in.string();
        // The search covers what this object offers and not the full list of tables. Asking a
        // component without text for a Text property is therefore an unknown interface, although
        // the table for it exists.
        const auto* interface = findOffered (call.offered, interfaceName);

        if (interface == nullptr)
            return refuseInterface (call, interfaceName);

        const auto* property = findProperty (*interface, name);

        // A known interface without such a property gets a different error from an unknown
        // interface, so the caller can tell which of its two names was wrong.
        if (property == nullptr)
            return call.error (names::invalidArgs,
                               echoedName (interfaceName) + " has no property " + echoedName (name) + ".");

        return call.reply (
            [&] (MessageWriter& out)
            { out.variant (property->type, [&] (MessageWriter& value) { property->read (call, value); }); });
    }

    Message getAllProperties (const Call& call)
    {
        const auto interfaceName = MessageReader (call.message).string();
        const auto* interface = findOffered (call.offered, interfaceName);

        if (interface == nullptr)
            return refuseInterface (call, interfaceName);

        return call.reply (
            [&] (MessageWriter& out)
            {
                out.array ("{sv}",
                           [&] (MessageWriter& dict)
                           {
                               // Values are read one after another while the reply is being
                               // written. An interface that has no properties, such as Component,
                               // gives an empty dictionary and not an error.
                               for (const auto& property : interface->properties)
                                   dict.dictEntry (
                                       [&] (MessageWriter& entry) {
                                           entry.string (property.name)
                                               .variant (property.type,
                                                         [&] (MessageWriter& value) { property.read (call, value); });
                                       });
                           });
            });
    }

    Message setProperty (const Call& call)
    {
        MessageReader in (call.message);
        const auto interfaceName = in.string();
        const auto name = in.string();
        // The value stays packed in its variant until the property is known: this is a second
        // iterator, placed on the content, whose type has not been looked at yet.
        auto value = in.variant();
        const auto* interface = findOffered (call.offered, interfaceName);

        if (interface == nullptr)
            return refuseInterface (call, interfaceName);

        // The tests below run from left to right, and writing comes last, so a writing function
        // sees just a value of its property's type. libdbus names a basic type by its letter, "i"
        // for a 32-bit integer, which is why the first character of the row's type can be compared
        // with it. A failure of any of them gives the same error.
        const auto* property = findProperty (*interface, name);

        // Only properties of one basic type are written.
        if (property == nullptr || property->write == nullptr || std::string_view (property->type).size() != 1
            || libdbus().message_iter_get_arg_type (&value) != property->type[0] || ! property->write (call, value))
            return call.error (names::invalidArgs,
                               echoedName (interfaceName) + "." + echoedName (name) + " is not written so.");

        // Set gives nothing back, but the caller still gets a reply, an empty one, to know that
        // the value was taken.
        return call.reply ([] (MessageWriter&) {});
    }

    const MethodRow propertiesMethods[] {
        { "Get", "ss", "v", getProperty },
        { "GetAll", "s", "a{sv}", getAllProperties },
        { "Set", "ssv", "", setProperty },
    };

    // The description is made from what this object offers now, so two objects can answer
    // differently, and one object can do so at different times.
    const MethodRow introspectableMethods[] {
        { "Introspect", "", "s",
          [] (const Call& call) { return answerString (call, introspectionOf (call.offered)); } },
    };

    // Each table joins an interface's name to its methods and properties, with {} for one that has
    // no properties. Pointers to these tables are handed out by interfacesOf and everyInterface
    // and stay good as long as the program runs.
    const InterfaceTable accessible { names::accessible, accessibleMethods, accessibleProperties };
    const InterfaceTable application { names::application, applicationMethods, applicationProperties };
    const InterfaceTable component { names::component, componentMethods, {} };
    const InterfaceTable action { names::action, actionMethods, actionProperties };
    const InterfaceTable selection { names::selection, selectionMethods, selectionProperties };
    const InterfaceTable text { names::text, textMethods, textProperties };
    const InterfaceTable cache { names::cache, cacheMethods, {} };
    const InterfaceTable properties { names::properties, propertiesMethods, {} };
    const InterfaceTable introspectable { names::introspectable, introspectableMethods, {} };

    // A new interface belongs in this list for everyInterface to give it, and also in
    // interfacesOf, or in a branch of answer(), for an object to offer it. Neither place follows
    // from the other.
    const InterfaceTable* const interfaces[] { &accessible, &application, &component,  &action,        &selection,
                                               &text,       &cache,       &properties, &introspectable };

    // Adds the two interfaces that each object has, the cache object included, after the object's
    // own.
    std::vector<const InterfaceTable*> withStandardInterfaces (std::vector<const InterfaceTable*> own)
    {
        own.push_back (&properties);
        own.push_back (&introspectable);
        return own;
    }
} // namespace

std::span<const InterfaceTable* const> everyInterface()
{
    return interfaces;
}

// Decides what an object can be asked, and by that which functions may run for it. Those of
// Component, Action and Text use call.handler without a check, so their tables must not be offered
// where the handler is null.
std::vector<const InterfaceTable*> MethodCalls::interfacesOf (juce::AccessibilityHandler* handler)
{
    if (handler == nullptr)
        return { &accessible, &application };

    std::vector<const InterfaceTable*> offered { &accessible, &component };

    // Asked anew for each call, so Action comes and goes with the component's actions. A component
    // with a press action offers Accessible, Component and Action; a label with no actions offers
    // Accessible, Component and Text.
    if (! actionsOf (*handler).empty())
        offered.push_back (&action);

    if (roleOf (*handler) == Role::pageTabList)
        offered.push_back (&selection);

    if (hasText (*handler))
        offered.push_back (&text);

    return offered;
}

// Goes from the message's path to an object, from the object to the interfaces it offers, and from
// those to the row that answers. The result is null when none of them has the method; the other
// failures come back as error messages.
Message MethodCalls::answer (DBusMessage* message)
{
    const auto* path = libdbus().message_get_path (message);
    // Errors about the object itself are built here directly, because there is no Call yet to make
    // them with.
    const auto refuse = [&] (const char* why)
    { return Message (libdbus().message_new_error (message, names::unknownObject, why)); };
    // These two keep their values for the cache object, which has no number in the object table
    // and no handler.
    auto id = -1;
    juce::AccessibilityHandler* handler = nullptr;
    std::vector<const InterfaceTable*> offered;

    if (path != nullptr && std::string_view (path) == paths::cache)
        offered = withStandardInterfaces ({ &cache });
    else
    {
        const auto known = ObjectTable::idOfPath (path);

        if (! known)
            return refuse ("No object has that path.");

        // A path can be well formed and still name an object that no longer exists, so a reader
        // that kept it is told so in words of its own.
        if (! objects.isKnown (*known))
            return refuse ("That object is gone.");

        auto* component = objects.componentOf (*known);
        handler = component != nullptr ? component->getAccessibilityHandler() : nullptr;

        // A known object without a component goes on with a null handler, which from here on means
        // the application. A component that has lost its handler must be stopped at this point, or
        // it would be answered as if it were the application.
        if (component != nullptr && handler == nullptr)
            return refuse ("That object is no longer shown to screen readers.");

        id = *known;
        offered = withStandardInterfaces (interfacesOf (handler));
    }

    const Call call { message, *this, id, handler, offered };
    // The lookup tells a method that is not there from one that was called with other arguments,
    // and gives the row in the second case too, so that the error can say what the method takes.
    const auto [outcome, row] = lookUp (message, offered);

    switch (outcome)
    {
        // No row goes with this outcome, so it has to return before anything reads one.
        case MethodLookup::Outcome::noSuchMethod: return nullptr;
        case MethodLookup::Outcome::otherArguments:
            return call.error (names::invalidArgs, std::string (row->name) + " takes (" + std::string (row->in)
                                                       + "), not ("
                                                       + echoedName (libdbus().message_get_signature (message)) + ").");
        case MethodLookup::Outcome::found: break;
    }

    // Reached just when the name and the arguments both matched, which is what lets the row's
    // function read its arguments without checking them.
    return row->answer (call);
}

std::vector<int> MethodCalls::childIds (int id)
{
    std::vector<juce::Component*> children;

    // The application's children are its windows; another object's are those its handler has. An
    // object that has gone, or has no handler, falls through both branches and gives an empty
    // list.
    if (id == ObjectTable::application)
        children = windowsOnScreen();
    else if (auto* component = objects.componentOf (id))
        if (auto* handler = component->getAccessibilityHandler())
            children = childrenOf (*handler);

    std::vector<int> ids;

    // Callers get numbers and not pointers, and look the component up again when they need it, so
    // a child that goes in the meantime is found to be gone and not used.
    for (auto* child : children)
        ids.push_back (objects.idOf (*child));

    return ids;
}

std::vector<int> MethodCalls::selectedChildIds (int id)
{
    std::vector<int> selected;

    // The order is that of childIds. The states are read from each child now, since no record of
    // the chosen tab is kept here.
    for (auto child : childIds (id))
        if (has (currentStates (child), State::selected))
            selected.push_back (child);

    return selected;
}

ObjectRef MethodCalls::parentRef (int id)
{
    // The application hangs below the desktop, an object of another connection, so its parent is
    // the reference kept in desktop and not an entry of the object table.
    if (id == ObjectTable::application)
        return desktop;

    if (auto* component = objects.componentOf (id))
        if (auto* handler = component->getAccessibilityHandler())
            if (auto* parent = parentOf (*handler))
                return objects.refOf (*parent);

    // Reached by a window, which has no parent of its own, and also by an object that has gone or
    // lost its handler.
    return objects.refOf (ObjectTable::application);
}

// Reads the states afresh from the handler at each call. The set is empty for an object that has
// gone or has no handler, and for the application, which has no component to ask.
StateSet MethodCalls::currentStates (int id)
{
    if (auto* component = objects.componentOf (id))
        if (auto* handler = component->getAccessibilityHandler())
            return statesOf (*handler);

    return {};
}

} // namespace velkor::atspi
