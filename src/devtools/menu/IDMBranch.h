#pragma once

#include "core/reflection/ValueText.h"
#include "devtools/menu/DMAction.h"
#include "devtools/menu/DMEnum.h"
#include "devtools/menu/DMStructs.h"

namespace Kestrom::Menu {

/// The item that edits a `T`.
template <class T> struct ItemFor {};
template <std::integral T> struct ItemFor<T> : std::type_identity<DMInteger<T>> {};
template <> struct ItemFor<bool> : std::type_identity<DMBool> {};
template <> struct ItemFor<float> : std::type_identity<DMFloat> {};
template <> struct ItemFor<engine::Vector2> : std::type_identity<DMVector2> {};
template <> struct ItemFor<engine::Vector3> : std::type_identity<DMVector3> {};
template <> struct ItemFor<engine::Vector4> : std::type_identity<DMVector4> {};
template <> struct ItemFor<engine::Quaternion> : std::type_identity<DMQuaternion> {};
template <> struct ItemFor<engine::Color> : std::type_identity<DMColor> {};
template <> struct ItemFor<engine::Vector2Int> : std::type_identity<DMVector2Int> {};
template <> struct ItemFor<engine::Vector3Int> : std::type_identity<DMVector3Int> {};

template <class Getter> using ResultOf = std::decay_t<std::invoke_result_t<Getter&>>;

/// Somewhere to add items. A path is parted by slashes, and the branches on it are made as needed. Lines are sorted
/// by order, then by name.
class IDMBranch {
public:
    /// The branch at that path; one that exists already is returned as it is.
    std::shared_ptr<DMBranch> Add(std::string_view path, std::string description = "", int order = 0);

    std::shared_ptr<DMAction> Add(std::string_view path, DMAction::Callback action, std::string description = "",
                                  int order = 0);

    template <class Getter>
    requires std::convertible_to<ResultOf<Getter>, std::optional<std::string>>
    auto Add(std::string_view path, Getter getter, int order = 0) {
        return DMItem::Make<DMString>(&AddTarget(), path, std::move(getter), order);
    }

    /// The item that suits what the getter returns. Without a setter it is read-only.
    template <class Getter, class Item = typename ItemFor<ResultOf<Getter>>::type>
    std::shared_ptr<Item> Add(std::string_view path, Getter getter, typename Item::Setter setter = {}, int order = 0) {
        return DMItem::Make<Item>(&AddTarget(), path, std::move(getter), std::move(setter), order);
    }

    std::shared_ptr<DMEnum> AddEnum(std::string_view path, DMEnum::Getter getter, DMEnum::Setter setter = {},
                                    int order = 0);

    /// The same for an enumeration that is known at compile time.
    template <class Getter, class E = ResultOf<Getter>>
    requires std::is_enum_v<E>
    auto AddEnum(std::string_view path, Getter getter, std::function<void(std::type_identity_t<E>)> setter = {},
                 int order = 0) {
        const DMEnum::Setter unboxing = [setter](engine::Value value) { setter(value.Get<E>()); };
        const DMEnum::Getter boxing = [getter] { return engine::Value::Of(getter()); };
        return AddEnum(path, boxing, setter ? unboxing : nullptr, order);
    }

    /// A branch that, each time it opens, lists a branch for each element; `build` fills one of those as it opens.
    template <class T>
    std::shared_ptr<DMBranch> Add(std::string_view path, std::function<std::vector<T>()> getter,
                                  std::function<void(DMBranch&, const std::type_identity_t<T>&)> build = {},
                                  std::function<std::string(const std::type_identity_t<T>&)> name = {},
                                  std::string description = "", int order = 0) {
        if (!getter) throw engine::ArgumentError("getter");
        if (!name)
            name = [](const T& element) { return VelmoraCore::Reflection::ValueText(engine::Value::Of(element)); };
        const auto listAll = [=](DMBranch& list) {
            int position = 0;
            for (const T& element : getter()) {
                AddElement(list, name(element), position++, element, [=](DMBranch& branch) {
                    if (build) build(branch, element);
                });
            }
        };
        return RefilledOnOpening(Add(path, std::move(description), order), listAll);
    }

protected:
    ~IDMBranch() = default;

private:
    using Fill = std::function<void(DMBranch&)>;

    virtual DMBranch& AddTarget() = 0;

    static std::shared_ptr<DMBranch> RefilledOnOpening(std::shared_ptr<DMBranch> branch, Fill fill);
    static void AddElement(DMBranch& list, std::string_view name, int order, std::any element, Fill fill);
};

}  // namespace Kestrom::Menu
