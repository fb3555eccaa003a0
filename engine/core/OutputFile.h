#pragma once
// Files the game writes for the player or a script (screenshots, recordings): written under a
// temporary name in the same folder and renamed over the target only once complete, so a
// failed or interrupted write never leaves half a file, and never replaces what is not a plain
// file (a folder, a device, a pipe).
#include <cstdio>
#include <string>

namespace engine {

/// Why path cannot receive an output ("" when it can): it is a folder or not a regular file.
/// A path that does not exist yet is fine.
std::string OutputPathProblem(const std::string& path);

/// True when a and b name the same file: the same inode when both exist, else the same
/// absolute path once "." and ".." and links are resolved.
bool SameFile(const std::string& a, const std::string& b);

/// An output being written beside its target.
class OutputFile {
public:
    /// Creates a fresh temporary file in the target's folder; IsOpen false (and error naming
    /// the target and the reason) when the target is no place for an output or the folder
    /// cannot be written.
    OutputFile(const std::string& path, std::string& error);
    /// Removes the temporary file unless Commit has moved it into place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    /// The open temporary file.
    std::FILE* File() const { return m_file; }
    /// Flushes and closes the temporary file and renames it over the target; false (and error)
    /// when any of that failed, in which case the target is left as it was.
    bool Commit(std::string& error);
    /// Closes and removes the temporary file; the target is left as it was.
    void Discard();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_temp;
    std::FILE* m_file = nullptr;
};

}  // namespace engine
