/*
 * Reads and writes whole files and looks after the folders they sit in, using POSIX descriptors
 * for contents and std::filesystem for most of the rest. Both write methods see to the parent
 * folder first and share WriteFd, but WriteAtomic fills a temporary file and renames it into
 * place. Its messages are built from errno, so SetError has to run before close or unlink, which
 * may change that value. No state is kept between calls.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4 with
// 6 left. EINTR means a signal came before anything was written, so the same range is tried again.
bool WriteFd(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> Files::ReadAll(const std::string& path, size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checked on the open descriptor, so the file examined is the one read even if the path is
    // replaced meanwhile. A file of exactly maxBytes is accepted.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    data.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(done);
    return data;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool Files::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false when the folder already exists, so the answer comes from
    // looking at the path afterwards.
    return std::filesystem::is_directory(path, ec);
}

std::optional<size_t> Files::Size(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<size_t>(size);
}

std::optional<std::string> Files::KeepAside(const std::string& path) {
    constexpr int kMaxKept = 20;
    std::error_code ec;
    std::string target, oldestName;
    auto oldest = std::filesystem::file_time_type::max();
    for (int n = 1; n <= kMaxKept; ++n) {
        std::string name = path + ".unreadable-" + std::to_string(n);
        if (!std::filesystem::exists(name, ec)) {
            target = name;
            break;
        }
        // Age here is the last write to the contents, which a rename keeps, not the moment the
        // file was set aside.
        auto time = std::filesystem::last_write_time(name, ec);
        if (!ec && time < oldest) {
            oldest = time;
            oldestName = name;
        }
    }
    // An empty target means all 20 names are taken. The rename below then replaces the chosen
    // file; number 1 is the fallback when no time could be read.
    if (target.empty()) target = oldestName.empty() ? path + ".unreadable-1" : oldestName;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
}

bool Files::CheckWritableFolder(const std::string& path, std::string* error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        if (error) *error = "it is not a folder";
        return false;
    }
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(path, ec);
        if (ec || !std::filesystem::is_directory(path, ec)) {
            if (error) *error = "it cannot be made (" + (ec ? ec.message() : std::string("not a folder")) + ")";
            return false;
        }
    }
    const std::string probe = path + "/.write-check-" + std::to_string(::getpid());
    // O_EXCL makes open fail if the name exists, so no existing file is opened. Creating a file
    // also reveals a read-only mount, which permission bits alone would not.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = std::string("it cannot be written (") + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool Files::WriteAll(const std::string& path, const std::string& data) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) EnsureDirectory(p.parent_path().string());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteFd(fd, data);
    // close stands first so that it runs even after a failed write; it can also report a write
    // error of its own.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool Files::WriteAtomic(const std::string& path, const std::string& data, std::string* error) {
    std::filesystem::path target(path);
    std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    EnsureDirectory(dir);
    // Kept beside the target because rename cannot cross file systems. O_TRUNC below clears a
    // leftover from an interrupted run.
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "open " + temp);
        return false;
    }
    if (!WriteFd(fd, data)) {
        SetError(error, "write " + temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (::fsync(fd) != 0) {
        SetError(error, "flush " + temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        SetError(error, "close " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "rename " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is already in place, so failing to open or flush the folder does not change the
    // result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);  // makes the rename itself durable
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
