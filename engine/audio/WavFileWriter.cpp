/*
 * Streams stereo float samples to disk as little-endian 16-bit PCM behind a 44-byte header. The
 * constructor writes that header with a data size of zero, Write appends after it and counts in
 * m_frames, and Close goes back to fill in the real sizes before it commits or discards the file.
 * A failed write sets m_failed, which is not cleared again and decides between the two.
 */
#include "engine/audio/WavFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int CHANNELS = 2;
constexpr int BYTES_PER_SAMPLE = 2;
constexpr uint32_t HEADER_BYTES = 44;
// A RIFF file's sizes are 32-bit: past this the writer stops adding frames.
constexpr uint64_t MAX_DATA_BYTES = std::numeric_limits<uint32_t>::max() - HEADER_BYTES;

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void PutU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
}  // namespace

WavFileWriter::WavFileWriter(const std::string& path, int frequency, std::string& error)
    : m_path(path), m_frequency(frequency) {
    m_output = std::make_unique<OutputFile>(path, error);
    m_file = m_output->File();
    if (!m_file)
        return;
    WriteHeader(0);
}

WavFileWriter::~WavFileWriter() {
    Close();
}

// Seeks to the start and leaves the position just past the header, so the constructor's call makes
// room for the frames and Close must call it after the last of them.
void WavFileWriter::WriteHeader(uint32_t dataBytes) {
    uint8_t h[HEADER_BYTES];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 176400 data bytes give 176436.
    PutU32(h + 4, HEADER_BYTES - 8 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1);  // PCM
    PutU16(h + 22, CHANNELS);
    PutU32(h + 24, uint32_t(m_frequency));
    PutU32(h + 28, uint32_t(m_frequency * CHANNELS * BYTES_PER_SAMPLE));
    PutU16(h + 32, CHANNELS * BYTES_PER_SAMPLE);
    PutU16(h + 34, 8 * BYTES_PER_SAMPLE);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
    if (std::fseek(m_file, 0, SEEK_SET) != 0 ||
        std::fwrite(h, 1, HEADER_BYTES, m_file) != HEADER_BYTES)
        m_failed = true;
}

void WavFileWriter::Write(const float* samples, int frames) {
    if (!m_file || frames <= 0)
        return;
    // Whole frames that still fit; at 0 the call writes nothing and does not count as a failure.
    const uint64_t room =
        (MAX_DATA_BYTES - m_frames * CHANNELS * BYTES_PER_SAMPLE) / (CHANNELS * BYTES_PER_SAMPLE);
    frames = int(std::min<uint64_t>(uint64_t(frames), room));
    std::vector<uint8_t> bytes(size_t(frames) * CHANNELS * BYTES_PER_SAMPLE);
    for (size_t i = 0; i < size_t(frames) * CHANNELS; ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within int16_t: -1 becomes -32767, stored as bytes 01
        // 80.
        PutU16(&bytes[2 * i], uint16_t(int16_t(std::lround(s * 32767.0f))));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        m_failed = true;
    m_frames += uint64_t(frames);
}

bool WavFileWriter::Close() {
    if (!m_file)
        return !m_failed;
    // This write can fail too, so m_failed is tested only after it.
    WriteHeader(uint32_t(m_frames * CHANNELS * BYTES_PER_SAMPLE));
    // Makes a later Close, such as the destructor's, just return the earlier result.
    m_file = nullptr;
    std::string error;
    if (m_failed) {
        m_output->Discard();
        Log::Error("the recording could not be written completely; no file was left", m_path);
    } else if (!m_output->Commit(error)) {
        m_failed = true;
        Log::Error("the recording could not be written: " + error, m_path);
    }
    m_output.reset();
    return !m_failed;
}

}  // namespace engine
