/*
 * Writes an output so that its target changes in one step or not at all. The constructor checks
 * the path and opens a temporary file beside the target, the caller writes through File(), and
 * Commit flushes, closes, checks the path again and renames. m_file and m_temp record what is
 * still to be closed and unlinked; Discard, which the destructor also calls, works from them
 * alone.
 */
#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

std::string OutputPathProblem(const std::string& path) {
    if (path.empty())
        return "no file name";
    struct stat st {};
    // A missing parent folder gives ENOENT as well, so such a path passes here and fails later at
    // mkstemp.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return "is a folder";
    if (!S_ISREG(st.st_mode))
        return "is not a regular file";
    return {};
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty())
        return false;
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec))
        return fs::equivalent(a, b, ec) && !ec;
    // weakly_canonical resolves the part that exists and tidies the rest as text, so a target not
    // yet written can be compared.
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && ca == cb;
}

OutputFile::OutputFile(const std::string& path, std::string& error) : m_path(path) {
    if (std::string problem = OutputPathProblem(path); !problem.empty()) {
        error = path + ": " + problem;
        return;
    }
    const fs::path target(path);
    const fs::path folder = target.parent_path();
    // The same folder keeps the rename within one file system; "shots/a.png" gives
    // "shots/.a.png.XXXXXX", and plain "a.png" gives "./.a.png.XXXXXX".
    std::string pattern = (folder.empty() ? fs::path(".") : folder).string() + "/." +
                          target.filename().string() + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return;
    }
    // mkstemp makes the file private; an output gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    m_temp = name.data();
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        ::close(fd);
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
}

bool OutputFile::Commit(std::string& error) {
    if (!m_file) {
        error = m_path + ": not open";
        return false;
    }
    const bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
    // Kept because fclose may change errno, and the first failure is the one to report.
    const int writeErrno = errno;
    const bool closed = std::fclose(m_file) == 0;
    const int closeErrno = errno;
    // fclose ends the stream even when it fails; Discard must not close it a second time.
    m_file = nullptr;
    if (!written || !closed) {
        error = m_path + ": cannot be written (" +
                std::strerror(!written ? writeErrno : closeErrno) + ")";
        Discard();
        return false;
    }
    // Checked again at the last moment: the target may have become a folder or a device since.
    if (std::string problem = OutputPathProblem(m_path); !problem.empty()) {
        error = m_path + ": " + problem;
        Discard();
        return false;
    }
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        error = m_path + ": cannot be put in place (" + std::strerror(errno) + ")";
        Discard();
        return false;
    }
    // With the name forgotten, the destructor has nothing left to unlink.
    m_temp.clear();
    return true;
}

}  // namespace engine
