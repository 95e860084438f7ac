#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::Files {

/// From now on `listener` gets the path on disk of each packaged file that is read. Build tools learn from it what
/// their output depends on.
void OnDataRead(std::function<void(const std::string& path)> listener);

/// From now on packaged data is looked for in these folders only.
void SetDataFolders(std::vector<std::string> folders);

}  // namespace engine::Files
