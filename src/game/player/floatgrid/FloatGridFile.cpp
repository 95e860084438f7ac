// The baked form of a `FloatGrid`: a mark, then its fields in order. A list is a 32-bit count and its items.
// The build that runs it also writes it, so numbers are in the machine's own byte order.

#include <cstring>

#include "game/player/floatgrid/FloatGrid.h"

using namespace engine;

namespace {

// ReadBytes compares the whole mark, so a changed layout needs a changed mark for earlier files to
// be refused.
constexpr std::string_view Mark = "FloatGrid 1\n";

struct Writer {
    std::string bytes{Mark};

    template <class T> void Number(T value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    template <class List> void Count(const List& list) { Number(static_cast<std::uint32_t>(list.size())); }
};

struct Reader {
    std::string_view bytes;

    template <class T> void Number(T& value) {
        Expect(sizeof value);
        std::memcpy(&value, bytes.data(), sizeof value);
        bytes.remove_prefix(sizeof value);
    }
    template <class List> void Count(List& list) {
        std::uint32_t count = 0;
        Number(count);
        // Each item takes at least one byte, so a count above the bytes left must be false.
        // Checking before the resize keeps a damaged count from claiming memory: a million items
        // with 200 bytes left throws at once.
        Expect(count);
        list.resize(count);
    }
    void Expect(std::size_t size) const {
        if (size > bytes.size()) throw DataError("the float grid is cut short");
    }
};

// Written field by field, a sample takes 5 bytes, without any padding that the struct has in
// memory.
void TransferSamples(auto& file, auto& samples) {
    file.Count(samples);
    for (auto& sample : samples) {
        file.Number(sample.height);
        file.Number(sample.hitValue);
    }
}

// One routine serves both Writer and Reader, so the order of writing and reading cannot drift
// apart. When reading, Count resizes the list, so it must precede the loop that fills it.
void TransferGrid(auto& file, auto& grid) {
    for (auto* number : {&grid.gridSize, &grid.minX, &grid.minZ, &grid.maxX, &grid.maxZ}) file.Number(*number);
    TransferSamples(file, grid.samplePoints);
    file.Count(grid.changeAreas);
    for (auto& area : grid.changeAreas) {
        file.Count(area.triggerName);
        for (auto& letter : area.triggerName) file.Number(letter);
        for (auto* number : {&area.minX, &area.minZ, &area.maxX, &area.maxZ}) file.Number(*number);
        TransferSamples(file, area.overridePoints);
    }
}

}  // namespace

std::string FloatGrid::BakedPath(std::string_view sceneName) {
    return std::string("baked/").append(sceneName).append(Extension);
}

std::string FloatGrid::ToBytes() const {
    Writer writer;
    TransferGrid(writer, *this);
    // A returned member is not moved from implicitly, so without the move the bytes would be
    // copied.
    return std::move(writer.bytes);
}

void FloatGrid::ReadBytes(std::string_view bytes) {
    if (!bytes.starts_with(Mark)) throw DataError("it is not a float grid");
    Reader reader{bytes.substr(Mark.size())};
    TransferGrid(reader, *this);
}
