// Lasting storage for the settings store (see WebStorage.h), joined to the game's script with
// --pre-js. Before main runs, the folder is mounted on IndexedDB and read into memory; flush()
// writes it back at once.
(function () {
  var folder = '/lumora';
  var storage = {
    persistent: false,
    problem: '',
    // Writes that reached IndexedDB (read by the browser test).
    flushes: 0,
    warned: false,
    // The files IndexedDB holds, so that a file gone from the folder goes from there too.
    known: {},
    flush: function () {
      if (!storage.persistent) return;
      if (!writeNow()) FS.syncfs(false, done);
    }
  };
  Module.lumoraStorage = storage;

  function done(error) {
    if (!error) {
      storage.flushes += 1;
    } else if (!storage.warned) {
      storage.warned = true;
      console.warn('[warning] progress could not be written to IndexedDB: ' + error);
    }
  }

  // Every file of the folder in one IndexedDB transaction, issued before this returns: it
  // commits as soon as the current task ends, even while frames keep the page busy (FS.syncfs
  // first reads what IndexedDB holds, one round trip per step: hundreds of milliseconds on a
  // busy page). The entries are the ones IDBFS itself writes, so its read at the next start
  // finds them. Returns false where IDBFS lacks these steps.
  function writeNow() {
    if (!IDBFS.getDB || !IDBFS.loadLocalEntry || !IDBFS.storeRemoteEntry ||
        !IDBFS.removeRemoteEntry) return false;
    var wrote = false;
    // The connection is open since the folder was read, so this answers at once.
    IDBFS.getDB(folder, function (error, db) {
      if (error) return;
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      transaction.oncomplete = function () { done(null); };
      transaction.onabort = function () { done(transaction.error || 'the write was refused'); };
      var present = {};
      FS.readdir(folder).forEach(function (name) {
        var path = folder + '/' + name;
        if (name === '.' || name === '..' || !FS.isFile(FS.stat(path).mode)) return;
        present[path] = true;
        IDBFS.loadLocalEntry(path, function (failed, entry) {
          if (!failed) IDBFS.storeRemoteEntry(store, path, entry, function () {});
        });
      });
      Object.keys(storage.known).forEach(function (path) {
        if (!present[path]) IDBFS.removeRemoteEntry(store, path, function () {});
      });
      storage.known = present;
      wrote = true;
    });
    return wrote;
  }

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
      FS.syncfs(true, function (error) {
        if (!error) {
          FS.readdir(folder).forEach(function (name) {
            if (name !== '.' && name !== '..') storage.known[folder + '/' + name] = true;
          });
        }
        ready(error ? new Error('IndexedDB refused: ' + (error.message || error)) : null);
      });
    } catch (error) {
      ready(new Error('IndexedDB refused: ' + (error.message || error)));
    }
    // A database that never answers must not keep the game from starting.
    setTimeout(function () { ready(new Error('IndexedDB did not answer')); }, 10000);
  }

  Module.preRun = [].concat(Module.preRun || [], mount);

  // Written back again whenever the page may be going away.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storage.flush();
  });
  window.addEventListener('pagehide', function () { storage.flush(); });
})();
