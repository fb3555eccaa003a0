#pragma once
// gzip (RFC 1952) in memory, through zlib: the save-data buckets keep their tables this way.
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

/// One-member gzip streams in memory.
class Gzip {
public:
    /// A gzip stream holding bytes.
    static std::string Compress(std::string_view bytes);
    /// The bytes of a gzip stream; a failure saying why when the stream is damaged, cut short,
    /// followed by other bytes, or would expand beyond MAX_EXPANDED_BYTES.
    static Result<std::string> Decompress(std::string_view stream);

    /// Largest table a bucket may expand to; a bigger one is treated as damaged rather than
    /// allowed to exhaust memory.
    static constexpr size_t MAX_EXPANDED_BYTES = 64u << 20;
};

}  // namespace engine
