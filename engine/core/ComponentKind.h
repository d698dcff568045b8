// Tells the components of one kind (colliders, bodies, renderers) by their dynamic type.
//
// What it must do: pick the components of type T out of the components of
// tens of thousands of objects (every block of an art, when the art is
// rescaled or captured) without a dynamic_cast per component, which walks
// the class hierarchy comparing type names.
// What it assumes: a scene holds few component types; a component reaches
// Component through one path only (addComponent needs that anyway).
// How it works: the first component of each dynamic type is tested with
// dynamic_cast; the answer is kept in a short flat list keyed by the address
// of the type's type_info, which `typeid` reads from the object's vtable. A
// type seen through two type_info objects (two shared libraries) simply gets
// two entries. A test is a short walk over a list of pointers.
#pragma once
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ComponentKind {
public:
    // The component as a T, or null when it is none.
    T* of(Component& c) { return is(c) ? static_cast<T*>(&c) : nullptr; }
    const T* of(const Component& c) { return is(c) ? static_cast<const T*>(&c) : nullptr; }

    // Whether the component is a T.
    bool is(const Component& c) {
        const std::type_info* type = &typeid(c);
        for (const auto& [known, yes] : kinds_)
            if (known == type) return yes;
        const bool yes = dynamic_cast<const T*>(&c) != nullptr;
        kinds_.emplace_back(type, yes);
        return yes;
    }

private:
    std::vector<std::pair<const std::type_info*, bool>> kinds_;
};

}  // namespace engine
