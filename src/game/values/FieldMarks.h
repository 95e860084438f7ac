#pragma once

#include <string>

// Marks that tell tools how to present a field.

/// The field is a pair of a lower and an upper value, both within these limits.
struct MinMaxAttribute {
    float MinLimit = 0, MaxLimit = 1;
    bool ShowEditRange = false, ShowDebugValues = false;
};

/// A message to show beside the field. A field may have several.
struct HelpAttribute {
    enum class MessageType { None, Info, Warning, Error };

    std::string text;
    MessageType type = MessageType::None;
};
