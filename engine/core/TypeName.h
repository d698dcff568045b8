// Readable class names of components, for the scene dump and messages.
#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// The unqualified class name of a type_info ("Block", not "N6engine5BlockE").
std::string readableTypeName(const std::type_info& type);

}  // namespace engine
