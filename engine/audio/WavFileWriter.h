#pragma once
// Writes interleaved stereo float frames to a 16-bit PCM WAV file as they come, so a long run's
// mix is never held in memory. The frames go to a temporary file beside the target, which is
// renamed into place with its header's sizes filled in when the file is closed: the target is
// only ever a complete recording (a crash leaves the temporary file, frames and all).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/OutputFile.h"

namespace engine {

/// A WAV file being written: 16-bit PCM, two channels.
class WavFileWriter {
public:
    /// Opens (creates or truncates) path for a stream at `frequency` Hz; nullptr-like (IsOpen
    /// false) with `error` naming the file and the reason when it cannot be created.
    WavFileWriter(const std::string& path, int frequency, std::string& error);
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    /// True while the file is open for writing.
    bool IsOpen() const { return m_file != nullptr; }
    /// True when some write has failed so far (the recording will not be put in place).
    bool Failed() const { return m_failed; }
    /// Appends `frames` stereo frames (2 × frames floats, clipped to [-1, 1]).
    void Write(const float* samples, int frames);
    /// Frames written so far.
    uint64_t FrameCount() const { return m_frames; }
    /// Fills in the header, closes the file and puts it in place; false (logged) when writing
    /// failed somewhere, in which case no file is left at the path.
    bool Close();
    /// The file's path.
    const std::string& Path() const { return m_path; }

private:
    void WriteHeader(uint32_t dataBytes);
    std::string m_path;
    std::unique_ptr<OutputFile> m_output;
    std::FILE* m_file = nullptr;
    int m_frequency;
    uint64_t m_frames = 0;
    bool m_failed = false;
};

}  // namespace engine
