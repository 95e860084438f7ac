/*
 * Reads the sound events from the JSON banks in the audio folder and finds them by path. The first
 * lookup reads all banks into one map, with each event's fields described by Describe and checked
 * by OnAfterRead; later lookups only search that map.
 */
#include "engine/audio/SoundEvent.h"

#include "engine/platform/Files.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

using EventsByPath = std::map<std::string, SoundEvent, std::less<>>;

// A bare text is short for a layer with that clip and defaults for the rest.
void ReadLayer(const Data& data, SoundLayer& layer) {
    if (data.Raw().IsText()) layer.clip = data.Text();
    else data.ReadFields(layer);
}

EventsByPath ReadBanks() {
    constexpr std::string_view Folder = "audio", Extension = ".json";
    EventsByPath events;
    for (const std::string& file : Files::ListData(Folder)) {
        if (!file.ends_with(Extension)) continue;
        // Cuts the folder, the slash and the extension off: "audio/menu.json" has 15 characters,
        // so 4 are taken from position 6, giving "menu".
        const std::string bank = file.substr(Folder.size() + 1, file.size() - Folder.size() - 1 - Extension.size());
        const Document document(file, Files::ReadData(file));
        // The entry is read into a default SoundEvent, so that fields left out of the data keep
        // their defaults.
        for (const Data& entry : document.Top().Members()) entry.Read(events[bank + '/' + entry.Key()]);
    }
    return events;
}

}  // namespace

void SoundLayer::Describe(TypeBuilder<SoundLayer>& type) {
    type.Field("clip", &SoundLayer::clip);
    type.Field("volume", &SoundLayer::volume).Range(0, 1);
    type.Field("semitones", &SoundLayer::semitones);
    type.Field("volumeBy", &SoundLayer::volumeBy);
    type.Field("pitchBy", &SoundLayer::pitchBy);
    type.ReadWith<&ReadLayer>();
}

void SoundEvent::Describe(TypeBuilder<SoundEvent>& type) {
    type.Field("layers", &SoundEvent::layers);
    type.Field("volume", &SoundEvent::volume).Range(0, 1);
    type.Field("loop", &SoundEvent::loop);
    type.Field("shared", &SoundEvent::shared);
    type.Field("fadeIn", &SoundEvent::fadeIn).AtLeast(0);
    type.Field("fadeOut", &SoundEvent::fadeOut).AtLeast(0);
    // The lower bound keeps the glide above zero.
    type.Field("glide", &SoundEvent::glide).AtLeast(0.001);
    type.Field("near", &SoundEvent::near).AtLeast(0);
    type.Field("far", &SoundEvent::far).AtLeast(0);
    type.Field("maxPlays", &SoundEvent::maxPlays).AtLeast(1);
}

void SoundEvent::OnAfterRead() {
    if (layers.empty() || CountOf(layers) > MaxLayers) {
        throw DataError(fmt::format("an event has 1 to {} layers", MaxLayers));
    }
    // With near at 0 any far is accepted, including 0 for an event without a position. Near 2 with
    // far 2 is refused, as the fade between them would have no width.
    if (near > 0 && far <= near) throw DataError("far must be beyond near");
    if (shared && !loop) throw DataError("only a loop can be shared");
}

// The map is not changed after it is built, so pointers from Find stay valid and the mixer can
// tell events apart by address. If reading throws, the next call reads again.
const EventsByPath& SoundEvent::All() {
    static const EventsByPath events = ReadBanks();
    return events;
}

const SoundEvent* SoundEvent::Find(std::string_view path) {
    const auto found = All().find(path);
    return found == All().end() ? nullptr : &found->second;
}

}  // namespace engine
