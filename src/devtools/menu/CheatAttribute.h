#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kestrom {

/// Offers a static method or property to the debug menu, provided that the menu's settings list its type:
///
///     type.Method("RefillLamps", &Lamps::RefillLamps).MarkNamed(Kestrom::CheatAttribute::For);
class CheatAttribute {
public:
    /// Without a path the entry goes under "Misc", named after the member.
    explicit CheatAttribute(std::optional<std::string> menuPath = {}, bool closesMenu = true,
                            std::string_view memberName = {});
    static CheatAttribute For(std::string_view memberName) { return CheatAttribute({}, true, memberName); }

    const std::string& Path() const { return path; }
    /// Only methods heed it.
    bool CloseOnExecute() const { return closeOnExecute; }

private:
    /// Parts an identifier into words: "HTMLParser2" reads "HTML Parser 2".
    static std::string NicifyVariableName(std::string_view v);

    std::string path;
    bool closeOnExecute;
};

}  // namespace Kestrom
