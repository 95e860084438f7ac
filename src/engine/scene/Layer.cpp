/*
 * Turns layer names and numbers from data into indices and bit masks. Names come from a table that
 * is loaded on first use and kept from then on.
 */
#include "engine/scene/Layer.h"

#include "engine/platform/Files.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

int CheckedNumber(const Data& data) {
    const int layer = data.As<int>();
    if (layer < 0 || layer >= Layers::Count) data.Fail("a layer is a number from 0 to 31");
    return layer;
}

const std::array<std::string, Layers::Count>& Names() {
    static const auto names = [] {
        std::array<std::string, Layers::Count> read;
        const Document document("layers.json", Files::ReadData("layers.json"));
        // The key is the name and the value its index, so an entry "Water": 4 fills slot 4. If two
        // entries share a number, the later name wins.
        for (const Data& entry : document.Top().Members()) read[CheckedNumber(entry)] = entry.Key();
        return read;
    }();
    return names;
}

void ReadMask(const Data& data, LayerMask& mask) {
    if (data.Raw().IsObject()) {
        data.ExpectOnly({"except"});
        // The inner mask is read by this same function: { "except": [0, 2] } gives 5 for the list,
        // and its complement has every bit but 0 and 2.
        mask = ~data["except"].As<LayerMask>();
    } else if (data.Raw().IsArray()) {
        mask = {};
        for (const Data& layer : data.Elements()) mask = mask | LayerMask::Of(Layers::Read(layer));
    } else {
        mask = data.Text() == "all" ? LayerMask::All() : LayerMask::Of(Layers::Read(data));
    }
}

}  // namespace

int Layers::FromName(std::string_view name) {
    for (int layer = 0; layer < Count; ++layer) {
        // Slots without a name hold an empty string, which an empty `name` would otherwise match.
        if (!name.empty() && Names()[layer] == name) return layer;
    }
    return -1;
}

int Layers::Read(const Data& data) {
    if (data.Raw().IsNumber()) return CheckedNumber(data);
    const int layer = FromName(data.Text());
    if (layer < 0) data.Fail("no layer is called \"" + data.Text() + "\"");
    return layer;
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name gives -1, for which `Of` returns an empty mask, so it adds nothing and
    // raises no error.
    for (const std::string_view name : names) mask = mask | Of(Layers::FromName(name));
    return mask;
}

void LayerMask::Describe(TypeBuilder<LayerMask>& type) { type.ReadWith<ReadMask>(); }

}  // namespace engine
