// Lasting storage for the settings store (see WebStorage.h), joined to the game's script with
// --pre-js. Before main runs, the folder is mounted on IndexedDB and read into memory; flush()
// writes it back, one pass at a time, with changes made during a pass written by one more.
(function() {
var folder = '/lumora';
var storage = {
    persistent: false,
    problem: '',
    flushing: false,
    again: false,
    // Passes written back without an error (read by the browser test).
    flushes: 0,
    flush: function() {
        if (!storage.persistent) return;
        if (storage.flushing) {
            storage.again = true;
            return;
        }
        storage.flushing = true;
        FS.syncfs(false, function(error) {
            storage.flushing = false;
            if (error) {
                console.warn('lumora: progress could not be written to IndexedDB: ' + error);
            } else {
                storage.flushes += 1;
            }
            if (storage.again) {
                storage.again = false;
                storage.flush();
            }
        });
    }
};
Module.lumoraStorage = storage;

function mount() {
    var answered = false;
    addRunDependency('lumora-storage');
    function ready(problem) {
        if (answered) return;
        answered = true;
        if (problem) {
            storage.persistent = false;
            storage.problem = String(problem.message || problem);
            if (Module.onStorageUnavailable) Module.onStorageUnavailable(storage.problem);
        } else {
            storage.persistent = true;
        }
        removeRunDependency('lumora-storage');
    }
    FS.mkdir(folder);
    try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, function(error) {
            ready(error ? new Error('IndexedDB refused: ' + (error.message || error)) : null);
        });
    } catch (error) {
        ready(new Error('IndexedDB refused: ' + (error.message || error)));
    }
    // A database that never answers must not keep the game from starting.
    setTimeout(function() { ready(new Error('IndexedDB did not answer')); }, 10000);
}

Module.preRun = [].concat(Module.preRun || [], mount);

// Written back again whenever the page may be going away.
document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') storage.flush();
});
window.addEventListener('pagehide', function() { storage.flush(); });
})();
