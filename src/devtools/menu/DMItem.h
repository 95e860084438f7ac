#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/menu/EventArgs.h"
#include "engine/math/Color.h"
#include "engine/scene/Time.h"

namespace Kestrom::Menu {

class DMBranch;
class DMContainer;

/// One line of the menu. Items are shared, so that whoever is using one (the container, a running event, a notice)
/// keeps it alive when its branch is cleared. Make them with `Make`, or with a branch's `Add`.
class DMItem : public std::enable_shared_from_this<DMItem> {
public:
    static constexpr float kFlashDuration = 0.3f;

    /// One column of a line, in a colour that can flash.
    template <class T> class Field {
    public:
        T Value;

        Field(T value, engine::Color color) : Value(std::move(value)), baseColor(color) {}

        engine::Color Color() const {
            return Lerp(flashColor, baseColor, (engine::Time::UnscaledNow() - flashTime) / kFlashDuration);
        }
        void SetColor(engine::Color color) { baseColor = color; }
        void Flash(engine::Color color) {
            flashColor = color;
            flashTime = engine::Time::UnscaledNow();
        }
        std::string ToString() const { return Value; }

    private:
        engine::Color baseColor, flashColor = engine::Color::Clear;
        float flashTime = 0;
    };

    /// Constructs a `T` and lists it in the branch that its path leads to.
    template <class T, class... A>
    static std::shared_ptr<T> Make(DMBranch* parent, std::string_view path, A&&... rest) {
        auto item = std::make_shared<T>(parent, path, std::forward<A>(rest)...);
        item->JoinParent();
        return item;
    }

    DMItem(const DMItem&) = delete;
    DMItem& operator=(const DMItem&) = delete;
    virtual ~DMItem() = default;

    static std::string_view GetPathName(std::string_view path);
    static std::string_view GetPathDirectory(std::string_view path);

    const std::string& Name() const { return nameField.Value; }
    const std::string& Value() const { return valueField.Value; }
    const std::string& Description() const { return descriptionField.Value; }
    int Order() const { return sortOrder; }
    void SetName(std::string name);
    void SetValue(std::string value);
    void SetDescription(std::string description);
    void SetOrder(int order);

    engine::Color NameColor() const { return nameField.Color(); }
    engine::Color ValueColor() const { return valueField.Color(); }
    engine::Color DescriptionColor() const { return descriptionField.Color(); }
    void SetNameColor(engine::Color color);
    void SetValueColor(engine::Color color);
    void SetDescriptionColor(engine::Color color);

    /// With `notify`, a hidden menu shows a notice in place of the flash.
    void FlashName(engine::Color color, bool notify);
    void FlashValue(engine::Color color, bool notify);

    std::shared_ptr<DMBranch> Parent() const { return parentBranch.lock(); }
    /// Inherited from up the tree unless set here; may be null.
    DMContainer* Container() const;
    void SetContainer(DMContainer* owner) { container = owner; }
    /// Inherited likewise.
    std::any Data() const;
    void SetData(std::any own) { data = std::move(own); }

    /// False too while any ancestor is disabled.
    bool IsEnabled() const;
    void SetEnabled(bool isEnabled) { enabled = isEnabled; }
    /// Overrules the flag.
    template <std::predicate Callback> void SetEnabled(Callback callback) { enabledCallback = std::move(callback); }

    void SendEvent(EventArgs event);
    virtual std::string ToString() const;

protected:
    /// Makes the branches that `path` names under `parent`. If one of those names is taken by an item that is no
    /// branch, this item has no parent.
    DMItem(DMBranch* parent, std::string_view path, std::string value, std::string description, int order);

    virtual void OnEvent(EventArgs event) = 0;

    bool IsMenuShown() const;
    /// Left leaves the open branch and Right enters `branch`, while the menu is shown. False for any other event.
    bool Navigate(EventArgs event, const std::shared_ptr<DMBranch>& branch) const;

    Field<std::string> nameField, valueField, descriptionField;

private:
    void JoinParent();
    void RepaintParent() const;
    void ResortParent() const;
    void Flash(Field<std::string>& field, engine::Color color) const;

    bool enabled = true;
    std::function<bool()> enabledCallback;
    DMContainer* container = nullptr;
    std::weak_ptr<DMBranch> parentBranch;
    int sortOrder;
    std::any data;
};

using DMItems = std::vector<std::shared_ptr<DMItem>>;

}  // namespace Kestrom::Menu
