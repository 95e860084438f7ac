// The compiler's half of a type's description. Included by Type.h.

namespace engine {
namespace detail {

template <class T> struct ContainerTraits { static constexpr bool IsContainer = false; };

template <class Container, class Element, TypeKind Kind> struct ContainerBase {
    static constexpr bool IsContainer = true;

    static Container& Cast(void* container) { return *static_cast<Container*>(container); }

    static void Fill(Type::Traits& traits) {
        traits.kind = Kind;
        traits.element = &TypeOf<Element>();
        traits.reset = &ContainerTraits<Container>::Reset;
        traits.visit = &ContainerTraits<Container>::Visit;
        if constexpr (Kind == TypeKind::Map) traits.insert = &ContainerTraits<Container>::Insert;
        if constexpr (Kind == TypeKind::Owned) traits.adopt = &ContainerTraits<Container>::Adopt;
    }
};

template <class E> struct ContainerTraits<std::vector<E>> : ContainerBase<std::vector<E>, E, TypeKind::List> {
    static bool Reset(void* list, std::size_t count) {
        return ContainerTraits::Cast(list) = std::vector<E>(count), true;
    }
    static void Visit(void* list, Type::Visitor& visitor) {
        for (auto&& element : ContainerTraits::Cast(list)) {
            if constexpr (std::is_same_v<E, bool>) {
                bool unpacked = element;
                visitor.Visit({}, &unpacked);
                element = unpacked;
            } else {
                visitor.Visit({}, &element);
            }
        }
    }
};

template <class E, std::size_t N>
struct ContainerTraits<std::array<E, N>> : ContainerBase<std::array<E, N>, E, TypeKind::List> {
    static bool Reset(void*, std::size_t count) { return count == N; }
    static void Visit(void* list, Type::Visitor& visitor) {
        for (E& element : ContainerTraits::Cast(list)) visitor.Visit({}, &element);
    }
};

template <class E, class Less>
struct ContainerTraits<std::map<std::string, E, Less>>
    : ContainerBase<std::map<std::string, E, Less>, E, TypeKind::Map> {
    static bool Reset(void* map, std::size_t) { return ContainerTraits::Cast(map).clear(), true; }
    static void* Insert(void* map, std::string_view key) { return &ContainerTraits::Cast(map)[std::string(key)]; }
    static void Visit(void* map, Type::Visitor& visitor) {
        for (auto& [key, element] : ContainerTraits::Cast(map)) visitor.Visit(key, &element);
    }
};

template <class E> struct ContainerTraits<std::optional<E>> : ContainerBase<std::optional<E>, E, TypeKind::Optional> {
    static bool Reset(void* optional, std::size_t count) {
        if (count == 0) ContainerTraits::Cast(optional).reset();
        else ContainerTraits::Cast(optional).emplace();
        return count <= 1;
    }
    static void Visit(void* optional, Type::Visitor& visitor) {
        if (auto& held = ContainerTraits::Cast(optional)) visitor.Visit({}, &*held);
    }
};

template <class E> struct ContainerTraits<std::unique_ptr<E>> : ContainerBase<std::unique_ptr<E>, E, TypeKind::Owned> {
    static bool Reset(void* owner, std::size_t count) { return ContainerTraits::Cast(owner).reset(), count == 0; }
    static void Adopt(void* owner, void* created) { ContainerTraits::Cast(owner).reset(static_cast<E*>(created)); }
    static void Visit(void* owner, Type::Visitor& visitor) {
        if (E* held = ContainerTraits::Cast(owner).get()) visitor.Visit({}, held);
    }
};

/// The type whose `Describe` a class has, which is a base's if it declares none.
template <class Described> Described* DescribedBy(void (*)(TypeBuilder<Described>&));

template <class T>
concept HasStaticDescribe = requires {
    DescribedBy(&T::Describe);
};
template <class T>
concept HasFreeDescribe = requires(TypeBuilder<T>& builder) {
    Describe(builder);
};

template <class T> void RunDescribe(Type& type) {
    TypeBuilder<T> builder(type);
    if constexpr (requires { typename T::RootType; }) {
        if constexpr (!std::is_same_v<T, typename T::RootType>) builder.template Base<typename T::RootType>();
    }
    if constexpr (HasStaticDescribe<T>) {
        using Described = std::remove_pointer_t<decltype(DescribedBy(&T::Describe))>;
        if constexpr (std::is_same_v<Described, T>) T::Describe(builder);
        else builder.template Base<Described>();
    } else {
        Describe(builder);
    }
}

template <class T> constexpr TypeKind KindOf() {
    if (std::is_same_v<T, bool>) return TypeKind::Bool;
    if (std::is_integral_v<T>) return TypeKind::Integer;
    if (std::is_floating_point_v<T>) return TypeKind::Real;
    if (std::is_same_v<T, std::string>) return TypeKind::Text;
    if (std::is_enum_v<T>) return TypeKind::Enum;
    if (IsRef<T>) return TypeKind::Reference;
    return std::is_base_of_v<Object, T> ? TypeKind::Object : TypeKind::Record;
}

template <class T> Type::Traits TraitsOf() {
    constexpr bool IsDescribed = HasStaticDescribe<T> || HasFreeDescribe<T>;
    static_assert(IsDescribed || !std::is_enum_v<T>, "declare void Describe(TypeBuilder<E>&) beside the enumeration");

    Type::Traits traits{.id = &typeid(T), .kind = KindOf<T>(), .size = sizeof(T)};
    traits.isPlain = std::is_trivially_copyable_v<T>;
    if constexpr (std::is_enum_v<T>) traits.isSigned = std::is_signed_v<std::underlying_type_t<T>>;
    else traits.isSigned = std::is_signed_v<T>;

    if constexpr (IsDescribed) traits.describe = &RunDescribe<T>;
    if constexpr (std::is_default_constructible_v<T>) traits.create = []() -> void* { return new T(); };
    if constexpr (std::is_destructible_v<T> && (!std::is_polymorphic_v<T> || std::has_virtual_destructor_v<T>)) {
        traits.destroy = [](void* value) { delete static_cast<T*>(value); };
    }
    if constexpr (ContainerTraits<T>::IsContainer) {
        ContainerTraits<T>::Fill(traits);
    } else if constexpr (IsRef<T>) {
        traits.element = &TypeOf<std::remove_pointer_t<decltype(T().Get())>>();
    } else if constexpr (!IsDescribed && !std::is_trivially_copyable_v<T> && std::is_copy_assignable_v<T>) {
        traits.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        traits.accepts = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
    }
    if constexpr (std::is_polymorphic_v<T>) {
        traits.dynamicId = [](void* value) -> const std::type_info& { return typeid(*static_cast<T*>(value)); };
    }
    if constexpr (requires(T & value) { value.OnBeforeWrite(); }) {
        traits.beforeWrite = [](void* value) { static_cast<T*>(value)->OnBeforeWrite(); };
    }
    if constexpr (requires(T & value) { value.OnAfterRead(); }) {
        traits.afterRead = [](void* value) { static_cast<T*>(value)->OnAfterRead(); };
    }
    if constexpr (requires { T::template HostData<T>(); }) traits.hostData = T::template HostData<T>();
    return traits;
}

template <> inline Type::Traits TraitsOf<void>() { return {.id = &typeid(void), .kind = TypeKind::Void}; }

}  // namespace detail

template <class T> const Type& TypeOf() {
    static const Type& type = Type::Make(detail::TraitsOf<std::remove_cv_t<T>>());
    return type;
}

}  // namespace engine
