/*
 * Gives components numbers and turns numbers into object paths and back, for whoever must name a
 * component on the bus. Two maps are kept in step: byId holds pointers that go null when the
 * component dies, while byComponent is keyed by bare address. So forget must run before an address
 * can be used again, or idOf would hand the newcomer the old number.
 */
#include "ObjectTable.h"

#include "Protocol.h"

#include <charconv>
#include <cstring>

namespace velkor::atspi
{

int ObjectTable::idOf (juce::Component& component)
{
    if (const auto known = byComponent.find (&component); known != byComponent.end())
        return known->second;

    const auto id = nextId++;
    byId.emplace (id, &component);
    byComponent.emplace (&component, id);

    // Both maps are filled first, so a watcher that calls idOf for this component gets the same
    // number and is not told again.
    if (onNewComponent)
        onNewComponent (id, component);

    return id;
}

juce::Component* ObjectTable::componentOf (int id) const
{
    const auto known = byId.find (id);
    return known != byId.end() ? known->second.getComponent() : nullptr;
}

std::optional<int> ObjectTable::idOfPath (const char* path)
{
    const std::string_view prefix (paths::objects);
    const std::string_view whole (path != nullptr ? path : "");

    if (whole == paths::root)
        return application;

    // At least one character must follow the slash, which keeps the index here and digits.front()
    // below in range.
    if (whole.size() <= prefix.size() + 1 || whole.substr (0, prefix.size()) != prefix || whole[prefix.size()] != '/')
        return std::nullopt;

    // Only the form pathOf gives out: a leading zero names no object.
    const auto digits = whole.substr (prefix.size() + 1);

    if (digits.front() == '0')
        return std::nullopt;

    int id = 0;
    const auto [end, error] = std::from_chars (digits.data(), digits.data() + digits.size(), id);

    // Parsing stops at the first non-digit, so "12x" leaves end short; a number too large for int
    // sets error, and "-5" parses but is not positive.
    if (error != std::errc() || end != digits.data() + digits.size() || id <= 0)
        return std::nullopt;

    return id;
}

std::string ObjectTable::pathOf (int id) const
{
    return id == application ? std::string (paths::root) : std::string (paths::objects) + "/" + std::to_string (id);
}

void ObjectTable::forget (const juce::Component& component)
{
    if (const auto known = byComponent.find (&component); known != byComponent.end())
    {
        // The number is read through known, so that entry goes last.
        byId.erase (known->second);
        byComponent.erase (known);
    }
}

} // namespace velkor::atspi
