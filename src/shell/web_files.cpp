#include "shell/web_files.h"

#include <emscripten.h>

#include "common/file_error.h"

namespace ostrel {

namespace {

// The page's storage (web/ostrel.js): each call resolves once IndexedDB has the change.
EM_ASYNC_JS(int, js_keep, (const char* dir, const char* name),
            { return await Module.ostrel.store.keep(UTF8ToString(dir), UTF8ToString(name)); });
EM_ASYNC_JS(int, js_keep_rename, (const char* dir, const char* from, const char* to), {
    return await Module.ostrel.store.rename(UTF8ToString(dir), UTF8ToString(from), UTF8ToString(to));
});
// Brings the files another tab changed into this one's memory.
EM_ASYNC_JS(void, js_refresh, (const char* dir), { await Module.ostrel.store.refresh(UTF8ToString(dir)); });
EM_ASYNC_JS(void, js_lock_directory, (), { await Module.ostrel.locks.directory(); });
EM_JS(void, js_unlock_directory, (), { Module.ostrel.locks.releaseDirectory(); });
EM_ASYNC_JS(int, js_claim, (const char* name), { return await Module.ostrel.locks.claim(UTF8ToString(name)); });

FileError not_kept(const std::string& name) {
    return FileError(kErrDeviceIO, name, 0, "the browser's storage did not take it (full, or private browsing?)");
}

}  // namespace

// The memory file system has no disk behind it: what reaches the storage is the sync.
WebFiles::WebFiles(std::filesystem::path dir) : DiskFiles(std::move(dir), false) {}

void WebFiles::keep(const std::string& name) {
    if (!js_keep(where().c_str(), name.c_str())) throw not_kept(name);
}

std::string WebFiles::write_temporary(const std::string& name, std::string_view data) {
    std::string tmp = DiskFiles::write_temporary(name, data);
    keep(tmp);
    return tmp;
}

void WebFiles::write(const std::string& name, std::string_view data) {
    // Made of write_temporary and rename, which store as they go.
    DiskFiles::write(name, data);
}

void WebFiles::append(const std::string& name, std::string_view data) {
    DiskFiles::append(name, data);
    keep(name);
}

bool WebFiles::remove(const std::string& name) {
    const bool was = DiskFiles::remove(name);
    if (was) keep(name);
    return was;
}

void WebFiles::rename(const std::string& from, const std::string& to) {
    DiskFiles::rename(from, to);
    if (!js_keep_rename(where().c_str(), from.c_str(), to.c_str())) throw not_kept(to);
}

void WebFiles::lock_directory() {
    if (directory_locks_++ > 0) return;
    js_lock_directory();
    js_refresh(where().c_str());
}

void WebFiles::unlock_directory() {
    if (--directory_locks_ > 0) return;
    js_unlock_directory();
}

bool WebFiles::claim_character(const std::string& name) {
    if (name == claimed_) return true;
    if (!js_claim(name.c_str())) return false;
    claimed_ = name;
    // What another tab saved of this character (or brought in) is read from here on.
    js_refresh(where().c_str());
    return true;
}

}  // namespace ostrel
