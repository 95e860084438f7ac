#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The scenes of data/build_list.json, and the one that is running.
namespace engine::Scenes {

/// The scene is replaced at the end of the frame; of several requests the last holds. An unknown or broken scene
/// logs an error, and the running one stays.
void Load(int buildIndex);
void Load(std::string_view name);

int Count();
/// "scenes/002-HUB 1.json"; empty for an index that is not in the list.
std::string PathOf(int buildIndex);
/// The file's name without folder or extension.
std::string NameOf(int buildIndex);

/// -1 before the first scene, and in one that is not in the list.
int ActiveIndex();
const std::string& ActiveName();

/// `listener(buildIndex)` runs after every load from now on, between the scene's `OnEnable` and `OnStart` calls.
void OnLoaded(std::function<void(int)> listener);

// For the loop, tools and tests. These load at once, and return whether a scene was loaded.
bool LoadRequested();
bool LoadFile(std::string_view path);
bool LoadText(std::string_view json, std::string_view name, int buildIndex = -1);

}  // namespace engine::Scenes
