/*
 * Reads and writes files below one root folder, addressed by relative paths. Reads, writes,
 * appends and existence checks first go through resolve(), which yields nothing for a path that
 * RelativePath::check refuses. writeFile() replaces a file as a whole by way of a synced temporary
 * file and a rename, while appendFile() adds to the file in place. Failures come back as false or
 * an empty optional, with the reason in `error` where a method takes one.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/RelativePath.h"
#include "engine/platform/WholeFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Returns false so that callers can report and leave in one statement; a null `error` drops the
// message.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads errno, so it must run before any other call that could change it.
std::string describeErrno(const std::string& what, const fs::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

// Writes all of `data` to `fd`, retrying short writes.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes a folder so that a rename inside it survives a crash of the system.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool ensureParent(const fs::path& file, std::string* error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Tests the error code, not the return value, which is also false when the folder already
    // exists.
    if (ec) return fail(error, "cannot create folder " + file.parent_path().string() + ": " + ec.message());
    return true;
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

std::string DataFolder::rootString() const {
    std::string s = root_.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::optional<fs::path> DataFolder::resolve(std::string_view relativePath) const {
    auto relative = RelativePath::check(relativePath);
    if (!relative) return std::nullopt;
    // The check has to come first: joining an absolute path with `/` would discard the root
    // altogether.
    return root_ / *relative;
}

std::optional<std::string> DataFolder::relativeOf(std::string_view fullPath) const {
    // The trailing slash keeps sibling folders out: with root /srv/art, "/srv/art/a.png" gives
    // "a.png", but "/srv/art2/a.png" does not match.
    const std::string base = rootString() + "/";
    if (fullPath.size() <= base.size() || fullPath.substr(0, base.size()) != base) return std::nullopt;
    std::string relative(fullPath.substr(base.size()));
    if (!RelativePath::check(relative)) return std::nullopt;
    return relative;
}

bool DataFolder::writeFile(std::string_view relativePath, std::span<const std::uint8_t> bytes,
                           std::string* error) const {
    auto file = resolve(relativePath);
    // A trailing slash names a folder, which cannot be written as a file.
    if (!file || relativePath.back() == '/')
        return fail(error, "refused data-folder path \"" + std::string(relativePath) + "\"");
    if (!ensureParent(*file, error)) return false;

    // A unique temporary name beside the target, so the rename stays in one file system.
    static std::atomic<unsigned> counter{0};
    fs::path temp = *file;
    // The process id separates running processes and the atomic counter separates calls within
    // one, so parallel writers do not share a temporary file.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, describeErrno("cannot create", temp));
    // The data must reach the disk before the rename; otherwise a system crash could leave the new
    // name on incomplete contents.
    const bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // The message is built before close() and unlink(), which may overwrite errno.
    const std::string writeError = written ? std::string() : describeErrno("cannot write", temp);
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return fail(error, writeError);
    }
    // The rename swaps the file in one step, so a reader opening the target finds either the old
    // contents or the new.
    if (::rename(temp.c_str(), file->c_str()) != 0) {
        const std::string renameError = describeErrno("cannot replace", *file);
        ::unlink(temp.c_str());
        return fail(error, renameError);
    }
    // The new file is already in place, so a failed folder sync does not turn the result into an
    // error.
    syncFolder(file->parent_path());
    return true;
}

bool DataFolder::writeFile(std::string_view relativePath, std::string_view text, std::string* error) const {
    return writeFile(relativePath,
                     std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                     error);
}

bool DataFolder::appendFile(std::string_view relativePath, std::string_view text, std::string* error) const {
    auto file = resolve(relativePath);
    if (!file || relativePath.back() == '/')
        return fail(error, "refused data-folder path \"" + std::string(relativePath) + "\"");
    if (!ensureParent(*file, error)) return false;
    // With O_APPEND each write goes to the current end of the file, even if another writer has
    // extended it meanwhile.
    const int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, describeErrno("cannot open", *file));
    const bool written = writeAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const std::string writeError = written ? std::string() : describeErrno("cannot write", *file);
    ::close(fd);
    return written || fail(error, writeError);
}

std::optional<std::vector<std::uint8_t>> DataFolder::readFile(std::string_view relativePath) const {
    auto file = resolve(relativePath);
    if (!file) return std::nullopt;
    return WholeFile::readBytes(*file);
}

std::optional<std::string> DataFolder::readText(std::string_view relativePath) const {
    auto file = resolve(relativePath);
    if (!file) return std::nullopt;
    return WholeFile::readText(*file);
}

bool DataFolder::exists(std::string_view relativePath) const {
    auto file = resolve(relativePath);
    std::error_code ec;
    // The overload taking an error code does not throw on a file system error; such a path counts
    // as missing.
    return file && fs::exists(*file, ec);
}

fs::path DataFolder::defaultRoot() {
    // The XDG rules: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "tessera";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        // Without an absolute HOME the user database supplies the folder. The pointer refers to
        // storage a later lookup may overwrite, so it is used right away.
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') home = pw->pw_dir;
        else home = nullptr;
    }
    if (home) return fs::path(home) / ".local" / "share" / "tessera";
    // With no home folder known, the data goes below the current working directory.
    return fs::path("tessera-data");
}

}  // namespace engine
