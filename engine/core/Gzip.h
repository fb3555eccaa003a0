#pragma once
// gzip (RFC 1952) in memory, through zlib: the save-data buckets keep their tables this way.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// One-member gzip streams in memory.
class Gzip {
public:
    /// A gzip stream holding bytes.
    static std::string Compress(std::string_view bytes);
    /// The bytes of a gzip stream; nothing (and a reason in error) when the stream is damaged,
    /// cut short, followed by other bytes, or would expand beyond MAX_EXPANDED_BYTES.
    static std::optional<std::string> Decompress(std::string_view stream,
                                                 std::string* error = nullptr);

    /// Largest table a bucket may expand to; a bigger one is treated as damaged rather than
    /// allowed to exhaust memory.
    static constexpr size_t MAX_EXPANDED_BYTES = 64u << 20;
};

}  // namespace engine
