// `Instantiate` of a live object.

#include <algorithm>

#include "engine/scene/Lifecycle.h"

namespace engine {
namespace {

// Builds the copy in three steps: the shape of the tree, then field values, then references. The
// whole tree has to exist before references are redirected, since a component may point at an
// object that is cloned later than itself.
class Cloner {
public:
    SceneObject& Clone(const SceneObject& original) {
        SceneObject& root = CloneTree(original, nullptr);
        try {
            // Copying brings over references that still lead into the original tree and would
            // overwrite any redirection made before it, so it comes first.
            for (const Twins& twins : components) twins.copy->GetType().Copy(twins.copy, twins.original);
            for (const Twins& twins : components) Redirect(twins.copy->GetType(), twins.copy);
        } catch (...) {
            Lifecycle::Discard(std::array{&root});
            throw;
        }
        return root;
    }

private:
    struct Twins {
        const Object* original;
        Object* copy;
    };

    SceneObject& CloneTree(const SceneObject& original, SceneObject* parent) {
        SceneObject& copy = Lifecycle::CreateDormant(original.Name(), parent);
        const Transform& pose = original.GetTransform();
        copy.SetTag(original.Tag());
        copy.SetLayer(original.Layer());
        copy.SetActive(original.IsActiveSelf());
        copy.GetTransform().SetLocalPose(pose.LocalPosition(), pose.LocalRotation(), pose.LocalScale());
        objects.push_back({&original, &copy});
        objects.push_back({&pose, &copy.GetTransform()});

        // The first component is the transform, which `CreateDormant` has already made and
        // `Attach` would refuse.
        for (const Component* component : original.Components().subspan(1)) {
            components.push_back({component, &Lifecycle::Attach(copy, component->GetType())});
        }
        for (const Transform* child : pose.Children()) CloneTree(child->Owner(), &copy);
        return copy;
    }

    /// Points the references within `value` that lead into the original tree at their copies. True if there was one.
    bool Redirect(const Type& type, void* value) const {
        bool changed = false;
        if (type.Kind() == TypeKind::Reference) {
            changed = Redirect(*static_cast<Handle*>(value));
        } else if (type.GetTraits().visit) {
            type.ForEachElement(value, [&](std::string_view, void* element) {
                changed |= Redirect(type.Element()->DynamicTypeOf(element), element);
            });
        } else {
            // `|=` evaluates its right side even after a hit, so the members of the base types are
            // visited too.
            for (const Type* part = &type; part; part = part->Base()) changed |= RedirectMembers(*part, value);
        }
        return changed;
    }

    bool RedirectMembers(const Type& type, void* record) const {
        bool changed = false;
        for (const FieldInfo& field : type.Fields()) {
            if (!field.isStatic) changed |= Redirect(*field.type, field.Address(record));
        }
        for (const PropertyInfo& property : type.Properties()) {
            if (!property.getter || !property.setter || property.isStatic || !property.type->Element()) continue;
            // The setter runs only if something in the value was redirected, so other properties
            // cause no side effects on the copy.
            if (const Value value = property.Get(record); Redirect(*property.type, value.Address())) {
                property.Set(record, value);
                changed = true;
            }
        }
        return changed;
    }

    // For a door cloned with its hinge, a reference to the hinge becomes one to the new hinge. A
    // reference to a lamp outside the tree, or to nothing, matches no twin and stays as it is.
    bool Redirect(Handle& reference) const {
        for (const auto* list : {&objects, &components}) {
            for (const Twins& twins : *list) {
                if (twins.original == reference.Resolve()) return reference = Handle(twins.copy), true;
            }
        }
        return false;
    }

    // Kept apart from `components` because `Clone` must not run the field copy on these; they only
    // serve as targets for `Redirect`.
    std::vector<Twins> objects;  ///< With their transforms.
    std::vector<Twins> components;
};

}  // namespace

SceneObject& Instantiate(const SceneObject& original, Ref<Transform> parent) {
    SceneObject& copy = Cloner().Clone(original);
    // The copy is dormant until here, so its `OnCreate` finds fields and references complete.
    Lifecycle::Commit(std::array{&copy}, parent.Get());
    return copy;
}

}  // namespace engine
