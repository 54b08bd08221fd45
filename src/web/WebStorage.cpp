/*
 * Keeps the data directory in IndexedDB through Emscripten's IDBFS. MountDataDir stores the
 * callback, mounts the folder and reads it in, and JavaScript reports back through the exported
 * loomtrail_storage_ready. SyncAfterEverySave then hooks the save sequence's directory step, so
 * that a save also starts an asynchronous write back, whose failure arrives at the stored handler.
 * Both directions share Module.loomtrailStorage, and a sync does nothing unless its mounted flag
 * is set.
 */
#include "web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "data/SaveFileOps.h"

namespace web {

namespace {

std::function<void(bool)> g_ready;
std::function<void(const std::string&)> g_onFailure;
int (*g_systemSyncDir)(const char*) = nullptr;

EM_JS(void, web_mount_data, (const char* dir), {
    var path = UTF8ToString(dir);
    if (path.length > 1 && path.charAt(path.length - 1) == "/") path = path.slice(0, -1);
    var st = Module.loomtrailStorage = {syncs: 0, failures: 0, lastError: "", busy: false, again: false,
                                        persistent: false};
    var done = function(ok, why) {
        if (!ok) {
            st.lastError = String(why);
            console.warn("Loomtrail: progress is not saved: " + why);
        }
        Module.ccall("loomtrail_storage_ready", null, ["number"], [ok ? 1 : 0]);
    };
    try {
        FS.mkdir(path);
    } catch (e) {
    }
    if (typeof indexedDB === "undefined" || !indexedDB) return done(false, "IndexedDB is not available");
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        return done(false, e);
    }
    st.mounted = true;
    if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then(function(p) { st.persistent = p; }, function() {});
    FS.syncfs(true, function(err) {
        // After a failed read the folder may lack what IndexedDB holds; with mounted cleared,
        // web_sync_data returns early and does not write that state over the stored files.
        if (err) st.mounted = false;
        done(!err, err ? (err.message || "IndexedDB refused") : "");
    });
});

// One sync at a time; a save during a sync asks for one more after it.
EM_JS(void, web_sync_data, (), {
    var st = Module.loomtrailStorage;
    if (!st || !st.mounted) return;
    if (st.busy) {
        st.again = true;
        return;
    }
    st.busy = true;
    FS.syncfs(false, function(err) {
        st.busy = false;
        if (err) {
            st.failures++;
            st.lastError = String(err.message || err.name || err.errno || "IndexedDB refused");
            console.warn("Loomtrail: progress could not be saved: " + st.lastError);
            Module.ccall("loomtrail_storage_failed", null, ["string"], [st.lastError]);
        } else {
            st.syncs++;
        }
        // Three saves during one sync leave a single flag and so cost one further sync, which runs
        // after a failure too.
        if (st.again) {
            st.again = false;
            _web_sync_data_again();
        }
    });
});

int SyncDirAndStore(const char* dir) {
    // The result is the earlier step's alone, since the IndexedDB write ends after this returns.
    const int rc = g_systemSyncDir ? g_systemSyncDir(dir) : 0;
    web_sync_data();
    return rc;
}

}  // namespace

void MountDataDir(std::function<void(bool)> ready) {
    g_ready = std::move(ready);
    web_mount_data(kDataDir);
}

void SyncAfterEverySave(std::function<void(const std::string&)> onFailure) {
    g_onFailure = std::move(onFailure);
    // On a second call the hook is already in place; keeping it as the earlier step would make
    // SyncDirAndStore call itself without end.
    if (g_SaveFileOps.syncDir != SyncDirAndStore) g_systemSyncDir = g_SaveFileOps.syncDir;
    g_SaveFileOps.syncDir = SyncDirAndStore;
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void loomtrail_storage_ready(int ok) {
    if (web::g_ready) web::g_ready(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void loomtrail_storage_failed(const char* why) {
    if (web::g_onFailure) web::g_onFailure(why ? why : "");
}

EMSCRIPTEN_KEEPALIVE void web_sync_data_again() { web::web_sync_data(); }
}
