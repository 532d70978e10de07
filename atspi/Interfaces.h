#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The interfaces the bridge offers, as tables of their methods and properties with their D-Bus
// signatures: what a call is checked against, what GetAll lists and what Introspect describes.
namespace velkor::atspi
{

struct MethodSpec
{
    std::string_view name, in, out;
};

struct PropertySpec
{
    std::string_view name, type;
    bool writable = false;
};

struct InterfaceSpec
{
    std::string_view name;
    std::span<const MethodSpec> methods;
    std::span<const PropertySpec> properties;
};

// Null for an interface the bridge does not offer, or a method its interface does not have.
const InterfaceSpec* findInterface (std::string_view name);
const MethodSpec* findMethod (const InterfaceSpec& interface, std::string_view member);

// The interfaces every object offers beside its own: Properties and Introspectable.
std::vector<std::string_view> withStandardInterfaces (const std::vector<const char*>& own);

// What Introspect answers for an object that offers these interfaces.
std::string introspectionOf (const std::vector<std::string_view>& interfaces);

} // namespace velkor::atspi
