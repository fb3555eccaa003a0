/*
 * Converts whole strings to and from gzip with zlib. Compress makes one deflate call into a buffer
 * sized for the worst case, while Decompress does not know the final size and grows its result
 * chunk by chunk up to a cap.
 */
#include "engine/core/Gzip.h"

#include <zlib.h>

#include <cassert>
#include <climits>

namespace engine {
namespace {
constexpr int GZIP_WINDOW_BITS = 15 + 16;  // 15-bit window, gzip header and trailer
}

std::string Gzip::Compress(std::string_view bytes) {
    z_stream z{};
    [[maybe_unused]] int rc = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS,
                                           8, Z_DEFAULT_STRATEGY);
    assert(rc == Z_OK && "zlib could not start a gzip stream");
    // The bound depends on the stream's settings, so it is asked for after deflateInit2.
    std::string out(deflateBound(&z, uLong(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    rc = deflate(&z, Z_FINISH);
    assert(rc == Z_STREAM_END && "deflateBound was too small");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

Result<std::string> Gzip::Decompress(std::string_view stream) {
    auto fail = [](std::string why) { return Result<std::string>::Fail(std::move(why)); };
    // avail_in is an unsigned int, so a larger size would not fit.
    if (stream.size() > size_t(UINT_MAX))
        return fail("stream too large");
    z_stream z{};
    if (inflateInit2(&z, GZIP_WINDOW_BITS) != Z_OK)
        return fail("zlib could not start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = uInt(stream.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        // Z_BUF_ERROR means no progress was possible; with an empty chunk on offer, the input has
        // run out. Stopping here keeps a truncated stream from looping forever.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string why =
                rc == Z_BUF_ERROR ? "stream cut short" : (z.msg ? z.msg : "damaged stream");
            inflateEnd(&z);
            return fail("not valid gzip: " + why);
        }
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so the result passes the cap by at most 16384 bytes before it
        // is refused.
        if (out.size() > MAX_EXPANDED_BYTES) {
            inflateEnd(&z);
            return fail("expands beyond the size limit");
        }
    }
    // Read once the stream has ended: input left over, even a second gzip member, makes the whole
    // call fail.
    const bool trailing = z.avail_in != 0;
    inflateEnd(&z);
    if (trailing)
        return fail("not valid gzip: bytes after the end of the stream");
    return out;
}

}  // namespace engine
