#pragma once

#include "devtools/menu/DMAction.h"
#include "engine/types/Type.h"

namespace Kestrom {

class DMSettings;

/// The entries that the menu brings with it, and what turns described members into entries.
namespace DMExtras {

using UntypedGetter = std::function<engine::Value()>;
using UntypedSetter = std::function<void(engine::Value)>;

/// Names the root after the build and fills "Build Info".
void AddVersioning();
/// Empty if the build does not know its commit.
std::string ShortCommit();
/// Empty for a value that is marked as standing for nothing.
std::string ShownMetadata(const std::string& value);

/// Adds an entry for each cheat of the types that the settings list.
void SetupCheatAttributes(const DMSettings& settings);

/// Adds the item that suits the property's type, if one does. No value reads as zero; no setter makes it read-only.
void Add(const engine::PropertyInfo& property, std::string_view path, UntypedGetter getter, UntypedSetter setter);
/// A command that fails leaves the menu open.
Menu::DMAction::Callback WrapMethod(std::function<void()> action, bool closeOnExecute);

void NotifyFailure();
void RunOrNotifyFailure(const std::function<void()>& command);

}  // namespace DMExtras
}  // namespace Kestrom
