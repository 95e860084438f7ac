#pragma once

#include <algorithm>
#include <ostream>

#include "core/storage/BinaryStream.h"
#include "engine/math/Vector.h"

namespace serializeExt {

inline void Write(VelmoraCore::Persistence::BinaryWriter& writer, engine::Vector2 vector) {
    writer.Write(vector.x);
    writer.Write(vector.y);
}

inline engine::Vector2 ReadVector2(VelmoraCore::Persistence::BinaryReader& reader) {
    return {reader.Read<float>(), reader.Read<float>()};
}

}  // namespace serializeExt

namespace StreamWriterExt {

inline void Space(std::ostream& outfile, int emptyLines = 1) {
    for (int i = 0; i < emptyLines; ++i) outfile << '\n';
}

}  // namespace StreamWriterExt

namespace stringbuilderExt {

inline std::string& NewLine(std::string& builder, int count = 1) {
    return builder.append(static_cast<std::size_t>(std::max(count, 0)), '\n');
}

}  // namespace stringbuilderExt
