/*
 * Keeps a list of lamp identifiers, adds to it without repeats, compares two lists, and reads and
 * writes them as data under one key. The list is created by the first TryAddLamp or by reading.
 */
#include "game/flow/LampSaver.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/assets/Scenes.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/Data.h"

using namespace engine;

namespace {

using Identifiers = std::vector<std::string>;

void ReadLamps(const Data& data, LampSaver& saver) {
    saver._lamps = std::make_shared<Identifiers>(data["_lamps"].As<Identifiers>());
}

Json WriteLamps(const LampSaver& saver) {
    Json stored = Json::Object();
    Json& list = stored.Set("_lamps", Json::Array());
    // A null list is written as an empty array: Count gives 0, so the pointer is not followed.
    for (int i = 0; i < saver.Count(); ++i) list.Append(At(*saver._lamps, i));
    return stored;
}

bool Contains(const Identifiers& list, const std::string& lamp) { return std::ranges::find(list, lamp) != list.end(); }

}  // namespace

void LampSaver::Describe(TypeBuilder<LampSaver>& type) {
    type.ReadWith<&ReadLamps>();
    type.WriteWith<&WriteLamps>();
    type.CopyWhole();
}

bool LampSaver::TryAddLamp(const SceneObject& lamp, LampSaver& result) {
    if (!_lamps) _lamps = std::make_shared<Identifiers>();
    // Index 4, sibling index 2 and the name Lamp give "4/2/Lamp". Reordering or renaming a lamp
    // changes its identifier, so a stored one no longer matches.
    std::string identifier =
        fmt::format("{0}/{1}/{2}", Scenes::ActiveIndex(), lamp.GetTransform().SiblingIndex(), lamp.Name());
    const bool isNew = !Contains(*_lamps, identifier);
    if (isNew) _lamps->push_back(std::move(identifier));
    result = *this;
    return isNew;
}

bool LampSaver::Equals(const LampSaver& other) const {
    if (!_lamps || !other._lamps || Count() != other.Count()) return false;
    // Order does not count. For lists without repeats, as TryAddLamp builds them, equal counts and
    // one-way containment are enough.
    return std::ranges::all_of(*_lamps, [&](const std::string& lamp) { return Contains(*other._lamps, lamp); });
}
