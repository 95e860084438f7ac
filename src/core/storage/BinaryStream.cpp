#include "core/storage/BinaryStream.h"

#include <bit>
#include <cstring>

#include "engine/types/Errors.h"

namespace VelmoraCore::Persistence {
namespace {

static_assert(std::endian::native == std::endian::little);

constexpr unsigned MoreFollows = 0x80;
constexpr int BitsPerLengthByte = 7;

}  // namespace

void BinaryWriter::Write(std::int32_t value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
void BinaryWriter::Write(float value) { Write(std::bit_cast<std::int32_t>(value)); }

void BinaryWriter::Write(std::string_view text) {
    std::size_t length = text.size();
    for (; length >= MoreFollows; length >>= BitsPerLengthByte) bytes += static_cast<char>(length | MoreFollows);
    bytes += static_cast<char>(length);
    bytes += text;
}

template <> std::int32_t BinaryReader::Read() {
    std::int32_t value;
    std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    return value;
}

template <> float BinaryReader::Read() { return std::bit_cast<float>(Read<std::int32_t>()); }

template <> std::string BinaryReader::Read() {
    std::uint64_t length = 0;
    for (int shift = 0; shift < 32; shift += BitsPerLengthByte) {
        const auto byte = static_cast<unsigned char>(Take(1)[0]);
        length |= std::uint64_t{byte & ~MoreFollows} << shift;
        if (!(byte & MoreFollows)) return std::string(Take(length));
    }
    throw engine::DataError("the length of a text does not end");
}

int BinaryReader::ReadCount() {
    const int count = Read<std::int32_t>();
    if (count < 0) throw engine::DataError("a count is negative");
    return count;
}

std::string_view BinaryReader::Take(std::size_t count) {
    if (count > rest.size()) throw engine::DataError("the data ends too soon");
    const std::string_view taken = rest.substr(0, count);
    rest.remove_prefix(count);
    return taken;
}

}  // namespace VelmoraCore::Persistence
