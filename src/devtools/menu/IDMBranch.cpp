/*
 * Builds items under whatever branch AddTarget supplies, so an implementer of IDMBranch chooses
 * only the place. Lists of elements rest on branches that are emptied and filled again each time
 * they open.
 */
#include "devtools/menu/IDMBranch.h"

#include "devtools/menu/DMBranch.h"

namespace Kestrom::Menu {

std::shared_ptr<DMBranch> IDMBranch::Add(std::string_view path, std::string description, int order) {
    // Asking twice for a path gives the same branch, and the second description and order are
    // dropped.
    if (auto existing = AddTarget().Get(path)) return existing;
    return DMItem::Make<DMBranch>(&AddTarget(), path, std::move(description), order);
}

std::shared_ptr<DMAction> IDMBranch::Add(std::string_view path, DMAction::Callback action, std::string description,
                                         int order) {
    return DMItem::Make<DMAction>(&AddTarget(), path, std::move(description), std::move(action), order);
}

std::shared_ptr<DMEnum> IDMBranch::AddEnum(std::string_view path, DMEnum::Getter getter, DMEnum::Setter setter,
                                           int order) {
    return DMItem::Make<DMEnum>(&AddTarget(), path, std::move(getter), std::move(setter), order);
}

std::shared_ptr<DMBranch> IDMBranch::RefilledOnOpening(std::shared_ptr<DMBranch> branch, Fill fill) {
    branch->OnOpen += [fill = std::move(fill)](DMBranch& opened) {
        // Clearing comes first, as the lines of the last opening would otherwise stay beside the
        // new ones.
        opened.Clear();
        fill(opened);
    };
    return branch;
}

void IDMBranch::AddElement(DMBranch& list, std::string_view name, int order, std::any element, Fill fill) {
    // The element is stored as the branch's data, next to the fill that lists its details.
    RefilledOnOpening(list.Add(name, "", order), std::move(fill))->SetData(std::move(element));
}

}  // namespace Kestrom::Menu
